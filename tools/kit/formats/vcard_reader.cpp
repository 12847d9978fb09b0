// Reading vCard files into cards of kept lines, with the transport of
// values (quoted-printable, charsets, base64, 2.1 escapes) settled.
#include "kit/formats/vcard_reader.h"

#include <algorithm>

#include "almanook_sdk/text_codec.h"
#include "kit/formats/vcard_lines.h"
#include "kit/formats/vcard_transfer.h"

using namespace std::string_view_literals;

namespace {

FormatError ErrorAt(size_t line, const char8_t* message) { return FormatError{line, Utf8Literal(message)}; }

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Compared exactly, so the name must already be upper case.
bool IsTransferName(std::string_view upper) {
    return upper == "QUOTED-PRINTABLE" || upper == "BASE64" || upper == "8BIT" || upper == "7BIT";
}

bool IsBinaryProperty(std::string_view name) { return IsOneOf(name, {"PHOTO", "LOGO", "SOUND", "KEY"}); }

// Bare parameters ("TEL;CELL;PREF", "NOTE;QUOTED-PRINTABLE") become TYPE
// values or the ENCODING they name (in their place). Returns the ENCODING,
// upper case.
std::string SettleParameters(ContentLine& line) {
    // With no bare parameter and no ENCODING there is nothing to move or merge, and the empty
    // result means no encoding.
    bool plain = std::none_of(line.parameters.begin(), line.parameters.end(), [](const ContentParameter& p) {
        return p.values.empty() || p.name == "ENCODING"sv;
    });
    if (plain) return "";
    std::string encoding;
    std::vector<ContentParameter> settled;
    for (ContentParameter& parameter : line.parameters) {
        if (!parameter.values.empty()) {
            if (parameter.name == "ENCODING"sv) encoding = AsciiUpper(parameter.values.front());
            settled.push_back(std::move(parameter));
            continue;
        }
        // A bare transfer name becomes ENCODING in its own place: "NOTE;QUOTED-PRINTABLE" turns
        // into "NOTE;ENCODING=QUOTED-PRINTABLE".
        if (IsTransferName(parameter.name)) {
            encoding = parameter.name;
            settled.push_back(ContentParameter{"ENCODING", {parameter.name}});
            continue;
        }
        // Other bare names join the first TYPE with values settled so far, or start one:
        // "TEL;CELL;PREF" becomes TYPE=CELL,PREF. A TYPE with values written after them stays a
        // parameter of its own.
        auto type = std::find_if(settled.begin(), settled.end(),
                                 [](const ContentParameter& p) { return p.name == "TYPE"sv && !p.values.empty(); });
        if (type == settled.end()) {
            settled.push_back(ContentParameter{"TYPE", {parameter.name}});
        } else {
            type->values.push_back(parameter.name);
        }
    }
    // One ENCODING, where the first stood, saying what the last said.
    bool first = true;
    std::string said;
    // said is the last ENCODING's value as written, while the returned encoding is also the last
    // one but upper case; "ENCODING=8BIT;QUOTED-PRINTABLE" leaves one ENCODING=QUOTED-PRINTABLE
    // where the 8BIT one stood.
    for (const ContentParameter& p : settled)
        if (p.name == "ENCODING"sv && !p.values.empty()) said = p.values.front();
    settled.erase(std::remove_if(settled.begin(), settled.end(),
                                 [&](ContentParameter& p) {
                                     if (p.name != "ENCODING"sv) return false;
                                     if (!first) return true;
                                     first = false;
                                     p.values.assign(1, said);
                                     return false;
                                 }),
                  settled.end());
    line.parameters = std::move(settled);
    return encoding;
}

std::string LineBreaksEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // CRLF counts as one break, and a lone CR or LF as one too; each is written as a
            // backslash followed by "n".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string LineBreaksAsLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // CRLF and a lone CR each become one LF.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += '\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

// 2.1 escapes nothing but ";" in compound values ("\;"); every other
// backslash is a character of its own.
std::string Unescape21(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // "a\;b" becomes "a;b", while "a\b" and a trailing backslash stay as written.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == ';') {
            out += ';';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A 2.1 value in the text escapes of 3.0 and 4.0.
std::string Value21As30(std::string_view name, std::string_view value) {
    if (IsOneOf(name, {"FN", "NOTE", "TITLE", "ROLE", "LABEL", "NICKNAME", "X-PHONETIC-FIRST-NAME",
                       "X-PHONETIC-LAST-NAME", "X-PHONETIC-MIDDLE-NAME", "SORT-STRING"}))
        return EscapeText(Unescape21(value));
    // Compound values are split at their separators first, so the separating ";" stays bare and
    // each part is unescaped and escaped on its own.
    if (IsOneOf(name, {"N", "ADR", "ORG", "SOUND"})) {
        std::string out;
        std::vector<std::string> parts = SplitEscaped(value, ';');
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i) out += ';';
            out += EscapeText(Unescape21(parts[i]));
        }
        return out;
    }
    // Any other property, such as TEL, keeps its text and only has its line breaks escaped.
    return LineBreaksEscaped(value);
}

