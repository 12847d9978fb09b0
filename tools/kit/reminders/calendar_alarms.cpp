/*
 * Finds the alarms of a calendar's components that go off in the half-open span [fromUtc, toUtc)
 * and returns them sorted by instant. Each series that has alarms is expanded in the caller's
 * zone, but only over the span widened by the largest relative trigger offsets found in its master
 * and overrides, plus fixed margins. Each surviving occurrence's alarms then get their instant
 * computed and are kept when it falls in the span. Keys combine UID, occurrence and alarm index,
 * and an absolute trigger is kept once per key even though every occurrence of the series carries
 * it.
 */
#include "kit/reminders/calendar_alarms.h"

#include <algorithm>
#include <cstdio>

namespace {

// Occurrences are looked for this far around the span, beyond the alarms'
// own offsets: an alarm at the end of an event fires after its start.
constexpr int64_t kSpanMargin = 2 * 86400;
// Extra reach into the past when any trigger is relative to the end, so that occurrences starting
// up to this long before fromUtc, but ending inside the span, are expanded.
constexpr int64_t kEndRelatedMargin = 35 * 86400;

// An alarm with no ACTION counts as showing; any other action, such as EMAIL, is skipped.
bool Shows(const IcalAlarm& alarm) {
    std::string action = alarm.Action();
    return action.empty() || action == "DISPLAY" || action == "AUDIO";
}

bool Finished(const IcalComponent& component) {
    IcalItem item(component);
    return item.IsTodo() && (item.Completed() || item.Status() == "COMPLETED");
}

// e.g. 2026-12-24 19:00:00 gives "20261224T190000", and a date gives "20261224".
std::string OccurrenceText(const IcalDateTime& time) {
    char buffer[32];
    if (time.IsDate())
        std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", time.year, time.month, time.day);
    else
        std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02d%02d%02d", time.year, time.month, time.day, time.hour,
                      time.minute, time.second);
    return buffer;
}

// Series without any alarm, in the master or in any override, are skipped before expansion.
bool HasAlarms(const IcalSeries& series) {
    if (series.master && !IcalItem(*series.master).Alarms().empty()) return true;
    return std::any_of(series.overrides.begin(), series.overrides.end(),
                       [](const IcalComponent* c) { return !IcalItem(*c).Alarms().empty(); });
}

}  // namespace

std::vector<DueAlarm> AlarmsDueBetween(const IcalComponent& calendar, std::string_view componentName,
                                       const CalendarZones& zones, const TimeZoneRules& callerZone, int64_t fromUtc,
                                       int64_t toUtc) {
    std::vector<DueAlarm> due;
    if (toUtc <= fromUtc) return due;
    for (const IcalSeries& series : CollectSeries(calendar, componentName)) {
        if (!HasAlarms(series)) continue;
        // How far before and after its occurrence's start an alarm may go off.
        int64_t before = 0, after = 0;
        bool endRelated = false;
        std::vector<const IcalComponent*> components = series.overrides;
        if (series.master) components.push_back(series.master);
        // Only relative triggers widen the window. -PT15M (offset -900) gives before = 900, so
        // expansion reaches 900 s past toUtc and catches an occurrence starting then whose alarm
        // fires inside the span.
        for (const IcalComponent* component : components)
            for (const IcalAlarm& alarm : IcalItem(*component).Alarms())
                if (std::optional<AlarmTrigger> trigger = alarm.Trigger(); trigger && !trigger->absolute) {
                    int64_t offset = DurationSeconds(trigger->offset);
                    before = std::max(before, -offset);
                    after = std::max(after, offset);
                    endRelated = endRelated || trigger->relatedToEnd;
                }
        int64_t expandFrom = fromUtc - after - kSpanMargin - (endRelated ? kEndRelatedMargin : 0);
        int64_t expandTo = toUtc + before + kSpanMargin;
        CivilRange range{callerZone.UtcToCivil(expandFrom), callerZone.UtcToCivil(expandTo)};
        IcalExpansion expansion = ExpandSeries(series, zones, callerZone, range);
        for (const IcalOccurrence& occurrence : expansion.occurrences) {
            // Cancelled occurrences and finished to-dos give no alarms.
            if (occurrence.cancelled || Finished(*occurrence.component)) continue;
            std::vector<IcalAlarm> alarms = IcalItem(*occurrence.component).Alarms();
            for (size_t index = 0; index < alarms.size(); ++index) {
                std::optional<AlarmTrigger> trigger = alarms[index].Trigger();
                if (!trigger || !Shows(alarms[index])) continue;
                int64_t instant = AlarmInstant(*trigger, occurrence, zones, callerZone);
                // The span is half-open: an alarm exactly at toUtc belongs to the next span.
                if (instant < fromUtc || instant >= toUtc) continue;
                DueAlarm alarm;
                alarm.occurrence = occurrence;
                alarm.alarm = &alarms[index].Component();
                alarm.dueUtc = instant;
                // An alarm at a set time goes off once, whatever the series repeats.
                const IcalDateTime& named = trigger->absolute ? trigger->at : occurrence.recurrenceId;
                alarm.key = series.uid + "/" + OccurrenceText(named) + "/" + std::to_string(index);
                // The duplicate check scans due linearly and applies only to absolute triggers;
                // keys of relative triggers already differ by occurrence.
                if (trigger->absolute && std::any_of(due.begin(), due.end(),
                                                     [&](const DueAlarm& other) { return other.key == alarm.key; }))
                    continue;
                due.push_back(std::move(alarm));
            }
        }
    }
    // stable_sort keeps the series and alarm order for alarms due at the same instant.
    std::stable_sort(due.begin(), due.end(), [](const DueAlarm& a, const DueAlarm& b) { return a.dueUtc < b.dueUtc; });
    return due;
}
