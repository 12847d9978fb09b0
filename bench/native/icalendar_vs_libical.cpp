// needs: libical
// Reading and writing a generated calendar of 10,000 events (a tenth of them
// repeating, times in two zones with their VTIMEZONEs, Japanese text long
// enough to be folded, alarms) with our iCalendar library against libical
// reading the same bytes into components and writing them back to text.
// Figures are medians of several rounds of each, measured in one run; the
// goal is our time at most half of libical's.
#include <libical/ical.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/formats/format_error.h"
#include "kit/formats/icalendar_document.h"
#include "native_timing.h"

namespace {

// With 7 rounds each median is the fourth-smallest of seven times.
constexpr int kEvents = 10000;
constexpr int kRounds = 7;

// Zero-pads value to width digits: Number(3, 2) is "03", Number(2021, 4) is "2021"; a longer value
// is kept whole.
std::string Number(int value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

// Builds the whole file as one string with CRLF line ends: header, a fixed-offset Tokyo zone, a
// New York zone with yearly daylight and standard rules, then the events.
std::string GenerateCalendar() {
    const std::string titles[] = {Utf8Literal(u8"定例会議"), Utf8Literal(u8"歯医者の予約"), Utf8Literal(u8"誕生日パーティー"),
                                  Utf8Literal(u8"出張（大阪）"), "Project review"};
    const std::string note = Utf8Literal(u8"議題：来期の予算、日程の調整、各部署からの報告。資料は共有フォルダーにあります。");
    std::string out =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Almanook//Benchmark//JA\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:+0900\r\n"
        "TZOFFSETTO:+0900\r\nTZNAME:JST\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nBEGIN:DAYLIGHT\r\nDTSTART:19700308T020000\r\n"
        "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nEND:DAYLIGHT\r\n"
        "BEGIN:STANDARD\r\nDTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nTZOFFSETFROM:-0400\r\n"
        "TZOFFSETTO:-0500\r\nTZNAME:EST\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    for (int i = 0; i < kEvents; ++i) {
        // day runs 0 to 3649, giving years 2020 to 2029; month and date cycle on their own and
        // date stays at most 28, so each date exists. For i = 400: year 2021, month 1 + 14 % 12 =
        // 3, date 1 + 8 = 9, so 20210309.
        int day = i % 3650;
        int year = 2020 + day / 365, month = 1 + (day / 28) % 12, date = 1 + day % 28;
        // Start hours run 8 to 17 and DTEND is an hour and a half later, so both stay two digits.
        int hour = 8 + i % 10;
        // Every fourth event (i % 4 == 3) is in New York, the rest in Tokyo.
        const char* zone = i % 4 == 3 ? "America/New_York" : "Asia/Tokyo";
        std::string when = Number(year, 4) + Number(month, 2) + Number(date, 2);
        std::string logical;
        out += "BEGIN:VEVENT\r\n";
        out += "UID:event-" + std::to_string(i) + "@almanook.example\r\n";
        out += "DTSTAMP:20260101T000000Z\r\n";
        out += "DTSTART;TZID=" + std::string(zone) + ":" + when + "T" + Number(hour, 2) + "0000\r\n";
        out += "DTEND;TZID=" + std::string(zone) + ":" + when + "T" + Number(hour + 1, 2) + "3000\r\n";
        // Summary, description and location go through AppendFolded; the other lines are appended
        // with their own CRLF.
        AppendFolded(out, "SUMMARY:" + titles[i % 5] + " " + std::to_string(i));
        // The \\n in the source is a backslash and n, iCalendar's escaped line break between the
        // two copies of the note.
        AppendFolded(out, "DESCRIPTION:" + note + "\\n" + note);
        // Every third event gets a location whose \\; is an escaped semicolon in iCalendar text.
        if (i % 3 == 0) AppendFolded(out, "LOCATION:" + Utf8Literal(u8"本社 3階 第2会議室\\; 東京都千代田区"));
        out += "CATEGORIES:" + Utf8Literal(u8"会議") + ",Work\r\n";
        out += "X-ALMANOOK-SEAL:" + std::to_string(i % 24) + "\r\n";
        // One event in ten repeats: those with i % 20 == 0 weekly on Monday and Wednesday until
        // the end of 2030, the others on the last Friday for 24 occurrences; each excludes 5
        // January of the following year at its start hour.
        if (i % 10 == 0) {
            out += i % 20 == 0 ? "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;UNTIL=20301231T000000Z\r\n"
                               : "RRULE:FREQ=MONTHLY;BYDAY=-1FR;COUNT=24\r\n";
            out += "EXDATE;TZID=" + std::string(zone) + ":" + Number(year + 1, 4) + "0105T" + Number(hour, 2) + "0000\r\n";
        }
        // Even events carry a display alarm 15 minutes before the start.
        if (i % 2 == 0)
            out += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:" + titles[i % 5] + "\r\nEND:VALARM\r\n";
        out += "END:VEVENT\r\n";
    }
    out += "END:VCALENDAR\r\n";
    return out;
}

size_t CountEvents(const IcalDocument& document) {
    const IcalComponent* calendar = document.Calendar();
    return calendar ? calendar->Children("VEVENT").size() : 0;
}

}  // namespace

