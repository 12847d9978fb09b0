// Typed access to events, to-dos and alarms, and the changes the schedule
// book, the to-do list and sync make: one line rewritten per field, new
// components, one occurrence excluded or overridden, series split, whole
// series imported and extracted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/formats/icalendar_test_support.h"
#include "kit/formats/icalendar_item.h"
#include "kit/formats/icalendar_series.h"
#include "kit/formats/icalendar_series_edit.h"
#include "kit/formats/icalendar_zone_table.h"

namespace {



// Wraps the body in a VCALENDAR and fails the test with the first parse error, if any. The
// document is still returned when errors occur, so the checks that follow run against whatever
// could be read.
IcalDocument Read(const std::string& body) {
    std::vector<FormatError> errors;
    IcalDocument document = ReadIcalendar("BEGIN:VCALENDAR\r\n" + body + "END:VCALENDAR\r\n", &errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : DescribeFormatError(errors[0]));
    return document;
}

// Writes the document, then unfolds it into logical lines. Each text has no line end and is never
// folded, so comparisons check the content and order of lines and not the wrapping of long lines.
std::vector<std::string> Lines(const IcalDocument& document) {
    std::vector<std::string> texts;
    for (const LogicalLine& line : UnfoldLines(WriteIcalendar(document))) texts.push_back(line.text);
    return texts;
}

// Every occurrence of every series of the calendar, on the Tokyo clock, with
// the summary of the component it comes from.
std::vector<std::string> Occurrences(const IcalComponent& calendar, const char* from = "20240101",
                                     const char* to = "20250101") {
    // Sorts the occurrences of all VEVENT series into one list, so the order of components and of
    // series does not matter. Each entry is "YYYYMMDDTHHMM summary" on the Tokyo clock. For
    // example, 09:00 New York on 1 March 2024 (UTC-5) is 14:00 UTC, which shows as
    // "20240301T2300". After the 10 March clock change, 09:00 New York is 13:00 UTC, which shows
    // as 22:00.
    CalendarZones zones(calendar);
    std::unique_ptr<TimeZoneRules> tokyo = FindBuiltInZone("Asia/Tokyo");
    std::vector<std::string> all;
    for (const IcalSeries& series : CollectSeries(calendar, "VEVENT"))
        for (const IcalOccurrence& occurrence : ExpandSeries(series, zones, *tokyo, CivilRange{At(from), At(to)}).occurrences)
            all.push_back(Format(occurrence.localStart) + " " + IcalItem(*occurrence.component).Summary());
    std::sort(all.begin(), all.end());
    return all;
}

// ------------------------------------------------------------ typed reads
TEST(IcalItems, TypedReadsWithTextEscapes) {
    // The "\xC3\x9F" "e" literal is split in two because a C++ hex escape would otherwise also
    // consume the hex digit e. Both CATEGORIES lines feed one list. A category's escaped comma
    // stays inside that category.
    IcalDocument document = Read(
        "BEGIN:VTODO\r\nUID:todo-1\r\nSUMMARY:a\\, b\\; c\\nd\r\nLOCATION:Hauptstra\xC3\x9F" "e 1-5\\; 4041 Linz\r\n"
        "CATEGORIES:BIRTHDAY," + U8(u8"会議") + "\r\nCATEGORIES:x\\,y\r\nX-ALMANOOK-SEAL:101\r\nPRIORITY:1\r\n"
        "PERCENT-COMPLETE:40\r\nSTATUS:in-process\r\nDTSTART:20240220T000000Z\r\nDUE;VALUE=DATE:20240301\r\n"
        "COMPLETED:20240323T230000Z\r\nSEQUENCE:10\r\nRRULE:FREQ=MONTHLY;INTERVAL=6\r\n"
        "EXDATE;TZID=Asia/Tokyo:20240820T090000,20250220T090000\r\nRECURRENCE-ID;RANGE=THISANDFUTURE:20240101\r\n"
        "BEGIN:VALARM\r\nACTION:display\r\nTRIGGER;RELATED=END:-PT5M\r\nDESCRIPTION:Remind\\nme\r\nEND:VALARM\r\n"
        "END:VTODO\r\n");
    IcalItem todo(document.Calendar()->components[0]);
    EXPECT_TRUE(todo.IsTodo());
    EXPECT_EQ(todo.Uid(), "todo-1");
    // Text escapes are undone on read: \, gives a comma, \; gives a semicolon and \n gives a
    // newline.
    EXPECT_EQ(todo.Summary(), "a, b; c\nd");
    EXPECT_EQ(todo.Location(), "Hauptstra\xC3\x9F" "e 1-5; 4041 Linz");
    EXPECT_EQ(todo.Categories(), (std::vector<std::string>{"BIRTHDAY", U8(u8"会議"), "x,y"}));
    EXPECT_EQ(todo.Extra("X-ALMANOOK-SEAL"), "101");
    EXPECT_EQ(todo.Extra("X-NOT-THERE"), std::nullopt);
    EXPECT_EQ(todo.Priority(), 1);
    EXPECT_EQ(todo.PercentComplete(), 40);
    // Enumerated values such as STATUS come back upper-cased, whatever case the line used.
    EXPECT_EQ(todo.Status(), "IN-PROCESS");
    EXPECT_EQ(todo.Start(), MakeIcalUtc(At("20240220T000000")));
    EXPECT_EQ(todo.Due(), MakeIcalDate(2024, 3, 1));
    EXPECT_EQ(todo.Completed(), MakeIcalUtc(At("20240323T230000")));
    EXPECT_EQ(todo.Sequence(), 10);
    ASSERT_TRUE(todo.Rule());
    EXPECT_EQ(todo.Rule()->interval, 6);
    // One EXDATE line holding two comma-separated values yields two dates, and each keeps the
    // line's TZID.
    EXPECT_EQ(todo.ExceptionDates(), (std::vector<IcalDateTime>{MakeIcalZoned(At("20240820T090000"), "Asia/Tokyo"),
                                                                MakeIcalZoned(At("20250220T090000"), "Asia/Tokyo")}));
    EXPECT_TRUE(todo.RecurrenceIdThisAndFuture());
    // A to-do has no DTEND here, and End() reports it as absent rather than failing.
    EXPECT_FALSE(todo.End());
    ASSERT_EQ(todo.Alarms().size(), 1u);
    IcalAlarm alarm = todo.Alarms()[0];
    EXPECT_EQ(alarm.Action(), "DISPLAY");
    EXPECT_EQ(alarm.Description(), "Remind\nme");
    ASSERT_TRUE(alarm.Trigger());
    EXPECT_TRUE(alarm.Trigger()->relatedToEnd);
    // The duration fields read as sign, days and seconds: -PT5M gives {true, 0, 300}.
    EXPECT_EQ(alarm.Trigger()->offset, (IcalDuration{true, 0, 300}));
}

// ----------------------------------------------------------- typed writes
TEST(IcalItems, EachSetterRewritesOnlyItsLine) {
    // The summary uses the upper-case \N escape and a LANGUAGE parameter. The duration PT1H equals
    // {false, 0, 3600}, so the setters that follow repeat values that are already there.
    const std::string body =
        "BEGIN:VEVENT\r\nUID:e1\r\nSUMMARY;LANGUAGE=ja:" + U8(u8"会議\\Nその2") + "\r\nDTSTART;TZID=Asia/Tokyo:20240105T100000\r\n"
        "DURATION:PT1H\r\nX-OTHER-APP;X-P=1:keep\r\nCATEGORIES:A\r\nPRIORITY:5\r\nEND:VEVENT\r\n";
    IcalDocument document = Read(body);
    const std::vector<std::string> before = Lines(document);
    // The editor works on the component inside the document, so each setter changes what
    // WriteIcalendar later writes.
    IcalItemEditor event(document.Calendar()->components[0]);

    // The same values again change nothing, however they were written.
    event.SetSummary(U8(u8"会議\nその2"));
    event.SetStart(MakeIcalZoned(At("20240105T100000"), "Asia/Tokyo"));
    event.SetCategories({"A"});
    event.SetPriority(5);
    event.SetDuration(IcalDuration{false, 0, 3600});
    // Setting an equal value leaves the line untouched, so the original \N spelling and the
    // parameters survive.
    EXPECT_EQ(Lines(document), before);

    // The expected lines below show four rules. Lines that already exist are rewritten in place
    // and keep their parameters, such as LANGUAGE on SUMMARY. New lines go to the end of the
    // component in the order they were set. A null priority removes PRIORITY. Setting an end drops
    // DURATION in favour of DTEND.
    event.SetSummary(U8(u8"新年会, 二次会"));
    event.SetStart(MakeIcalDate(2024, 1, 6));
    event.SetEnd(MakeIcalDate(2024, 1, 7));
    event.SetCategories({U8(u8"誕生日"), "Work"});
    event.SetPriority(std::nullopt);
    event.SetExtra("X-ALMANOOK-SEAL", std::string("3"));
    event.SetStatus("confirmed");
    std::vector<std::string> after = Lines(document);
    EXPECT_EQ(after, (std::vector<std::string>{
                         "BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:e1", "SUMMARY;LANGUAGE=ja:" + U8(u8"新年会\\, 二次会"),
                         "DTSTART;VALUE=DATE:20240106", "X-OTHER-APP;X-P=1:keep",
                         "CATEGORIES:" + U8(u8"誕生日") + ",Work", "DTEND;VALUE=DATE:20240107", "X-ALMANOOK-SEAL:3", "STATUS:CONFIRMED", "END:VEVENT",
                         "END:VCALENDAR"}));

    // Back to a zoned time: VALUE=DATE goes, TZID comes (quoted where it must be).
    event.SetStart(MakeIcalZoned(At("20240106T190000"), "(UTC+09:00) Osaka, Sapporo, Tokyo"));
    // The TZID value contains a comma, a colon and parentheses, so it is written in double quotes.
    // Start() reads it back to the same value.
    EXPECT_EQ(document.Calendar()->components[0].Find("DTSTART")->Line(),
              "DTSTART;TZID=\"(UTC+09:00) Osaka, Sapporo, Tokyo\":20240106T190000");
    EXPECT_EQ(event.Start(), MakeIcalZoned(At("20240106T190000"), "(UTC+09:00) Osaka, Sapporo, Tokyo"));
}

TEST(IcalItems, NewEventsTodosAndAlarms) {
    // The new document starts with VERSION and PRODID lines. NewIcalEvent and NewIcalTodo each
    // give a UID line and a DTSTAMP line from the stamp passed in.
    IcalDocument document = NewIcalDocument("-//Almanook//Schedule 1.0//JA");
    // AddComponent returns a reference into the calendar's component vector. The later
    // AddComponent call can move that storage, so event and editor are not used after the to-do is
    // added.
    IcalComponent& event = document.Calendar()->AddComponent(NewIcalEvent("u-1@almanook", MakeIcalUtc(At("20261201T000000"))));
    IcalItemEditor editor(event);
    editor.SetSummary(U8(u8"クリスマス会"));
    editor.SetStart(MakeIcalZoned(At("20261224T190000"), "Asia/Tokyo"));
    editor.SetEnd(MakeIcalZoned(At("20261224T210000"), "Asia/Tokyo"));
    RecurrenceRule yearly;
    yearly.frequency = RecurrenceFrequency::Yearly;
    editor.SetRule(yearly);
    // A display alarm fired 15 minutes before the start: {true, 0, 900} is written as
    // TRIGGER:-PT15M.
    editor.AddAlarm(NewDisplayAlarm(IcalDuration{true, 0, 900}, U8(u8"クリスマス会")));
    IcalComponent& todo = document.Calendar()->AddComponent(NewIcalTodo("t-1@almanook", MakeIcalUtc(At("20261201T000000"))));
    IcalItemEditor todoEditor(todo);
    todoEditor.SetSummary(U8(u8"年賀状を書く"));
    todoEditor.SetDue(MakeIcalDate(2026, 12, 20));
    todoEditor.SetCompleted(MakeIcalUtc(At("20261219T120000")));
    todoEditor.SetStatus("COMPLETED");
    todoEditor.SetPercentComplete(100);
    // In each component, fields appear after UID and DTSTAMP in the order their setters ran, and
    // each alarm is nested inside its event.
    EXPECT_EQ(WriteIcalendar(document),
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Almanook//Schedule 1.0//JA\r\nBEGIN:VEVENT\r\n"
              "UID:u-1@almanook\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:" + U8(u8"クリスマス会") + "\r\n"
              "DTSTART;TZID=Asia/Tokyo:20261224T190000\r\nDTEND;TZID=Asia/Tokyo:20261224T210000\r\nRRULE:FREQ=YEARLY\r\n"
              "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:" + U8(u8"クリスマス会") + "\r\nEND:VALARM\r\n"
              "END:VEVENT\r\nBEGIN:VTODO\r\nUID:t-1@almanook\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:" + U8(u8"年賀状を書く") +
              "\r\nDUE;VALUE=DATE:20261220\r\nCOMPLETED:20261219T120000Z\r\nSTATUS:COMPLETED\r\nPERCENT-COMPLETE:100\r\n"
              "END:VTODO\r\nEND:VCALENDAR\r\n");

    // Adding the to-do moved the event: take it again.
    IcalComponent& stored = document.Calendar()->components[0];
    // The first child of the stored event is the alarm added above.
    IcalAlarmEditor alarm(stored.components[0]);
    AlarmTrigger absolute;
    absolute.absolute = true;
    absolute.at = MakeIcalUtc(At("20261224T080000"));
    // An absolute trigger is written as a UTC date-time with VALUE=DATE-TIME.
    alarm.SetTrigger(absolute);
    EXPECT_EQ(stored.components[0].Find("TRIGGER")->Line(), "TRIGGER;VALUE=DATE-TIME:20261224T080000Z");
    AlarmTrigger afterEnd;
    afterEnd.relatedToEnd = true;
    afterEnd.offset = IcalDuration{false, 1, 0};
    // Switching back to a relative trigger drops VALUE=DATE-TIME. RELATED=END marks the offset as
    // counted from the end, and {false, 1, 0} is written as P1D.
    alarm.SetTrigger(afterEnd);
    EXPECT_EQ(stored.components[0].Find("TRIGGER")->Line(), "TRIGGER;RELATED=END:P1D");
    // A temporary editor is enough here, because the removal acts on the stored component itself.
    IcalItemEditor(stored).RemoveAlarms();
    EXPECT_TRUE(IcalItem(stored).Alarms().empty());
}

// ----------------------------------------------------------- series edits
const char* const kWeekly =
    "BEGIN:VEVENT\r\nUID:w\r\nSUMMARY:weekly\r\nDTSTART;TZID=America/New_York:20240301T090000\r\n"
    "DTEND;TZID=America/New_York:20240301T100000\r\nRRULE:FREQ=WEEKLY;COUNT=6\r\n"
    "EXDATE;TZID=America/New_York:20240315T090000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:w\r\nSUMMARY:moved\r\nRECURRENCE-ID;TZID=America/New_York:20240329T090000\r\n"
    "DTSTART;TZID=America/New_York:20240329T110000\r\nDTEND;TZID=America/New_York:20240329T120000\r\nEND:VEVENT\r\n";

// The weekly series has six starts: 1, 8, 15, 22 and 29 March and 5 April. The 15th is excluded by
// EXDATE, and the 29th is moved to 11:00 New York, which is 00:00 on 30 March in Tokyo.
TEST(SeriesEdits, ExcludeAndOverrideOneOccurrence) {
    IcalDocument document = Read(kWeekly);
    IcalComponent& calendar = *document.Calendar();
    std::unique_ptr<TimeZoneRules> tokyo = FindBuiltInZone("Asia/Tokyo");
    const std::vector<std::string> original = {"20240301T2300 weekly", "20240308T2300 weekly", "20240322T2200 weekly",
                                               "20240330T0000 moved", "20240405T2200 weekly"};
    ASSERT_EQ(Occurrences(calendar), original);

    // The occurrence named in the caller's terms (UTC) is the series' 22 March.
    IcalDateTime march22 = MakeIcalUtc(At("20240322T130000"));
    IcalDateTime stamp = MakeIcalUtc(At("20240320T000000"));
    {
        CalendarZones zones(calendar);
        // The override is appended as a new VEVENT. Its RECURRENCE-ID is written in the series'
        // zone and wall time, it carries no RRULE or EXDATE, and its DTSTAMP comes from stamp. The
        // pointer refers into the calendar's vector and is used before anything else is added.
        IcalComponent* changed = OverrideOccurrence(calendar, "w", march22, stamp, zones, *tokyo);
        ASSERT_TRUE(changed);
        IcalItemEditor(*changed).SetSummary("only this one");
        // The new start is 15:00 New York, which is 19:00 UTC, which shows as 04:00 on 23 March in
        // Tokyo.
        IcalItemEditor(*changed).SetStart(MakeIcalZoned(At("20240322T150000"), "America/New_York"));
        IcalItemEditor(*changed).SetEnd(MakeIcalZoned(At("20240322T160000"), "America/New_York"));
    }
    const IcalComponent& made = calendar.components.back();
    EXPECT_EQ(made.Find("RECURRENCE-ID")->Line(), "RECURRENCE-ID;TZID=America/New_York:20240322T090000");
    EXPECT_FALSE(made.Find("RRULE") || made.Find("EXDATE"));
    EXPECT_EQ(made.Find("DTSTAMP")->Value(), "20240320T000000Z");
    EXPECT_EQ(Occurrences(calendar), (std::vector<std::string>{"20240301T2300 weekly", "20240308T2300 weekly",
                                                               "20240323T0400 only this one", "20240330T0000 moved",
                                                               "20240405T2200 weekly"}));
    {
        // Asking again gives the same override.
        CalendarZones zones(calendar);
        size_t count = calendar.components.size();
        // Asking for an override that already exists returns the existing one and adds no
        // component.
        EXPECT_EQ(OverrideOccurrence(calendar, "w", march22, stamp, zones, *tokyo), &calendar.components.back());
        EXPECT_EQ(calendar.components.size(), count);
        // Deleting that occurrence and the moved one removes their overrides too.
        EXPECT_TRUE(ExcludeOccurrence(calendar, "w", march22, zones, *tokyo));
        EXPECT_TRUE(ExcludeOccurrence(calendar, "w", MakeIcalZoned(At("20240329T090000"), "America/New_York"), zones, *tokyo));
        EXPECT_FALSE(ExcludeOccurrence(calendar, "nobody", march22, zones, *tokyo));
    }
    EXPECT_EQ(Occurrences(calendar),
              (std::vector<std::string>{"20240301T2300 weekly", "20240308T2300 weekly", "20240405T2200 weekly"}));
    // Only the master is left. The 15 March EXDATE is not written twice, and the 22 March one is
    // written once.
    EXPECT_EQ(calendar.components.size(), 1u);
    std::vector<std::string> lines = Lines(document);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "EXDATE;TZID=America/New_York:20240322T090000"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "EXDATE;TZID=America/New_York:20240315T090000"), 1);
}

