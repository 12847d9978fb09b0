#pragma once
// vCard files written in 3.0 (the default: what most programs read) or in
// 4.0, UTF-8, CR LF line ends, lines folded at 75 octets. A card read in
// another version is converted where the versions differ: the forms of
// TYPE and PREF, the transport of photos and keys (ENCODING=b and TYPE in
// 3.0, data: URIs in 4.0), the reading of the name (X-PHONETIC lines in
// 3.0, SORT-AS of N in 4.0) and the form of BDAY ("1999-03-18" in 3.0,
// "19990318" in 4.0). Every other line is written as it was read.
#include <string>
#include <vector>

#include "kit/formats/vcard_reader.h"

// The card's lines as the version writes them (2.1 is read only: asked
// for it, the writer writes 3.0).
VCard ConvertVCard(const VCard& card, VCardVersion version);

// Appends BEGIN:VCARD, VERSION, the lines (with FN made from the name,
// company or first address when the card has none, and an empty N in 3.0
// when it has none, as those versions require) and END:VCARD.
void AppendVCard(std::string& out, const VCard& card, VCardVersion version = VCardVersion::V30);

std::string WriteVCards(const std::vector<VCard>& cards, VCardVersion version = VCardVersion::V30);
