#pragma once
// The transfer encodings of vCard values: quoted-printable (with its soft
// line breaks), base64 (the ENCODING=b / BASE64 values and data: URIs of
// photos and keys) and the CHARSET of 2.1 cards, turned into UTF-8.
#include <string>
#include <string_view>

// Decodes quoted-printable: "=XX" is the byte XX; "=" at the end of a line
// is a soft break (removed with its line end). False when a "=" is followed
// by anything else: that "=" is kept as it stands and decoding goes on.
bool DecodeQuotedPrintable(std::string_view value, std::string* bytes);

// Decodes base64, skipping white space. False when the data holds a
// character outside the alphabet (skipped) or ends in the middle of a
// group: *bytes then holds every byte the complete characters give.
bool DecodeBase64(std::string_view text, std::string* bytes);
std::string EncodeBase64(std::string_view bytes);

// Whether a CHARSET name is one this reader converts: UTF-8, Shift-JIS
// (as code page 932), US-ASCII and ISO-8859-1 / windows-1252.
bool IsKnownCharset(std::string_view charset);

// The bytes in the named charset as UTF-8. An unknown or empty charset
// reads the bytes as UTF-8 when they are, else as Shift-JIS. False when
// bytes that claim to be UTF-8 (or ASCII) are not: they become U+FFFD.
bool CharsetToUtf8(std::string_view charset, std::string_view bytes, std::string* utf8);