bool IsBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
}

std::string WithoutWhiteSpace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    return out;
}

// Used for text quoted in error messages: anything not UTF-8 goes through DecodeTextFile first.
std::string ReadableText(std::string_view text) { return IsValidUtf8(text) ? std::string(text) : DecodeTextFile(text); }

// `utf8File`: the whole file is UTF-8, so its values are too.
void SettleValue(ContentLine& line, VCardVersion version, bool utf8File, std::vector<FormatError>& errors) {
    // Parameter names first, as what follows looks them up. A CR in a name
    // is no character of it (and could end a folded line).
    for (ContentParameter& parameter : line.parameters) {
        // The UTF-8 check is made only when the file as a whole is not UTF-8.
        if (!utf8File && !IsValidUtf8(parameter.name)) parameter.name = DecodeTextFile(parameter.name);
        if (parameter.name.find('\r') != std::string::npos)
            parameter.name.erase(std::remove(parameter.name.begin(), parameter.name.end(), '\r'), parameter.name.end());
    }
    // Bare parameters must be settled before CHARSET and ENCODING are looked up, since
    // "NOTE;QUOTED-PRINTABLE" only has an ENCODING afterward.
    std::string encoding = SettleParameters(line);
    std::string charset;
    if (line.HasParameter("CHARSET")) {
        charset = line.Parameter("CHARSET");
        line.RemoveParameter("CHARSET");
    }
    // Once decoded, the value is plain text that these ENCODING values no longer describe; a
    // BASE64 ENCODING stays.
    if (encoding == "QUOTED-PRINTABLE" || encoding == "8BIT" || encoding == "7BIT") line.RemoveParameter("ENCODING");
    bool escaped21 = version == VCardVersion::V21;

    if (encoding == "QUOTED-PRINTABLE") {
        std::string bytes;
        if (!DecodeQuotedPrintable(line.value, &bytes))
            errors.push_back(ErrorAt(line.lineNumber, u8"quoted-printable の「=」の後が 16 進数 2 桁ではありません"));
        if (!charset.empty() && !IsKnownCharset(charset))
            errors.push_back(FormatError{line.lineNumber, Utf8Literal(u8"文字コード「") + ReadableText(charset) +
                                                              Utf8Literal(u8"」には対応していません")});
        std::string text;
        if (!CharsetToUtf8(charset, bytes, &text))
            errors.push_back(ErrorAt(line.lineNumber, u8"UTF-8 として正しくないバイトがあります"));
        // A decoded quoted-printable value can hold raw line breaks, which get escaped; a 2.1
        // value is also given 3.0 escapes.
        line.value = escaped21 ? Value21As30(line.name, text) : LineBreaksEscaped(text);
    } else if (encoding == "BASE64" || encoding == "B") {
        // Folded base64 can carry spaces and line ends, which are dropped; the decoding only
        // checks the data, and the value stays base64 text.
        line.value = WithoutWhiteSpace(line.value);
        std::string bytes;
        if (!DecodeBase64(line.value, &bytes))
            errors.push_back(ErrorAt(line.lineNumber, u8"BASE64 のデータが壊れています (読めたところまでを使います)"));
        // One ENCODING=b, where the first ENCODING stood.
        bool first = true;
        line.parameters.erase(std::remove_if(line.parameters.begin(), line.parameters.end(),
                                             [&](ContentParameter& p) {
                                                 if (p.name != "ENCODING"sv) return false;
                                                 if (!first) return true;
                                                 first = false;
                                                 // Whatever ENCODING was written ("BASE64", "B" or
                                                 // another spelling), exactly one ENCODING=b remains.
                                                 p.values.assign(1, "b");
                                                 return false;
                                             }),
                              line.parameters.end());
    } else {
        // An unknown encoding is reported and the value is used as it stands; 8BIT and 7BIT need
        // no decoding.
        if (!encoding.empty() && encoding != "8BIT" && encoding != "7BIT") {
            errors.push_back(FormatError{line.lineNumber, Utf8Literal(u8"ENCODING「") + ReadableText(encoding) +
                                                              Utf8Literal(u8"」には対応していません")});
        }
        if (!charset.empty()) {
            if (!IsKnownCharset(charset))
                errors.push_back(FormatError{line.lineNumber, Utf8Literal(u8"文字コード「") + ReadableText(charset) +
                                                                  Utf8Literal(u8"」には対応していません")});
            std::string text;
            if (!CharsetToUtf8(charset, line.value, &text))
                errors.push_back(ErrorAt(line.lineNumber, u8"UTF-8 として正しくないバイトがあります"));
            line.value = std::move(text);
        } else if (!utf8File && !IsValidUtf8(line.value)) {
            line.value = DecodeTextFile(line.value);
        }
        if (escaped21) line.value = Value21As30(line.name, line.value);
    }

    // A data: URI carries its own base64.
    if (IsBinaryProperty(line.name) && line.value.compare(0, 5, "data:") == 0) {
        size_t comma = line.value.find(',');
        if (comma != std::string::npos && line.value.substr(0, comma).find(";base64") != std::string::npos) {
            std::string bytes;
            std::string_view data = std::string_view(line.value).substr(comma + 1);
            bool clean = std::all_of(data.begin(), data.end(), IsBase64Character);
            if (!DecodeBase64(data, &bytes) || !clean)
                errors.push_back(ErrorAt(line.lineNumber, u8"BASE64 のデータが壊れています (読めたところまでを使います)"));
        }
    }

    // Whatever is left that is no UTF-8 (stray bytes in base64) is read
    // the way a value without CHARSET is.
    if (!utf8File && !IsValidUtf8(line.value)) line.value = DecodeTextFile(line.value);
    // A CR left in a value (a file with LF line ends) is a line break the
    // writer forgot to escape; kept raw it could end a folded line.
    if (line.value.find('\r') != std::string::npos) line.value = LineBreaksEscaped(line.value);
    // Parameters the same way; a line break in a parameter value can only
    // be written as "^n", which reads back as LF.
    for (ContentParameter& parameter : line.parameters) {
        for (std::string& value : parameter.values) {
            if (!utf8File && !IsValidUtf8(value)) value = DecodeTextFile(value);
            if (value.find('\r') != std::string::npos) value = LineBreaksAsLf(value);
        }
    }
}

