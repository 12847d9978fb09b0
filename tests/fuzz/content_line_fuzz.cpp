// Content lines: unfolding, splitting, formatting and folding arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/formats/content_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const LogicalLine& logical : UnfoldLines(input)) {
        ContentLine line;
        FormatError error;
        // A line that fails to parse must report its own line number and a non-empty message.
        if (!ParseContentLine(logical, &line, &error)) {
            if (error.line != logical.lineNumber || error.message.empty()) __builtin_trap();
            continue;
        }
        std::string folded;
        // A parsed line is formatted and folded, and the folded text must unfold to exactly one
        // logical line that parses back with the same name, value and group.
        AppendFolded(folded, FormatContentLine(line));
        // What is written reads back as the same line.
        std::vector<LogicalLine> again = UnfoldLines(folded);
        if (again.size() != 1) __builtin_trap();
        ContentLine reread;
        if (!ParseContentLine(again[0], &reread, &error)) __builtin_trap();
        if (reread.name != line.name || reread.value != line.value || reread.group != line.group) __builtin_trap();
        // Both calls only exercise the value; their results are unused.
        UnescapeText(line.value);
        SplitEscaped(line.value, ';');
    }
    return 0;
}