// The split ends the old series just before the chosen start and begins a new series with UID w2
// there. The combined occurrences stay the same.
TEST(SeriesEdits, SplitAtAnOccurrenceKeepsEveryOccurrence) {
    IcalDocument document = Read(kWeekly);
    IcalComponent& calendar = *document.Calendar();
    std::unique_ptr<TimeZoneRules> tokyo = FindBuiltInZone("Asia/Tokyo");
    const std::vector<std::string> original = Occurrences(calendar);
    IcalComponent* rest;
    {
        CalendarZones zones(calendar);
        rest = SplitSeries(calendar, "w", MakeIcalZoned(At("20240322T090000"), "America/New_York"), "w2",
                           MakeIcalUtc(At("20240320T000000")), zones, *tokyo);
    }
    ASSERT_TRUE(rest);
    // Nothing moved: the same occurrences, now from two series.
    EXPECT_EQ(Occurrences(calendar), original);
    const IcalComponent& old = calendar.components[0];
    // COUNT becomes an UNTIL one second before the split: 09:00 New York on 22 March is 13:00:00Z,
    // so UNTIL is 12:59:59Z.
    EXPECT_EQ(old.Find("RRULE")->Value(), "FREQ=WEEKLY;UNTIL=20240322T125959Z");
    EXPECT_TRUE(old.Find("EXDATE"));
    IcalItem next(*rest);
    EXPECT_EQ(next.Uid(), "w2");
    EXPECT_EQ(next.Start(), MakeIcalZoned(At("20240322T090000"), "America/New_York"));
    EXPECT_EQ(next.End(), MakeIcalZoned(At("20240322T100000"), "America/New_York"));
    // The old series used up three of its six starts before the split (1, 8 and 15 March; the
    // excluded 15th still counts), so three remain: 22 and 29 March and 5 April.
    EXPECT_EQ(rest->Find("RRULE")->Value(), "FREQ=WEEKLY;COUNT=3");
    // The 15 March exclusion lies before the split, so it stays with the old series only.
    EXPECT_FALSE(rest->Find("EXDATE"));
    // The override of 29 March moved to the new series.
    EXPECT_EQ(IcalItem(calendar.components[1]).Uid(), "w2");

    {
        // At the first occurrence there is nothing to split: the master itself.
        CalendarZones zones(calendar);
        // Splitting at the first start would leave nothing before it, so the master itself is
        // returned and no component is added.
        EXPECT_EQ(SplitSeries(calendar, "w", MakeIcalZoned(At("20240301T090000"), "America/New_York"), "w3",
                              MakeIcalUtc(At("20240320T000000")), zones, *tokyo),
                  &calendar.components[0]);
        // "This and the following ones" deleted from 8 March.
        EXPECT_TRUE(EndSeriesBefore(calendar, "w", MakeIcalZoned(At("20240308T090000"), "America/New_York"), zones, *tokyo));
    }
    EXPECT_EQ(calendar.components[0].Find("RRULE")->Value(), "FREQ=WEEKLY;UNTIL=20240308T135959Z");
    EXPECT_FALSE(calendar.components[0].Find("EXDATE"));
    EXPECT_EQ(Occurrences(calendar), (std::vector<std::string>{"20240301T2300 weekly", "20240322T2200 weekly",
                                                               "20240330T0000 moved", "20240405T2200 weekly"}));
}

