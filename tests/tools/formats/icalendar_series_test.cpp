// Series and their occurrences in the caller's zone: overrides before or
// without their master, EXDATE and RDATE in other forms, summer time kept on
// the event's wall clock, all-day events, limits, and alarms.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/formats/icalendar_test_support.h"
#include "kit/formats/icalendar_series.h"
#include "kit/formats/icalendar_zone_table.h"

namespace {



// "start-end" on the caller's clock, "*" for an override, "X" when cancelled.
std::string Describe(const IcalOccurrence& occurrence) {
    // Format always yields 13 characters, YYYYMMDDTHHMM, so substr(9) keeps only the end's HHMM. A
    // 02:00 to 02:30 occurrence on 11 February 2026 reads "20260211T0200-0230". An end on the next
    // day loses its date, as in "20240131T2200-0200".
    std::string text = Format(occurrence.localStart) + "-" + Format(occurrence.localEnd).substr(9);
    // All-day occurrences drop the clock and keep both dates. The end is the exclusive DTEND date,
    // so a single day reads "20230810-20230811".
    if (occurrence.allDay) text = Format(occurrence.localStart).substr(0, 8) + "-" + Format(occurrence.localEnd).substr(0, 8);
    // The markers go after the times, and a cancelled override gets both, ending in "*X".
    if (occurrence.isOverride) text += "*";
    if (occurrence.cancelled) text += "X";
    return text;
}

// A VTIMEZONE in the file's own terms: +0200 from the last Sunday of March, +0100 from the last
// Sunday of October. Case b puts it in the calendar, so that series' Europe/Paris TZID resolves
// through this definition.
const char* const kParisZone =
    "BEGIN:VTIMEZONE\nTZID:Europe/Paris\nBEGIN:DAYLIGHT\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nDTSTART:19700329T020000\n"
    "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\nEND:DAYLIGHT\nBEGIN:STANDARD\nTZOFFSETFROM:+0200\nTZOFFSETTO:+0100\n"
    "DTSTART:19701025T030000\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\nEND:STANDARD\nEND:VTIMEZONE\n";

// One row of the table. The events text is wrapped in a VCALENDAR, callerZone must be a built-in
// zone name, from and to are caller-clock times read by At, and occurrences lists the expected
// Describe strings in the order ExpandSeries returns them.
struct SeriesCase {
    const char* name;
    std::string events;  // the VEVENTs (and VTIMEZONEs) of the calendar
    const char* callerZone;
    const char* from;
    const char* to;
    std::vector<std::string> occurrences;  // of the first series
};

TEST(SeriesExpansion, OccurrencesOnTheCallersClock) {
    // Case a, traced: America/Denver has no VTIMEZONE here, so table rules apply. 10:00 MST is
    // 17:00Z, which is 02:00 the next day in Tokyo, so the 10 February slot shows on the 11th.
    // Case b: 23 October 20:30 is 18:30Z under summer time and 30 October 20:30 is 19:30Z after
    // the 29 October change, so both UTC EXDATEs hit. The UNTIL of 19:30Z on 13 November equals
    // that day's 20:30, so that day stays.
    const SeriesCase cases[] = {
        {"override before its master, zone without VTIMEZONE, COUNT",
         "BEGIN:VEVENT\nUID:a\nRECURRENCE-ID;TZID=America/Denver:20260211T100000\n"
         "DTSTART;TZID=America/Denver:20260211T103000\nDTEND;TZID=America/Denver:20260211T110000\nEND:VEVENT\n"
         "BEGIN:VEVENT\nUID:a\nDTSTART;TZID=America/Denver:20260210T100000\nDTEND;TZID=America/Denver:20260210T103000\n"
         "RRULE:FREQ=DAILY;COUNT=3\nEND:VEVENT\n",
         "Asia/Tokyo", "20260201T000000", "20260301T000000",
         {"20260211T0200-0230", "20260212T0230-0300*", "20260213T0200-0230"}},
        {"UTC EXDATEs against a zoned series across the change to winter time; a cancelled override",
         std::string(kParisZone) +
             "BEGIN:VEVENT\nUID:b\nDTSTART;TZID=Europe/Paris:20171009T203000\nDTEND;TZID=Europe/Paris:20171009T213000\n"
             "RRULE:FREQ=WEEKLY;UNTIL=20171113T193000Z\nEXDATE:20171023T183000Z\nEXDATE:20171030T193000Z\nEND:VEVENT\n"
             "BEGIN:VEVENT\nUID:b\nSTATUS:CANCELLED\nRECURRENCE-ID;TZID=Europe/Paris:20171106T203000\n"
             "DTSTART;TZID=Europe/Paris:20171106T203000\nDTEND;TZID=Europe/Paris:20171106T213000\nEND:VEVENT\n",
         "Europe/Paris", "20171001T000000", "20180101T000000",
         {"20171009T2030-2130", "20171016T2030-2130", "20171106T2030-2130*X", "20171113T2030-2130"}},
        {"summer time kept on the event's clock, seen from UTC",
         "BEGIN:VEVENT\nUID:c\nDTSTART;TZID=America/New_York:20240308T090000\nDURATION:PT1H\nRRULE:FREQ=DAILY\nEND:VEVENT\n",
         "UTC", "20240308T000000", "20240312T000000",
         {"20240308T1400-1500", "20240309T1400-1500", "20240310T1300-1400", "20240311T1300-1400"}},
        {"a nine o'clock in the gap moves on by the gap",
         "BEGIN:VEVENT\nUID:d\nDTSTART;TZID=America/New_York:20240309T023000\nRRULE:FREQ=DAILY;COUNT=3\nEND:VEVENT\n",
         "America/New_York", "20240301T000000", "20240401T000000",
         {"20240309T0230-0230", "20240310T0330-0330", "20240311T0230-0230"}},
        {"last Friday with an override moved earlier, listed first",
         std::string("BEGIN:VEVENT\nUID:e\nRECURRENCE-ID;TZID=Europe/Berlin:20211231T213000\n"
                     "DTSTART;TZID=Europe/Berlin:20211217T213000\nEND:VEVENT\n") +
             "BEGIN:VEVENT\nUID:e\nDTSTART;TZID=Europe/Berlin:20211126T213000\nDTEND;TZID=Europe/Berlin:20211126T213000\n"
             "RRULE:FREQ=MONTHLY;BYDAY=-1FR\nEND:VEVENT\n",
         "Europe/Berlin", "20211101T000000", "20220201T000000",
         {"20211126T2130-2130", "20211217T2130-2130*", "20220128T2130-2130"}},
        {"all-day weekly with a DATE UNTIL and a moved day",
         "BEGIN:VEVENT\nUID:f\nDTSTART;VALUE=DATE:20230810\nDTEND;VALUE=DATE:20230811\n"
         "RRULE:FREQ=WEEKLY;WKST=SU;UNTIL=20230830;BYDAY=TH\nEND:VEVENT\nBEGIN:VEVENT\nUID:f\n"
         "RECURRENCE-ID;VALUE=DATE:20230817\nDTSTART;VALUE=DATE:20230816\nDTEND;VALUE=DATE:20230817\nEND:VEVENT\n",
         "America/Los_Angeles", "20230801T000000", "20231001T000000",
         {"20230810-20230811", "20230816-20230817*", "20230824-20230825"}},
        {"orphan overrides and a DATE RDATE written with Z",
         "BEGIN:VEVENT\nUID:g\nDTSTART;VALUE=DATE:20141210\nDTEND;VALUE=DATE:20141211\nRRULE:FREQ=DAILY;INTERVAL=1;COUNT=1\n"
         "RDATE:20131210Z\nRDATE:20121210Z\nEND:VEVENT\n",
         "Asia/Tokyo", "20120101T000000", "20160101T000000",
         {"20121210-20121211", "20131210-20131211", "20141210-20141211"}},
        {"this and the following ones moved by an hour (THISANDFUTURE)",
         "BEGIN:VEVENT\nUID:h\nDTSTART:20240101T100000\nDTEND:20240101T110000\nRRULE:FREQ=WEEKLY;COUNT=5\nEND:VEVENT\n"
         "BEGIN:VEVENT\nUID:h\nRECURRENCE-ID;RANGE=THISANDFUTURE:20240115T100000\nDTSTART:20240115T110000\n"
         "DTEND:20240115T123000\nSUMMARY:later and longer\nEND:VEVENT\n",
         "Asia/Tokyo", "20240101T000000", "20240301T000000",
         {"20240101T1000-1100", "20240108T1000-1100", "20240115T1100-1230*", "20240122T1100-1230*",
          "20240129T1100-1230*"}},
        {"floating times stay on the caller's clock",
         "BEGIN:VEVENT\nUID:i\nDTSTART:20240705T083000\nDTEND:20240705T093000\nEND:VEVENT\n", "America/Chicago",
         "20240701T000000", "20240801T000000", {"20240705T0830-0930"}},
        {"an RDATE period with its own end; a DATE EXDATE removes that day",
         "BEGIN:VEVENT\nUID:j\nDTSTART:20240101T090000Z\nDTEND:20240101T100000Z\nRRULE:FREQ=DAILY;COUNT=3\n"
         "RDATE;VALUE=PERIOD:20240110T120000Z/PT3H\nEXDATE;VALUE=DATE:20240102\nEND:VEVENT\n",
         "UTC", "20240101T000000", "20240201T000000",
         {"20240101T0900-1000", "20240103T0900-1000", "20240110T1200-1500"}},
        {"an occurrence that began before the range still shows",
         "BEGIN:VEVENT\nUID:k\nDTSTART:20240131T220000Z\nDTEND:20240201T020000Z\nEND:VEVENT\n", "UTC",
         "20240201T000000", "20240202T000000", {"20240131T2200-0200"}},
        {"a zone nobody knows is read on the caller's clock",
         "BEGIN:VEVENT\nUID:l\nDTSTART;TZID=Somewhere/Else:20240301T100000\nEND:VEVENT\n", "Asia/Tokyo",
         "20240301T000000", "20240302T000000", {"20240301T1000-1000"}},
        {"a Windows zone name and a VTODO repeating from its due date",
         "BEGIN:VTODO\nUID:m\nDUE;TZID=Tokyo Standard Time:20240105T170000\nRRULE:FREQ=MONTHLY;COUNT=3\nEND:VTODO\n",
         "Europe/London", "20240101T000000", "20250101T000000",
         {"20240105T0800-0800", "20240205T0800-0800", "20240305T0800-0800"}},
    };
    // Case c, traced: 09:00 in New York is 14:00Z under EST, and from 10 March it is 13:00Z under
    // EDT. A UTC caller therefore sees the time move an hour, while the event keeps nine o'clock
    // on its own clock.
    for (const SeriesCase& c : cases) {
        std::vector<FormatError> errors;
        // The cases hold only components, so each is wrapped in a calendar before reading; any
        // parse error fails the case.
        IcalDocument document = ReadIcalendar("BEGIN:VCALENDAR\n" + c.events + "END:VCALENDAR\n", &errors);
        // gtest builds the streamed message only when the assertion fails, so errors[0] is read
        // only when there is at least one error.
        ASSERT_TRUE(errors.empty()) << c.name << ": " << errors[0].message;
        const IcalComponent& calendar = *document.Calendar();
        // Case l expects a TZID that neither the file nor the table knows to be read on the
        // caller's clock, so 10:00 stays 10:00 in Tokyo.
        CalendarZones zones(calendar);
        // Every callerZone in the table is a built-in name, so the pointer is dereferenced without
        // a check.
        std::unique_ptr<TimeZoneRules> caller = FindBuiltInZone(c.callerZone);
        // Only case m holds a VTODO. Its "Tokyo Standard Time" resolves to Asia/Tokyo, and 17:00
        // there is 08:00Z, which is still 08:00 in London on 5 March before summer time begins.
        std::vector<IcalSeries> series = CollectSeries(calendar, c.events.find("VTODO") != std::string::npos ? "VTODO" : "VEVENT");
        // Each case has one UID. Overrides written before their master (a, e) or with
        // RANGE=THISANDFUTURE (h) must join that series rather than form a second one.
        ASSERT_EQ(series.size(), 1u) << c.name;
        // The range is in caller time. Case k's event runs from 22:00 on 31 January to 02:00
        // inside the range, so it is listed even though it starts earlier. In case d, 02:30 on 10
        // March does not exist in New York and is expected as 03:30, with no end given, so it ends
        // when it starts.
        IcalExpansion expansion = ExpandSeries(series[0], zones, *caller, CivilRange{At(c.from), At(c.to)});
        std::vector<std::string> got;
        // Case j, traced: COUNT=3 gives 1, 2 and 3 January at 09:00Z. The DATE EXDATE removes the
        // whole of 2 January, and the PERIOD RDATE adds 12:00 plus PT3H, ending at 15:00. In case
        // h, the 15 January override moves that slot and every later one to 11:00 to 12:30, and
        // each is marked "*".
        for (const IcalOccurrence& occurrence : expansion.occurrences) got.push_back(Describe(occurrence));
        EXPECT_EQ(got, c.occurrences) << c.name;
        // None of these ranges produces enough occurrences to reach ExpandSeries' default limit.
        EXPECT_FALSE(expansion.truncated) << c.name;
    }
}

TEST(SeriesExpansion, RecurrenceIdsAndComponentsOfEachOccurrence) {
    std::vector<FormatError> errors;
    IcalDocument document = ReadIcalendar(
        "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:x\nRECURRENCE-ID;TZID=Asia/Tokyo:20240102T090000\n"
        "DTSTART;TZID=Asia/Tokyo:20240102T150000\nSUMMARY:moved\nEND:VEVENT\nBEGIN:VEVENT\nUID:x\n"
        "DTSTART;TZID=Asia/Tokyo:20240101T090000\nRRULE:FREQ=DAILY;COUNT=2\nSUMMARY:daily\nEND:VEVENT\n"
        "BEGIN:VEVENT\nUID:y\nSUMMARY:other\nDTSTART:20240101T000000Z\nEND:VEVENT\nEND:VCALENDAR\n",
        &errors);
    const IcalComponent& calendar = *document.Calendar();
    std::vector<IcalSeries> series = CollectSeries(calendar, "VEVENT");
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].uid, "x");
    // The override of x comes first in the file, so the master is the second component, index 1,
    // not the first one seen with that UID.
    EXPECT_EQ(series[0].master, &calendar.components[1]);
    ASSERT_EQ(series[0].overrides.size(), 1u);
    CalendarZones zones(calendar);
    std::unique_ptr<TimeZoneRules> tokyo = FindBuiltInZone("Asia/Tokyo");
    // At reads a bare date as midnight, so the range covers 1 to 10 January in Tokyo. COUNT=2
    // gives two slots, the second replaced by the override.
    IcalExpansion expansion = ExpandSeries(series[0], zones, *tokyo, CivilRange{At("20240101"), At("20240110")});
    ASSERT_EQ(expansion.occurrences.size(), 2u);
    const IcalOccurrence& moved = expansion.occurrences[1];
    EXPECT_EQ(IcalItem(*moved.component).Summary(), "moved");
    // The moved occurrence keeps the slot it replaces, 09:00 on 2 January, as recurrenceId, while
    // start carries its new time of 15:00.
    EXPECT_EQ(moved.recurrenceId, MakeIcalZoned(At("20240102T090000"), "Asia/Tokyo"));
    EXPECT_EQ(moved.start, MakeIcalZoned(At("20240102T150000"), "Asia/Tokyo"));
    // 15:00 in Tokyo at +0900 is 06:00 UTC, given as seconds since 1970.
    EXPECT_EQ(moved.startUtc, CivilToSeconds(At("20240102T060000")));
    // For an occurrence that no override changed, the recurrence id is its own start.
    EXPECT_EQ(expansion.occurrences[0].recurrenceId, expansion.occurrences[0].start);
}

