// Writing comma-separated rows.
#include "kit/formats/csv_writer.h"

#include <algorithm>

namespace {

bool NeedsQuotes(const std::string& field) {
    for (char c : field)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return !field.empty() && (field.front() == ' ' || field.back() == ' ');
}

}  // namespace

void AppendCsvRow(std::string& out, const CsvRow& row) {
    // Written plainly, this row would be an empty line, which the reader skips as no row, so the
    // row would vanish.
    if (row.size() == 1 && row[0].empty()) {
        out += "\"\"";
        return;
    }
    for (size_t i = 0; i < row.size(); ++i) {
        if (i) out += ',';
        const std::string& field = row[i];
        if (!NeedsQuotes(field)) {
            out += field;
            continue;
        }
        out += '"';
        size_t at = 0;
        // Each quote is copied together with the text before it and then written once more: a"b
        // becomes "a""b".
        for (size_t quote; (quote = field.find('"', at)) != std::string::npos; at = quote + 1) {
            out.append(field, at, quote + 1 - at);
            out += '"';
        }
        out.append(field, at, std::string::npos);
        out += '"';
    }
}

CsvWriteResult WriteCsv(const std::vector<CsvRow>& rows, CsvEncoding encoding) {
    CsvWriteResult result;
    std::string text;
    // The byte-order mark goes before the first row.
    if (encoding == CsvEncoding::Utf8WithBom) text += kUtf8ByteOrderMark;
    for (const CsvRow& row : rows) {
        AppendCsvRow(text, row);
        text += "\r\n";
    }
    // Both UTF-8 forms are returned as built; only Shift-JIS needs conversion.
    if (encoding != CsvEncoding::ShiftJis) {
        result.bytes = std::move(text);
        return result;
    }
    bool lossless = true;
    result.bytes = Utf8ToAnsi(text, &lossless);
    // On a lossy conversion the text is walked again one code point at a time to list what
    // Shift-JIS cannot hold. Each character is kept once, in order of first appearance, so "①①"
    // lists "①" once.
    if (lossless) return result;
    size_t at = 0;
    while (at < text.size()) {
        size_t start = at;
        char32_t character = 0;
        DecodeUtf8(text, &at, &character);
        if (HasAnsiForm(character)) continue;
        std::string one = text.substr(start, at - start);
        if (std::find(result.unwritable.begin(), result.unwritable.end(), one) == result.unwritable.end())
            result.unwritable.push_back(one);
    }
    return result;
}
