// Repeat rules: reading and writing them, and their starts on the wall clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/formats/icalendar_test_support.h"
#include "kit/formats/format_error.h"
#include "kit/formats/icalendar_recurrence.h"
#include "kit/formats/icalendar_rrule.h"

namespace {



// Stops after most starts or when the iterator ends, whichever comes first. until is an optional
// wall-clock limit passed to the iterator. A parse failure is reported, but iteration still runs
// on whatever the rule holds.
std::vector<std::string> Starts(const char* ruleText, const char* start, size_t most, const char* until = nullptr) {
    RecurrenceRule rule;
    std::string problem;
    EXPECT_TRUE(ParseRecurrenceRule(ruleText, &rule, &problem)) << ruleText << ": " << problem;
    std::optional<CivilDateTime> untilWall;
    if (until) untilWall = At(until);
    RecurrenceIterator iterator(rule, At(start), untilWall);
    std::vector<std::string> starts;
    CivilDateTime time;
    while (starts.size() < most && iterator.Next(&time)) starts.push_back(Format(time));
    return starts;
}

// The most field is a cap on how many starts are taken. Cases that return fewer starts than most
// show that the rule itself ends.
struct ExpansionCase {
    const char* name;
    const char* rule;
    const char* start;
    size_t most;
    std::vector<std::string> starts;
};

TEST(RecurrenceExpansion, StartsOnTheWallClock) {
    // In the two WKST cases, 5 August 1997 is a Tuesday. With weeks from Monday, its week runs
    // 4–10 August and gives the 5th and the Sunday 10th; the next counted week gives the 19th and
    // 24th. With weeks from Sunday, its week runs 3–9 August and gives only the 5th, and the next
    // counted week gives the 17th and 19th.
    const ExpansionCase cases[] = {
        {"daily, every other day", "FREQ=DAILY;INTERVAL=2", "20240227T090000", 4,
         {"20240227T0900", "20240229T0900", "20240302T0900", "20240304T0900"}},
        {"COUNT counts the first start", "FREQ=DAILY;COUNT=3", "20260210T100000", 10,
         {"20260210T1000", "20260211T1000", "20260212T1000"}},
        {"a first start off the rule still comes first and counts", "FREQ=WEEKLY;BYDAY=MO;COUNT=3", "20240103T090000", 10,
         {"20240103T0900", "20240108T0900", "20240115T0900"}},
        {"UNTIL is the last start allowed", "FREQ=WEEKLY;UNTIL=20240115T090000", "20240101T090000", 10,
         {"20240101T0900", "20240108T0900", "20240115T0900"}},
        {"weekdays", "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR", "20161028T140000", 4,
         {"20161028T1400", "20161031T1400", "20161101T1400", "20161102T1400"}},
        {"every other week from the week start", "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH;WKST=SU", "20240102T080000", 5,
         {"20240102T0800", "20240104T0800", "20240116T0800", "20240118T0800", "20240130T0800"}},
        {"the week start decides which weeks count", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO",
         "19970805T090000", 10, {"19970805T0900", "19970810T0900", "19970819T0900", "19970824T0900"}},
        {"same rule, weeks from Sunday", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU", "19970805T090000", 10,
         {"19970805T0900", "19970817T0900", "19970819T0900", "19970831T0900"}},
        {"second Monday (2MO)", "FREQ=MONTHLY;BYDAY=2MO", "20260112T100000", 3,
         {"20260112T1000", "20260209T1000", "20260309T1000"}},
        {"last Friday (-1FR)", "FREQ=MONTHLY;BYDAY=-1FR", "20211126T213000", 4,
         {"20211126T2130", "20211231T2130", "20220128T2130", "20220225T2130"}},
        {"the 31st skips the short months", "FREQ=MONTHLY", "20240131T090000", 4,
         {"20240131T0900", "20240331T0900", "20240531T0900", "20240731T0900"}},
        {"the last day of each month (-1)", "FREQ=MONTHLY;BYMONTHDAY=-1", "20240131T090000", 4,
         {"20240131T0900", "20240229T0900", "20240331T0900", "20240430T0900"}},
        {"the 30th: none in February", "FREQ=MONTHLY;BYMONTHDAY=30", "20240130", 3, {"20240130T0000", "20240330T0000", "20240430T0000"}},
        {"29 February only in leap years", "FREQ=YEARLY", "20240229", 3, {"20240229T0000", "20280229T0000", "20320229T0000"}},
        {"the last weekday of the month (BYSETPOS=-1)", "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", "20240131T170000", 3,
         {"20240131T1700", "20240229T1700", "20240329T1700"}},
        {"the first and last weekday", "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1,-1", "20240601", 5,
         {"20240601T0000", "20240603T0000", "20240628T0000", "20240701T0000", "20240731T0000"}},
        {"Friday the 13th (month day and weekday limit each other)", "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13", "20240101", 3,
         {"20240101T0000", "20240913T0000", "20241213T0000"}},
        {"yearly on a birthday", "FREQ=YEARLY;BYMONTHDAY=25;BYMONTH=4", "19890425", 3,
         {"19890425T0000", "19900425T0000", "19910425T0000"}},
        {"every third year", "FREQ=YEARLY;INTERVAL=3", "20200715T120000", 3, {"20200715T1200", "20230715T1200", "20260715T1200"}},
        {"yearly in several months", "FREQ=YEARLY;BYMONTH=1,7", "20240110T090000", 4,
         {"20240110T0900", "20240710T0900", "20250110T0900", "20250710T0900"}},
        {"Labour Day: first Monday of September", "FREQ=YEARLY;BYMONTH=9;BYDAY=1MO", "20230904T000000", 3,
         {"20230904T0000", "20240902T0000", "20250901T0000"}},
        {"the 20th Monday of the year", "FREQ=YEARLY;BYDAY=20MO", "19970519T090000", 3,
         {"19970519T0900", "19980518T0900", "19990517T0900"}},
        {"daily limited to weekends in January", "FREQ=DAILY;BYMONTH=1;BYDAY=SA,SU", "20240101T080000", 4,
         {"20240101T0800", "20240106T0800", "20240107T0800", "20240113T0800"}},
        {"a rule that never matches ends", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", "20240101", 5, {"20240101T0000"}},
        {"hourly is not expanded: the first start only", "FREQ=HOURLY;COUNT=5", "20240101T090000", 5, {"20240101T0900"}},
        {"a part not understood: the first start only", "FREQ=DAILY;BYHOUR=9,17", "20240101T090000", 5, {"20240101T0900"}},
    };
    // The case name is printed with any failure, so a mismatch identifies its case.
    for (const ExpansionCase& c : cases) EXPECT_EQ(Starts(c.rule, c.start, c.most), c.starts) << c.name;
    // A wall-clock limit from outside (the series converts UTC UNTIL).
    EXPECT_EQ(Starts("FREQ=DAILY", "20240101T090000", 10, "20240103T085959"),
              (std::vector<std::string>{"20240101T0900", "20240102T0900"}));
}

TEST(RecurrenceExpansion, SkippingAheadAndTheWorkLimit) {
    RecurrenceRule rule;
    std::string problem;
    ASSERT_TRUE(ParseRecurrenceRule("FREQ=DAILY;INTERVAL=3", &rule, &problem));
    RecurrenceIterator iterator(rule, At("19900101T070000"), std::nullopt);
    // SkipTo jumps near a far-off time without stepping through each interval from 1990.
    iterator.SkipTo(At("20260610T000000"));
    CivilDateTime time;
    ASSERT_TRUE(iterator.Next(&time));
    // 1990-01-01 + a multiple of 3 days: the phase is kept.
    EXPECT_EQ((DaysFromCivil(time.year, time.month, time.day) - DaysFromCivil(1990, 1, 1)) % 3, 0);
    // The two bounds place the next start between three days before and one day after the skip
    // target.
    EXPECT_LT(time, AddDays(At("20260610T000000"), 1));
    EXPECT_GT(AddDays(time, 3), At("20260610T000000"));

    // A never-matching daily rule stops at the work limit, not after years of looping.
    ASSERT_TRUE(ParseRecurrenceRule("FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30", &rule, &problem));
    // This rule can never match, yet the first start still comes back. The next call then gives
    // false, and Truncated() marks that the iterator stopped at its work limit rather than at the
    // rule's end.
    RecurrenceIterator endless(rule, At("00010101T000000"), std::nullopt);
    ASSERT_TRUE(endless.Next(&time));
    EXPECT_FALSE(endless.Next(&time));
    EXPECT_TRUE(endless.Truncated());
}

TEST(RecurrenceRules, ReadWriteAndKeepWhatIsNotUnderstood) {
    RecurrenceRule rule;
    std::string problem;
    // Parsing is case-insensitive. BYDAY entries are (ordinal, weekday) pairs, with Sunday as 0,
    // so 2MO gives {2, 1} and -1FR gives {-1, 5}. A date-only UNTIL stays a date.
    ASSERT_TRUE(ParseRecurrenceRule("freq=monthly;byday=2mo,-1fr;until=20261231;wkst=su", &rule, &problem));
    EXPECT_EQ(rule.frequency, RecurrenceFrequency::Monthly);
    EXPECT_EQ(rule.byDay, (std::vector<RecurrenceWeekday>{{2, 1}, {-1, 5}}));
    ASSERT_TRUE(rule.until);
    EXPECT_TRUE(rule.until->IsDate());
    EXPECT_EQ(rule.weekStart, 0);
    EXPECT_TRUE(rule.Understood());
    // The writer uses upper case in a fixed order of FREQ, UNTIL or COUNT, BYDAY, then WKST,
    // whatever the input order was.
    EXPECT_EQ(FormatRecurrenceRule(rule), "FREQ=MONTHLY;UNTIL=20261231;BYDAY=2MO,-1FR;WKST=SU");

    ASSERT_TRUE(ParseRecurrenceRule("FREQ=YEARLY;BYWEEKNO=20;X-NAME=1;COUNT=4", &rule, &problem));
    EXPECT_FALSE(rule.Understood());
    // Parts the expander does not handle, such as BYWEEKNO and X-NAME, are kept and written after
    // the known ones. Understood() then reports false.
    EXPECT_EQ(FormatRecurrenceRule(rule), "FREQ=YEARLY;COUNT=4;BYWEEKNO=20;X-NAME=1");
    ASSERT_TRUE(ParseRecurrenceRule("FREQ=SECONDLY", &rule, &problem));
    EXPECT_FALSE(rule.Understood());

    // Each bad rule must fail with exactly this problem text: a repeated part, a count below 1, an
    // unreadable UNTIL, a month or set position out of range, an unknown weekday, or a part
    // without "=".
    const struct {
        const char* text;
        const char8_t* problem;
    } bad[] = {
        {"FREQ=DAILY;FREQ=WEEKLY", u8"FREQが2回あります"},
        {"FREQ=DAILY;COUNT=-1", u8"COUNTは1以上の数でなければなりません"},
        {"FREQ=DAILY;UNTIL=tomorrow", u8"UNTILの日付・時刻が正しくありません"},
        {"FREQ=DAILY;BYMONTH=13", u8"BYMONTHは1〜12でなければなりません"},
        {"FREQ=DAILY;BYSETPOS=0", u8"BYSETPOSは1〜366または-366〜-1でなければなりません"},
        {"FREQ=DAILY;WKST=XX", u8"WKSTの曜日が正しくありません"},
        {"FREQ=DAILY;BYDAY", u8"「=」のない部分「BYDAY」があります"},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(ParseRecurrenceRule(c.text, &rule, &problem)) << c.text;
        EXPECT_EQ(problem, U8(c.problem)) << c.text;
    }
}

}  // namespace
