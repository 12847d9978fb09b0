// Zones: the built-in table and its names, wall clock to UTC across gaps and
// overlaps, a file's own VTIMEZONE, and the VTIMEZONE written for a zone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/formats/icalendar_test_support.h"
#include "kit/formats/icalendar_document.h"
#include "kit/formats/icalendar_vtimezone.h"
#include "kit/formats/icalendar_zone_table.h"
#include "kit/formats/icalendar_zones.h"

namespace {



// A name missing from the table records a failure naming it, but the test goes on and gets the
// null pointer back.
std::unique_ptr<TimeZoneRules> Zone(const char* name) {
    std::unique_ptr<TimeZoneRules> zone = FindBuiltInZone(name);
    EXPECT_TRUE(zone) << name;
    return zone;
}

// Wraps the text in a calendar and returns its first child component. Any parse error fails the
// test.
IcalComponent ReadComponent(const std::string& text) {
    std::vector<FormatError> errors;
    IcalDocument document = ReadIcalendar("BEGIN:VCALENDAR\n" + text + "END:VCALENDAR\n", &errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].message);
    return document.Calendar()->components.at(0);
}

// Lookup ignores case and surrounding spaces. It also accepts Windows-style names, display names
// with their offset prefix, path-prefixed ids that end in a zone id, and older aliases, each
// resolving to one table id.
TEST(ZoneTable, NamesCalendarProgramsWrite) {
    const struct {
        const char* name;
        const char* id;
    } cases[] = {
        {"Asia/Tokyo", "Asia/Tokyo"},
        {"asia/tokyo", "Asia/Tokyo"},
        {"Tokyo Standard Time", "Asia/Tokyo"},
        {"(UTC+09:00) Osaka, Sapporo, Tokyo", "Asia/Tokyo"},
        {"(GMT+10:00) Canberra, Melbourne, Sydney", "Australia/Sydney"},
        {"(UTC-05:00) Eastern Time (US & Canada)", "America/New_York"},
        {"Eastern Standard Time", "America/New_York"},
        {"(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London", "Europe/London"},
        {"W. Europe Standard Time", "Europe/Berlin"},
        {"Romance Standard Time", "Europe/Paris"},
        {"/mozilla.org/20050126_1/Europe/Paris", "Europe/Paris"},
        {"/softwarestudio.org/Olson_20011030_5/America/New_York", "America/New_York"},
        {"US/Pacific", "America/Los_Angeles"},
        {"Japan", "Asia/Tokyo"},
        {"Etc/UTC", "UTC"},
        {"  Asia/Seoul ", "Asia/Seoul"},
    };
    for (const auto& c : cases) {
        const ZoneTableEntry* entry = FindZoneTableEntry(c.name);
        ASSERT_TRUE(entry) << c.name;
        EXPECT_STREQ(entry->id, c.id) << c.name;
    }
    // An offset prefix alone does not match a table entry: the display text after it must be
    // known.
    for (const char* unknown : {"Mars/Olympus_Mons", "(no TZ description)", "", "(UTC+09:00) Nowhere"})
        EXPECT_FALSE(FindZoneTableEntry(unknown)) << unknown;

    // A display name this table lacks still gives its offset.
    std::unique_ptr<TimeZoneRules> kathmandu = FindBuiltInZone("(UTC+05:45) Somewhere New");
    ASSERT_TRUE(kathmandu);
    EXPECT_EQ(kathmandu->UtcOffsetAt(0), 5 * 3600 + 45 * 60);
    EXPECT_FALSE(FindBuiltInZone("Mars/Olympus_Mons"));

    // The zones this program's users meet most are all there.
    for (const char* id : {"Asia/Tokyo", "Asia/Seoul", "Asia/Shanghai", "Asia/Singapore", "Europe/London", "Europe/Paris",
                           "Europe/Berlin", "Europe/Vienna", "America/New_York", "America/Chicago", "America/Denver",
                           "America/Los_Angeles", "Australia/Sydney", "Pacific/Honolulu", "UTC", "Europe/Zurich",
                           "Europe/Bucharest"})
        EXPECT_TRUE(FindZoneTableEntry(id)) << id;
}

// utc is written with seconds, but only its first 13 characters are compared, matching Format's
// minute precision.
struct ConversionCase {
    const char* zone;
    const char* local;
    const char* utc;  // LocalToUtc
    const char* note;
};

