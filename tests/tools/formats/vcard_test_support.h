#pragma once
// What the vCard tests build their small cards from.
#include <string>
#include <string_view>

// Every byte as "=XX", as 2.1 writers put Shift-JIS text.
inline std::string QuotedPrintable(std::string_view bytes) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        out += '=';
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
    return out;
}

// A 1 x 1 PNG picture.
inline const std::string kPng = std::string(
    "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1F\x15\xC4\x89\0\0\0\rIDATx\xDA"
    "c\xF8\xFF\xFF?\0\x05\xFE\x02\xFE\xA7\xD6\xA4\xB2\0\0\0\0IEND\xAE\x42\x60\x82",
    69);
