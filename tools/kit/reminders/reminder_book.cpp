/*
 * Keeps the scheduler's memory in ReminderBook: Load parses the settings texts into the last-look
 * time, the shown marks and the snoozes, Step turns one look into the reminders to show, Snooze
 * queues one again, and Save writes everything back as comma lists of dotted hexadecimal fields.
 * Marks and snoozes name a reminder only by the hash of its key plus its due instant.
 * marksChanged_ is raised when marks or snoozes change or the count restarts; a plain advance of
 * the look time does not raise it.
 */
#include "kit/reminders/reminder_book.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace {

// Reminders older than this at the first look of a run count as missed.
constexpr int64_t kMissedAfterSeconds = 60;

// Empty pieces are dropped: "a,,b," gives "a" and "b", and "" gives none.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= text.size()) {
        size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        if (comma > at) parts.push_back(text.substr(at, comma - at));
        at = comma + 1;
    }
    return parts;
}

// "a.b.c" of hexadecimal numbers; false when the text is not that.
bool ParseHexFields(const std::string& text, std::vector<uint64_t>* fields, size_t count) {
    // Needs exactly `count` fields, the last running to the end of the text: "a.b.c" with count 2
    // fails where strtoull stops at the second dot. Empty fields and fields over 16 digits fail
    // too.
    fields->clear();
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t dot = i + 1 < count ? text.find('.', at) : text.size();
        if (dot == std::string::npos || dot == at || dot - at > 16) return false;
        std::string part = text.substr(at, dot - at);
        char* end = nullptr;
        uint64_t value = std::strtoull(part.c_str(), &end, 16);
        if (*end != '\0') return false;
        fields->push_back(value);
        at = dot + 1;
    }
    return true;
}

// RemindSnooze, RemindSnooze2, ...
std::string SnoozeKey(size_t index) {
    std::string name = kReminderSnoozeKey;
    if (index) name += std::to_string(index + 1);
    return name;
}

// Lowercase with no prefix; a negative instant becomes 16 digits and reads back to the same
// int64_t.
std::string Hex(uint64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%" PRIx64, value);
    return buffer;
}

}  // namespace

// 32-bit FNV-1a over the key's bytes; saved marks and snoozes keep only this hash, so it must not
// change between runs.
uint32_t ReminderKeyHash(const std::string& key) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : key) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Starts from an empty book; a checked time that is not a whole positive decimal stays 0, so the
// next Step only starts the count, and malformed entries are skipped.
void ReminderBook::Load(const std::function<std::string(const char* key)>& read) {
    *this = ReminderBook();
    std::string checked = read(kReminderCheckedKey);
    char* end = nullptr;
    long long value = std::strtoll(checked.c_str(), &end, 10);
    if (!checked.empty() && *end == '\0' && value > 0) checkedUtc_ = value;
    std::vector<uint64_t> fields;
    for (const std::string& entry : SplitList(read(kReminderShownKey)))
        if (ParseHexFields(entry, &fields, 2))
            shown_.push_back(Mark{static_cast<uint32_t>(fields[0]), static_cast<int64_t>(fields[1])});
    for (size_t key = 0; key < kReminderSnoozeKeys; ++key) {
        for (const std::string& entry : SplitList(read(SnoozeKey(key).c_str())))
            if (ParseHexFields(entry, &fields, 3))
                snoozes_.push_back(Snoozed{static_cast<uint32_t>(fields[0]), static_cast<int64_t>(fields[1]),
                                           static_cast<int64_t>(fields[2])});
    }
    // Snooze appends, so keeping the last kMaxSnoozes keeps the newest.
    if (snoozes_.size() > kMaxSnoozes) snoozes_.erase(snoozes_.begin(), snoozes_.end() - kMaxSnoozes);
}

// Every key is returned, empty ones too, so a list that emptied clears its key.
std::map<std::string, std::string> ReminderBook::Save() const {
    std::map<std::string, std::string> values;
    values[kReminderCheckedKey] = checkedUtc_ ? std::to_string(checkedUtc_) : "";
    std::string shown;
    for (const Mark& mark : shown_) {
        if (!shown.empty()) shown += ',';
        shown += Hex(mark.hash) + "." + Hex(static_cast<uint64_t>(mark.dueUtc));
    }
    values[kReminderShownKey] = shown;
    // Nine snoozes of at most 26 characters a key.
    const size_t perKey = kMaxSnoozes / kReminderSnoozeKeys;
    // Snooze i goes to key i / perKey: 11 snoozes put 9 in RemindSnooze and 2 in RemindSnooze2,
    // and clear the other two keys.
    for (size_t key = 0; key < kReminderSnoozeKeys; ++key) {
        std::string text;
        for (size_t i = key * perKey; i < std::min(snoozes_.size(), (key + 1) * perKey); ++i) {
            const Snoozed& snooze = snoozes_[i];
            if (!text.empty()) text += ',';
            text += Hex(snooze.hash) + "." + Hex(static_cast<uint64_t>(snooze.dueUtc)) + "." +
                    Hex(static_cast<uint64_t>(snooze.untilUtc));
        }
        values[SnoozeKey(key)] = text;
    }
    return values;
}