// Across these rows, a wall time in a gap is read with the offset in force before the change, so
// New York's 02:30 on 10 March is 07:30Z, shown as 03:30. A repeated wall time takes the earlier
// instant, so 01:30 on 3 November is 05:30Z under EDT. London and Sydney follow the same rule with
// their own offsets.
TEST(ZoneConversion, WallClockToUtcAcrossGapsAndOverlaps) {
    const ConversionCase cases[] = {
        {"Asia/Tokyo", "20261224T190000", "20261224T100000", "no summer time"},
        {"America/New_York", "20240310T015900", "20240310T065900", "before the gap"},
        {"America/New_York", "20240310T023000", "20240310T073000", "in the gap: moved on to 03:30"},
        {"America/New_York", "20240310T030000", "20240310T070000", "after the gap"},
        {"America/New_York", "20241103T013000", "20241103T053000", "repeated hour: the earlier"},
        {"America/New_York", "20241103T020000", "20241103T070000", "after the repeated hour"},
        {"Europe/London", "20240331T013000", "20240331T013000", "in the gap"},
        {"Europe/London", "20241027T013000", "20241027T003000", "repeated hour"},
        {"Europe/London", "20240715T120000", "20240715T110000", "summer"},
        {"Europe/Berlin", "20250701T120000", "20250701T100000", "summer"},
        {"Europe/Paris", "20250115T120000", "20250115T110000", "winter"},
        {"Australia/Sydney", "20241006T023000", "20241005T163000", "southern gap"},
        {"Australia/Sydney", "20240407T023000", "20240406T153000", "southern repeated hour"},
        {"Australia/Sydney", "20250110T100000", "20250109T230000", "southern summer across the year's end"},
        {"Australia/Sydney", "20250710T100000", "20250710T000000", "southern winter"},
        {"Australia/Adelaide", "20250110T100000", "20250109T233000", "half-hour offset in summer"},
        {"Pacific/Auckland", "20240929T023000", "20240928T143000", "gap in September"},
        {"Pacific/Honolulu", "20240701T080000", "20240701T180000", "no summer time"},
        {"(UTC-05:00) Eastern Time (US & Canada)", "20201028T133000", "20201028T173000", "by display name"},
    };
    for (const ConversionCase& c : cases) {
        std::unique_ptr<TimeZoneRules> zone = Zone(c.zone);
        int64_t utc = zone->CivilToUtc(At(c.local));
        EXPECT_EQ(Format(SecondsToCivil(utc)), std::string(c.utc).substr(0, 13)) << c.zone << " " << c.note;
    }
}

TEST(ZoneConversion, UtcToWallClockAndOffsets) {
    std::unique_ptr<TimeZoneRules> york = Zone("America/New_York");
    // The repeated hour: both instants show as 01:30 on the wall.
    EXPECT_EQ(Format(york->UtcToCivil(CivilToSeconds(At("20241103T053000")))), "20241103T0130");
    EXPECT_EQ(Format(york->UtcToCivil(CivilToSeconds(At("20241103T063000")))), "20241103T0130");
    // 06:59:59Z is the last second at -5 hours, and 07:00Z, which is 02:00 EST, is the first at
    // -4.
    EXPECT_EQ(york->UtcOffsetAt(CivilToSeconds(At("20240310T065959"))), -5 * 3600);
    EXPECT_EQ(york->UtcOffsetAt(CivilToSeconds(At("20240310T070000"))), -4 * 3600);
    std::unique_ptr<TimeZoneRules> sydney = Zone("Australia/Sydney");
    // Sydney is +11 in its southern summer around the year's end and +10 in June.
    EXPECT_EQ(sydney->UtcOffsetAt(CivilToSeconds(At("20241231T000000"))), 11 * 3600);
    EXPECT_EQ(sydney->UtcOffsetAt(CivilToSeconds(At("20240615T000000"))), 10 * 3600);
}

