#pragma once
// Comma-separated files (RFC 4180, read leniently): fields in double quotes
// may hold commas, doubled quotes and line breaks; rows end in CR LF, LF or
// a bare CR; the last row may lack its line end. The bytes may be UTF-8
// with or without a byte-order mark, or Shift-JIS (code page 932), told
// apart by the bytes themselves.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "almanook_sdk/text_codec.h"
#include "kit/formats/format_error.h"

using CsvRow = std::vector<std::string>;

struct CsvReadResult {
    std::vector<CsvRow> rows;      // UTF-8 fields, as written between the separators
    std::vector<size_t> rowLines;  // the physical line each row starts on
    TextFileEncoding encoding = TextFileEncoding::Utf8;
    std::vector<FormatError> errors;  // empty when everything was read
};

// Reads every row. Blank lines are no rows; a line break inside quotes is
// kept as written. A quote that is never closed takes the rest of the data
// into its field and gives an error naming the line where the field began.
// Text after a closing quote up to the next comma belongs to the field.
CsvReadResult ReadCsv(std::string_view bytes);

// The same over text already in UTF-8 (no byte-order mark).
void ReadCsvText(std::string_view text, CsvReadResult* result);
