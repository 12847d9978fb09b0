// CSV reading and writing against a plain split of the same bytes into
// lines (and a plain join of them): 100,000 generated rows of a household
// account book with Japanese text, quoted fields holding commas, quotes and
// line breaks. Goal: within 3x the plain split, measured in one run; UTF-8
// and Shift-JIS files both.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "almanook_sdk/text_codec.h"
#include "kit/formats/csv_reader.h"
#include "kit/formats/csv_writer.h"
#include "kit/formats/format_error.h"
#include "plain_lines.h"

namespace {

std::string U8(const char8_t* text) { return Utf8Literal(text); }

// Returns count + 1 rows, a header and then count data rows; the read check in main compares
// against this full size, header included.
std::vector<CsvRow> GeneratedRows(int count) {
    const std::string categories[] = {U8(u8"食費"), U8(u8"日用品"), U8(u8"交通費"), U8(u8"交際費"), U8(u8"趣味")};
    // The second and third descriptions hold a comma and double quotes, which a CSV field can
    // carry only inside quotes.
    const std::string descriptions[] = {U8(u8"スーパー「まるや」"), U8(u8"コンビニ, 駅前店"), U8(u8"電車 \"定期\" 更新"),
                                        U8(u8"ランチ"), U8(u8"本屋")};
    std::vector<CsvRow> rows;
    rows.push_back({"id", U8(u8"日付"), U8(u8"分類"), U8(u8"内容"), U8(u8"収入"), U8(u8"支出"), U8(u8"メモ")});
    for (int i = 0; i < count; ++i) {
        // Multiples of 7 are tested first, so i = 21 gets the two-line memo with its CRLF inside
        // the field, i = 9 the receipt note and i = 5 an empty memo.
        std::string memo = i % 7 == 0 ? U8(u8"二行の\r\nメモ") : i % 3 == 0 ? U8(u8"レシートあり") : "";
        // Month runs 1 to 12 and day 1 to 28, so every date exists: i = 13 gives 2024/2/14. Every
        // tenth row has the income 250000 and no expense; the others have an expense of 100 + i %
        // 5000, e.g. 113 for i = 13.
        rows.push_back({std::to_string(i + 1), "2024/" + std::to_string(1 + i % 12) + "/" + std::to_string(1 + i % 28),
                        categories[i % 5], descriptions[i % 5], i % 10 == 0 ? "250000" : "",
                        i % 10 == 0 ? "" : std::to_string(100 + i % 5000), memo});
    }
    return rows;
}

}  // namespace

int main() {
    const int kRows = 100000;
    const int kRounds = 9;
    std::vector<CsvRow> rows = GeneratedRows(kRows);
    // Both encodings are written from the same rows, so the UTF-8 and Shift-JIS reads parse the
    // same content in different bytes.
    std::string utf8 = WriteCsv(rows).bytes;
    std::string sjis = WriteCsv(rows, CsvEncoding::ShiftJis).bytes;
    // Every timed body adds its result to sink and main's exit status depends on it, so the work
    // is used; the status is 1 only if sink stayed 0.
    size_t sink = 0;

    double split = MedianTime(kRounds, [&] { sink += SplitLines(utf8).size(); });
    double read = MedianTime(kRounds, [&] {
        CsvReadResult result = ReadCsv(utf8);
        // Only the UTF-8 read is checked, and a wrong count is printed without stopping the run.
        if (result.rows.size() != rows.size()) std::printf("wrong read\n");
        sink += result.rows.size();
    });
    double splitSjis = MedianTime(kRounds, [&] { sink += SplitLines(sjis).size(); });
    double readSjis = MedianTime(kRounds, [&] { sink += ReadCsv(sjis).rows.size(); });

    // Split once outside the timing, so the join rounds measure joining alone.
    std::vector<std::string> lines = SplitLines(utf8);
    double join = MedianTime(kRounds, [&] { sink += JoinLines(lines).size(); });
    // Writes are compared with both the split and the join; only the reads print a goal.
    double write = MedianTime(kRounds, [&] { sink += WriteCsv(rows).bytes.size(); });
    double writeSjis = MedianTime(kRounds, [&] { sink += WriteCsv(rows, CsvEncoding::ShiftJis).bytes.size(); });

    std::printf("CSV: %d rows, %zu bytes UTF-8, %zu bytes Shift-JIS (median of %d rounds)\n", kRows, utf8.size(),
                sjis.size(), kRounds);
    std::printf("  plain split, UTF-8        %8.2f ms\n", split * 1e3);
    std::printf("  read UTF-8                %8.2f ms   %.2fx the split (goal 3x)\n", read * 1e3, read / split);
    std::printf("  plain split, Shift-JIS    %8.2f ms\n", splitSjis * 1e3);
    std::printf("  read Shift-JIS            %8.2f ms   %.2fx the split (goal 3x)\n", readSjis * 1e3,
                readSjis / splitSjis);
    std::printf("  plain join of the lines   %8.2f ms\n", join * 1e3);
    std::printf("  write UTF-8               %8.2f ms   %.2fx the split, %.2fx the join\n", write * 1e3, write / split,
                write / join);
    std::printf("  write Shift-JIS           %8.2f ms   %.2fx the split, %.2fx the join\n", writeSjis * 1e3,
                writeSjis / split, writeSjis / join);
    return sink == 0;
}