// A monthly rule on the 31st gives seven starts in 2024 (January, March, May, July, August,
// October and December), and RDATE adds 15 June, making eight.
TEST(SeriesEdits, AllDaySeriesSplitAndEndByDate) {
    IcalDocument document = Read(
        "BEGIN:VEVENT\r\nUID:d\r\nSUMMARY:monthly\r\nDTSTART;VALUE=DATE:20240131\r\nDTEND;VALUE=DATE:20240201\r\n"
        "RRULE:FREQ=MONTHLY;UNTIL=20241231\r\nRDATE;VALUE=DATE:20240615\r\nEND:VEVENT\r\n");
    IcalComponent& calendar = *document.Calendar();
    std::unique_ptr<TimeZoneRules> tokyo = FindBuiltInZone("Asia/Tokyo");
    const std::vector<std::string> original = Occurrences(calendar);
    ASSERT_EQ(original.size(), 8u);  // the 31st of seven months, and 15 June
    {
        CalendarZones zones(calendar);
        ASSERT_TRUE(SplitSeries(calendar, "d", MakeIcalDate(2024, 5, 31), "d2", MakeIcalUtc(At("20240501T000000")), zones, *tokyo));
    }
    EXPECT_EQ(Occurrences(calendar), original);
    // For dates, the old series ends on the day before the split (30 May). The RDATE, which falls
    // after the split, moves to the new series, which keeps the original UNTIL.
    EXPECT_EQ(calendar.components[0].Find("RRULE")->Value(), "FREQ=MONTHLY;UNTIL=20240530");
    EXPECT_FALSE(calendar.components[0].Find("RDATE"));
    EXPECT_EQ(calendar.components[1].Find("RRULE")->Value(), "FREQ=MONTHLY;UNTIL=20241231");
    EXPECT_EQ(calendar.components[1].Find("DTSTART")->Line(), "DTSTART;VALUE=DATE:20240531");
    // The new DTEND keeps the one-day length of the original: 31 May plus one day is 1 June.
    EXPECT_EQ(calendar.components[1].Find("DTEND")->Line(), "DTEND;VALUE=DATE:20240601");
    EXPECT_EQ(calendar.components[1].Find("RDATE")->Line(), "RDATE;VALUE=DATE:20240615");
}