TEST(SeriesExpansion, LimitsRulesNotUnderstoodAndNextOccurrence) {
    std::vector<FormatError> errors;
    IcalDocument document = ReadIcalendar(
        "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:daily\nDTSTART:19900101T080000\nRRULE:FREQ=DAILY\nEND:VEVENT\n"
        "BEGIN:VEVENT\nUID:hourly\nDTSTART:20240101T080000\nRRULE:FREQ=HOURLY;INTERVAL=2\nEND:VEVENT\n"
        "BEGIN:VEVENT\nUID:birthday\nDTSTART;VALUE=DATE:19960229\nRRULE:FREQ=YEARLY\nEND:VEVENT\nEND:VCALENDAR\n",
        &errors);
    const IcalComponent& calendar = *document.Calendar();
    std::vector<IcalSeries> series = CollectSeries(calendar, "VEVENT");
    CalendarZones zones(calendar);
    std::unique_ptr<TimeZoneRules> tokyo = FindBuiltInZone("Asia/Tokyo");

    // The fifth argument caps the count. A daily rule from 1990 over a century of range stops at
    // ten, starting on the range's first day at the series' 08:00.
    IcalExpansion limited = ExpandSeries(series[0], zones, *tokyo, CivilRange{At("20260101"), At("21260101")}, 10);
    ASSERT_EQ(limited.occurrences.size(), 10u);
    // truncated records that the cap, not the range or the rule, ended the list.
    EXPECT_TRUE(limited.truncated);
    EXPECT_EQ(Format(limited.occurrences[0].localStart), "20260101T0800");
    EXPECT_EQ(Format(limited.occurrences[9].localStart), "20260110T0800");

    IcalExpansion hourly = ExpandSeries(series[1], zones, *tokyo, CivilRange{At("20240101"), At("20240102")});
    // An HOURLY rule is expected to be flagged as not understood. Only the DTSTART occurrence
    // remains.
    EXPECT_TRUE(hourly.ruleNotUnderstood);
    ASSERT_EQ(hourly.occurrences.size(), 1u);

    // 29 February: the next one after 2025 is in 2028.
    std::optional<IcalOccurrence> next = NextOccurrence(series[2], zones, *tokyo, At("20250301"));
    // Years without 29 February yield nothing for this yearly rule, so after 1 March 2025 the next
    // one is in the leap year 2028.
    ASSERT_TRUE(next);
    EXPECT_EQ(Format(next->localStart), "20280229T0000");
    // A start exactly at the asked-for instant counts, while one second later moves on to the next
    // day.
    std::optional<IcalOccurrence> today = NextOccurrence(series[0], zones, *tokyo, At("20261224T080000"));
    ASSERT_TRUE(today);
    EXPECT_EQ(Format(today->localStart), "20261224T0800");
    std::optional<IcalOccurrence> tomorrow = NextOccurrence(series[0], zones, *tokyo, At("20261224T080001"));
    ASSERT_TRUE(tomorrow);
    EXPECT_EQ(Format(tomorrow->localStart), "20261225T0800");
    // The not-understood hourly series has only its 1 January 08:00 occurrence, so nothing follows
    // 2 January.
    EXPECT_FALSE(NextOccurrence(series[1], zones, *tokyo, At("20240102")));
}

