// Unfolding, splitting, formatting and folding content lines.
#include "kit/formats/content_line.h"

#include <algorithm>

namespace {

// A dot is not a name character, which is how "item1.TEL" splits into group and name.
bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// RFC 6868: "^n" a line break, "^^" a caret, "^'" a double quote.
std::string DecodeCaret(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    // A caret followed by anything else, or a caret at the very end, is kept as written: "a^xb"
    // stays "a^xb".
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '^' && i + 1 < value.size()) {
            char next = value[i + 1];
            if (next == 'n' || next == 'N') {
                out += '\n', ++i;
                continue;
            }
            if (next == '^') {
                out += '^', ++i;
                continue;
            }
            if (next == '\'') {
                out += '"', ++i;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}

std::string EncodeParameterValue(std::string_view value) {
    // Quoting is needed only for ":", ";" or ","; because each quote inside is written as ^', the
    // quoted value cannot end early, and a CR LF pair becomes a single ^n.
    bool needsQuotes = value.find_first_of(":;,") != std::string_view::npos;
    std::string out;
    if (needsQuotes) out += '"';
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '"') {
            out += "^'";
        } else if (c == '^') {
            out += "^^";
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
            out += "^n";
        } else {
            out += c;
        }
    }
    if (needsQuotes) out += '"';
    return out;
}

FormatError ErrorAt(size_t line, const char8_t* message) { return FormatError{line, Utf8Literal(message)}; }

}  // namespace

std::string DescribeFormatError(const FormatError& error) {
    if (error.line == 0) return error.message;
    return std::to_string(error.line) + Utf8Literal(u8"行目: ") + error.message;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Only ASCII letters fold, so UTF-8 bytes must match exactly.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x -= 'a' - 'A';
        if (y >= 'a' && y <= 'z') y -= 'a' - 'A';
        if (x != y) return false;
    }
    return true;
}

std::string AsciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    return out;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    return out;
}

std::vector<LogicalLine> UnfoldLines(std::string_view data) {
    if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
    std::vector<LogicalLine> lines;
    size_t lineNumber = 0;
    size_t at = 0;
    while (at < data.size()) {
        // A plain loop: find_first_of looks each byte up in the set of two.
        size_t end = at;
        while (end < data.size() && data[end] != '\r' && data[end] != '\n') ++end;
        std::string_view physical = data.substr(at, end - at);
        // Physical lines are counted from 1, including continuations and empty lines, so each
        // logical line keeps the number of its first physical line.
        ++lineNumber;
        at = end;
        // CR LF is consumed as one line end, and a bare CR or a bare LF as one.
        if (at < data.size() && data[at] == '\r') {
            ++at;
            if (at < data.size() && data[at] == '\n') ++at;
        } else if (at < data.size() && data[at] == '\n') {
            ++at;
        }
        // A continuation needs a line before it: a first line that starts with a space is kept
        // whole, space included. Only the single leading character is dropped.
        if (!physical.empty() && (physical[0] == ' ' || physical[0] == '\t') && !lines.empty()) {
            lines.back().text.append(physical.substr(1));
            continue;
        }
        // Empty lines are skipped after the continuation check, so an empty line between a line
        // and its continuation does not break the fold.
        if (physical.empty()) continue;
        lines.push_back(LogicalLine{std::string(physical), lineNumber});
    }
    return lines;
}

// Bare names have no values and are passed over, so "TEL;CELL" asked for CELL gives "".
std::string ContentLine::Parameter(std::string_view wanted) const {
    for (const ContentParameter& parameter : parameters)
        if (EqualsIgnoringAsciiCase(parameter.name, wanted) && !parameter.values.empty())
            return parameter.values.front();
    return "";
}

// Unlike Parameter, this also counts a bare name.
bool ContentLine::HasParameter(std::string_view wanted) const {
    return std::any_of(parameters.begin(), parameters.end(),
                       [&](const ContentParameter& p) { return EqualsIgnoringAsciiCase(p.name, wanted); });
}