bool ReminderBook::WasShown(uint32_t hash, int64_t dueUtc) const {
    return std::any_of(shown_.begin(), shown_.end(),
                       [&](const Mark& mark) { return mark.hash == hash && mark.dueUtc == dueUtc; });
}

void ReminderBook::MarkShown(uint32_t hash, int64_t dueUtc) {
    if (WasShown(hash, dueUtc)) return;
    shown_.push_back(Mark{hash, dueUtc});
    marksChanged_ = true;
}

// With checkedUtc_ 1,000,000, marks due before 827,200 go; then the latest kMaxShownMarks by due
// instant stay. A reorder alone raises no flag.
void ReminderBook::Prune() {
    size_t before = shown_.size();
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(),
                                [&](const Mark& mark) { return mark.dueUtc < checkedUtc_ - kShownKeptSeconds; }),
                 shown_.end());
    std::stable_sort(shown_.begin(), shown_.end(), [](const Mark& a, const Mark& b) { return a.dueUtc < b.dueUtc; });
    if (shown_.size() > kMaxShownMarks) shown_.erase(shown_.begin(), shown_.end() - kMaxShownMarks);
    if (shown_.size() != before) marksChanged_ = true;
}

ReminderStep ReminderBook::Step(int64_t nowUtc, const ReminderQuery& query) {
    ReminderStep step;
    // looked_ lives only in memory, so `missed` can be true only on the first Step after
    // construction or Load.
    bool firstOfRun = !looked_;
    looked_ = true;
    if (checkedUtc_ == 0) {
        // Never looked before: what fell due earlier is no reminder now.
        checkedUtc_ = nowUtc;
        marksChanged_ = true;
        return step;
    }
    if (nowUtc < checkedUtc_) {
        // The clock was set back: look on from the new time; what was shown
        // lately is still known by its mark.
        checkedUtc_ = nowUtc;
        marksChanged_ = true;
    }
    // This look covers (from, nowUtc]; after a clock set back, from equals nowUtc and nothing is
    // queried.
    int64_t from = std::max(checkedUtc_, nowUtc - kLongestMissedSeconds);
    if (nowUtc > from) {
        // The end is exclusive: checkedUtc_ 1000 and nowUtc 1010 ask for [1001, 1011), that is due
        // 1001 to 1010; due 1000 belonged to the last look. Results outside the span are dropped.
        for (Reminder& reminder : query(from + 1, nowUtc + 1)) {
            if (reminder.dueUtc <= from || reminder.dueUtc > nowUtc) continue;
            uint32_t hash = ReminderKeyHash(reminder.key);
            if (WasShown(hash, reminder.dueUtc)) continue;
            MarkShown(hash, reminder.dueUtc);
            step.due.push_back(std::move(reminder));
        }
    }
    // Snoozed reminders whose time came, as their item gives them now (an
    // item deleted since has none).
    for (auto snooze = snoozes_.begin(); snooze != snoozes_.end();) {
        if (snooze->untilUtc > nowUtc) {
            ++snooze;
            continue;
        }
        // Only the snoozed instant is asked for; the snooze is erased whether or not its reminder
        // came back, and the shown marks are not consulted.
        for (Reminder& reminder : query(snooze->dueUtc, snooze->dueUtc + 1))
            if (reminder.dueUtc == snooze->dueUtc && ReminderKeyHash(reminder.key) == snooze->hash) {
                step.due.push_back(std::move(reminder));
                break;
            }
        snooze = snoozes_.erase(snooze);
        marksChanged_ = true;
    }
    // Stable, so at equal instants fresh reminders stay before snoozed ones.
    std::stable_sort(step.due.begin(), step.due.end(),
                     [](const Reminder& a, const Reminder& b) { return a.dueUtc < b.dueUtc; });
    // At nowUtc 5000, anything due before 4940.
    if (firstOfRun)
        step.missed = std::any_of(step.due.begin(), step.due.end(), [&](const Reminder& reminder) {
            return reminder.dueUtc < nowUtc - kMissedAfterSeconds;
        });
    // Set before Prune, so marks age against this look's time.
    checkedUtc_ = nowUtc;
    Prune();
    return step;
}

// A repeat snooze replaces the earlier one; past kMaxSnoozes the front, oldest entry goes.
void ReminderBook::Snooze(const Reminder& reminder, int64_t nowUtc) {
    uint32_t hash = ReminderKeyHash(reminder.key);
    snoozes_.erase(std::remove_if(snoozes_.begin(), snoozes_.end(),
                                  [&](const Snoozed& s) { return s.hash == hash && s.dueUtc == reminder.dueUtc; }),
                   snoozes_.end());
    snoozes_.push_back(Snoozed{hash, reminder.dueUtc, nowUtc + kSnoozeSeconds});
    if (snoozes_.size() > kMaxSnoozes) snoozes_.erase(snoozes_.begin());
    marksChanged_ = true;
}