TEST(SeriesExpansion, AlarmInstants) {
    std::vector<FormatError> errors;
    IcalDocument document = ReadIcalendar(
        "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:a\nDTSTART;TZID=Asia/Tokyo:20241224T190000\n"
        "DTEND;TZID=Asia/Tokyo:20241224T210000\nBEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-PT15M\nEND:VALARM\n"
        "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER;RELATED=END:PT1H\nEND:VALARM\nBEGIN:VALARM\nACTION:AUDIO\n"
        "TRIGGER;VALUE=DATE-TIME:20241224T000000Z\nEND:VALARM\nBEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-P1D\nEND:VALARM\n"
        "END:VEVENT\nEND:VCALENDAR\n",
        &errors);
    const IcalComponent& calendar = *document.Calendar();
    CalendarZones zones(calendar);
    std::unique_ptr<TimeZoneRules> tokyo = FindBuiltInZone("Asia/Tokyo");
    IcalSeries series = CollectSeries(calendar, "VEVENT")[0];
    IcalOccurrence occurrence = ExpandSeries(series, zones, *tokyo, CivilRange{At("20241201"), At("20250101")}).occurrences.at(0);
    // The alarms are read from the master component, while their instants are taken from the
    // expanded occurrence.
    std::vector<IcalAlarm> alarms = IcalItem(*series.master).Alarms();
    ASSERT_EQ(alarms.size(), 4u);
    // From a 19:00 to 21:00 event in Tokyo: -PT15M before the start gives 18:45. RELATED=END plus
    // PT1H gives 22:00. The absolute 00:00Z trigger is 09:00 in Tokyo. -P1D gives 19:00 the day
    // before.
    const char* expected[] = {"20241224T1845", "20241224T2200", "20241224T0900", "20241223T1900"};
    for (size_t i = 0; i < alarms.size(); ++i) {
        std::optional<AlarmTrigger> trigger = alarms[i].Trigger();
        ASSERT_TRUE(trigger) << i;
        // AlarmInstant returns UTC seconds, turned back to Tokyo's clock for comparison.
        EXPECT_EQ(Format(tokyo->UtcToCivil(AlarmInstant(*trigger, occurrence, zones, *tokyo))), expected[i]) << i;
    }
}

}  // namespace
