#pragma once
// What the scheduler remembers between its looks and across runs: up to
// when it has looked (everything due until then was shown), the reminders it
// showed lately (so that a clock set back shows none of them again), and
// the snoozed ones. Platform-free; kept in the tool's settings section as
// short texts (ReadIni gives at most 259 characters a key).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/reminders/reminder.h"

// The reminders whose due instants lie in [fromUtc, toUtc).
using ReminderQuery = std::function<std::vector<Reminder>(int64_t fromUtc, int64_t toUtc)>;

inline constexpr int64_t kSnoozeSeconds = 5 * 60;
// Reminders older than this are not shown at a start (nor after a clock
// jumped forward).
inline constexpr int64_t kLongestMissedSeconds = 31 * 86400;
// Shown reminders are remembered while due within this before the last
// look, at most kMaxShownMarks of them.
inline constexpr int64_t kShownKeptSeconds = 2 * 86400;
inline constexpr size_t kMaxShownMarks = 14;
inline constexpr size_t kMaxSnoozes = 36;

// The settings keys (the tool's section).
inline constexpr char kReminderCheckedKey[] = "RemindChecked";
inline constexpr char kReminderShownKey[] = "RemindShown";
inline constexpr char kReminderSnoozeKey[] = "RemindSnooze";  // then RemindSnooze2 ... RemindSnooze4
inline constexpr size_t kReminderSnoozeKeys = 4;

uint32_t ReminderKeyHash(const std::string& key);

struct ReminderStep {
    std::vector<Reminder> due;  // by due instant, each once
    // Some fell due before this run of the program began.
    bool missed = false;
};

class ReminderBook {
public:
    // The state from the settings (`read` gives "" for a missing key).
    void Load(const std::function<std::string(const char* key)>& read);
    // Every key with its value; "" clears a key.
    std::map<std::string, std::string> Save() const;

    // One look at `nowUtc`: asks `query` for what fell due since the last
    // look and for the snoozed ones whose time came, and returns those not
    // shown before. The first look ever only starts the count. A clock set
    // back restarts the count at the new time.
    ReminderStep Step(int64_t nowUtc, const ReminderQuery& query);
    // The reminder shows again kSnoozeSeconds after `nowUtc`.
    void Snooze(const Reminder& reminder, int64_t nowUtc);

    int64_t CheckedUtc() const { return checkedUtc_; }
    size_t SnoozeCount() const { return snoozes_.size(); }
    // Whether Save would give something new since MarkSaved.
    bool MarksChanged() const { return marksChanged_; }
    void MarkSaved() { marksChanged_ = false; }

private:
    struct Mark {
        uint32_t hash;
        int64_t dueUtc;
    };
    struct Snoozed {
        uint32_t hash;
        int64_t dueUtc;
        int64_t untilUtc;
    };
    bool WasShown(uint32_t hash, int64_t dueUtc) const;
    void MarkShown(uint32_t hash, int64_t dueUtc);
    void Prune();

    int64_t checkedUtc_ = 0;  // 0: never looked
    bool looked_ = false;     // a look was taken in this run
    std::vector<Mark> shown_;
    std::vector<Snoozed> snoozes_;
    bool marksChanged_ = false;
};
