// Finding and writing the reading of a card's name.
#include "kit/formats/vcard_phonetic.h"

#include <algorithm>

#include "almanook_sdk/text_codec.h"

using namespace std::string_view_literals;

namespace {

bool IsPhoneticLine(const ContentLine& line) {
    return line.name == "X-PHONETIC-LAST-NAME"sv || line.name == "X-PHONETIC-FIRST-NAME"sv;
}
bool IsIrmcLine(const ContentLine& line) { return line.name == "SOUND"sv && line.ParameterHasValue("TYPE", "X-IRMC-N"); }

// Every value of every parameter with that name, joined by commas in order: SORT-AS with the
// values "yamada" and "taro" gives "yamada,taro".
std::string JoinedValues(const ContentLine& line, std::string_view parameter) {
    std::string out;
    for (const ContentParameter& p : line.parameters) {
        if (p.name != parameter) continue;
        for (const std::string& value : p.values) {
            if (!out.empty()) out += ',';
            out += value;
        }
    }
    return out;
}

// "family given" parted at the first space (ASCII or ideographic).
NameReading SplitAtSpace(const std::string& text) {
    static const std::string kIdeographicSpace = "\xE3\x80\x80";
    // Splits at whichever space comes first; npos is the largest size_t, so "wide < space" also
    // holds when only the ideographic space is present. Text without a space is all family:
    // "yamada" gives {"yamada", ""}.
    size_t space = text.find(' ');
    size_t wide = text.find(kIdeographicSpace);
    if (space == std::string::npos && wide == std::string::npos) return {text, ""};
    if (wide < space) return {text.substr(0, wide), text.substr(wide + kIdeographicSpace.size())};
    return {text.substr(0, space), text.substr(space + 1)};
}

}  // namespace

bool HasPhoneticLines(const VCard& card) {
    return std::any_of(card.properties.begin(), card.properties.end(), IsPhoneticLine);
}
bool HasSortAsReading(const VCard& card) {
    // Only the first N line is looked at.
    const ContentLine* name = card.Find("N");
    return name && name->HasParameter("SORT-AS");
}
bool HasIrmcReading(const VCard& card) { return std::any_of(card.properties.begin(), card.properties.end(), IsIrmcLine); }
bool HasSortString(const VCard& card) { return card.Find("SORT-STRING") != nullptr; }

NameReading ReadNameReading(const VCard& card) {
    NameReading reading;
    // Among the X-PHONETIC lines the first of each name wins; when they give nothing the next form
    // is tried.
    if (HasPhoneticLines(card)) {
        for (const ContentLine& line : card.properties) {
            if (line.name == "X-PHONETIC-LAST-NAME"sv && reading.family.empty()) reading.family = VCardText(line.value);
            if (line.name == "X-PHONETIC-FIRST-NAME"sv && reading.given.empty()) reading.given = VCardText(line.value);
        }
        if (!reading.Empty()) return reading;
    }
    if (HasSortAsReading(card)) {
        std::string sortAs = JoinedValues(*card.Find("N"), "SORT-AS");
        // A semicolon anywhere makes it the separator, otherwise a comma; family is what precedes
        // the first separator and given runs to the second, so "yamada;taro;x" gives "yamada" and
        // "taro". These parts are taken as written, without VCardText.
        char separator = sortAs.find(';') != std::string::npos ? ';' : ',';
        size_t at = sortAs.find(separator);
        reading.family = sortAs.substr(0, at);
        if (at != std::string::npos) {
            size_t end = sortAs.find(separator, at + 1);
            reading.given = sortAs.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        }
        if (!reading.Empty()) return reading;
    }
    for (const ContentLine& line : card.properties) {
        if (!IsIrmcLine(line)) continue;
        // reading is still empty here, as every earlier form returned once it found something;
        // each SOUND;X-IRMC-N line is tried in turn and the first that yields a family or given
        // reading wins.
        std::vector<std::string> parts = SplitEscaped(line.value, ';');
        reading.family = VCardText(parts[0]);
        if (parts.size() > 1) reading.given = VCardText(parts[1]);
        if (!reading.Empty()) return reading;
    }
    // SORT-STRING is the last resort, parted at its first space.
    if (const ContentLine* sortString = card.Find("SORT-STRING")) return SplitAtSpace(VCardText(sortString->value));
    return reading;
}

void PutNameReading(VCard& card, const NameReading& reading, VCardVersion version, bool keepSortString) {
    auto& lines = card.properties;
    // Where the reading stood, to put the new form there.
    size_t place = lines.size();
    // The first N line decides; without one, place stays at the end of the list.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].name == "N"sv) {
            place = i + 1;
            break;
        }
    }
    std::vector<ContentLine> kept;
    size_t removedBefore = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        ContentLine& line = lines[i];
        bool drop = IsPhoneticLine(line) || IsIrmcLine(line) || (line.name == "SORT-STRING"sv && !keepSortString);
        // SORT-AS goes from every N line, whether or not a new reading is written back.
        if (line.name == "N"sv) line.RemoveParameter("SORT-AS");
        if (drop) {
            // Removals before place move it back: [FN, X-PHONETIC-LAST-NAME, N, TEL] has place 3
            // and one removal before it, so place becomes 2, still right after N in [FN, N, TEL].
            if (i < place) ++removedBefore;
            continue;
        }
        kept.push_back(std::move(line));
    }
    lines = std::move(kept);
    place -= std::min(place, removedBefore);
    if (reading.Empty()) return;

    // SORT-AS parts the family and the given reading by a comma (or a
    // semicolon): a reading that holds one stays on X-PHONETIC lines.
    bool separable = (reading.family + reading.given).find_first_of(",;") == std::string::npos;
    if (version == VCardVersion::V40 && separable) {
        auto name = std::find_if(lines.begin(), lines.end(), [](const ContentLine& l) { return l.name == "N"sv; });
        if (name == lines.end()) {
            ContentLine line;
            line.name = "N";
            line.value = ";;;;";
            // A missing N is added at the front with five empty parts.
            name = lines.insert(lines.begin(), std::move(line));
        }
        // Family "yamada" and given "taro" give SORT-AS=yamada,taro; an empty given still keeps
        // the comma, as in "yamada,".
        name->SetParameter("SORT-AS", reading.family + "," + reading.given);
        return;
    }
    // Any version but 4.0, and a 4.0 reading SORT-AS cannot part, get one X-PHONETIC line per
    // non-empty part, family first, at place, which is the end of the list when the card has no N.
    std::vector<ContentLine> added;
    if (!reading.family.empty()) {
        ContentLine line;
        line.name = "X-PHONETIC-LAST-NAME";
        line.value = EscapeText(reading.family);
        added.push_back(std::move(line));
    }
    if (!reading.given.empty()) {
        ContentLine line;
        line.name = "X-PHONETIC-FIRST-NAME";
        line.value = EscapeText(reading.given);
        added.push_back(std::move(line));
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min(place, lines.size())), added.begin(), added.end());
}
