// The alarms of a calendar that go off in a span: relative to the start or
// the end, of each occurrence of a series, at a set time once, of to-dos by
// their due date; none for e-mail alarms, cancelled occurrences and
// finished to-dos; each with a key of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/formats/icalendar_document.h"
#include "kit/formats/icalendar_zones.h"
#include "kit/reminders/calendar_alarms.h"

namespace {

// Seconds since 1970 of a Tokyo wall-clock time.
int64_t Tokyo(int year, int month, int day, int hour, int minute) {
    return CivilToSeconds(CivilDateTime{year, month, day, hour, minute, 0}) - 9 * 3600;
}

const char kCalendar[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
    // 19:00 with an alarm 10 minutes before and one at the end.
    "BEGIN:VEVENT\r\nUID:party\r\nDTSTART:20261224T190000\r\nDTEND:20261224T210000\r\nSUMMARY:p\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\n"
    "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER;RELATED=END:PT0S\r\nEND:VALARM\r\n"
    "BEGIN:VALARM\r\nACTION:EMAIL\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\n"
    "END:VEVENT\r\n"
    // Every day at 8:00, a day before; the 26th is cancelled by its override.
    "BEGIN:VEVENT\r\nUID:daily\r\nDTSTART:20261224T080000\r\nRRULE:FREQ=DAILY;COUNT=5\r\nSUMMARY:d\r\n"
    "BEGIN:VALARM\r\nTRIGGER:-P1D\r\nEND:VALARM\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:daily\r\nRECURRENCE-ID:20261226T080000\r\nDTSTART:20261226T080000\r\nSTATUS:CANCELLED\r\n"
    "SUMMARY:d\r\nBEGIN:VALARM\r\nTRIGGER:-P1D\r\nEND:VALARM\r\nEND:VEVENT\r\n"
    // A weekly series with an alarm at a set time: once.
    "BEGIN:VEVENT\r\nUID:weekly\r\nDTSTART:20261221T120000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:w\r\n"
    "BEGIN:VALARM\r\nTRIGGER;VALUE=DATE-TIME:20261224T000000Z\r\nEND:VALARM\r\nEND:VEVENT\r\n"
    // A to-do due at 17:00, 30 minutes before; and a finished one.
    "BEGIN:VTODO\r\nUID:todo\r\nDUE:20261224T170000\r\nSUMMARY:t\r\n"
    "BEGIN:VALARM\r\nTRIGGER:-PT30M\r\nEND:VALARM\r\nEND:VTODO\r\n"
    "BEGIN:VTODO\r\nUID:done\r\nDUE:20261224T170000\r\nSTATUS:COMPLETED\r\nSUMMARY:t\r\n"
    "BEGIN:VALARM\r\nTRIGGER:-PT30M\r\nEND:VALARM\r\nEND:VTODO\r\n"
    "END:VCALENDAR\r\n";

struct AlarmCase {
    const char* name;
    const char* component;
    int64_t from;
    int64_t to;
    std::vector<std::string> expected;  // "key@instant"
};

class CalendarAlarmsTest : public testing::TestWithParam<AlarmCase> {};

TEST_P(CalendarAlarmsTest, AlarmsInTheSpan) {
    std::vector<FormatError> errors;
    IcalDocument document = ReadIcalendar(kCalendar, &errors);
    ASSERT_TRUE(errors.empty());
    const IcalComponent& calendar = document.components.at(0);
    CalendarZones zones(calendar);
    FixedOffsetZone tokyo("Asia/Tokyo", 9 * 3600);
    std::vector<std::string> found;
    for (const DueAlarm& alarm :
         AlarmsDueBetween(calendar, GetParam().component, zones, tokyo, GetParam().from, GetParam().to))
        found.push_back(alarm.key + "@" + std::to_string(alarm.dueUtc));
    EXPECT_EQ(found, GetParam().expected);
}

std::string At(const char* key, int64_t instant) { return std::string(key) + "@" + std::to_string(instant); }

const AlarmCase kAlarmCases[] = {
    {"BeforeAndAtTheEnd", "VEVENT", Tokyo(2026, 12, 24, 18, 0), Tokyo(2026, 12, 24, 22, 0),
     {At("party/20261224T190000/0", Tokyo(2026, 12, 24, 18, 50)),
      At("party/20261224T190000/1", Tokyo(2026, 12, 24, 21, 0))}},
    {"SpanEndIsExcluded", "VEVENT", Tokyo(2026, 12, 24, 18, 0), Tokyo(2026, 12, 24, 18, 50), {}},
    // The 25th's alarm (the 24th at 8:00) went off before the span.
    {"EachOccurrenceADayBeforeCancelledOneLeftOut", "VEVENT", Tokyo(2026, 12, 24, 9, 0), Tokyo(2026, 12, 28, 9, 0),
     {At("weekly/20261224T000000/0", Tokyo(2026, 12, 24, 9, 0)),
      At("party/20261224T190000/0", Tokyo(2026, 12, 24, 18, 50)),
      At("party/20261224T190000/1", Tokyo(2026, 12, 24, 21, 0)),
      At("daily/20261227T080000/0", Tokyo(2026, 12, 26, 8, 0)),
      At("daily/20261228T080000/0", Tokyo(2026, 12, 27, 8, 0))}},
    {"ToDoByItsDueDateFinishedOneLeftOut", "VTODO", Tokyo(2026, 12, 24, 0, 0), Tokyo(2026, 12, 25, 0, 0),
     {At("todo/20261224T170000/0", Tokyo(2026, 12, 24, 16, 30))}},
};
INSTANTIATE_TEST_SUITE_P(Reminders, CalendarAlarmsTest, testing::ValuesIn(kAlarmCases),
                         [](const testing::TestParamInfo<AlarmCase>& info) { return std::string(info.param.name); });

}  // namespace
