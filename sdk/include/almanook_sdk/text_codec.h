#pragma once
// Text in the two encodings a tool meets: UTF-8, in which a tool keeps its
// data files, and the ANSI code page 932 (Shift-JIS as Windows has it), in
// which every text crosses into Almanook (window texts, settings, search
// texts and hits). Plain C++ without Windows headers: the same conversion on
// every machine, whatever code page the system runs with.
#include <cstddef>
#include <string>
#include <string_view>

// The character U+FFFD that stands for bytes that are no character.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads the UTF-8 character at text[*at] and moves *at past it. A malformed
// sequence (a stray continuation byte, a cut sequence, an overlong form, a
// surrogate or a value above U+10FFFF) gives kReplacementCharacter, moves
// past one byte and returns false.
bool DecodeUtf8(std::string_view text, size_t* at, char32_t* character);

// Appends one character as UTF-8 (kReplacementCharacter for a surrogate or
// a value above U+10FFFF).
void AppendUtf8(std::string& out, char32_t character);

// True when every byte belongs to a well-formed UTF-8 character.
bool IsValidUtf8(std::string_view text);
// The text with every malformed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

// Reads the code page 932 character at text[*at] and moves *at past it. A
// lead byte without a valid trail byte, or a pair without a character, gives
// kReplacementCharacter, moves past one byte and returns false.
bool DecodeAnsi(std::string_view text, size_t* at, char32_t* character);

// Code page 932 to UTF-8; bytes that are no character become U+FFFD.
std::string AnsiToUtf8(std::string_view ansi);

// UTF-8 to code page 932. A character the code page lacks becomes the
// stand-in "?" (the text shown stays readable; keep the UTF-8 original to
// write back). *lossless, when given, tells whether every character came
// through unchanged.
std::string Utf8ToAnsi(std::string_view utf8, bool* lossless = nullptr);

// Whether the character has a form in code page 932.
bool HasAnsiForm(char32_t character);

// Length in bytes of the code page 932 character that starts at text[at]
// (2 for a lead byte followed by another byte, else 1).
size_t AnsiCharacterLength(std::string_view text, size_t at);

// The encodings a text file of another program comes in, told apart by its
// bytes: a UTF-8 byte-order mark, or bytes that are well-formed UTF-8, mean
// UTF-8 (plain ASCII reads the same either way); anything else is taken as
// Shift-JIS.
enum class TextFileEncoding { Utf8, Utf8WithBom, ShiftJis };
TextFileEncoding DetectTextFileEncoding(std::string_view bytes);

// The text of such a file as UTF-8 without byte-order mark; *encoding, when
// given, receives what was found.
std::string DecodeTextFile(std::string_view bytes, TextFileEncoding* encoding = nullptr);

// The UTF-8 byte-order mark, for files that spreadsheet programs must read
// as UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
