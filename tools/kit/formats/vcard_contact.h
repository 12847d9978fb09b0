#pragma once
// A card as the address book sees it: the fields it shows and edits, read
// from the card's kept lines and put back into them. Putting back changes
// only the lines of the fields that differ (an unchanged phone number keeps
// its line, its group and its unknown parameters), and every line no field
// owns stays as it was.
#include <string>
#include <string_view>
#include <vector>

#include "kit/formats/vcard_reader.h"

struct ContactName {
    std::string family, given, additional, prefix, suffix;
    bool operator==(const ContactName&) const = default;
};

// Kinds are the TYPE values in lower case ("home", "work", "cell", "fax",
// "voice", "pager", "x-nec-secret", ...), without "pref" (preferred) and,
// for e-mail, "internet". The label is the group's X-ABLabel (free text).
struct ContactPhone {
    std::string number;
    std::vector<std::string> kinds;
    std::string label;
    bool preferred = false;
    bool operator==(const ContactPhone&) const = default;
};

struct ContactEmail {
    std::string address;
    std::vector<std::string> kinds;
    std::string label;
    bool preferred = false;
    bool operator==(const ContactEmail&) const = default;
};

// The seven parts of ADR. In a Japanese address: region = 都道府県,
// locality = 市区町村, street = 番地, extended = 建物.
struct ContactAddress {
    std::string poBox, extended, street, locality, region, postalCode, country;
    std::vector<std::string> kinds;
    std::string label;
    bool preferred = false;
    bool operator==(const ContactAddress&) const = default;
};

// A date; year 0 for a birthday without a year.
struct ContactDate {
    int year = 0, month = 0, day = 0;
    bool Empty() const { return month == 0; }
    bool operator==(const ContactDate&) const = default;
};

// The photo's bytes (decoded) with their media type ("image/jpeg"), or the
// address of a photo kept elsewhere.
struct ContactPhoto {
    std::string bytes;
    std::string mediaType;
    std::string uri;
    bool Empty() const { return bytes.empty() && uri.empty(); }
    bool operator==(const ContactPhoto&) const = default;
};

struct Contact {
    std::string uid;
    std::string formattedName;  // FN
    ContactName name;           // N
    std::string familyReading;  // the name's reading, in any of its forms
    std::string givenReading;
    std::string company;        // ORG: the first two parts
    std::string department;
    std::string title;
    std::vector<ContactPhone> phones;
    std::vector<ContactEmail> emails;
    std::vector<ContactAddress> addresses;
    ContactDate birthday;
    std::vector<std::string> categories;
    std::string note;           // every NOTE, one after another on lines of their own
    ContactPhoto photo;         // the first PHOTO
    std::vector<std::string> urls;
    std::string revision;       // REV as written
    bool operator==(const Contact&) const = default;
};

Contact ReadContact(const VCard& card);

// Puts the contact's fields into the card, touching only the lines of the
// fields that differ from what the card holds now.
void ApplyContact(VCard& card, const Contact& contact);

// Dates as vCard writes them: "2024-03-18" or "--03-18" (without a year)
// for 3.0, "20240318" or "--0318" for 4.0. Reading takes both forms and
// ignores a time after "T". False for anything else.
bool ParseContactDate(std::string_view text, ContactDate* date);
std::string FormatContactDate(const ContactDate& date, VCardVersion version);

// The media type of a photo's bytes, from their first bytes ("" when
// they are no known picture).
std::string SniffImageType(std::string_view bytes);
