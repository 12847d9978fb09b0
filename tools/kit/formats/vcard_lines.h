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

// The logical lines, each with the number of its first physical line. The
// "=" of a soft line break is removed with the line end. Blank lines are
// dropped; a UTF-8 byte-order mark at the start is skipped.
std::vector<LogicalLine> SplitVCardLines(std::string_view data);