// ------------------------------------------------- import, export, sync
TEST(SeriesTransfer, ImportUpdatesByUidAndBringsZones) {
    // The target holds series a (a master and an override) and a to-do that shares the UID a. Only
    // VEVENTs are imported, so the to-do stays and the source's to-do t is not copied.
    IcalDocument target = Read(
        "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:old a\r\nDTSTART:20240101T000000Z\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:a\r\nRECURRENCE-ID:20240108T000000Z\r\nSUMMARY:old override\r\nEND:VEVENT\r\n"
        "BEGIN:VTODO\r\nUID:a\r\nSUMMARY:a to-do sharing the UID stays\r\nEND:VTODO\r\n");
    IcalDocument source = Read(
        "BEGIN:VTIMEZONE\r\nTZID:Custom\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:+0530\r\n"
        "TZOFFSETTO:+0530\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:new a\r\nDTSTART;TZID=Custom:20240101T090000\r\nRRULE:FREQ=WEEKLY;COUNT=2\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:new b\r\nDTSTART;TZID=Europe/Vienna:20240101T090000\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:a\r\nRECURRENCE-ID;TZID=Custom:20240108T090000\r\nSUMMARY:new override\r\nEND:VEVENT\r\n"
        "BEGIN:VTODO\r\nUID:t\r\nSUMMARY:not an event\r\nEND:VTODO\r\n");
    IcalImportCounts counts = ImportComponents(*target.Calendar(), *source.Calendar(), "VEVENT");
    // The whole series a, master and override together, is replaced and counts once as updated.
    // Series b is new.
    EXPECT_EQ(counts.added, 1u);
    EXPECT_EQ(counts.updated, 1u);
    std::vector<std::string> names;
    for (const IcalComponent& child : target.Calendar()->components)
        names.push_back(child.name + " " + (child.Find("TZID") ? std::string(child.Find("TZID")->Value()) : IcalItem(child).Summary()));
    // The expected list shows how zones are brought in. The source's Custom VTIMEZONE is copied,
    // Europe/Vienna is added for b's TZID, and the zones are placed before the other components.
    // The replaced series and the new one follow the to-do.
    EXPECT_EQ(names, (std::vector<std::string>{"VTIMEZONE Custom", "VTIMEZONE Europe/Vienna",
                                               "VTODO a to-do sharing the UID stays", "VEVENT new a", "VEVENT new override",
                                               "VEVENT new b"}));
    // Importing the same again doubles nothing.
    counts = ImportComponents(*target.Calendar(), *source.Calendar(), "VEVENT");
    EXPECT_EQ(counts.added, 0u);
    // On a second import both series already exist, so both count as updated and nothing is added.
    EXPECT_EQ(counts.updated, 2u);
    EXPECT_EQ(target.Calendar()->components.size(), 6u);
    // EnsureTimeZone gives false both for a zone that is already present and for a name it cannot
    // provide.
    EXPECT_FALSE(EnsureTimeZone(*target.Calendar(), "Europe/Vienna"));
    EXPECT_FALSE(EnsureTimeZone(*target.Calendar(), "Mars/Olympus_Mons"));
}