// For "TEL;CELL", asking ("TYPE", "cell") answers true because the bare name CELL is compared with
// the value.
bool ContentLine::ParameterHasValue(std::string_view wanted, std::string_view value) const {
    for (const ContentParameter& parameter : parameters) {
        if (parameter.values.empty()) {
            if (EqualsIgnoringAsciiCase(parameter.name, value)) return true;
            continue;
        }
        if (!EqualsIgnoringAsciiCase(parameter.name, wanted)) continue;
        for (const std::string& candidate : parameter.values)
            if (EqualsIgnoringAsciiCase(candidate, value)) return true;
    }
    return false;
}

// Only the first parameter of that name that has values is changed; later duplicates and bare
// names stay. A new parameter gets its name in upper case.
void ContentLine::SetParameter(std::string_view wanted, std::string_view value) {
    for (ContentParameter& parameter : parameters) {
        if (EqualsIgnoringAsciiCase(parameter.name, wanted) && !parameter.values.empty()) {
            parameter.values.assign(1, std::string(value));
            return;
        }
    }
    parameters.push_back(ContentParameter{AsciiUpper(wanted), {std::string(value)}});
}

// Every parameter of that name that has values goes, while a bare name of the same spelling stays.
void ContentLine::RemoveParameter(std::string_view wanted) {
    parameters.erase(std::remove_if(parameters.begin(), parameters.end(),
                                    [&](const ContentParameter& p) {
                                        return EqualsIgnoringAsciiCase(p.name, wanted) && !p.values.empty();
                                    }),
                     parameters.end());
}

namespace {

// Walks a line once: finds where its name and value are and, when
// `parameters` is given, collects the parameters on the way.
bool ScanContentLine(const LogicalLine& line, ContentLineSpans* spans, std::vector<ContentParameter>* parameters,
                     FormatError* error) {
    std::string_view text = line.text;
    size_t at = 0;
    while (at < text.size() && IsNameCharacter(text[at])) ++at;
    // The group and the name use the same characters, so a line starting with ":" or ";" fails
    // here.
    if (at == 0) {
        *error = ErrorAt(line.lineNumber, u8"行の始めに項目名がありません");
        return false;
    }
    spans->nameStart = 0;
    spans->nameEnd = at;
    // Only one dot is taken: in "a.b.c:x" the name "b" is followed by ".", so the check for ":"
    // below fails.
    if (at < text.size() && text[at] == '.') {
        size_t start = ++at;
        while (at < text.size() && IsNameCharacter(text[at])) ++at;
        if (at == start) {
            *error = ErrorAt(line.lineNumber, u8"「.」の後に項目名がありません");
            return false;
        }
        // ParseContentLine relies on the byte before nameStart being this dot.
        spans->nameStart = start;
        spans->nameEnd = at;
    }

    while (at < text.size() && text[at] == ';') {
        ++at;
        size_t start = at;
        while (at < text.size() && text[at] != '=' && text[at] != ';' && text[at] != ':') ++at;
        ContentParameter parameter;
        if (parameters) parameter.name = AsciiUpper(text.substr(start, at - start));
        if (at < text.size() && text[at] == '=') {
            ++at;
            for (;;) {
                size_t valueStart = at;
                std::string value;
                // A quoted value ends at the next quote, so ":", ";" and "," inside it are data; a
                // quote itself can only appear caret-escaped.
                if (at < text.size() && text[at] == '"') {
                    size_t close = text.find('"', at + 1);
                    if (close == std::string_view::npos) {
                        *error = ErrorAt(line.lineNumber, u8"「\"」で始まる値が閉じられていません");
                        return false;
                    }
                    if (parameters) value = DecodeCaret(text.substr(at + 1, close - at - 1));
                    at = close + 1;
                    // Text after the closing quote up to the next separator
                    // belongs to the value (lenient about sloppy writers).
                    valueStart = at;
                } else if (parameters) {
                    size_t end = at;
                    while (end < text.size() && text[end] != ',' && text[end] != ';' && text[end] != ':') ++end;
                    value = DecodeCaret(text.substr(at, end - at));
                    at = end;
                    valueStart = at;
                }
                while (at < text.size() && text[at] != ',' && text[at] != ';' && text[at] != ':') ++at;
                if (parameters) {
                    // For the quoted value "ab"c the result is abc; for an unquoted value
                    // valueStart already equals at, so nothing is added.
                    value.append(text.substr(valueStart, at - valueStart));
                    parameter.values.push_back(std::move(value));
                }
                if (at < text.size() && text[at] == ',') {
                    ++at;
                    continue;
                }
                break;
            }
        }
        // A piece with neither a name nor values, as between ";;", is dropped.
        if (parameters && (!parameter.name.empty() || !parameter.values.empty()))
            parameters->push_back(std::move(parameter));
    }
    // The parameters must end at ":"; everything after it is the raw value.
    if (at >= text.size() || text[at] != ':') {
        *error = ErrorAt(line.lineNumber, u8"項目名の後に「:」がありません");
        return false;
    }
    spans->valueStart = at + 1;
    return true;
}

}  // namespace

