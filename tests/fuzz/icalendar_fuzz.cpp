// iCalendar: reading arbitrary bytes, writing what was read, reading that
// again, and expanding every series over a bounded range in two zones.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/formats/icalendar_document.h"
#include "kit/formats/icalendar_item.h"
#include "kit/formats/icalendar_series.h"
#include "kit/formats/icalendar_series_edit.h"
#include "kit/formats/icalendar_zone_table.h"
#include "tests/tools/formats/icalendar_test_support.h"

namespace {

// Expands every VEVENT and VTODO series of one calendar over a civil year on the caller's clock,
// with at most 200 occurrences each. Occurrences must stay within that cap, point at a component
// and have starts that never decrease. Timed occurrences must also overlap the range.
void CheckExpansion(const IcalComponent& calendar, const TimeZoneRules& caller) {
    CalendarZones zones(calendar);
    const CivilRange range{CivilDate(2000, 1, 1), CivilDate(2001, 1, 1)};
    // The ends of the range are turned into UTC instants through the caller's zone, for the checks
    // on timed occurrences.
    const int64_t from = caller.CivilToUtc(range.from), to = caller.CivilToUtc(range.to);
    for (const char* kind : {"VEVENT", "VTODO"}) {
        for (const IcalSeries& series : CollectSeries(calendar, kind)) {
            IcalExpansion expansion = ExpandSeries(series, zones, caller, range, 200);
            if (expansion.occurrences.size() > 200) __builtin_trap();
            for (size_t i = 0; i < expansion.occurrences.size(); ++i) {
                const IcalOccurrence& occurrence = expansion.occurrences[i];
                if (!occurrence.component) __builtin_trap();
                if (i && occurrence.startUtc < expansion.occurrences[i - 1].startUtc) __builtin_trap();
                // Each one overlaps the range (all-day ones on the caller's clock).
                if (!occurrence.allDay && occurrence.startUtc >= to) __builtin_trap();
                if (!occurrence.allDay && occurrence.endUtc < from) __builtin_trap();
                // The instant of each alarm that has a trigger is computed and the result
                // discarded; the call only has to complete.
                for (const IcalAlarm& alarm : IcalItem(*occurrence.component).Alarms())
                    if (std::optional<AlarmTrigger> trigger = alarm.Trigger()) AlarmInstant(*trigger, occurrence, zones, caller);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<FormatError> errors;
    // Errors may be reported, but each one needs a message.
    IcalDocument document = ReadIcalendar(input, &errors);
    for (const FormatError& error : errors)
        if (error.message.empty()) __builtin_trap();

    // What is written reads back as the same tree, and writes the same again.
    std::string written = WriteIcalendar(document);
    std::vector<FormatError> again;
    IcalDocument reread = ReadIcalendar(written, &again);
    // Flatten compares the trees, and a second write must match the first byte for byte.
    if (Flatten(reread) != Flatten(document)) __builtin_trap();
    if (WriteIcalendar(reread) != written) __builtin_trap();

    // Tokyo and New York from the built-in zone table serve as the two caller zones.
    std::unique_ptr<TimeZoneRules> tokyo = MakeTableZone(*FindZoneTableEntry("Asia/Tokyo"));
    std::unique_ptr<TimeZoneRules> york = MakeTableZone(*FindZoneTableEntry("America/New_York"));
    for (const IcalComponent& component : document.components) {
        // Only top-level VCALENDAR components are expanded and read item by item.
        if (!component.Is("VCALENDAR")) continue;
        CheckExpansion(component, *tokyo);
        CheckExpansion(component, *york);
        // Typed reads of every item, and a repeat rule written back reads the same.
        for (const IcalComponent& child : component.components) {
            IcalItem item(child);
            // These typed reads are run on arbitrary items and their results are unused.
            item.Summary();
            item.Categories();
            item.ExceptionDates();
            item.RecurrenceDates();
            // A rule that reads must format to text that parses again and then formats the same.
            if (std::optional<RecurrenceRule> rule = item.Rule()) {
                RecurrenceRule back;
                std::string problem;
                if (!ParseRecurrenceRule(FormatRecurrenceRule(*rule), &back, &problem)) __builtin_trap();
                if (FormatRecurrenceRule(back) != FormatRecurrenceRule(*rule)) __builtin_trap();
            }
        }
    }

    // Editing the first series the schedule book's ways leaves a file that reads without damage.
    if (IcalComponent* calendar = document.Calendar()) {
        std::vector<IcalSeries> series = CollectSeries(*calendar, "VEVENT");
        // The edits take the series uid, so the first series needs both a master and a non-empty
        // uid.
        if (!series.empty() && series[0].master && !series[0].uid.empty()) {
            std::string uid = series[0].uid;
            CalendarZones zones(*calendar);
            // At most three occurrences over a wide range are enough to yield the two recurrence
            // ids needed.
            IcalExpansion expansion = ExpandSeries(series[0], zones, *tokyo, {CivilDate(1990, 1, 1), CivilDate(2040, 1, 1)}, 3);
            if (expansion.occurrences.size() >= 2) {
                IcalDateTime first = expansion.occurrences[0].recurrenceId, second = expansion.occurrences[1].recurrenceId;
                IcalDateTime stamp = MakeIcalUtc(CivilDate(2026, 1, 1));
                // All edits use the Tokyo zone: the first occurrence is overridden and then
                // excluded, and the series is split at the second under its uid with "-rest"
                // appended.
                OverrideOccurrence(*calendar, uid, first, stamp, zones, *tokyo);
                ExcludeOccurrence(*calendar, uid, first, zones, *tokyo);
                SplitSeries(*calendar, uid, second, uid + "-rest", stamp, zones, *tokyo);
                std::vector<FormatError> edited;
                // The edited document must still read back as the same tree.
                IcalDocument after = ReadIcalendar(WriteIcalendar(document), &edited);
                if (Flatten(after) != Flatten(document)) __builtin_trap();
            }
        }
    }
    return 0;
}