TEST(SeriesTransfer, OneSeriesAsACalendarOfItsOwn) {
    IcalDocument document = Read(std::string("VERSION:2.0\r\nPRODID:-//Almanook//JA\r\nX-WR-CALNAME:mine\r\n") +
                                 "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nBEGIN:STANDARD\r\nDTSTART:19701101T020000\r\n"
                                 "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\n"
                                 "END:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
                                 "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
                                 "BEGIN:VTIMEZONE\r\nTZID:Unused\r\nBEGIN:STANDARD\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n" +
                                 kWeekly + "BEGIN:VEVENT\r\nUID:other\r\nEND:VEVENT\r\n");
    // The extracted calendar keeps the calendar's VERSION and PRODID, the New York zone the series
    // uses, and the series' master and override. It leaves out the unused zone and the event with
    // UID other.
    IcalDocument single = ExtractSeries(*document.Calendar(), "w");
    std::vector<std::string> names;
    for (const IcalComponent& child : single.Calendar()->components) names.push_back(child.name);
    EXPECT_EQ(names, (std::vector<std::string>{"VTIMEZONE", "VEVENT", "VEVENT"}));
    EXPECT_EQ(Lines(single)[1], "VERSION:2.0");
    EXPECT_EQ(Lines(single)[2], "PRODID:-//Almanook//JA");
    // Sent and received: the same occurrences as in the whole calendar.
    std::vector<FormatError> errors;
    IcalDocument received = ReadIcalendar(WriteIcalendar(single), &errors);
    EXPECT_TRUE(errors.empty());
    // After a write and read, the series alone gives the same occurrences as the whole calendar,
    // so the extra event without a start adds none.
    EXPECT_EQ(Occurrences(*received.Calendar()), Occurrences(*document.Calendar()));
    // Removing the series removes the master and its override: two components.
    EXPECT_EQ(RemoveSeries(*document.Calendar(), "w"), 2u);
}

}  // namespace
