// Writing cards in 3.0 or 4.0.
#include "kit/formats/vcard_writer.h"

#include <algorithm>

#include "kit/formats/vcard_contact.h"
#include "kit/formats/vcard_phonetic.h"

using namespace std::string_view_literals;

namespace {

// The properties whose value is binary data, and so the ones that get the ENCODING=b / data: URI
// conversion.
bool IsBinaryProperty(std::string_view name) {
    return name == "PHOTO"sv || name == "LOGO"sv || name == "KEY"sv || (name == "SOUND"sv);
}

// The top-level media type that a bare 3.0 TYPE subtype goes under when it becomes a data: URI;
// e.g. TYPE=PNG on LOGO gives "image/png".
std::string_view MediaFamily(std::string_view name) {
    if (name == "SOUND"sv) return "audio/";
    if (name == "KEY"sv) return "application/";
    return "image/";
}

// Only a parameter with at least one value counts, so an empty TYPE is passed over.
ContentParameter* FindParameter(ContentLine& line, std::string_view name) {
    for (ContentParameter& parameter : line.parameters)
        if (parameter.name == name && !parameter.values.empty()) return &parameter;
    return nullptr;
}

// TYPE=pref (3.0) and PREF=n (4.0).
void ConvertPreference(ContentLine& line, VCardVersion version) {
    // For 4.0, "pref" in any case is taken out of every TYPE and stands as PREF=1 unless PREF is
    // already present; e.g. "TEL;TYPE=CELL,pref" becomes "TEL;TYPE=CELL;PREF=1".
    if (version == VCardVersion::V40) {
        bool preferred = false;
        for (ContentParameter& parameter : line.parameters) {
            if (parameter.name != "TYPE"sv) continue;
            std::vector<std::string> kept;
            for (const std::string& value : parameter.values) {
                std::string lower = AsciiLower(value);
                if (lower == "pref") {
                    preferred = true;
                } else {
                    kept.push_back(value);
                }
            }
            parameter.values = std::move(kept);
        }
        // A TYPE that held only "pref" is now empty and is removed, so no bare "TYPE=" is written.
        line.parameters.erase(std::remove_if(line.parameters.begin(), line.parameters.end(),
                                             [](const ContentParameter& p) { return p.name == "TYPE"sv && p.values.empty(); }),
                              line.parameters.end());
        if (preferred && !line.HasParameter("PREF")) line.parameters.push_back({"PREF", {"1"}});
        return;
    }
    // For 3.0, any PREF, whatever its number, becomes one "pref" in TYPE, added only when TYPE
    // lacks it; e.g. TYPE=CELL with PREF=2 gives TYPE=CELL,PREF.
    if (!line.HasParameter("PREF")) return;
    line.RemoveParameter("PREF");
    ContentParameter* type = FindParameter(line, "TYPE");
    if (!type) {
        line.parameters.push_back({"TYPE", {"pref"}});
    } else if (std::none_of(type->values.begin(), type->values.end(),
                            [](const std::string& v) { return EqualsIgnoringAsciiCase(v, "pref"); })) {
        // In the case of the values beside it.
        bool upper = !type->values.empty() && type->values.front() == AsciiUpper(type->values.front());
        type->values.push_back(upper ? "PREF" : "pref");
    }
}

// A media type or subtype as both forms can carry it ("" when the text is
// no such name).
std::string MediaToken(std::string_view text) {
    // Accepts letters, digits and "!#$&^_.+-/", so "image/png" or "JPEG" pass through, while text
    // holding ";" or "," gives "" and no media type is written.
    bool clean = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::string_view("!#$&^_.+-/").find(c) != std::string_view::npos;
    });
    return clean ? std::string(text) : std::string();
}

