#pragma once
// Comma-separated files written for spreadsheet programs: UTF-8 with a
// byte-order mark by default (what they open as UTF-8), or Shift-JIS (code
// page 932) on request; rows end in CR LF.
#include <string>
#include <vector>

#include "kit/formats/csv_reader.h"

enum class CsvEncoding { Utf8WithBom, Utf8, ShiftJis };

struct CsvWriteResult {
    std::string bytes;
    // Characters Shift-JIS has no form for (written as "?"), each once in
    // the order they first appear, as UTF-8; empty for UTF-8.
    std::vector<std::string> unwritable;
};

// A field is quoted when it holds a comma, a quote (doubled) or a line
// break, or starts or ends with a space; a row of one empty field is
// written as "" so that it is not a blank line.
CsvWriteResult WriteCsv(const std::vector<CsvRow>& rows, CsvEncoding encoding = CsvEncoding::Utf8WithBom);

// One row, without line end, in UTF-8.
void AppendCsvRow(std::string& out, const CsvRow& row);
