#pragma once
// What a reader reports about damaged input, and UTF-8 text in the formats'
// own sources. The formats library is plain C++ without Windows headers:
// every text it takes and gives is UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

// Narrow literals are compiled to the ANSI code page in the program's build;
// the formats' texts are UTF-8 everywhere, so they are written as u8"".
inline std::string Utf8Literal(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// One problem found in the input: the physical line it is on (1 for the
// first line; 0 when it concerns the whole input) and what is wrong, in
// Japanese for the user ("「:」がありません").
struct FormatError {
    size_t line = 0;
    std::string message;
};

// "12行目: " followed by the message, or the message alone for line 0.
std::string DescribeFormatError(const FormatError& error);
