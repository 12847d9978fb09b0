#pragma once
// Finding the columns of a header row by name, for the exports of other
// programs whose headers differ in wording, case and width: "E-mail
// Address", "e-mail address" and "Ｅ－ｍａｉｌ　Ａｄｄｒｅｓｓ" are one
// name, so are "ﾒﾓ" and "メモ", and a unit in brackets at the end is no
// part of it ("出金金額(円)" is "出金金額").
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "kit/formats/csv_reader.h"

class CsvColumns {
public:
    explicit CsvColumns(const CsvRow& header);

    // The first column named as one of the names (tried in order); -1
    // when none is.
    int Find(std::initializer_list<std::string_view> names) const;
    int Find(const std::vector<std::string>& names) const;
    // The first column whose name contains one of the names; -1 when none.
    int FindContaining(std::initializer_list<std::string_view> names) const;

    size_t Size() const { return keys_.size(); }

private:
    template <class Names>
    int FindExact(const Names& names) const;
    std::vector<std::u32string> keys_;
};

// The name as the columns compare it: normalised for search, without
// spaces or a bracketed unit at the end.
std::u32string ColumnKey(std::string_view name);

// The field of a row, or "" when the column is -1 or beyond the row.
std::string CsvField(const CsvRow& row, int column);
