// Editing series: exceptions, overrides, splits, and moving whole series.
#include "kit/formats/icalendar_series_edit.h"

#include <algorithm>
#include <optional>

#include "kit/formats/icalendar_item.h"
#include "kit/formats/icalendar_recurrence.h"
#include "kit/formats/icalendar_vtimezone.h"
#include "kit/formats/icalendar_zone_table.h"

namespace {

// A component with no UID property never matches. Otherwise the value must equal `uid` exactly,
// byte for byte.
bool HasUid(const IcalComponent& component, std::string_view uid) {
    const IcalProperty* property = component.Find("UID");
    return property && property->Value() == uid;
}

// Journals count as items too, so the series functions below also find, remove, extract and
// override VJOURNALs; VTIMEZONE and other kinds never match.
bool IsItem(const IcalComponent& component) {
    return component.Is("VEVENT") || component.Is("VTODO") || component.Is("VJOURNAL");
}

// The property a series repeats from: DTSTART, or a to-do's DUE.
const char* StartProperty(const IcalComponent& master) {
    // DTSTART is used whenever the master has one, and also for any non-to-do without one
    // (FindSeriesPoint then fails to read it). Only a VTODO lacking DTSTART repeats from DUE.
    return master.Find("DTSTART") || !master.Is("VTODO") ? "DTSTART" : "DUE";
}

// Keeps `like`'s form and TZID and swaps in the wall clock. A date form has its time zeroed, so
// date 20240101 with wall 2024-03-05 14:30 gives date 20240305.
IcalDateTime WithWall(const IcalDateTime& like, const CivilDateTime& wall) {
    IcalDateTime out = like;
    static_cast<CivilDateTime&>(out) = wall;
    if (out.IsDate()) out.hour = out.minute = out.second = 0;
    return out;
}

// The occurrence named by `recurrenceId` written the way the series writes its start.
IcalDateTime InMasterForm(const IcalDateTime& start, const IcalDateTime& recurrenceId, const CalendarZones& zones,
                          const TimeZoneRules& callerZone) {
    // When either side is a date, only the recurrence ID's day is taken and the start's time of
    // day is kept. For example, start 20240101T090000 and RECURRENCE-ID date 20240315 give
    // 20240315T090000 in the start's form.
    if (start.IsDate() || recurrenceId.IsDate()) {
        CivilDateTime wall = start.Civil();
        wall.year = recurrenceId.year, wall.month = recurrenceId.month, wall.day = recurrenceId.day;
        return WithWall(start, wall);
    }
    int64_t instant = IcalInstant(recurrenceId, zones, callerZone);
    // Both are date-times, so the instant is rewritten as the wall time WallTimeIn gives in the
    // start's form. A UTC RECURRENCE-ID then becomes comparable with a start written in its own
    // zone.
    return WithWall(start, WallTimeIn(start, instant, zones, callerZone));
}

bool SameOccurrence(const IcalDateTime& a, const IcalDateTime& b, const CalendarZones& zones,
                    const TimeZoneRules& callerZone) {
    // If either is a date, only the day is compared and any time of day is ignored. Otherwise the
    // absolute instants are compared, so one moment written in two zones matches.
    if (a.IsDate() || b.IsDate()) return a.year == b.year && a.month == b.month && a.day == b.day;
    return IcalInstant(a, zones, callerZone) == IcalInstant(b, zones, callerZone);
}

// Whether a date-time comes before the occurrence (dates by their day).
bool Before(const IcalDateTime& time, const IcalDateTime& occurrence, const CalendarZones& zones,
            const TimeZoneRules& callerZone) {
    if (time.IsDate() || occurrence.IsDate())
        return CivilDate(time.year, time.month, time.day) < CivilDate(occurrence.year, occurrence.month, occurrence.day);
    // Strictly before: the same instant is not before.
    return IcalInstant(time, zones, callerZone) < IcalInstant(occurrence, zones, callerZone);
}

// Keeps the values of every RDATE or EXDATE line that are before (or, with
// keepBefore false, not before) the occurrence; a line left empty goes.
void FilterDateList(IcalComponent& component, std::string_view name, const IcalDateTime& occurrence, bool keepBefore,
                    const CalendarZones& zones, const TimeZoneRules& callerZone) {
    // `i` moves on only when nothing was erased, because erase shifts the following properties
    // down.
    for (size_t i = 0; i < component.properties.size();) {
        IcalProperty& property = component.properties[i];
        if (!property.Is(name)) {
            ++i;
            continue;
        }
        // The line's VALUE and TZID parameters apply to each of its comma-separated values.
        std::string valueType = property.Parameter("VALUE"), tzid = property.Parameter("TZID");
        std::vector<std::string> items = SplitEscaped(property.Value(), ',');
        std::string kept;
        size_t keptCount = 0;
        for (const std::string& item : items) {
            IcalPeriod period;
            // A value that does not parse counts as not before. It is kept when keepBefore is
            // false and dropped when it is true.
            bool before = ParseIcalPeriod(item, valueType, tzid, &period) && Before(period.start, occurrence, zones, callerZone);
            if (before != keepBefore) continue;
            // The post-increment puts a comma before every kept value except the first.
            if (keptCount++) kept += ',';
            kept += item;
        }
        // A fully kept line is left untouched with its original text. A line with nothing kept is
        // erased. Otherwise only the kept values are written back.
        if (keptCount == items.size()) {
            ++i;
        } else if (keptCount == 0) {
            component.properties.erase(component.properties.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            property.SetValue(kept);
            ++i;
        }
    }
}

// The start and length of the series' occurrences before the one named
// (what COUNT has used up).
int64_t OccurrencesBefore(const IcalComponent& master, const IcalDateTime& start, const IcalDateTime& occurrence,
                          const CalendarZones& zones, const TimeZoneRules& callerZone) {
    std::optional<RecurrenceRule> rule = IcalItem(master).Rule();
    // Without an RRULE only the start itself is counted: 1 when it lies before the occurrence,
    // else 0.
    if (!rule) return Before(start, occurrence, zones, callerZone) ? 1 : 0;
    // Walks the rule's wall times from the start with no end bound. The loop stops at the
    // occurrence or at COUNT.
    RecurrenceIterator iterator(*rule, start.Civil(), std::nullopt);
    int64_t count = 0;
    CivilDateTime wall;
    while (iterator.Next(&wall)) {
        // Each generated wall time takes the start's form, so Before compares it in the series'
        // own zone.
        if (!Before(WithWall(start, wall), occurrence, zones, callerZone)) break;
        ++count;
        // COUNT caps the result. With COUNT=5 and the occurrence being the 8th, this returns 5.
        if (rule->count && count >= rule->count) break;
    }
    return count;
}

// Ends the master's repeat just before the occurrence.
void CutMaster(IcalComponent& master, const IcalDateTime& start, const IcalDateTime& occurrence,
               const CalendarZones& zones, const TimeZoneRules& callerZone) {
    IcalItemEditor editor(master);
    // Masters without an RRULE skip straight to the RDATE and EXDATE filtering.
    if (std::optional<RecurrenceRule> rule = editor.Rule()) {
        // COUNT is cleared so that UNTIL alone ends the rule.
        rule->count = 0;
        // Date series get a date UNTIL on the day before: occurrence 20240315 gives UNTIL
        // 20240314.
        if (start.IsDate()) {
            rule->until = MakeIcalDate(occurrence.year, occurrence.month, occurrence.day);
            static_cast<CivilDateTime&>(*rule->until) = AddDays(rule->until->Civil(), -1);
        } else if (start.form == IcalTimeForm::Floating) {
            // A floating start keeps a floating UNTIL one second earlier on the same clock:
            // 20240315T090000 gives 20240315T085955 minus... that is, 20240315T085959.
            rule->until = MakeIcalFloating(SecondsToCivil(CivilToSeconds(occurrence.Civil()) - 1));
        } else {
            // Zoned and UTC starts get a UTC UNTIL one second before the occurrence's instant.
            rule->until = MakeIcalUtc(SecondsToCivil(IcalInstant(occurrence, zones, callerZone) - 1));
        }
        editor.SetRule(rule);
    }
    // RDATE and EXDATE values at or after the occurrence go, keeping only earlier ones.
    FilterDateList(master, "RDATE", occurrence, true, zones, callerZone);
    FilterDateList(master, "EXDATE", occurrence, true, zones, callerZone);
}

// Removes the overrides of the UID from the occurrence on (or, with
// `newUid`, gives them the new UID).
void MoveLaterOverrides(IcalComponent& calendar, std::string_view uid, const IcalDateTime& occurrence,
                        const std::string* newUid, const CalendarZones& zones, const TimeZoneRules& callerZone) {
    auto& children = calendar.components;
    // An index loop is used because erase shifts the children.
    for (size_t i = 0; i < children.size();) {
        IcalComponent& child = children[i];
        std::optional<IcalDateTime> recurrenceId = IcalItem(child).RecurrenceId();
        // Non-items, other UIDs, the master (which has no RECURRENCE-ID) and earlier overrides are
        // passed over. An override of the occurrence itself is not before it, so it is moved or
        // removed.
        if (!IsItem(child) || !HasUid(child, uid) || !recurrenceId || Before(*recurrenceId, occurrence, zones, callerZone)) {
            ++i;
            continue;
        }
        if (newUid) {
            // Only the UID changes; the RECURRENCE-ID stays, so the override attaches to the new
            // series.
            child.Set("UID", *newUid);
            ++i;
        } else {
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Recurses into nested components such as alarms. Properties with an empty value are skipped. Each
// TZID is recorded once, in the order first seen.
void CollectTzids(const IcalComponent& component, std::vector<std::string>* tzids) {
    for (const IcalProperty& property : component.properties) {
        if (property.Value().empty()) continue;
        std::string tzid = property.Parameter("TZID");
        if (!tzid.empty() && std::find(tzids->begin(), tzids->end(), tzid) == tzids->end()) tzids->push_back(tzid);
    }
    for (const IcalComponent& child : component.components) CollectTzids(child, tzids);
}

// Searches only the calendar's direct children. It returns the first VTIMEZONE whose TZID value
// matches exactly, or null.
const IcalComponent* FindTimeZone(const IcalComponent& calendar, std::string_view tzid) {
    for (const IcalComponent& child : calendar.components) {
        if (!child.Is("VTIMEZONE")) continue;
        const IcalProperty* id = child.Find("TZID");
        if (id && id->Value() == tzid) return &child;
    }
    return nullptr;
}

// VTIMEZONEs go after those already there, before the events.
void InsertTimeZone(IcalComponent& calendar, IcalComponent vtimezone) {
    auto& children = calendar.components;
    // The first child that is not a VTIMEZONE is the insertion point, so the new zone lands after
    // any leading zones; with no other children it goes at the end.
    auto at = std::find_if(children.begin(), children.end(), [](const IcalComponent& c) { return !c.Is("VTIMEZONE"); });
    vtimezone.propertiesBefore = IcalComponent::kAfterProperties;
    children.insert(at, std::move(vtimezone));
}

// The master of a series, the property it repeats from, its start and the
// occurrence asked for in the start's form; false when there is no master
// with a start.
struct SeriesPoint {
    IcalComponent* master = nullptr;
    const char* startName = "DTSTART";
    IcalDateTime start;
    IcalDateTime occurrence;
};

// On failure `point` may be left partly filled. It fails when there is no master or when the
// master lacks the property it repeats from.
bool FindSeriesPoint(IcalComponent& calendar, std::string_view uid, const IcalDateTime& recurrenceId,
                     const CalendarZones& zones, const TimeZoneRules& callerZone, SeriesPoint* point) {
    point->master = FindSeriesMaster(calendar, uid);
    if (!point->master) return false;
    point->startName = StartProperty(*point->master);
    std::optional<IcalDateTime> start = IcalDateTimeOf(*point->master, point->startName);
    if (!start) return false;
    point->start = *start;
    // The occurrence is put into the start's form so that every EXDATE, UNTIL and RECURRENCE-ID
    // written later matches how the master writes its start.
    point->occurrence = InMasterForm(*start, recurrenceId, zones, callerZone);
    return true;
}

}  // namespace

IcalComponent* FindSeriesMaster(IcalComponent& calendar, std::string_view uid) {
    // A master is an item with the UID and no RECURRENCE-ID. If there are several, the first in
    // calendar order wins.
    for (IcalComponent& child : calendar.components)
        if (IsItem(child) && HasUid(child, uid) && !child.Find("RECURRENCE-ID")) return &child;
    return nullptr;
}

bool ExcludeOccurrence(IcalComponent& calendar, std::string_view uid, const IcalDateTime& recurrenceId,
                       const CalendarZones& zones, const TimeZoneRules& callerZone) {
    SeriesPoint point;
    if (!FindSeriesPoint(calendar, uid, recurrenceId, zones, callerZone, &point)) return false;
    const IcalDateTime& occurrence = point.occurrence;
    // The EXDATE is written in the master start's form.
    IcalItemEditor(*point.master).AddExceptionDate(occurrence);
    auto& children = calendar.components;
    // Overrides are matched by day or instant, so one whose RECURRENCE-ID is written in another
    // zone or in UTC still goes. remove_if keeps the order of the other children.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [&](const IcalComponent& child) {
                                      std::optional<IcalDateTime> id = IcalItem(child).RecurrenceId();
                                      return IsItem(child) && HasUid(child, uid) && id &&
                                             SameOccurrence(*id, occurrence, zones, callerZone);
                                  }),
                   children.end());
    return true;
}

IcalComponent* OverrideOccurrence(IcalComponent& calendar, std::string_view uid, const IcalDateTime& recurrenceId,
                                  const IcalDateTime& stamp, const CalendarZones& zones,
                                  const TimeZoneRules& callerZone) {
    SeriesPoint point;
    if (!FindSeriesPoint(calendar, uid, recurrenceId, zones, callerZone, &point)) return nullptr;
    const IcalComponent* master = point.master;
    const std::optional<IcalDateTime> start = point.start;
    const IcalDateTime& occurrence = point.occurrence;
    // An existing override is returned as it is, and its DTSTAMP is not changed to `stamp`.
    for (IcalComponent& child : calendar.components) {
        std::optional<IcalDateTime> id = IcalItem(child).RecurrenceId();
        if (IsItem(child) && HasUid(child, uid) && id && SameOccurrence(*id, occurrence, zones, callerZone)) return &child;
    }
    IcalComponent copy = *master;
    copy.propertiesBefore = IcalComponent::kAfterProperties;
    // Without its repeat parts the copy stands for a single occurrence. Any DURATION is kept as
    // copied.
    for (const char* name : {"RRULE", "RDATE", "EXDATE", "EXRULE"}) copy.Remove(name);
    IcalItemEditor editor(copy);
    const char* startName = point.startName;
    // A to-do repeating from DUE has no separate end to move. A to-do with DTSTART moves its DUE,
    // and other items move their DTEND.
    const char* endName = std::string_view(startName) == "DUE" ? "" : (master->Is("VTODO") ? "DUE" : "DTEND");
    // The end keeps its distance from the start on the wall clock.
    if (*endName) {
        if (std::optional<IcalDateTime> end = IcalDateTimeOf(*master, endName)) {
            // The shift is measured on wall clocks, so a 09:00–10:00 item keeps 10:00 as its end
            // on the occurrence's day even across an offset change. The end keeps its own form.
            int64_t shift = CivilToSeconds(occurrence.Civil()) - CivilToSeconds(start->Civil());
            SetIcalDateTime(copy, endName, WithWall(*end, SecondsToCivil(CivilToSeconds(end->Civil()) + shift)));
        }
    }
    SetIcalDateTime(copy, startName, occurrence);
    editor.SetStamp(stamp);
    // The RECURRENCE-ID's value and its parameters come from the occurrence, which is already in
    // the master's form.
    IcalProperty id = IcalProperty::Make("RECURRENCE-ID", FormatIcalDateTimeValue(occurrence));
    SetDateTimeParameters(id, occurrence);
    // RECURRENCE-ID right after UID, where calendars look for it.
    auto uidAt = std::find_if(copy.properties.begin(), copy.properties.end(),
                              [](const IcalProperty& p) { return p.Is("UID"); });
    // When there is no UID, `uidAt` is end(), so the ID is appended instead.
    copy.properties.insert(uidAt == copy.properties.end() ? uidAt : uidAt + 1, std::move(id));
    for (IcalComponent& child : copy.components) child.propertiesBefore = IcalComponent::kAfterProperties;
    // The returned pointer stays valid only until the calendar's children change again.
    return &calendar.AddComponent(std::move(copy));
}

bool EndSeriesBefore(IcalComponent& calendar, std::string_view uid, const IcalDateTime& recurrenceId,
                     const CalendarZones& zones, const TimeZoneRules& callerZone) {
    SeriesPoint point;
    if (!FindSeriesPoint(calendar, uid, recurrenceId, zones, callerZone, &point)) return false;
    CutMaster(*point.master, point.start, point.occurrence, zones, callerZone);
    // Passing no new UID deletes the overrides at and after the occurrence instead of moving them.
    MoveLaterOverrides(calendar, uid, point.occurrence, nullptr, zones, callerZone);
    return true;
}

IcalComponent* SplitSeries(IcalComponent& calendar, std::string_view uid, const IcalDateTime& recurrenceId,
                           std::string_view newUid, const IcalDateTime& stamp, const CalendarZones& zones,
                           const TimeZoneRules& callerZone) {
    SeriesPoint point;
    if (!FindSeriesPoint(calendar, uid, recurrenceId, zones, callerZone, &point)) return nullptr;
    IcalComponent* master = point.master;
    const char* startName = point.startName;
    const std::optional<IcalDateTime> start = point.start;
    const IcalDateTime& occurrence = point.occurrence;
    // A result of 0 means the occurrence is not after the first start, so the whole series would
    // move and nothing is split.
    int64_t before = OccurrencesBefore(*master, *start, occurrence, zones, callerZone);
    if (before == 0) return master;

    // The copy must be taken before CutMaster changes the master.
    IcalComponent rest = *master;
    rest.propertiesBefore = IcalComponent::kAfterProperties;
    IcalItemEditor editor(rest);
    editor.SetUid(newUid);
    editor.SetStamp(stamp);
    // The end keeps its distance from the start.
    for (const char* endName : {"DTEND", "DUE"}) {
        // Each end other than the property the series repeats from is moved.
        if (std::string_view(endName) == startName) continue;
        std::optional<IcalDateTime> end = IcalDateTimeOf(*master, endName);
        if (!end) continue;
        // When the end shares the start's form and zone, it shifts on the wall clock as in
        // OverrideOccurrence.
        if (end->form == start->form && end->tzid == start->tzid) {
            int64_t shift = CivilToSeconds(occurrence.Civil()) - CivilToSeconds(start->Civil());
            SetIcalDateTime(rest, endName, WithWall(*end, SecondsToCivil(CivilToSeconds(end->Civil()) + shift)));
        } else {
            // When the forms differ, the absolute length in seconds is kept instead: it is added
            // to the occurrence's instant, and the result is turned back into the end's own form.
            int64_t length = IcalInstant(*end, zones, callerZone) - IcalInstant(*start, zones, callerZone);
            int64_t newEnd = IcalInstant(occurrence, zones, callerZone) + length;
            SetIcalDateTime(rest, endName, WithWall(*end, WallTimeIn(*end, newEnd, zones, callerZone)));
        }
    }
    SetIcalDateTime(rest, startName, occurrence);
    if (std::optional<RecurrenceRule> rule = editor.Rule(); rule && rule->count) {
        // COUNT=10 with 3 occurrences before leaves COUNT=7 on the new series. The result never
        // drops below 1.
        rule->count = static_cast<int>(std::max<int64_t>(1, rule->count - before));
        editor.SetRule(rule);
    }
    // The new series keeps only the RDATE and EXDATE values at or after the occurrence; CutMaster
    // leaves the earlier ones on the master.
    FilterDateList(rest, "RDATE", occurrence, false, zones, callerZone);
    FilterDateList(rest, "EXDATE", occurrence, false, zones, callerZone);

    CutMaster(*master, *start, occurrence, zones, callerZone);
    std::string movedUid(newUid);
    MoveLaterOverrides(calendar, uid, occurrence, &movedUid, zones, callerZone);
    // Adding comes last, after every use of `master`, because a change to the children can make
    // pointers into them stale.
    return &calendar.AddComponent(std::move(rest));
}

// Removes masters and overrides of any item kind with the UID, but never VTIMEZONEs. Returns 0
// when nothing matched.
size_t RemoveSeries(IcalComponent& calendar, std::string_view uid) {
    auto& children = calendar.components;
    size_t before = children.size();
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [&](const IcalComponent& c) { return IsItem(c) && HasUid(c, uid); }),
                   children.end());
    return before - children.size();
}