// ENCODING=b with TYPE=JPEG (3.0) and data:image/jpeg;base64, (4.0).
void ConvertBinary(ContentLine& line, VCardVersion version) {
    // SOUND lines whose TYPE has X-IRMC-N are left untouched in both directions.
    if (line.name == "SOUND"sv && line.ParameterHasValue("TYPE", "X-IRMC-N")) return;
    bool inline64 = line.ParameterHasValue("ENCODING", "b");
    // A data: URI that also says ENCODING=b is left as it is: either form
    // would read it back the other way.
    bool dataUri = line.value.compare(0, 5, "data:") == 0;
    if (inline64 && dataUri) return;
    // 4.0 example: "PHOTO;ENCODING=b;TYPE=JPEG:/9j/..." becomes
    // "PHOTO:data:image/jpeg;base64,/9j/...". A TYPE holding "/" is used whole and lower-cased,
    // and an unusable TYPE gives "data:;base64,".
    if (version == VCardVersion::V40) {
        if (inline64) {
            std::string type = MediaToken(line.Parameter("TYPE"));
            std::string media = type.find('/') != std::string::npos ? AsciiLower(type)
                                : type.empty()                      ? std::string()
                                                                    : std::string(MediaFamily(line.name)) + AsciiLower(type);
            line.value = "data:" + media + ";base64," + line.value;
            line.RemoveParameter("ENCODING");
            line.RemoveParameter("TYPE");
        } else if (EqualsIgnoringAsciiCase(line.Parameter("VALUE"), "uri") ||
                   EqualsIgnoringAsciiCase(line.Parameter("VALUE"), "url")) {
            line.RemoveParameter("VALUE");
        }
        return;
    }
    // For 3.0, only a data: URI with ";base64" before its comma is unpacked:
    // "data:image/png;base64,iVBO..." becomes the value "iVBO..." with white space removed,
    // ENCODING=b and TYPE=PNG.
    if (dataUri) {
        size_t comma = line.value.find(',');
        std::string head = line.value.substr(5, comma == std::string::npos ? 0 : comma - 5);
        size_t base64 = head.find(";base64");
        if (comma != std::string::npos && base64 != std::string::npos) {
            // The media type ends at the first ";", so parameters written before ";base64" are not
            // part of TYPE.
            std::string media = head.substr(0, std::min(base64, head.find(';')));
            size_t slash = media.find('/');
            std::string type = MediaToken(slash == std::string::npos ? media : media.substr(slash + 1));
            std::string data;
            for (char c : std::string_view(line.value).substr(comma + 1))
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n') data += c;
            line.value = std::move(data);
            line.RemoveParameter("VALUE");
            line.RemoveParameter("MEDIATYPE");
            line.RemoveParameter("ENCODING");
            line.parameters.push_back({"ENCODING", {"b"}});
            // No TYPE is set when the media type was empty or unusable.
            if (!type.empty()) line.SetParameter("TYPE", AsciiUpper(type));
            return;
        }
    }
    // Any other value holding ":", such as a URL or a data: URI without base64, is marked
    // VALUE=uri for 3.0 unless it already has a VALUE.
    if (!inline64 && !line.HasParameter("VALUE") && line.value.find(':') != std::string::npos)
        line.parameters.push_back({"VALUE", {"uri"}});
}

// Only for 3.0: a "tel:" URI marked VALUE=uri loses both, so "tel:+1-555-0100" is written as
// "+1-555-0100".
void ConvertTelephone(ContentLine& line, VCardVersion version) {
    if (version == VCardVersion::V40) return;
    if (EqualsIgnoringAsciiCase(line.Parameter("VALUE"), "uri") &&
        EqualsIgnoringAsciiCase(std::string_view(line.value).substr(0, 4), "tel:")) {
        line.value = line.value.substr(4);
        line.RemoveParameter("VALUE");
    }
}

void ConvertReading(VCard& card, VCardVersion version) {
    if (version == VCardVersion::V40) {
        if (HasPhoneticLines(card) || HasIrmcReading(card) || HasSortString(card))
            PutNameReading(card, ReadNameReading(card), VCardVersion::V40);
        return;
    }
    // SORT-AS and the IrMC sound are no 3.0 forms: the reading they give
    // (or the X-PHONETIC lines, when those give one) goes onto X-PHONETIC
    // lines; SORT-STRING, a 3.0 line of its own, stays.
    if (!HasSortAsReading(card) && !HasIrmcReading(card)) return;
    PutNameReading(card, ReadNameReading(card), VCardVersion::V30, true);
}

// Builds FN from the contact read from the card. With both name parts, all-ASCII names go given
// name first ("Ann Lee") and others family name first; otherwise whichever part exists is used,
// then the company, the first email, the first phone, or "".
std::string MadeFormattedName(const VCard& card) {
    Contact contact = ReadContact(card);
    const ContactName& n = contact.name;
    auto ascii = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    std::string name;
    if (!n.family.empty() && !n.given.empty()) {
        name = ascii(n.family) && ascii(n.given) ? n.given + " " + n.family : n.family + " " + n.given;
    } else {
        name = n.family.empty() ? n.given : n.family;
    }
    if (name.empty()) name = contact.company;
    if (name.empty() && !contact.emails.empty()) name = contact.emails.front().address;
    if (name.empty() && !contact.phones.empty()) name = contact.phones.front().number;
    return name;
}

