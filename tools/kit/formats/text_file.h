#pragma once
// Plain text files of the user (memos and the like): read from UTF-8 with
// or without a byte-order mark or from Shift-JIS (told apart by the bytes),
// written as UTF-8, with the line ends the caller wants.
#include <string>
#include <string_view>

#include "almanook_sdk/text_codec.h"

enum class LineEnds {
    AsWritten,  // left as they are
    Lf,         // every CR LF, LF and bare CR becomes LF
    CrLf,       // ... CR LF (what an edit control shows)
};

std::string ConvertLineEnds(std::string_view text, LineEnds lineEnds);

// The file's text as UTF-8 without byte-order mark; *encoding, when given,
// receives what the bytes were.
std::string ReadTextFile(std::string_view bytes, LineEnds lineEnds = LineEnds::AsWritten,
                         TextFileEncoding* encoding = nullptr);

// The bytes of a UTF-8 text file (with a byte-order mark on request).
std::string WriteTextFile(std::string_view text, LineEnds lineEnds = LineEnds::AsWritten, bool byteOrderMark = false);
