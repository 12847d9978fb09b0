// CSV: reading arbitrary bytes, writing the rows (UTF-8 and Shift-JIS)
// and reading them again; the columns of the first row found by name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/formats/csv_columns.h"
#include "kit/formats/csv_reader.h"
#include "kit/formats/csv_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    CsvReadResult first = ReadCsv(input);
    if (first.rowLines.size() != first.rows.size()) __builtin_trap();
    for (const CsvRow& row : first.rows)
        if (row.empty()) __builtin_trap();
    for (const FormatError& error : first.errors)
        if (error.line == 0 || error.message.empty()) __builtin_trap();

    CsvWriteResult written = WriteCsv(first.rows);
    CsvReadResult again = ReadCsv(written.bytes);
    if (again.rows != first.rows || !again.errors.empty()) __builtin_trap();

    CsvWriteResult ansi = WriteCsv(first.rows, CsvEncoding::ShiftJis);
    if (ansi.unwritable.empty()) {
        CsvReadResult fromAnsi;
        ReadCsvText(AnsiToUtf8(ansi.bytes), &fromAnsi);
        if (fromAnsi.rows != first.rows) __builtin_trap();
    }

    if (!first.rows.empty()) {
        CsvColumns columns(first.rows.front());
        for (size_t i = 0; i < first.rows.front().size() && i < 4; ++i) {
            int found = columns.Find({first.rows.front()[i]});
            // A name finds its own column, or an earlier one of the same name.
            if (!ColumnKey(first.rows.front()[i]).empty() && (found < 0 || static_cast<size_t>(found) > i))
                __builtin_trap();
        }
    }
    return 0;
}
