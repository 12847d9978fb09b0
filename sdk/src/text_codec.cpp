// UTF-8 and code page 932, converted through the generated tables.
#include "almanook_sdk/text_codec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "sdk/src/cp932_table.h"

namespace {

bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }
bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

// Single bytes above ASCII, as Windows decodes them: 0x80 is U+0080, 0xA0
// and 0xFD-0xFF private-use characters, 0xA1-0xDF half-width katakana.
char32_t SingleByteCharacter(unsigned char byte) {
    // DecodeAnsi calls this only for bytes that are no lead byte: 0xA1 gives U+FF61, 0xDF gives
    // U+FF9F, and 0xFD-0xFF give U+F8F1-U+F8F3.
    if (byte < 0x80) return byte;
    if (byte == 0x80) return 0x80;
    if (byte == 0xA0) return 0xF8F0;
    if (byte >= 0xA1 && byte <= 0xDF) return 0xFF61 + (byte - 0xA1);
    if (byte >= 0xFD) return 0xF8F1 + (byte - 0xFD);
    return kReplacementCharacter;
}

char32_t DoubleByteCharacter(unsigned char lead, unsigned char trail) {
    // Rows follow the lead bytes in order, 0x81-0x9F as rows 0-30 and 0xE0 on from row 31; the
    // column is the trail byte less 0x40. An entry of 0 means the pair has no character.
    size_t row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0xA0 - 0x81);
    uint16_t value = kCp932DoubleByteToUnicode[row * kCp932TrailCount + (trail - 0x40)];
    return value ? value : kReplacementCharacter;
}

// The code of a character from U+0080 up, or 0 when the code page lacks it.
uint16_t AnsiCode(char32_t character) {
    // The table is searched by binary search, so it must stay sorted by its Unicode value; 0
    // doubles as missing, which is why callers handle characters below 0x80 themselves.
    if (character > 0xFFFF) return 0;
    const Cp932Pair* end = kCp932UnicodeToCode + kCp932EncodeCount;
    const Cp932Pair* found = std::lower_bound(
        kCp932UnicodeToCode, end, character,
        [](const Cp932Pair& pair, char32_t value) { return pair.unicode < value; });
    return found != end && found->unicode == character ? found->code : 0;
}

}  // namespace

bool DecodeUtf8(std::string_view text, size_t* at, char32_t* character) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // *at must lie inside the text.
    size_t start = *at;
    unsigned char first = byte(start);
    if (first < 0x80) {
        *character = first;
        *at = start + 1;
        return true;
    }
    size_t length;
    char32_t value;
    char32_t smallest;
    // C0 and C1 could only start overlong forms and F5 up only values above U+10FFFF, so they get
    // length 0 and fail at once.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2, value = first & 0x1F, smallest = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3, value = first & 0x0F, smallest = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4, value = first & 0x07, smallest = 0x10000;
    } else {
        length = 0, value = 0, smallest = 0;
    }
    bool wellFormed = length != 0 && start + length <= text.size();
    for (size_t i = 1; wellFormed && i < length; ++i) {
        unsigned char next = byte(start + i);
        if ((next & 0xC0) != 0x80) wellFormed = false;
        value = value << 6 | (next & 0x3F);
    }
    // smallest rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (wellFormed && (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)))
        wellFormed = false;
    // Moving past one byte lets the next byte be read again: in E3 81 followed by "A", the cut
    // sequence and the stray 0x81 give one U+FFFD each, then "A" is read.
    if (!wellFormed) {
        *character = kReplacementCharacter;
        *at = start + 1;
        return false;
    }
    *character = value;
    *at = start + length;
    return true;
}

