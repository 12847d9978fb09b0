// Reading comma-separated rows.
#include "kit/formats/csv_reader.h"

#include <cstring>

namespace {

// Counts the line ends in a piece of text (CR LF, LF and a bare CR each
// once); a CR at the very end whose LF follows the piece counts with it.
size_t LineEndsIn(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++count;
        } else if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) {
            ++count;
        }
    }
    return count;
}

// A comma or a line end (one comparison for every other byte).
inline bool IsFieldEnd(char c) {
    return static_cast<unsigned char>(c) <= ',' && (c == ',' || c == '\r' || c == '\n');
}

}  // namespace

void ReadCsvText(std::string_view text, CsvReadResult* result) {
    const char* data = text.data();
    const size_t size = text.size();
    size_t at = 0;
    size_t line = 1;
    size_t fieldsPerRow = 0;
    while (at < size) {
        // A blank line is no row.
        if (data[at] == '\r' || data[at] == '\n') {
            at += (data[at] == '\r' && at + 1 < size && data[at + 1] == '\n') ? 2 : 1;
            ++line;
            continue;
        }
        CsvRow row;
        row.reserve(fieldsPerRow);
        size_t rowLine = line;
        for (;;) {
            std::string field;
            if (at < size && data[at] == '"') {
                size_t fieldLine = line;
                ++at;
                for (;;) {
                    const void* found = std::memchr(data + at, '"', size - at);
                    size_t quote = found ? static_cast<size_t>(static_cast<const char*>(found) - data) : size;
                    std::string_view piece(data + at, quote - at);
                    // A CR just before the quote pairs with no LF of its own.
                    line += LineEndsIn(piece);
                    field.append(piece);
                    if (quote == size) {
                        result->errors.push_back(FormatError{
                            fieldLine, Utf8Literal(u8"「\"」で始まる項目が閉じられていません (ファイルの終わりまでを項目にしました)")});
                        at = size;
                        break;
                    }
                    at = quote + 1;
                    if (at < size && data[at] == '"') {
                        field += '"';
                        ++at;
                        continue;
                    }
                    break;
                }
            }
            size_t end = at;
            while (end < size && !IsFieldEnd(data[end])) ++end;
            field.append(data + at, end - at);
            at = end;
            row.push_back(std::move(field));
            if (at < size && data[at] == ',') {
                ++at;
                continue;
            }
            break;
        }
        if (at < size) {
            at += (data[at] == '\r' && at + 1 < size && data[at + 1] == '\n') ? 2 : 1;
            ++line;
        }
        fieldsPerRow = row.size();
        result->rows.push_back(std::move(row));
        result->rowLines.push_back(rowLine);
    }
}

CsvReadResult ReadCsv(std::string_view bytes) {
    CsvReadResult result;
    result.encoding = DetectTextFileEncoding(bytes);
    // Well-formed UTF-8 is read where it lies, without a copy.
    if (result.encoding == TextFileEncoding::Utf8) {
        ReadCsvText(bytes, &result);
    } else if (result.encoding == TextFileEncoding::Utf8WithBom && IsValidUtf8(bytes.substr(kUtf8ByteOrderMark.size()))) {
        ReadCsvText(bytes.substr(kUtf8ByteOrderMark.size()), &result);
    } else {
        ReadCsvText(DecodeTextFile(bytes), &result);
    }
    return result;
}
