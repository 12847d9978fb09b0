/*
 * Turns a memo file's bytes into UTF-8 text, noting the encoding, the first damaged line and
 * whether the bytes look binary, and turns edited text back into bytes of that encoding. The
 * decoder chooses its path by the first bytes: a UTF-16 byte-order mark goes to the UTF-16
 * decoder, and other bytes go to the detected Shift-JIS or UTF-8 path, each reading one character
 * at a time. The encoder switches on the stored encoding and may change it through the pointer it
 * is given.
 */
#include "freememo/memo_encoding.h"

#include "almanook_sdk/text_codec.h"

namespace {

size_t LineOf(std::string_view bytes, size_t at) {
    size_t line = 1;
    for (size_t i = 0; i < at && i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
    }
    return line;
}

// Starts after the two-byte mark. A high surrogate joins a following low one, and every unpaired
// surrogate becomes U+FFFD and marks its line.
void DecodeUtf16(std::string_view bytes, bool bigEndian, DecodedMemo* memo) {
    auto unitAt = [&](size_t at) {
        unsigned char a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    size_t line = 1;
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
        char32_t unit = unitAt(at);
        bool bad = false;
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < bytes.size()) {
            char32_t low = unitAt(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Units D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            } else {
                bad = true;
            }
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            bad = true;
        }
        if (unit == 0) memo->binary = true;
        if (bad) {
            unit = kReplacementCharacter;
            if (!memo->damagedLine) memo->damagedLine = line;
        }
        if (unit == '\n') ++line;
        AppendUtf8(memo->text, unit);
    }
    // A trailing odd byte cannot form a unit, so it is dropped and the last line counts as
    // damaged.
    if (bytes.size() % 2 && !memo->damagedLine) memo->damagedLine = line;
}

// Writes one character as one or two 16-bit units, high byte first when big-endian; 0x1F600
// becomes D83D and then DE00.
void AppendUtf16(std::string& out, char32_t c, bool bigEndian) {
    auto put = [&](char32_t unit) {
        char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    };
    if (c >= 0x10000) {
        c -= 0x10000;
        put(0xD800 + (c >> 10));
        put(0xDC00 + (c & 0x3FF));
    } else {
        put(c);
    }
}

}  // namespace

DecodedMemo DecodeMemoBytes(std::string_view bytes) {
    DecodedMemo memo;
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        bool bigEndian = bytes[0] == '\xFE';
        memo.encoding = bigEndian ? MemoEncoding::kUtf16Be : MemoEncoding::kUtf16Le;
        DecodeUtf16(bytes, bigEndian, &memo);
        return memo;
    }
    // Any zero byte marks these encodings binary; the UTF-16 path checks for zero units instead.
    memo.binary = bytes.find('\0') != std::string_view::npos;
    TextFileEncoding found = DetectTextFileEncoding(bytes);
    if (found == TextFileEncoding::ShiftJis) {
        memo.encoding = MemoEncoding::kShiftJis;
        for (size_t at = 0; at < bytes.size();) {
            size_t begin = at;
            char32_t c;
            if (!DecodeAnsi(bytes, &at, &c) && !memo.damagedLine) memo.damagedLine = LineOf(bytes, begin);
            AppendUtf8(memo.text, c);
        }
        return memo;
    }
    std::string_view body = bytes;
    memo.encoding = MemoEncoding::kUtf8;
    if (found == TextFileEncoding::Utf8WithBom) {
        memo.encoding = MemoEncoding::kUtf8WithBom;
        body.remove_prefix(kUtf8ByteOrderMark.size());
    }
    // Well-formed unless a byte-order mark came before bytes that are not.
    for (size_t at = 0; at < body.size();) {
        size_t begin = at;
        char32_t c;
        if (!DecodeUtf8(body, &at, &c)) {
            if (!memo.damagedLine) memo.damagedLine = LineOf(body, begin);
            AppendUtf8(memo.text, kReplacementCharacter);
        } else {
            // Well-formed sequences are copied byte for byte, not encoded again.
            memo.text.append(body.substr(begin, at - begin));
        }
    }
    return memo;
}

std::string EncodeMemoText(std::string_view utf8, MemoEncoding* encoding) {
    switch (*encoding) {
    case MemoEncoding::kShiftJis: {
        bool lossless = true;
        std::string ansi = Utf8ToAnsi(utf8, &lossless);
        if (lossless) return ansi;
        *encoding = MemoEncoding::kUtf8WithBom;
        return std::string(kUtf8ByteOrderMark) + std::string(utf8);
    }
    case MemoEncoding::kUtf8WithBom:
        return std::string(kUtf8ByteOrderMark) + std::string(utf8);
    case MemoEncoding::kUtf16Le:
    case MemoEncoding::kUtf16Be: {
        bool bigEndian = *encoding == MemoEncoding::kUtf16Be;
        std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        char32_t c;
        for (size_t at = 0; at < utf8.size();) {
            DecodeUtf8(utf8, &at, &c);
            AppendUtf16(out, c, bigEndian);
        }
        return out;
    }
    default:
        return std::string(utf8);
    }
}