void AppendUtf8(std::string& out, char32_t character) {
    // U+3042 takes the three-byte branch and is written E3 81 82.
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) character = kReplacementCharacter;
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | character >> 6);
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0 | character >> 12);
        out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | character >> 18);
        out += static_cast<char>(0x80 | (character >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

std::string ValidUtf8(std::string_view text) {
    // Valid text is copied unchanged; otherwise each malformed byte becomes the three bytes of
    // U+FFFD, so the result can be longer than the input.
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    char32_t character;
    for (size_t at = 0; at < text.size();) {
        DecodeUtf8(text, &at, &character);
        AppendUtf8(out, character);
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    // Checked without decoding (the same rules as DecodeUtf8): files of
    // several megabytes are checked whole before they are read.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t at = 0;
    while (at < size) {
        // Eight ASCII bytes at a time.
        if (at + 8 <= size) {
            uint64_t eight;
            std::memcpy(&eight, bytes + at, 8);
            if ((eight & 0x8080808080808080ull) == 0) {
                at += 8;
                continue;
            }
        }
        unsigned char first = bytes[at];
        if (first < 0x80) {
            ++at;
            continue;
        }
        size_t length;
        // The second byte's range carries the rules DecodeUtf8 checks by value: after E0 it must
        // be A0 or more (nothing below U+0800), after ED at most 9F (no U+D800-DFFF), after F0 90
        // or more (nothing below U+10000).
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (first >= 0xC2 && first <= 0xDF) {
            length = 2;
        } else if (first >= 0xE0 && first <= 0xEF) {
            length = 3;
            if (first == 0xE0) low = 0xA0;   // no overlong form
            if (first == 0xED) high = 0x9F;  // no surrogate
        } else if (first >= 0xF0 && first <= 0xF4) {
            length = 4;
            if (first == 0xF0) low = 0x90;
            if (first == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        } else {
            return false;
        }
        // A sequence cut by the end of the text fails here, before any byte past the end is read.
        if (at + length > size) return false;
        if (bytes[at + 1] < low || bytes[at + 1] > high) return false;
        for (size_t i = 2; i < length; ++i)
            if ((bytes[at + i] & 0xC0) != 0x80) return false;
        at += length;
    }
    return true;
}

bool DecodeAnsi(std::string_view text, size_t* at, char32_t* character) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    size_t start = *at;
    unsigned char first = byte(start);
    // Two bytes are taken only when a trail byte in range follows and the table has the pair;
    // otherwise one byte is consumed and the next read on its own: 0x81 then a space gives U+FFFD,
    // then the space.
    if (IsLeadByte(first) && start + 1 < text.size() && IsTrailByte(byte(start + 1))) {
        char32_t value = DoubleByteCharacter(first, byte(start + 1));
        if (value != kReplacementCharacter) {
            *character = value;
            *at = start + 2;
            return true;
        }
    }
    *at = start + 1;
    *character = IsLeadByte(first) ? kReplacementCharacter : SingleByteCharacter(first);
    return *character != kReplacementCharacter;
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    // One and a half times the input fits double-byte characters, two bytes to three; half-width
    // katakana grow from one byte to three and may outgrow it.
    out.reserve(ansi.size() + ansi.size() / 2);
    char32_t character;
    for (size_t at = 0; at < ansi.size();) {
        DecodeAnsi(ansi, &at, &character);
        AppendUtf8(out, character);
    }
    return out;
}

bool HasAnsiForm(char32_t character) { return character < 0x80 || AnsiCode(character) != 0; }

std::string Utf8ToAnsi(std::string_view utf8, bool* lossless) {
    std::string out;
    out.reserve(utf8.size());
    bool complete = true;
    char32_t character;
    for (size_t at = 0; at < utf8.size();) {
        bool wellFormed = DecodeUtf8(utf8, &at, &character);
        // Characters below 0x80 are their own code, U+0000 included, since AnsiCode's 0 would read
        // as missing.
        uint16_t code = character < 0x80 ? static_cast<uint16_t>(character) : AnsiCode(character);
        // Each malformed byte and each character the code page lacks becomes one "?" and clears
        // *lossless.
        if (!wellFormed || (character >= 0x80 && code == 0)) {
            complete = false;
            out += '?';
        } else if (code > 0xFF) {
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        } else {
            out += static_cast<char>(code);
        }
    }
    if (lossless) *lossless = complete;
    return out;
}

size_t AnsiCharacterLength(std::string_view text, size_t at) {
    // Only the lead byte is checked: a lead byte followed by any byte counts as 2, one at the
    // text's last position as 1.
    return IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

TextFileEncoding DetectTextFileEncoding(std::string_view bytes) {
    // substr keeps a text shorter than the mark in range. An empty or pure ASCII text is
    // well-formed UTF-8 and is reported as Utf8.
    if (bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) return TextFileEncoding::Utf8WithBom;
    return IsValidUtf8(bytes) ? TextFileEncoding::Utf8 : TextFileEncoding::ShiftJis;
}

std::string DecodeTextFile(std::string_view bytes, TextFileEncoding* encoding) {
    TextFileEncoding found = DetectTextFileEncoding(bytes);
    if (encoding) *encoding = found;
    switch (found) {
    case TextFileEncoding::Utf8:
        // DetectTextFileEncoding has already found it well-formed, so it is copied as it is.
        return std::string(bytes);
    case TextFileEncoding::Utf8WithBom:
        // A mark does not make the rest well-formed: what is no character
        // becomes U+FFFD, so every later reader sees valid UTF-8.
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
        return ValidUtf8(bytes);
    case TextFileEncoding::ShiftJis:
        break;
    }
    // Bytes that decode to no character become U+FFFD.
    return AnsiToUtf8(bytes);
}
