#pragma once
// vCard files (2.1, 3.0 and 4.0) read into cards of kept content lines.
//
// Every line of a card is kept, in its order, whether this library knows
// it or not, so that a card is written back without loss. What differs
// between versions in the transport of a value is settled while reading, so
// that every card holds its lines in one form:
// - quoted-printable is decoded and CHARSET (UTF-8, Shift-JIS as code page
//   932, US-ASCII, ISO-8859-1) turned into UTF-8; both parameters go. A
//   value without CHARSET that is not UTF-8 is read as Shift-JIS;
// - values of 2.1 cards take the text escapes of 3.0 and 4.0 ("\n", "\,"),
//   and bare 2.1 parameters ("TEL;CELL;PREF") become TYPE values;
// - base64 values lose their white space, and ENCODING=BASE64 becomes the
//   ENCODING=b of 3.0.
// Values of 3.0 and 4.0 cards are kept as written.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kit/formats/content_line.h"
#include "kit/formats/format_error.h"

enum class VCardVersion { V21, V30, V40 };

struct VCard {
    // The version the card was read in (3.0 for a card without VERSION).
    VCardVersion version = VCardVersion::V30;
    // Every line between BEGIN:VCARD and END:VCARD but VERSION, in order.
    std::vector<ContentLine> properties;
    // The line of BEGIN:VCARD (0 for a card made by a program).
    size_t lineNumber = 0;

    // The first line with the name, or null.
    const ContentLine* Find(std::string_view name) const;
    // The label another line of the same group gives ("item1.X-ABLabel"
    // for "item1.TEL"); Apple's built-in labels lose their "_$!<" ">!$_".
    // "" when the line has no group or the group no label.
    std::string GroupLabel(const ContentLine& property) const;
};

struct VCardReadResult {
    std::vector<VCard> cards;
    std::vector<FormatError> errors;  // empty when everything was read
};

// Reads every card of the data. Damaged input is read as far as it goes:
// a line that cannot be split is left out, a card without END:VCARD is
// kept, a value whose encoding is broken keeps what decodes; each of these
// gives an error naming its line.
VCardReadResult ReadVCards(std::string_view data);

// The text of a value: its escapes undone and every line break (CR LF,
// LF or a bare CR left in a value) as LF.
std::string VCardText(std::string_view value);

// "2.1", "3.0" or "4.0".
std::string_view VCardVersionText(VCardVersion version);
