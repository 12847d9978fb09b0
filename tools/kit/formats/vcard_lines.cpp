// Physical lines of a vCard file joined into logical lines.
#include "kit/formats/vcard_lines.h"

#include <string>

namespace {

// The physical lines of the data, one at a time.
class PhysicalLines {
public:
    explicit PhysicalLines(std::string_view data) : data_(data), lineEnd_(data.find('\n') != npos ? '\n' : '\r') {}

    bool Next(std::string_view* line) {
        if (at_ >= data_.size()) return false;
        size_t end = data_.find(lineEnd_, at_);
        if (end == npos) end = data_.size();
        std::string_view text = data_.substr(at_, end - at_);
        if (lineEnd_ == '\n')
            while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        at_ = end + 1;
        ++number_;
        *line = text;
        return true;
    }
    size_t Number() const { return number_; }

private:
    static constexpr size_t npos = std::string_view::npos;
    std::string_view data_;
    char lineEnd_;
    size_t at_ = 0;
    size_t number_ = 0;
};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

bool IsBase64Line(std::string_view line) {
    for (char c : line) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                  c == '/' || c == '=' || c == ' ' || c == '\t';
        if (!ok) return false;
    }
    return true;
}

// The logical line being collected, and what its parameters say about the
// lines that may continue it (looked up only when a line could).
struct PendingLine {
    LogicalLine line;
    bool open = false;
    int quotedPrintable = -1;  // -1 not looked up yet
    int base64 = -1;

    void Start(std::string_view text, size_t number) {
        line.text.assign(text);
        line.lineNumber = number;
        open = true;
        quotedPrintable = -1;
        base64 = -1;
    }
    void LookUp() {
        if (quotedPrintable >= 0) return;
        // Only the part before the value matters; a cut copy keeps it cheap
        // for long values.
        ContentLine parsed;
        FormatError ignored;
        LogicalLine head{line.text.substr(0, HeadLength()), line.lineNumber};
        head.text += ':';
        quotedPrintable = 0;
        base64 = 0;
        if (!ParseContentLine(head, &parsed, &ignored)) return;
        quotedPrintable = parsed.ParameterHasValue("ENCODING", "QUOTED-PRINTABLE");
        base64 = parsed.ParameterHasValue("ENCODING", "BASE64");
    }
    bool IsQuotedPrintable() {
        LookUp();
        return quotedPrintable == 1;
    }
    bool IsBase64() {
        LookUp();
        return base64 == 1;
    }
    // Length of name and parameters: up to the first ":" outside quotes.
    size_t HeadLength() const {
        bool quoted = false;
        for (size_t i = 0; i < line.text.size(); ++i) {
            char c = line.text[i];
            if (c == '"') quoted = !quoted;
            if (c == ':' && !quoted) return i;
        }
        return line.text.size();
    }
};

}  // namespace

std::vector<LogicalLine> SplitVCardLines(std::string_view data) {
    if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
    std::vector<LogicalLine> lines;
    PendingLine pending;
    auto finish = [&] {
        if (pending.open) lines.push_back(std::move(pending.line));
        pending.open = false;
        pending.line = LogicalLine{};
    };
    PhysicalLines physical(data);
    std::string_view text;
    while (physical.Next(&text)) {
        size_t number = physical.Number();
        if (pending.open && !pending.line.text.empty() && pending.line.text.back() == '=' &&
            pending.IsQuotedPrintable()) {
            // A soft line break: the next line goes on where this one ends,
            // unless it is blank (the end of the value) or starts a card.
            pending.line.text.pop_back();
            if (text.empty()) {
                finish();
                continue;
            }
            if (!StartsWithIgnoringCase(text, "END:VCARD") && !StartsWithIgnoringCase(text, "BEGIN:VCARD")) {
                pending.line.text.append(text);
                continue;
            }
        }
        if (text.empty()) {
            if (pending.open && pending.IsBase64()) finish();
            continue;
        }
        if ((text[0] == ' ' || text[0] == '\t') && pending.open) {
            pending.line.text.append(text.substr(1));
            continue;
        }
        if (pending.open && text.find(':') == std::string_view::npos && IsBase64Line(text) && pending.IsBase64()) {
            pending.line.text.append(text);
            continue;
        }
        finish();
        pending.Start(text, number);
    }
    finish();
    return lines;
}
