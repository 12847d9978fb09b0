// Columns of a header row found by name.
#include "kit/formats/csv_columns.h"

#include "almanook_sdk/search_text.h"
#include "almanook_sdk/text_codec.h"

// Decodes the UTF-8 name one code point at a time, normalises it for search, then drops every
// space, tab and U+FEFF, so a byte-order mark left on the first header cell does not spoil its
// name.
std::u32string ColumnKey(std::string_view name) {
    std::u32string wide;
    size_t at = 0;
    while (at < name.size()) {
        char32_t character = 0;
        DecodeUtf8(name, &at, &character);
        wide += character;
    }
    std::u32string normal = NormaliseForSearch(wide);
    std::u32string key;
    for (char32_t c : normal)
        if (c != U' ' && c != U'\t' && c != 0xFEFF) key += c;
    // "(円)", "[円]" and the like at the end.
    if (!key.empty() && (key.back() == U')' || key.back() == U']')) {
        char32_t open = key.back() == U')' ? U'(' : U'[';
        size_t start = key.rfind(open);
        // rfind takes the last opening bracket of the same kind, so "a(b)(c)" keeps "a(b)". start
        // > 0 keeps a name that is nothing but a bracket, such as "(円)", instead of reducing it to
        // an empty key.
        if (start != std::u32string::npos && start > 0) key.erase(start);
    }
    return key;
}

CsvColumns::CsvColumns(const CsvRow& header) {
    keys_.reserve(header.size());
    for (const std::string& name : header) keys_.push_back(ColumnKey(name));
}

template <class Names>
int CsvColumns::FindExact(const Names& names) const {
    // Names are tried in the caller's order, so an earlier name wins even when a later name's
    // column comes first in the header.
    for (const auto& name : names) {
        std::u32string key = ColumnKey(name);
        // An empty key would equal the key of every blank header cell.
        if (key.empty()) continue;
        for (size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] == key) return static_cast<int>(i);
    }
    return -1;
}

int CsvColumns::Find(std::initializer_list<std::string_view> names) const { return FindExact(names); }
int CsvColumns::Find(const std::vector<std::string>& names) const { return FindExact(names); }

int CsvColumns::FindContaining(std::initializer_list<std::string_view> names) const {
    for (std::string_view name : names) {
        std::u32string key = ColumnKey(name);
        if (key.empty()) continue;
        for (size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i].find(key) != std::u32string::npos) return static_cast<int>(i);
    }
    return -1;
}

std::string CsvField(const CsvRow& row, int column) {
    if (column < 0 || static_cast<size_t>(column) >= row.size()) return "";
    return row[static_cast<size_t>(column)];
}
