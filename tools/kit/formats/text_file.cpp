// Text files read into UTF-8 and written from it.
#include "kit/formats/text_file.h"

// CR LF counts as one line end, and a bare CR or LF as one each; for example, "a\r\n\rb" with Lf
// gives "a\n\nb".
std::string ConvertLineEnds(std::string_view text, LineEnds lineEnds) {
    if (lineEnds == LineEnds::AsWritten) return std::string(text);
    const char* end = lineEnds == LineEnds::Lf ? "\n" : "\r\n";
    std::string out;
    // The extra 1/32 leaves room for LF growing to CR LF.
    out.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            // This skips the LF of a CR LF pair so it does not become a second line end.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += end;
        } else if (c == '\n') {
            out += end;
        } else {
            out += c;
        }
    }
    return out;
}

std::string ReadTextFile(std::string_view bytes, LineEnds lineEnds, TextFileEncoding* encoding) {
    std::string text = DecodeTextFile(bytes, encoding);
    if (lineEnds == LineEnds::AsWritten) return text;
    return ConvertLineEnds(text, lineEnds);
}

std::string WriteTextFile(std::string_view text, LineEnds lineEnds, bool byteOrderMark) {
    std::string out;
    if (byteOrderMark) out += kUtf8ByteOrderMark;
    // The line ends are converted before ValidUtf8 runs, and the byte-order mark goes in front of
    // the result.
    out += ValidUtf8(ConvertLineEnds(text, lineEnds));
    return out;
}
