#include "kit/time/local_zone.h"

#include <windows.h>

#include <string>

#include "almanook_sdk/text_codec.h"
#include "kit/formats/icalendar_zone_table.h"

namespace {

// A yearly change as the system gives it: wMonth 0 for none, wDay the week
// (5 the last) and wDayOfWeek the weekday (0 Sunday) of that month.
ZoneTransitionRule TransitionOf(const SYSTEMTIME& change) {
    ZoneTransitionRule rule;
    if (change.wYear != 0 || change.wMonth == 0) return rule;  // no yearly rule
    rule.month = change.wMonth;
    rule.week = change.wDay;
    rule.weekday = change.wDayOfWeek;
    rule.localSeconds = change.wHour * 3600 + change.wMinute * 60 + change.wSecond;
    return rule;
}

std::string WideToUtf8(const wchar_t* text) {
    std::string out;
    for (; *text; ++text) AppendUtf8(out, static_cast<char32_t>(*text));
    return out;
}

}  // namespace

std::unique_ptr<RuleTimeZone> MachineTimeZone() {
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    if (GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID)
        return std::make_unique<RuleTimeZone>("UTC", 0, 0, ZoneTransitionRule{}, ZoneTransitionRule{});
    std::string windowsName = WideToUtf8(zone.TimeZoneKeyName);
    const ZoneTableEntry* entry = windowsName.empty() ? nullptr : FindZoneTableEntry(windowsName);
    std::string id = entry ? entry->id : (windowsName.empty() ? WideToUtf8(zone.StandardName) : windowsName);
    // The system counts its biases in minutes west of UTC.
    int standard = -(zone.Bias + zone.StandardBias) * 60;
    int daylight = -(zone.Bias + zone.DaylightBias) * 60;
    ZoneTransitionRule daylightStart = TransitionOf(zone.DaylightDate);
    ZoneTransitionRule standardStart = TransitionOf(zone.StandardDate);
    if (daylightStart.month == 0 || standardStart.month == 0 || daylight == standard) {
        daylightStart = standardStart = ZoneTransitionRule{};
        daylight = standard;
    }
    return std::make_unique<RuleTimeZone>(id, standard, daylight, daylightStart, standardStart);
}