// Outlook writes the rules from 1601 under a Windows name; Thunderbird a
// history of RDATE onsets; the offsets must be those of the real zone.
TEST(VTimeZones, RulesFromTheFileGiveTheRealOffsets) {
    // Rules starting in 1601 under a Windows-style TZID, each repeating yearly by BYDAY and
    // BYMONTH.
    IcalComponent outlook = ReadComponent(
        "BEGIN:VTIMEZONE\nTZID:Eastern Standard Time\nBEGIN:STANDARD\nDTSTART:16011104T020000\n"
        "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\nTZOFFSETFROM:-0400\nTZOFFSETTO:-0500\nEND:STANDARD\n"
        "BEGIN:DAYLIGHT\nDTSTART:16010311T020000\nRRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3\nTZOFFSETFROM:-0500\n"
        "TZOFFSETTO:-0400\nEND:DAYLIGHT\nEND:VTIMEZONE\n");
    // A history: a single RDATE onset in 1847 from -00:01:15, a 1941 onset with neither RRULE nor
    // RDATE that happens once at DTSTART, yearly March rules bounded by UNTIL 1996 and then open
    // from 1997, and an October rule from 1997.
    IcalComponent history = ReadComponent(
        "BEGIN:VTIMEZONE\nTZID:Europe/London\nBEGIN:STANDARD\nTZOFFSETTO:+000000\nTZOFFSETFROM:-000115\n"
        "DTSTART:18471201T000000\nRDATE:18471201T000000\nEND:STANDARD\n"
        "BEGIN:DAYLIGHT\nTZOFFSETTO:+020000\nTZOFFSETFROM:+010000\nDTSTART:19410504T020000\nEND:DAYLIGHT\n"
        "BEGIN:DAYLIGHT\nTZOFFSETTO:+010000\nTZOFFSETFROM:+000000\nDTSTART:19810329T010000\n"
        "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU;UNTIL=19960331T010000\nEND:DAYLIGHT\n"
        "BEGIN:DAYLIGHT\nTZOFFSETTO:+010000\nTZOFFSETFROM:+000000\nDTSTART:19970330T010000\n"
        "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\nEND:DAYLIGHT\n"
        "BEGIN:STANDARD\nTZOFFSETTO:+000000\nTZOFFSETFROM:+010000\nDTSTART:19971026T020000\n"
        "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\nEND:STANDARD\nEND:VTIMEZONE\n");
    const struct {
        const IcalComponent* vtimezone;
        const char* tableZone;
    } cases[] = {{&outlook, "America/New_York"}, {&history, "Europe/London"}};
    // Each reading must match the table zone's offsets every six hours through 2023 and 2024, and
    // its wall-to-UTC answers at the gap and repeated-hour times used above.
    for (const auto& c : cases) {
        VTimeZoneReading reading = ReadVTimeZone(*c.vtimezone);
        ASSERT_TRUE(reading.rules);
        EXPECT_TRUE(reading.complete);
        std::unique_ptr<TimeZoneRules> table = Zone(c.tableZone);
        // Every six hours over two years, and the changes themselves.
        for (int64_t t = CivilToSeconds(At("20230101T000000")); t < CivilToSeconds(At("20250101T000000")); t += 6 * 3600)
            ASSERT_EQ(reading.rules->UtcOffsetAt(t), table->UtcOffsetAt(t)) << c.tableZone << " " << Format(SecondsToCivil(t));
        for (const char* local : {"20240310T023000", "20241103T013000", "20240331T013000", "20241027T013000"})
            EXPECT_EQ(reading.rules->CivilToUtc(At(local)), table->CivilToUtc(At(local))) << c.tableZone << " " << local;
    }
    VTimeZoneReading london = ReadVTimeZone(history);
    // Before the first onset the zone keeps the offset it came from; in 1941 the RDATE-free onset holds.
    EXPECT_EQ(london.rules->UtcOffsetAt(CivilToSeconds(At("18000101T000000"))), -75);
    // 7200 is the +0200 of the 1941 onset. With no later onset before 1981, it still holds in June
    // 1941.
    EXPECT_EQ(london.rules->UtcOffsetAt(CivilToSeconds(At("19410601T000000"))), 7200);
}

