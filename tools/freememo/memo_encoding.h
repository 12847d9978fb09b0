#pragma once
// The bytes of a memo file and its text. A memo is written back in the
// encoding its file came in, so that the user's own Shift-JIS files stay
// Shift-JIS for the user's other programs; memos the tool makes are UTF-8.
// Plain C++ without Windows headers.
#include <cstddef>
#include <string>
#include <string_view>

enum class MemoEncoding { kUtf8, kUtf8WithBom, kShiftJis, kUtf16Le, kUtf16Be };

struct DecodedMemo {
    std::string text;  // UTF-8, without byte-order mark
    MemoEncoding encoding = MemoEncoding::kUtf8;
    // The first line holding bytes that are no character of the encoding
    // (shown as U+FFFD); 0 when the file read completely.
    size_t damagedLine = 0;
    // True when the bytes hold NUL characters or other signs of a file that
    // is no text.
    bool binary = false;
};

// Tells the encoding by the bytes: a byte-order mark (UTF-8, UTF-16), else
// well-formed UTF-8, else Shift-JIS.
DecodedMemo DecodeMemoBytes(std::string_view bytes);

// The text in the encoding. A character Shift-JIS lacks turns the memo into
// UTF-8 with a byte-order mark (*encoding is updated), so nothing is lost.
std::string EncodeMemoText(std::string_view utf8, MemoEncoding* encoding);