IcalDocument ExtractSeries(const IcalComponent& calendar, std::string_view uid) {
    IcalDocument document;
    IcalComponent out = IcalComponent::Make("VCALENDAR");
    for (const char* name : {"VERSION", "PRODID", "CALSCALE"})
        if (const IcalProperty* property = calendar.Find(name)) out.Add(*property);
    // If the source calendar has no VERSION, "2.0" is written.
    if (!out.Find("VERSION")) out.Add(IcalProperty::Make("VERSION", "2.0"));
    std::vector<std::string> tzids;
    std::vector<const IcalComponent*> items;
    // Items keep their calendar order. TZIDs are gathered in first-seen order, so zones come out
    // in the order the items name them.
    for (const IcalComponent& child : calendar.components) {
        if (!IsItem(child) || !HasUid(child, uid)) continue;
        items.push_back(&child);
        CollectTzids(child, &tzids);
    }
    for (const std::string& tzid : tzids)
        if (const IcalComponent* zone = FindTimeZone(calendar, tzid)) out.AddComponent(*zone);
    for (const IcalComponent* item : items) out.AddComponent(*item);
    document.components.push_back(std::move(out));
    return document;
}

IcalImportCounts ImportComponents(IcalComponent& target, const IcalComponent& source, std::string_view componentName) {
    IcalImportCounts counts;
    std::vector<std::string> handled;
    std::vector<std::string> tzids;
    for (const IcalComponent& child : source.components) {
        if (!child.Is(componentName)) continue;
        CollectTzids(child, &tzids);
        const IcalProperty* uidProperty = child.Find("UID");
        // Without a UID, or with an empty one, nothing can be matched, so the component is
        // appended and counted as added.
        if (!uidProperty || uidProperty->Value().empty()) {
            target.AddComponent(child);
            ++counts.added;
            continue;
        }
        std::string uid(uidProperty->Value());
        // Each UID is handled once, at its first component. Every source component of that kind
        // with the UID is copied at that point, so later ones are skipped here.
        if (std::find(handled.begin(), handled.end(), uid) != handled.end()) continue;
        handled.push_back(uid);
        // Only components of this kind are replaced: a to-do sharing an event's UID stays.
        auto& children = target.components;
        // The target's master and overrides of this kind with the UID all go before the source's
        // set is copied in, so stale overrides cannot survive.
        size_t before = children.size();
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [&](const IcalComponent& c) { return c.Is(componentName) && HasUid(c, uid); }),
                       children.end());
        bool existed = children.size() != before;
        // Counts are per series, not per component.
        ++(existed ? counts.updated : counts.added);
        for (const IcalComponent& member : source.components)
            if (member.Is(componentName) && HasUid(member, uid)) target.AddComponent(member);
    }
    for (const std::string& tzid : tzids) {
        // A zone already in the target is kept. Otherwise the source's VTIMEZONE is copied, or
        // failing that the built-in table is tried.
        if (FindTimeZone(target, tzid)) continue;
        if (const IcalComponent* zone = FindTimeZone(source, tzid))
            InsertTimeZone(target, *zone);
        else
            EnsureTimeZone(target, tzid);
    }
    return counts;
}

bool EnsureTimeZone(IcalComponent& calendar, std::string_view tzid) {
    // Returns false when the calendar already has the zone or the table does not know the TZID.
    if (FindTimeZone(calendar, tzid)) return false;
    const ZoneTableEntry* entry = FindZoneTableEntry(tzid);
    if (!entry) return false;
    IcalComponent vtimezone = BuildVTimeZone(*MakeTableZone(*entry));
    // The TZID is set to the name asked for after building the component.
    vtimezone.Set("TZID", tzid);
    InsertTimeZone(calendar, std::move(vtimezone));
    return true;
}
