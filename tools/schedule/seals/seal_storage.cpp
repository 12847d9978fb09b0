/*
 * Reads and writes an event's seal through the property and the categories. Reading prefers the
 * numeric property and falls back to the first category naming a seal; writing updates both so
 * they agree.
 */
#include "schedule/seals/seal_storage.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace {

// Takes only a whole decimal number with spaces around it allowed: " 1003 " gives seal 1003, while
// "1003x", an empty value or a number no seal has give null, and SealOf then tries the categories.
const SealInfo* SealOfProperty(const IcalItem& item) {
    std::optional<std::string> text = item.Extra(kSealProperty);
    if (!text) return nullptr;
    int64_t number = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    while (begin != end && *begin == ' ') ++begin;
    while (end != begin && end[-1] == ' ') --end;
    auto [stop, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || stop != end) return nullptr;
    return FindSeal(number);
}

}  // namespace

const SealInfo* SealOf(const IcalItem& item) {
    if (const SealInfo* seal = SealOfProperty(item)) return seal;
    for (const std::string& category : item.Categories())
        if (const SealInfo* seal = FindSealByName(category)) return seal;
    return nullptr;
}

void SetSeal(IcalItemEditor& item, const SealInfo* seal) {
    // The previous seal is whatever SealOf finds now, so it may come from the property or from a
    // category alone.
    const SealInfo* previous = SealOf(item);
    std::vector<std::string> categories = item.Categories();
    // Every copy of the previous name is removed; when the seal is unchanged its name stays, and
    // the search below adds it only when it is missing.
    if (previous && previous != seal) {
        std::string name = previous->Name();
        categories.erase(std::remove(categories.begin(), categories.end(), name), categories.end());
    }
    if (seal && std::find(categories.begin(), categories.end(), seal->Name()) == categories.end())
        categories.push_back(seal->Name());
    item.SetCategories(categories);
    // The property holds the bare number, e.g. "1003"; nullopt removes it.
    item.SetExtra(kSealProperty, seal ? std::optional<std::string>(std::to_string(seal->number)) : std::nullopt);
}