bool LocateContentLine(const LogicalLine& line, ContentLineSpans* spans, FormatError* error) {
    return ScanContentLine(line, spans, nullptr, error);
}

bool ParseContentLine(const LogicalLine& line, ContentLine* out, FormatError* error) {
    *out = ContentLine{};
    out->lineNumber = line.lineNumber;
    ContentLineSpans spans;
    if (!ScanContentLine(line, &spans, &out->parameters, error)) return false;
    std::string_view text = line.text;
    // The group is the text before the dot at nameStart - 1; the value is kept exactly as written.
    if (spans.nameStart > 0) out->group = std::string(text.substr(0, spans.nameStart - 1));
    out->name = AsciiUpper(text.substr(spans.nameStart, spans.nameEnd - spans.nameStart));
    out->value = std::string(text.substr(spans.valueStart));
    return true;
}

// The value goes out unchanged, so any text escaping must already be in it.
std::string FormatContentLine(const ContentLine& line) {
    std::string out;
    if (!line.group.empty()) out += line.group + '.';
    out += line.name;
    for (const ContentParameter& parameter : line.parameters) {
        out += ';';
        out += parameter.name;
        // A bare name is written as ";NAME" with no "=".
        if (parameter.values.empty()) continue;
        out += '=';
        for (size_t i = 0; i < parameter.values.size(); ++i) {
            if (i) out += ',';
            out += EncodeParameterValue(parameter.values[i]);
        }
    }
    out += ':';
    out += line.value;
    return out;
}

void AppendFolded(std::string& out, std::string_view logicalLine) {
    // The limit counts octets before CR LF: a 100-byte ASCII line becomes 75 bytes, then a space
    // and the remaining 25.
    constexpr size_t kLimit = 75;
    size_t at = 0;
    bool first = true;
    // Because of first, an empty line still produces one CR LF.
    while (at < logicalLine.size() || first) {
        // A continuation line spends one octet on its leading space.
        size_t room = first ? kLimit : kLimit - 1;
        size_t end = std::min(logicalLine.size(), at + room);
        // Never end a piece inside a UTF-8 character.
        while (end < logicalLine.size() && end > at && (static_cast<unsigned char>(logicalLine[end]) & 0xC0) == 0x80)
            --end;
        // Falls back to a full-width piece so that each pass always advances.
        if (end == at) end = std::min(logicalLine.size(), at + room);
        if (!first) out += ' ';
        out.append(logicalLine.substr(at, end - at));
        out += "\r\n";
        at = end;
        first = false;
    }
}

std::string UnescapeText(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end is copied as is.
        if (value[i] != '\\' || i + 1 >= value.size()) {
            out += value[i];
            continue;
        }
        char next = value[++i];
        // Any other escaped character stands for itself: "\;" gives ";" and "\\" gives one
        // backslash.
        out += (next == 'n' || next == 'N') ? '\n' : next;
    }
    return out;
}

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case ';': out += "\\;"; break;
        case ',': out += "\\,"; break;
        case '\r':
            // A CR LF pair becomes a single "\n".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\\n";
            break;
        case '\n': out += "\\n"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::vector<std::string> SplitEscaped(std::string_view value, char separator) {
    // Starting with one empty part makes empty input give one empty string, and "a;" give "a" and
    // "".
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        // Escaped pairs are copied whole so that an escaped separator does not split; a lone
        // backslash at the end is copied as a plain character.
        if (c == '\\' && i + 1 < value.size()) {
            parts.back() += c;
            parts.back() += value[++i];
        } else if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}
