#pragma once
// The reading (furigana) of a card's name. Cards carry it in one of four
// forms, all read into the same two fields:
// - X-PHONETIC-LAST-NAME / X-PHONETIC-FIRST-NAME lines (3.0 as phones and
//   mail services write it);
// - the SORT-AS parameter of N (4.0): "family,given", or "family;given";
// - SOUND;X-IRMC-N with the name's parts (2.1 of Japanese phones, often in
//   half-width katakana: kept as written);
// - SORT-STRING (3.0): the family and the given reading parted by a space.
// The first form that gives a reading wins, in that order.
#include <string>

#include "kit/formats/vcard_reader.h"

struct NameReading {
    std::string family;
    std::string given;
    bool Empty() const { return family.empty() && given.empty(); }
    bool operator==(const NameReading&) const = default;
};

NameReading ReadNameReading(const VCard& card);

// Which of the forms the card holds.
bool HasPhoneticLines(const VCard& card);      // X-PHONETIC-LAST-NAME / FIRST-NAME
bool HasSortAsReading(const VCard& card);      // N;SORT-AS
bool HasIrmcReading(const VCard& card);        // SOUND;X-IRMC-N
bool HasSortString(const VCard& card);         // SORT-STRING

// Replaces every form of the reading with the one of the version: the
// X-PHONETIC lines for 3.0 (after N), SORT-AS on N for 4.0 (N added when
// missing; a reading holding "," or ";", which SORT-AS cannot part, keeps
// the X-PHONETIC lines). An empty reading only removes. SORT-STRING goes too unless
// `keepSortString` (a 3.0 card's own).
void PutNameReading(VCard& card, const NameReading& reading, VCardVersion version, bool keepSortString = false);