TEST(VTimeZones, ToleratesMissingStartsAndUnsignedOffsets) {
    const std::string malformed =
        "BEGIN:VTIMEZONE\nTZID:Europe/Paris\nBEGIN:STANDARD\nTZOFFSETTO:0100\nEND:STANDARD\n"
        "BEGIN:DAYLIGHT\nTZOFFSETTO:0200\nEND:DAYLIGHT\nEND:VTIMEZONE\n";
    // Without DTSTART and with unsigned offsets, rules are still produced but marked incomplete.
    // Their July offset is the STANDARD +0100, not summer time.
    VTimeZoneReading reading = ReadVTimeZone(ReadComponent(malformed));
    ASSERT_TRUE(reading.rules);
    EXPECT_FALSE(reading.complete);
    EXPECT_EQ(reading.rules->UtcOffsetAt(CivilToSeconds(At("20240701T000000"))), 3600);

    // In a calendar, the built-in zone of that name knows the summer time.
    std::vector<FormatError> errors;
    // Four VTIMEZONEs: the incomplete Paris one, a name the table lacks, a display name the table
    // refuses, and Asia/Tokyo redefined at +0800.
    IcalDocument document = ReadIcalendar("BEGIN:VCALENDAR\n" + malformed +
                                              "BEGIN:VTIMEZONE\nTZID:My own zone\nBEGIN:STANDARD\nTZOFFSETTO:0100\nEND:STANDARD\n"
                                              "END:VTIMEZONE\nBEGIN:VTIMEZONE\nTZID:(no TZ description)\nBEGIN:STANDARD\n"
                                              "DTSTART:16010101T000000\nTZOFFSETFROM:-0000\nTZOFFSETTO:-0000\nEND:STANDARD\n"
                                              "END:VTIMEZONE\nBEGIN:VTIMEZONE\nTZID:Asia/Tokyo\nBEGIN:STANDARD\n"
                                              "DTSTART:19700101T000000\nTZOFFSETFROM:+0800\nTZOFFSETTO:+0800\nEND:STANDARD\n"
                                              "END:VTIMEZONE\nEND:VCALENDAR\n",
                                          &errors);
    EXPECT_TRUE(errors.empty());
    CalendarZones zones(*document.Calendar());
    int64_t july = CivilToSeconds(At("20240701T000000"));
    ASSERT_TRUE(zones.Find("Europe/Paris"));
    // The incomplete Paris definition gives way to the built-in zone, so July shows +0200.
    EXPECT_EQ(zones.Find("Europe/Paris")->UtcOffsetAt(july), 7200);
    ASSERT_TRUE(zones.Find("My own zone"));
    // A name the table lacks keeps the file's own +0100.
    EXPECT_EQ(zones.Find("My own zone")->UtcOffsetAt(july), 3600);
    ASSERT_TRUE(zones.Find("(no TZ description)"));
    // "(no TZ description)" is not in the table, so the file's zero offset (-0000) applies.
    EXPECT_EQ(zones.Find("(no TZ description)")->UtcOffsetAt(july), 0);
    // The file's own definition wins over the table.
    EXPECT_EQ(zones.Find("Asia/Tokyo")->UtcOffsetAt(july), 8 * 3600);
    // Names without a VTIMEZONE come from the table, or are unknown.
    ASSERT_TRUE(zones.Find("America/Denver"));
    // Denver in July is on MDT, UTC-6.
    EXPECT_EQ(zones.Find("America/Denver")->UtcOffsetAt(july), -6 * 3600);
    EXPECT_FALSE(zones.Find("Mars/Olympus_Mons"));
    // Repeated lookups of the same name return the same pointer.
    EXPECT_EQ(zones.Find("America/Denver"), zones.Find("America/Denver"));
}

// The VTIMEZONE written for every table zone reads back as the same zone.
TEST(VTimeZones, WrittenForEveryTableZoneReadsBackTheSame) {
    // For each table entry: build its VTIMEZONE, write a whole calendar to text, read it back, and
    // compare offsets every three hours through 2024 and 2025.
    for (size_t i = 0; i < ZoneTableSize(); ++i) {
        std::unique_ptr<RuleTimeZone> zone = MakeTableZone(ZoneTableAt(i));
        IcalComponent written = BuildVTimeZone(*zone);
        IcalDocument document;
        // The VTIMEZONE is placed inside a VCALENDAR so that, once read back, it is the calendar's
        // first child.
        document.components.push_back(IcalComponent::Make("VCALENDAR"));
        document.components[0].AddComponent(written);
        std::vector<FormatError> errors;
        IcalDocument reread = ReadIcalendar(WriteIcalendar(document), &errors);
        ASSERT_TRUE(errors.empty()) << zone->Id();
        VTimeZoneReading reading = ReadVTimeZone(reread.Calendar()->components[0]);
        ASSERT_TRUE(reading.rules && reading.complete) << zone->Id();
        for (int64_t t = CivilToSeconds(At("20240101T000000")); t < CivilToSeconds(At("20260101T000000")); t += 3 * 3600)
            ASSERT_EQ(reading.rules->UtcOffsetAt(t), zone->UtcOffsetAt(t)) << zone->Id() << " " << Format(SecondsToCivil(t));
    }
    IcalDocument tokyo;
    // Written without a calendar around it, so the output is the bare component with CRLF line
    // ends. Tokyo has a single STANDARD from 1970 whose from and to offsets are both +0900.
    tokyo.components.push_back(BuildVTimeZone(*MakeTableZone(*FindZoneTableEntry("Asia/Tokyo"))));
    EXPECT_EQ(WriteIcalendar(tokyo),
              "BEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:+0900\r\n"
              "TZOFFSETTO:+0900\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n");
}

}  // namespace
