// vCard: reading arbitrary bytes, writing the cards in 3.0 and 4.0 and
// reading them again; the address book's fields put back into a card.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/formats/vcard_contact.h"
#include "kit/formats/vcard_reader.h"
#include "kit/formats/vcard_writer.h"

namespace {

// The fields a conversion between versions must carry (FN is made when a
// card has none, so it is compared only when there was one).
bool SameFields(const Contact& a, const Contact& b) {
    return (a.formattedName.empty() || a.formattedName == b.formattedName) && a.name == b.name &&
           a.familyReading == b.familyReading && a.givenReading == b.givenReading && a.company == b.company &&
           a.department == b.department && a.title == b.title && a.phones == b.phones && a.emails == b.emails &&
           a.addresses == b.addresses && a.birthday == b.birthday && a.categories == b.categories &&
           a.note == b.note && a.photo.bytes == b.photo.bytes && a.urls == b.urls && a.uid == b.uid;
}

void CheckVersion(const VCardReadResult& first, VCardVersion version) {
    std::string written = WriteVCards(first.cards, version);
    VCardReadResult again = ReadVCards(written);
    if (again.cards.size() != first.cards.size()) __builtin_trap();
    // Written once, the cards are in the version's form: writing them
    // again gives the same bytes.
    if (WriteVCards(again.cards, version) != written) __builtin_trap();
    if (version == VCardVersion::V30) {
        for (size_t i = 0; i < first.cards.size(); ++i)
            if (!SameFields(ReadContact(first.cards[i]), ReadContact(again.cards[i]))) __builtin_trap();
    }
}

void CheckApply(VCard card) {
    Contact contact = ReadContact(card);
    VCard same = card;
    ApplyContact(same, contact);
    // Nothing changed, nothing touched.
    if (WriteVCards({same}) != WriteVCards({card})) __builtin_trap();
    contact.name.family += "x";
    contact.givenReading = "y";
    contact.phones.push_back({"0", {"cell"}, "label", true});
    if (!contact.emails.empty()) contact.emails.erase(contact.emails.begin());
    contact.note = "n\nm";
    contact.photo = {"\xFF\xD8\xFF", "image/jpeg", ""};
    ApplyContact(card, contact);
    if (!(ReadContact(card) == contact)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    VCardReadResult first = ReadVCards(input);
    for (const FormatError& error : first.errors)
        if (error.message.empty()) __builtin_trap();
    CheckVersion(first, VCardVersion::V30);
    CheckVersion(first, VCardVersion::V40);
    for (const VCard& card : first.cards) CheckApply(card);
    return 0;
}