int main() {
    const std::string data = GenerateCalendar();
    std::printf("iCalendar file: %d events, %.1f MB\n", kEvents, static_cast<double>(data.size()) / 1e6);

    std::vector<double> ourRead, ourWrite, theirRead, theirWrite;
    size_t ourEvents = 0, theirEvents = 0, ourBytes = 0, theirBytes = 0;
    // Each round times our read and write, then libical's parse and serialization, of the same
    // bytes.
    for (int round = 0; round < kRounds; ++round) {
        double start = BenchSecondsNow();
        std::vector<FormatError> errors;
        IcalDocument document = ReadIcalendar(data, &errors);
        double read = BenchSecondsNow();
        std::string written = WriteIcalendar(document);
        double wrote = BenchSecondsNow();
        ourRead.push_back(read - start);
        ourWrite.push_back(wrote - read);
        // Counts and sizes from the last round are kept for the report.
        ourEvents = CountEvents(document);
        ourBytes = written.size();
        // Errors are looked at only after the round's times are recorded; any error ends the run
        // with status 1.
        if (!errors.empty()) {
            std::printf("unexpected error: %s\n", DescribeFormatError(errors[0]).c_str());
            return 1;
        }

        start = BenchSecondsNow();
        icalcomponent* component = icalparser_parse_string(data.c_str());
        read = BenchSecondsNow();
        // The _r variant hands back a string the caller owns, hence the std::free below.
        char* text = icalcomponent_as_ical_string_r(component);
        wrote = BenchSecondsNow();
        theirRead.push_back(read - start);
        theirWrite.push_back(wrote - read);
        theirEvents = static_cast<size_t>(icalcomponent_count_components(component, ICAL_VEVENT_COMPONENT));
        theirBytes = std::strlen(text);
        std::free(text);
        icalcomponent_free(component);
    }
    // The totals add the read and write medians, not the median of per-round sums.
    double ours = BenchMedian(ourRead) + BenchMedian(ourWrite);
    double theirs = BenchMedian(theirRead) + BenchMedian(theirWrite);
    std::printf("events read: ours %zu, libical %zu; bytes written: ours %zu, libical %zu\n", ourEvents, theirEvents,
                ourBytes, theirBytes);
    std::printf("read:  ours %8.2f ms, libical %8.2f ms, ratio %.2f\n", BenchMedian(ourRead) * 1e3,
                BenchMedian(theirRead) * 1e3, BenchMedian(ourRead) / BenchMedian(theirRead));
    std::printf("write: ours %8.2f ms, libical %8.2f ms, ratio %.2f\n", BenchMedian(ourWrite) * 1e3,
                BenchMedian(theirWrite) * 1e3, BenchMedian(ourWrite) / BenchMedian(theirWrite));
    std::printf("read and write: ours %.2f ms, libical %.2f ms, ratio %.2f (goal at most 0.50)\n", ours * 1e3,
                theirs * 1e3, ours / theirs);
    // Exit status 0 only when the goal is met: our total at most half of libical's.
    return ours / theirs <= 0.5 ? 0 : 1;
}
