#pragma once
// The logical lines of a vCard file. Besides the folding that content lines
// share with iCalendar (a line that starts with a space or a tab continues
// the one before), vCard 2.1 files continue a line in two more ways:
// - a QUOTED-PRINTABLE value whose line ends in "=" (a soft line break)
//   goes on at the start of the next line, which keeps every character;
//   a blank line after it ends the value;
// - a BASE64 value goes on over the lines that hold nothing but base64
//   characters, up to a blank line.
// Line ends are LF (any CRs before it belong to the line end, as some
// writers put "\r\r\n"), or a bare CR in a file without any LF; a CR in the
// middle of a line of an LF file is part of the value.
#include <string_view>
#include <vector>

#include "kit/formats/content_line.h"

// The logical lines one at a time, each with the number of its first
// physical line. The "=" of a soft line break is removed with the line end.
// Blank lines are dropped; a UTF-8 byte-order mark at the start is skipped.
class VCardLineReader {
public:
    explicit VCardLineReader(std::string_view data);
    // The next line into *line (whose text buffer is reused); false at the end.
    bool Next(LogicalLine* line);

private:
    // The line being collected, and what its parameters say about the
    // lines that may continue it (looked up only when a line could).
    struct Pending {
        LogicalLine line;
        bool open = false;
        int quotedPrintable = -1;  // -1: not looked up yet
        int base64 = -1;
        void Start(std::string_view text, size_t number);
        void LookUp();
        bool IsQuotedPrintable();
        bool IsBase64();
    };
    bool NextPhysical(std::string_view* line);
    void Emit(LogicalLine* out);

    std::string_view data_;
    char lineEnd_;
    size_t at_ = 0;
    size_t number_ = 0;
    Pending pending_;
};

// All the logical lines at once.
std::vector<LogicalLine> SplitVCardLines(std::string_view data);