// Runs before SettleValue, while bare parameters and CHARSET are still on the lines: any bare
// parameter, any CHARSET, or ENCODING=QUOTED-PRINTABLE in any case marks the card as 2.1;
// otherwise it counts as 3.0.
bool GuessIs21(const VCard& card) {
    for (const ContentLine& line : card.properties)
        for (const ContentParameter& parameter : line.parameters)
            if (parameter.values.empty() || parameter.name == "CHARSET"sv ||
                (parameter.name == "ENCODING"sv && !parameter.values.empty() &&
                 EqualsIgnoringAsciiCase(parameter.values.front(), "QUOTED-PRINTABLE")))
                return true;
    return false;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

void FinishCard(VCard& card, bool utf8File, std::vector<FormatError>& errors) {
    auto version = std::find_if(card.properties.begin(), card.properties.end(),
                                [](const ContentLine& line) { return line.name == "VERSION"sv; });
    if (version == card.properties.end()) {
        card.version = GuessIs21(card) ? VCardVersion::V21 : VCardVersion::V30;
    } else {
        // Spaces and tabs around the number are allowed, so " 3.0 " reads as 3.0.
        std::string_view text = Trimmed(version->value);
        if (text == "2.1") {
            card.version = VCardVersion::V21;
        } else if (text == "3.0") {
            card.version = VCardVersion::V30;
        } else if (text == "4.0") {
            card.version = VCardVersion::V40;
        } else {
            card.version = GuessIs21(card) ? VCardVersion::V21 : VCardVersion::V30;
            errors.push_back(FormatError{version->lineNumber, Utf8Literal(u8"VERSION「") + ReadableText(text) +
                                                                  Utf8Literal(u8"」は読めません (2.1、3.0、4.0 のどれかです)")});
        }
        // Every VERSION line goes, the first having set card.version; a card without VERSION loses
        // no line.
        card.properties.erase(std::remove_if(card.properties.begin(), card.properties.end(),
                                             [](const ContentLine& line) { return line.name == "VERSION"sv; }),
                              card.properties.end());
    }
    // Values are settled only once the version is known, since 2.1 escaping depends on it.
    for (ContentLine& line : card.properties) SettleValue(line, card.version, utf8File, errors);
}

bool IsVCardMarker(const ContentLine& line, std::string_view name) {
    // A marker has no group, and its value may differ in case and have spaces around it: "BEGIN:
    // vcard" counts, "item1.BEGIN:VCARD" does not.
    return line.name == name && line.group.empty() && EqualsIgnoringAsciiCase(Trimmed(line.value), "VCARD");
}

}  // namespace

