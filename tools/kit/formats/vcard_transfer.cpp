// Quoted-printable, base64 and charsets of vCard values.
#include "kit/formats/vcard_transfer.h"

#include "almanook_sdk/text_codec.h"
#include "kit/formats/content_line.h"

namespace {

// The value of a hex digit of either case, or -1; the quoted-printable decoder reads -1 as "not an
// escape".
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The 6-bit value of a base64 character; the standard "+/" and the URL-safe pair both map to 62
// and 63, so either alphabet decodes. Anything else, "=" included, gives -1, and the caller
// handles "=" before calling.
int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;  // "-" and "_": the URL-safe alphabet
    if (c == '/' || c == '_') return 63;
    return -1;
}

// The characters 0x80-0x9F of windows-1252 (0 where it has none).
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Latin1 stands for both ISO-8859-1 and windows-1252, which are decoded alike.
enum class Charset { Unknown, Utf8, ShiftJis, Ascii, Latin1 };

// Names are compared after upper-casing, so "utf-8" and "Utf8" both give Utf8; any name not
// listed, "" included, is Unknown.
Charset CharsetOf(std::string_view name) {
    std::string upper = AsciiUpper(name);
    if (upper == "UTF-8" || upper == "UTF8") return Charset::Utf8;
    if (upper == "SHIFT_JIS" || upper == "SHIFT-JIS" || upper == "SJIS" || upper == "CP932" ||
        upper == "WINDOWS-31J" || upper == "MS_KANJI" || upper == "X-SJIS" || upper == "MS932")
        return Charset::ShiftJis;
    if (upper == "US-ASCII" || upper == "ASCII") return Charset::Ascii;
    if (upper == "ISO-8859-1" || upper == "ISO8859-1" || upper == "LATIN1" || upper == "WINDOWS-1252" ||
        upper == "CP1252")
        return Charset::Latin1;
    return Charset::Unknown;
}

}  // namespace

// Walks the value once: "=41" appends 'A' and skips its two digits. The result turns false only
// for a "=" that is neither an escape nor a soft break, e.g. "=G1", where the "=" is copied and
// "G1" is then read as plain text.
bool DecodeQuotedPrintable(std::string_view value, std::string* bytes) {
    bytes->clear();
    bytes->reserve(value.size());
    bool clean = true;
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c != '=') {
            *bytes += c;
            continue;
        }
        if (i + 2 < value.size() && HexDigit(value[i + 1]) >= 0 && HexDigit(value[i + 2]) >= 0) {
            *bytes += static_cast<char>(HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2]));
            i += 2;
            continue;
        }
        // A soft break: "=" before a line end, or at the very end.
        size_t next = i + 1;
        // A "=" as the very last character is dropped without marking the value broken.
        if (next == value.size()) continue;
        if (value[next] == '\r' || value[next] == '\n') {
            // CR LF is consumed as one line end; a lone CR or LF also ends a soft break.
            if (value[next] == '\r' && next + 1 < value.size() && value[next + 1] == '\n') ++next;
            i = next;
            continue;
        }
        clean = false;
        *bytes += c;
    }
    return clean;
}

// Packs 6 bits per character into bits, and every fourth character flushes three bytes. Example:
// "TWE" with no padding leaves count 3, which yields the two bytes "Ma".
bool DecodeBase64(std::string_view text, std::string* bytes) {
    bytes->clear();
    bytes->reserve(text.size() / 4 * 3 + 3);
    bool clean = true;
    unsigned bits = 0;
    int count = 0;
    bool padded = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // Padding is not counted; a digit that follows a "=" is still decoded but marks the data
        // unclean.
        if (c == '=') {
            padded = true;
            continue;
        }
        int digit = Base64Digit(c);
        if (digit < 0 || padded) {
            clean = false;
            if (digit < 0) continue;
        }
        bits = (bits << 6) | static_cast<unsigned>(digit);
        if (++count == 4) {
            *bytes += static_cast<char>((bits >> 16) & 0xFF);
            *bytes += static_cast<char>((bits >> 8) & 0xFF);
            *bytes += static_cast<char>(bits & 0xFF);
            bits = 0;
            count = 0;
        }
    }
    // A last group of 2 or 3 characters gives 1 or 2 bytes (padding may be
    // left out); a single character is no byte at all.
    if (count == 1) clean = false;
    // Two leftover characters carry 12 bits, whose top 8 form one byte; three carry 18 bits,
    // giving two bytes with the low 2 bits dropped.
    if (count == 2) *bytes += static_cast<char>((bits >> 4) & 0xFF);
    if (count == 3) {
        *bytes += static_cast<char>((bits >> 10) & 0xFF);
        *bytes += static_cast<char>((bits >> 2) & 0xFF);
    }
    return clean;
}

// Uses the standard alphabet and always pads: one trailing byte gives two characters plus "==",
// two give three plus "=". Example: "M" becomes "TQ==".
std::string EncodeBase64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool IsKnownCharset(std::string_view charset) { return CharsetOf(charset) != Charset::Unknown; }

// Dispatches on the charset name; only the UTF-8 / ASCII branch can return false.
bool CharsetToUtf8(std::string_view charset, std::string_view bytes, std::string* utf8) {
    switch (CharsetOf(charset)) {
    case Charset::Utf8:
    case Charset::Ascii:
        // ASCII that is not is most often UTF-8 mislabelled.
        if (IsValidUtf8(bytes)) {
            utf8->assign(bytes);
            return true;
        }
        *utf8 = ValidUtf8(bytes);
        return false;
    case Charset::ShiftJis:
        *utf8 = AnsiToUtf8(bytes);
        return true;
    // Each byte becomes the code point of the same number, except 0x80-0x9F, which take the
    // windows-1252 character where the table has one (0x80 becomes U+20AC); bytes with a 0 entry
    // stay as those C1 code points.
    case Charset::Latin1:
        utf8->clear();
        for (char c : bytes) {
            auto byte = static_cast<unsigned char>(c);
            char32_t character = byte;
            if (byte >= 0x80 && byte < 0xA0 && kWindows1252High[byte - 0x80] != 0)
                character = kWindows1252High[byte - 0x80];
            AppendUtf8(*utf8, character);
        }
        return true;
    case Charset::Unknown:
        break;
    }
    *utf8 = DecodeTextFile(bytes);
    return true;
}
