#pragma once
// Content lines, the common ground of iCalendar and vCard files:
//     [group.]NAME *(;PARAM=value[,value]) :VALUE
// with long lines folded onto continuation lines that start with a space or
// a tab. This layer unfolds and folds lines, splits a line into its parts,
// and escapes and unescapes values; the meaning of names belongs to the
// readers above it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kit/formats/format_error.h"

// One line after unfolding, with the number of its first physical line.
struct LogicalLine {
    std::string text;
    size_t lineNumber = 0;
};

// Splits the data into logical lines: line ends may be CR LF, LF or a bare
// CR; a line that starts with a space or a tab continues the one before it
// (that one character and the line end are removed). Empty lines are
// dropped. A UTF-8 byte-order mark at the start is skipped.
std::vector<LogicalLine> UnfoldLines(std::string_view data);

struct ContentParameter {
    std::string name;                 // upper case
    std::vector<std::string> values;  // unquoted, caret escapes decoded; none for a bare name ("TEL;CELL")
};

struct ContentLine {
    std::string group;  // "item1" of "item1.TEL"; as written
    std::string name;   // upper case
    std::vector<ContentParameter> parameters;
    std::string value;  // as written: text escapes are the property's business
    size_t lineNumber = 0;

    // The first value of the parameter, or "" (names compare in upper case).
    std::string Parameter(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // Whether a value of the parameter equals `value`, ignoring ASCII case
    // (for TYPE=HOME,WORK and the like; a bare name counts as a value of
    // every parameter it is asked for, as vCard 2.1 writes "TEL;CELL").
    bool ParameterHasValue(std::string_view name, std::string_view value) const;
    // Replaces every value of the parameter (adds it when missing).
    void SetParameter(std::string_view name, std::string_view value);
    void RemoveParameter(std::string_view name);
};

// Splits one logical line. False, with *error naming what is wrong, when the
// line has no name or no ":" after its parameters, or a quoted parameter
// value is not closed.
bool ParseContentLine(const LogicalLine& line, ContentLine* out, FormatError* error);

// Where the parts of a logical line lie, found without copying them: the
// name (after the group and its ".") is [nameStart, nameEnd), the value
// starts at valueStart, just after the ":". The same rules and errors as
// ParseContentLine, for readers that keep the line as it was written.
struct ContentLineSpans {
    size_t nameStart = 0;
    size_t nameEnd = 0;
    size_t valueStart = 0;
};
bool LocateContentLine(const LogicalLine& line, ContentLineSpans* spans, FormatError* error);

// The logical line of a content line, parameter values quoted where they
// hold ":", ";" or ",", caret-escaped where they hold a quote or a line end.
std::string FormatContentLine(const ContentLine& line);

// Appends the logical line folded so that no physical line is longer than
// 75 octets (a fold never splits a UTF-8 character), each ended with CR LF.
void AppendFolded(std::string& out, std::string_view logicalLine);

// Text values: "\\", "\;", "\," and "\n" (or "\N") stand for the backslash,
// the semicolon, the comma and a line break. Unescaping is lenient: any
// other escaped character stands for itself ("http\://" is "http://"), a
// lone backslash at the end is kept.
std::string UnescapeText(std::string_view value);
// Line breaks (CR LF, LF or CR) are written as "\n".
std::string EscapeText(std::string_view text);

// Splits a value at the separators that are not escaped ("a\;b;c" at ';'
// gives "a\;b" and "c"); the parts keep their escapes.
std::vector<std::string> SplitEscaped(std::string_view value, char separator);

// ASCII case-insensitive comparison, and upper or lower case of ASCII letters.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