void ConvertLine(ContentLine& line, VCardVersion version) {
    ConvertPreference(line, version);
    if (IsBinaryProperty(line.name)) ConvertBinary(line, version);
    if (line.name == "TEL"sv) ConvertTelephone(line, version);
    // Only date-only BDAY values are reformatted; a value with a time part or one that fails to
    // parse is kept as read.
    if (line.name == "BDAY"sv && line.value.find('T') == std::string::npos) {
        ContactDate date;
        if (ParseContactDate(line.value, &date)) line.value = FormatContactDate(date, version);
    }
}

// Whether ConvertLine may change the line (most lines it leaves alone, and
// they are written without a copy).
bool MayConvert(const ContentLine& line, VCardVersion version) {
    // Must hold for every line ConvertLine could change, or AppendVCard writes that line
    // unconverted; binary, BDAY and TEL lines are always passed on.
    if (IsBinaryProperty(line.name) || line.name == "BDAY"sv || line.name == "TEL"sv) return true;
    if (version == VCardVersion::V40) return line.ParameterHasValue("TYPE", "pref");
    return line.HasParameter("PREF");
}

// Mirrors the conditions inside ConvertReading, so AppendVCard copies the card only when its
// reading can change.
bool ReadingMayConvert(const VCard& card, VCardVersion version) {
    if (version == VCardVersion::V40) return HasPhoneticLines(card) || HasIrmcReading(card) || HasSortString(card);
    return HasSortAsReading(card) || HasIrmcReading(card);
}

}  // namespace

// 2.1 is written as 3.0. The reading is converted before the per-line pass, so any lines it writes
// go through that pass too.
VCard ConvertVCard(const VCard& card, VCardVersion version) {
    if (version == VCardVersion::V21) version = VCardVersion::V30;
    VCard out = card;
    ConvertReading(out, version);
    for (ContentLine& line : out.properties) ConvertLine(line, version);
    out.version = version;
    return out;
}

// Gives the same output as ConvertVCard without copying every line: lines are formatted straight
// from the card, and only those MayConvert picks are copied and converted.
void AppendVCard(std::string& out, const VCard& card, VCardVersion version) {
    if (version == VCardVersion::V21) version = VCardVersion::V30;
    // What the card holds, in one look at its lines.
    bool hasFn = false, hasN = false, readingForms = false;
    for (const ContentLine& line : card.properties) {
        if (line.name == "FN"sv) hasFn = true;
        if (line.name == "N"sv) {
            hasN = true;
            // readingForms is a cheap pre-check: for 3.0 a SORT-AS on N counts, and SOUND,
            // SORT-STRING and the X-PHONETIC lines count for both versions.
            if (version == VCardVersion::V30 && line.HasParameter("SORT-AS")) readingForms = true;
        }
        if (line.name == "SOUND"sv || line.name == "SORT-STRING"sv || line.name == "X-PHONETIC-LAST-NAME"sv ||
            line.name == "X-PHONETIC-FIRST-NAME"sv)
            readingForms = true;
    }
    VCard withReading;
    const VCard* source = &card;
    // Only here is the card copied; otherwise source stays on the caller's card.
    if (readingForms && ReadingMayConvert(card, version)) {
        withReading = card;
        ConvertReading(withReading, version);
        source = &withReading;
    }
    out += "BEGIN:VCARD\r\nVERSION:";
    out += VCardVersionText(version);
    out += "\r\n";
    // FN goes right after VERSION, escaped as text and made from source, so the converted reading
    // is the one used.
    if (!hasFn) {
        ContentLine fn;
        fn.name = "FN";
        fn.value = EscapeText(MadeFormattedName(*source));
        AppendFolded(out, FormatContentLine(fn));
    }
    // N is also looked for in source, because the reading conversion may have changed its lines.
    if (version == VCardVersion::V30 && !hasN && !source->Find("N")) out += "N:;;;;\r\n";
    for (const ContentLine& line : source->properties) {
        if (!MayConvert(line, version)) {
            AppendFolded(out, FormatContentLine(line));
            continue;
        }
        ContentLine converted = line;
        ConvertLine(converted, version);
        AppendFolded(out, FormatContentLine(converted));
    }
    out += "END:VCARD\r\n";
}

// Cards are appended in their order, all in the same version.
std::string WriteVCards(const std::vector<VCard>& cards, VCardVersion version) {
    std::string out;
    for (const VCard& card : cards) AppendVCard(out, card, version);
    return out;
}