std::string_view VCardVersionText(VCardVersion version) {
    switch (version) {
    case VCardVersion::V21: return "2.1";
    case VCardVersion::V30: return "3.0";
    case VCardVersion::V40: return "4.0";
    }
    // Reached only for a value that is none of the three enumerators.
    return "3.0";
}

std::string VCardText(std::string_view value) {
    std::string text = UnescapeText(value);
    if (text.find('\r') == std::string::npos) return text;
    // A CRLF or lone CR left after unescaping comes out as one LF.
    return LineBreaksAsLf(text);
}

const ContentLine* VCard::Find(std::string_view name) const {
    // The first line whose name matches exactly, or null.
    for (const ContentLine& line : properties)
        if (line.name == name) return &line;
    return nullptr;
}

std::string VCard::GroupLabel(const ContentLine& property) const {
    if (property.group.empty()) return "";
    for (const ContentLine& line : properties) {
        // Group names match ignoring ASCII case, and the first X-ABLABEL of the group gives the
        // label.
        if (line.name != "X-ABLABEL"sv || !EqualsIgnoringAsciiCase(line.group, property.group)) continue;
        std::string label = VCardText(line.value);
        // A label wrapped in "_$!<" and ">!$_" is unwrapped, so "_$!<Home>!$_" gives "Home"; eight
        // characters are needed for both markers, so shorter text is returned as it is.
        if (label.size() >= 8 && label.compare(0, 4, "_$!<") == 0 && label.compare(label.size() - 4, 4, ">!$_") == 0)
            label = label.substr(4, label.size() - 8);
        return label;
    }
    return "";
}

VCardReadResult ReadVCards(std::string_view data) {
    VCardReadResult result;
    // Checked once for the whole data; SettleValue uses it to skip its own UTF-8 checks when the
    // file is UTF-8.
    const bool utf8File = IsValidUtf8(data);
    bool open = false;
    bool strayReported = false;
    VCard card;
    // Settles the card's values, keeps the card even when incomplete, and resets the state; card
    // is reassigned after the move so the next card starts fresh.
    auto close = [&] {
        FinishCard(card, utf8File, result.errors);
        result.cards.push_back(std::move(card));
        card = VCard{};
        open = false;
        strayReported = false;
    };
    VCardLineReader lines(data);
    LogicalLine logical;
    while (lines.Next(&logical)) {
        ContentLine line;
        FormatError error;
        if (!ParseContentLine(logical, &line, &error)) {
            // Inside a card every bad line is reported; outside one, only the first bad or stray
            // line of each stretch, as strayReported is reset only when a card closes.
            if (open || !strayReported) result.errors.push_back(error);
            if (!open) strayReported = true;
            continue;
        }
        if (IsVCardMarker(line, "BEGIN")) {
            // A BEGIN inside a card closes that card with what it holds, and the error points at
            // that card's BEGIN.
            if (open) {
                result.errors.push_back(ErrorAt(card.lineNumber, u8"この連絡先に END:VCARD がありません"));
                close();
            }
            open = true;
            card.lineNumber = logical.lineNumber;
            // Cards of one file are mostly alike in size.
            if (!result.cards.empty()) card.properties.reserve(result.cards.back().properties.size() + 2);
            continue;
        }
        if (IsVCardMarker(line, "END")) {
            if (open) {
                close();
            } else {
                result.errors.push_back(ErrorAt(logical.lineNumber, u8"BEGIN:VCARD のない END:VCARD です"));
            }
            continue;
        }
        // Lines between cards are dropped, with one error per stretch.
        if (!open) {
            if (!strayReported)
                result.errors.push_back(ErrorAt(logical.lineNumber, u8"BEGIN:VCARD と END:VCARD の間にない行です"));
            strayReported = true;
            continue;
        }
        card.properties.push_back(std::move(line));
    }
    // A card still open at the end of the data is kept as well.
    if (open) {
        result.errors.push_back(ErrorAt(card.lineNumber, u8"この連絡先に END:VCARD がありません"));
        close();
    }
    // A card's value errors and its missing-END error are added only when it closes, after the
    // errors of its later lines; sorting restores line order, and stable_sort keeps the order of
    // errors on one line.
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const FormatError& a, const FormatError& b) { return a.line < b.line; });
    return result;
}
