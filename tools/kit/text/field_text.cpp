// The data of a field and what the field shows, kept character by character
// so that an edit replaces only the characters between its first and last
// change.
#include "kit/text/field_text.h"

#include "almanook_sdk/text_codec.h"

namespace {
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kStandIn = "?";
}  // namespace

// Example: "a\r\nb" finds CR at 1 followed by LF and gives "\r\n"; "a\r" ends at its CR and gives
// "\r".
std::string FirstLineEnd(std::string_view text) {
    size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) return std::string(kCrLf);
    if (text[at] == '\n') return "\n";
    return at + 1 < text.size() && text[at + 1] == '\n' ? std::string(kCrLf) : "\r";
}

FieldText::FieldText() = default;

FieldText::FieldText(std::string_view utf8) : utf8_(utf8), lineEnd_(FirstLineEnd(utf8)) { Build(); }

// Each unit is one character or one line break of the data. It records where its bytes start in
// utf8_ and in shown_, and it ends where the next unit begins.
void FieldText::Build() {
    units_.clear();
    shown_.clear();
    standIns_ = 0;
    units_.reserve(utf8_.size());
    shown_.reserve(utf8_.size() + utf8_.size() / 8);
    for (size_t at = 0; at < utf8_.size();) {
        const size_t begin = at;
        Unit unit{static_cast<uint32_t>(begin), static_cast<uint32_t>(shown_.size()), false};
        if (utf8_[at] == '\r' || utf8_[at] == '\n') {
            // CR LF, a lone CR and a lone LF each make one unit, and all of them show as CR LF.
            at += utf8_.compare(at, 2, kCrLf) == 0 ? 2 : 1;
            shown_ += kCrLf;
        } else {
            char32_t character = 0;
            bool valid = DecodeUtf8(utf8_, &at, &character);
            // Bad UTF-8, NUL and characters without a code page 932 form each show as one "?",
            // while the unit keeps the original bytes.
            if (!valid || character == 0 || !HasAnsiForm(character)) {
                shown_ += kStandIn;
                unit.standIn = true;
                ++standIns_;
            } else {
                shown_ += Utf8ToAnsi(std::string_view(utf8_).substr(begin, at - begin));
            }
        }
        units_.push_back(unit);
    }
}

size_t FieldText::Utf8End(size_t unit) const {
    return unit + 1 < units_.size() ? units_[unit + 1].utf8Begin : utf8_.size();
}

size_t FieldText::ShownEnd(size_t unit) const {
    return unit + 1 < units_.size() ? units_[unit + 1].shownBegin : shown_.size();
}

void FieldText::AppendTyped(std::string_view typed, std::string& utf8, std::vector<Unit>& units,
                            uint32_t shownBegin) const {
    for (size_t at = 0; at < typed.size();) {
        // Typed units start at their place in the new shown text. A typed line break is written
        // with the text's own line end, so data using LF keeps LF.
        units.push_back(Unit{static_cast<uint32_t>(utf8.size()), static_cast<uint32_t>(shownBegin + at), false});
        if (typed[at] == '\r' || typed[at] == '\n') {
            at += typed.compare(at, 2, kCrLf) == 0 ? 2 : 1;
            utf8 += lineEnd_;
            continue;
        }
        char32_t character = 0;
        DecodeAnsi(typed, &at, &character);
        AppendUtf8(utf8, character);
    }
}

bool FieldText::Edit(std::string_view now) {
    const std::string_view before = shown_;
    if (now == before) return false;
    const size_t count = units_.size();

    // Whole characters the same from the start ...
    size_t first = 0;
    while (first < count) {
        size_t begin = units_[first].shownBegin, length = ShownEnd(first) - begin;
        // A unit is kept at the head only when its whole shown form is unchanged at the same
        // place.
        if (begin + length > now.size() || now.compare(begin, length, before, begin, length) != 0) break;
        ++first;
    }
    const size_t keptHead = first < count ? units_[first].shownBegin : before.size();
    // ... and from the end, not overlapping the head.
    size_t last = count;
    while (last > first) {
        size_t begin = units_[last - 1].shownBegin, length = ShownEnd(last - 1) - begin;
        size_t tail = before.size() - begin;
        // The tail may not reach into the head. Example: before "aa" and now "aaa" keep both units
        // at the head, leave the tail empty and type the last "a".
        if (tail > now.size() || now.size() - tail < keptHead) break;
        if (now.compare(now.size() - tail, length, before, begin, length) != 0) break;
        --last;
    }
    // The kept tail must start on a character of the new text.
    size_t typedEnd = 0;
    // When the tail would start inside a double-byte character of the new text, one more unit
    // moves out of the tail into the typed part. With last at count the tail is empty and the
    // typed part runs to the end.
    for (;; ++last) {
        size_t keptTail = before.size() - (last < count ? units_[last].shownBegin : before.size());
        typedEnd = now.size() - keptTail;
        size_t at = keptHead;
        while (at < typedEnd) at += AnsiCharacterLength(now, at);
        if (at == typedEnd) break;
    }

    const size_t utf8Head = first < count ? units_[first].utf8Begin : utf8_.size();
    const size_t utf8Tail = last < count ? units_[last].utf8Begin : utf8_.size();
    // The new data is the kept head bytes, then the typed part converted, then the kept tail
    // bytes. Example: "abc" edited to "aXc" keeps units 0 and 2 and types "X", and both shifts
    // come to 0.
    std::string utf8(utf8_, 0, utf8Head);
    std::vector<Unit> units(units_.begin(), units_.begin() + static_cast<std::ptrdiff_t>(first));
    AppendTyped(now.substr(keptHead, typedEnd - keptHead), utf8, units, static_cast<uint32_t>(keptHead));
    const int64_t utf8Shift = static_cast<int64_t>(utf8.size()) - static_cast<int64_t>(utf8Tail);
    const int64_t shownShift = static_cast<int64_t>(typedEnd) -
                               static_cast<int64_t>(last < count ? units_[last].shownBegin : before.size());
    for (size_t unit = last; unit < count; ++unit) {
        Unit moved = units_[unit];
        moved.utf8Begin = static_cast<uint32_t>(moved.utf8Begin + utf8Shift);
        moved.shownBegin = static_cast<uint32_t>(moved.shownBegin + shownShift);
        units.push_back(moved);
    }
    utf8.append(utf8_, utf8Tail, std::string::npos);

    // Retyping the same characters can leave the bytes as they were, and then false is returned.
    const bool changed = utf8 != utf8_;
    utf8_ = std::move(utf8);
    units_ = std::move(units);
    shown_ = std::string(now);
    standIns_ = 0;
    for (const Unit& unit : units_) standIns_ += unit.standIn ? 1 : 0;
    return changed;
}
