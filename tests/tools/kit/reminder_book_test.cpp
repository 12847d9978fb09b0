// What the reminder scheduler shows at each look: nothing at the very
// first look, what fell due since (several at once, after a sleep, missed
// while the program was not running), never the same twice (also across a
// restart and a clock set back), snoozed ones five minutes later, and all
// of it kept in settings values a host can hold.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/reminders/reminder_book.h"

namespace {

// Seconds in a day. E is due at 35 days, so a look at 40 days falls 5 days after E and more than
// 39 days after A to D.
constexpr int64_t kDay = 86400;

// The tool's reminders: A and B at the same instant, then C, D and a late E.
std::vector<Reminder> AllReminders() {
    // Fields in order are the key, the due time in UTC seconds, then three texts the book tests
    // never check. A and B share 1000, so one query returns both, and a look shows them joined as
    // "A,B" in vector order.
    return {{"A", 1000, "10:00", "a", "t"},
            {"B", 1000, "10:00", "b", "t"},
            {"C", 1600, "10:10", "c", "t"},
            {"D", 5000, "11:10", "d", "t"},
            {"E", 35 * kDay, "later", "e", "t"}};
}

// One step of a case. Each kind reads only the fields its helper below fills, and Delete carries
// its key in expected.
struct Action {
    enum Kind { Look, SnoozeShown, Restart, Delete } kind;
    int64_t now = 0;              // Look and SnoozeShown
    std::string expected;         // Look: the keys shown, "A,B"
    bool missed = false;          // Look
};

// Builders keep the case table readable. A Look's missed flag defaults to false, so cases only
// spell it out where a look should report missed reminders.
Action Look(int64_t now, std::string expected, bool missed = false) { return {Action::Look, now, expected, missed}; }
Action SnoozeAt(int64_t now) { return {Action::SnoozeShown, now, "", false}; }
Action Restart() { return {Action::Restart, 0, "", false}; }
Action Delete(std::string key) { return {Action::Delete, 0, key, false}; }

// The name becomes the generated test's name through the lambda at INSTANTIATE_TEST_SUITE_P, so it
// must be a valid gtest name with no spaces or punctuation.
struct BookCase {
    const char* name;
    std::vector<Action> actions;
};

class ReminderBookTest : public testing::TestWithParam<BookCase> {};

TEST_P(ReminderBookTest, ShowsWhatFellDueOnce) {
    std::vector<Reminder> reminders = AllReminders();
    // Captures reminders by reference, so a Delete action changes what later looks find. The range
    // includes from and excludes to.
    ReminderQuery query = [&](int64_t from, int64_t to) {
        std::vector<Reminder> found;
        for (const Reminder& r : reminders)
            if (r.dueUtc >= from && r.dueUtc < to) found.push_back(r);
        return found;
    };
    // Lives outside the book so it survives the book being replaced on Restart.
    std::map<std::string, std::string> settings;
    ReminderBook book;
    // Updated only by non-empty looks, so SnoozeShown snoozes the latest batch shown even after
    // empty looks in between.
    std::vector<Reminder> lastShown;
    size_t step = 0;
    for (const Action& action : GetParam().actions) {
        SCOPED_TRACE("action " + std::to_string(step++));
        switch (action.kind) {
        case Action::Look: {
            ReminderStep result = book.Step(action.now, query);
            std::string keys;
            for (const Reminder& r : result.due) keys += (keys.empty() ? "" : ",") + r.key;
            EXPECT_EQ(keys, action.expected) << "at " << action.now;
            EXPECT_EQ(result.missed, action.missed) << "at " << action.now;
            if (!result.due.empty()) lastShown = result.due;
            break;
        }
        case Action::SnoozeShown:
            for (const Reminder& r : lastShown) book.Snooze(r, action.now);
            break;
        case Action::Restart:
            // Save has to come before the book is replaced, or the state would be lost. The loader
            // answers an empty string for keys never saved.
            settings = book.Save();
            book = ReminderBook();
            book.Load([&](const char* key) { return settings.count(key) ? settings[key] : std::string(); });
            break;
        case Action::Delete:
            // Removes the reminder from the source only. Any snooze the book holds for it stays,
            // which is what SnoozeOfADeletedItemShowsNothing checks.
            std::erase_if(reminders, [&](const Reminder& r) { return r.key == action.expected; });
            break;
        }
    }
}

// Worked numbers: A and B snoozed at 1100 come back at 1400, five minutes on, so 1399 shows
// nothing. In SnoozedAgain a second snooze at 1400 brings them back at 1700, together with C due
// at 1600. In FirstLookEverOnlyStartsTheCount, A and B (due 1000) never show, because the first
// look at 1200 only starts the count.
const BookCase kBookCases[] = {
    {"FirstLookEverOnlyStartsTheCount", {Look(1200, ""), Look(1700, "C")}},
    {"SeveralAtOnce", {Look(900, ""), Look(1000, "A,B"), Look(1001, "")}},
    {"ClockPassedSeveralInOneStep", {Look(900, ""), Look(5000, "A,B,C,D")}},
    {"MissedWhileNotRunning", {Look(900, ""), Restart(), Look(2000, "A,B,C", true), Look(5000, "D")}},
    {"DueJustBeforeTheStartIsNoMissedOne", {Look(900, ""), Restart(), Look(1030, "A,B", false)}},
    {"ShownOnce", {Look(900, ""), Look(1100, "A,B"), Look(1200, ""), Restart(), Look(1300, ""), Look(1700, "C")}},
    {"Snooze", {Look(900, ""), Look(1100, "A,B"), SnoozeAt(1100), Look(1399, ""), Look(1400, "A,B"), Look(1500, ""),
                Look(1700, "C")}},
    {"SnoozedAgain", {Look(900, ""), Look(1100, "A,B"), SnoozeAt(1100), Look(1400, "A,B"), SnoozeAt(1400),
                      Look(1700, "A,B,C")}},
    {"SnoozeKeptAcrossARestart", {Look(900, ""), Look(1100, "A,B"), SnoozeAt(1100), Restart(), Look(1500, "A,B", true)}},
    {"SnoozeOfADeletedItemShowsNothing",
     {Look(900, ""), Look(1100, "A,B"), SnoozeAt(1100), Delete("A"), Look(1400, "B")}},
    {"ClockJumpsBack", {Look(900, ""), Look(1100, "A,B"), Look(950, ""), Look(1100, ""), Look(1700, "C")}},
    {"ClockJumpsBackAcrossARestart",
     {Look(900, ""), Look(1700, "A,B,C"), Restart(), Look(950, ""), Look(1800, "")}},
    {"LongAbsenceShowsOnlyTheLastMonth", {Look(900, ""), Restart(), Look(40 * kDay, "E", true)}},
};
INSTANTIATE_TEST_SUITE_P(Reminders, ReminderBookTest, testing::ValuesIn(kBookCases),
                         [](const testing::TestParamInfo<BookCase>& info) { return std::string(info.param.name); });

TEST(ReminderBookTest, StateFitsTheSettingsAndReadsBack) {
    // Many shown and snoozed at once, with long keys.
    std::vector<Reminder> many;
    // Each key is 200 'k's plus an index, so 202 or 203 chars. The due times run 2000000000 to
    // 2000000059.
    for (int i = 0; i < 60; ++i)
        many.push_back({std::string(200, 'k') + std::to_string(i), 2000000000 + i, "", "", ""});
    ReminderQuery query = [&](int64_t from, int64_t to) {
        std::vector<Reminder> found;
        for (const Reminder& r : many)
            if (r.dueUtc >= from && r.dueUtc < to) found.push_back(r);
        return found;
    };
    ReminderBook book;
    // This first look lies just before every due time and shows nothing. It only sets where the
    // next look begins.
    book.Step(1999999999, query);
    ASSERT_EQ(book.Step(2000000100, query).due.size(), 60u);
    for (const Reminder& r : many) book.Snooze(r, 2000000100);
    // Sixty snoozes at once exceed kMaxSnoozes. The test expects the count to stop at the cap.
    EXPECT_EQ(book.SnoozeCount(), kMaxSnoozes) << "the oldest snoozes give way";

    std::map<std::string, std::string> settings = book.Save();
    // Every stored value must stay within 259 chars, however many or however long the keys.
    for (const auto& [key, value] : settings) EXPECT_LE(value.size(), 259u) << key;
    ReminderBook again;
    again.Load([&](const char* key) { return settings.count(key) ? settings[key] : std::string(); });
    EXPECT_EQ(again.CheckedUtc(), 2000000100);
    EXPECT_EQ(again.SnoozeCount(), kMaxSnoozes);
    // A load followed by a save must give back exactly the same values.
    EXPECT_EQ(again.Save(), settings);
    // The snoozed ones (the last kMaxSnoozes) come back five minutes on.
    ReminderStep step = again.Step(2000000100 + kSnoozeSeconds, query);
    ASSERT_EQ(step.due.size(), kMaxSnoozes);
    // Only the last kMaxSnoozes snoozes survive. The earliest survivor is index 60 minus
    // kMaxSnoozes, and its due time is 2000000000 plus that index.
    EXPECT_EQ(step.due.front().dueUtc, 2000000000 + 60 - static_cast<int64_t>(kMaxSnoozes));
}

TEST(ReminderBookTest, DamagedSettingsReadAsNothing) {
    // All three stored values are malformed. Load is expected to treat them as absent: checked
    // time 0 and no snoozes.
    std::map<std::string, std::string> settings = {{kReminderCheckedKey, "12x"},
                                                   {kReminderShownKey, "zz.1,5"},
                                                   {kReminderSnoozeKey, "1.2,,3.4.5.6"}};
    ReminderBook book;
    book.Load([&](const char* key) { return settings.count(key) ? settings[key] : std::string(); });
    EXPECT_EQ(book.CheckedUtc(), 0);
    EXPECT_EQ(book.SnoozeCount(), 0u);
}

}  // namespace
