// Physical lines of a vCard file joined into logical lines.
#include "kit/formats/vcard_lines.h"

#include <string>

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// A line passes only if it holds nothing but base64 characters, spaces and tabs; an empty line
// passes too, and one ":" or any other character fails it.
bool IsBase64Line(std::string_view line) {
    for (char c : line) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                  c == '/' || c == '=' || c == ' ' || c == '\t';
        if (!ok) return false;
    }
    return true;
}

// Only the part before the value matters: up to the first ":" outside
// quotes.
size_t HeadLength(const std::string& text) {
    // A colon inside a double-quoted parameter value does not end the head: in X;LABEL="a:b":v the
    // head is X;LABEL="a:b", and text with no unquoted colon is all head.
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') quoted = !quoted;
        if (c == ':' && !quoted) return i;
    }
    return text.size();
}

}  // namespace

void VCardLineReader::Pending::Start(std::string_view text, size_t number) {
    line.text.assign(text);
    line.lineNumber = number;
    open = true;
    // -1 marks both answers as not looked up, so the new line's head is parsed at most once, at
    // the first question about it.
    quotedPrintable = -1;
    base64 = -1;
}

void VCardLineReader::Pending::LookUp() {
    if (quotedPrintable >= 0) return;
    ContentLine parsed;
    FormatError ignored;
    // Only the head plus a ":" is parsed, so a long or half-collected value never affects the
    // parse; a head that fails to parse counts as neither encoding.
    LogicalLine head{line.text.substr(0, HeadLength(line.text)), line.lineNumber};
    head.text += ':';
    quotedPrintable = 0;
    base64 = 0;
    if (!ParseContentLine(head, &parsed, &ignored)) return;
    quotedPrintable = parsed.ParameterHasValue("ENCODING", "QUOTED-PRINTABLE");
    base64 = parsed.ParameterHasValue("ENCODING", "BASE64");
}

bool VCardLineReader::Pending::IsQuotedPrintable() {
    LookUp();
    return quotedPrintable == 1;
}

bool VCardLineReader::Pending::IsBase64() {
    LookUp();
    return base64 == 1;
}

// Skips a UTF-8 byte-order mark; the line end is LF if the data holds any LF at all, otherwise a
// bare CR.
VCardLineReader::VCardLineReader(std::string_view data)
    : data_(data.substr(0, 3) == "\xEF\xBB\xBF" ? data.substr(3) : data),
      lineEnd_(data_.find('\n') != std::string_view::npos ? '\n' : '\r') {}

bool VCardLineReader::NextPhysical(std::string_view* line) {
    if (at_ >= data_.size()) return false;
    size_t end = data_.find(lineEnd_, at_);
    if (end == std::string_view::npos) end = data_.size();
    std::string_view text = data_.substr(at_, end - at_);
    if (lineEnd_ == '\n')
        while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    // at_ may step one past the end when the last line has no line end; the check at the top then
    // stops reading, so "A\n" yields just "A" and no empty line after it.
    at_ = end + 1;
    ++number_;
    *line = text;
    return true;
}

void VCardLineReader::Emit(LogicalLine* out) {
    // Swapping hands the caller's old buffer to pending_, which Start refills, so buffers are
    // reused rather than allocated per line.
    std::swap(out->text, pending_.line.text);
    out->lineNumber = pending_.line.lineNumber;
    pending_.open = false;
}

bool VCardLineReader::Next(LogicalLine* out) {
    std::string_view text;
    while (NextPhysical(&text)) {
        // IsQuotedPrintable is asked last, so the head is parsed only when a soft break could
        // apply; e.g. "NOTE;ENCODING=QUOTED-PRINTABLE:ab=" followed by "cd" collects as
        // "NOTE;ENCODING=QUOTED-PRINTABLE:abcd".
        if (pending_.open && !pending_.line.text.empty() && pending_.line.text.back() == '=' &&
            pending_.IsQuotedPrintable()) {
            // A soft line break: the next line goes on where this one ends,
            // unless it is blank (the end of the value) or starts a card.
            pending_.line.text.pop_back();
            if (text.empty()) {
                Emit(out);
                return true;
            }
            if (!StartsWithIgnoringCase(text, "END:VCARD") && !StartsWithIgnoringCase(text, "BEGIN:VCARD")) {
                pending_.line.text.append(text);
                continue;
            }
        }
        if (text.empty()) {
            // A blank line ends a base64 value; anywhere else it is dropped and the pending line
            // stays open.
            if (pending_.open && pending_.IsBase64()) {
                Emit(out);
                return true;
            }
            continue;
        }
        if ((text[0] == ' ' || text[0] == '\t') && pending_.open) {
            pending_.line.text.append(text.substr(1));
            continue;
        }
        if (pending_.open && text.find(':') == std::string_view::npos && IsBase64Line(text) && pending_.IsBase64()) {
            pending_.line.text.append(text);
            continue;
        }
        // A line that continues nothing returns the pending line and becomes the new one; on the
        // very first line nothing is pending, so reading goes on.
        bool had = pending_.open;
        if (had) Emit(out);
        pending_.Start(text, number_);
        if (had) return true;
    }
    if (!pending_.open) return false;
    Emit(out);
    return true;
}

std::vector<LogicalLine> SplitVCardLines(std::string_view data) {
    std::vector<LogicalLine> lines;
    VCardLineReader reader(data);
    LogicalLine line;
    while (reader.Next(&line)) lines.push_back(line);
    return lines;
}
