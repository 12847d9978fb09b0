// Typed reads and writes of events, to-dos and alarms.
#include "kit/formats/icalendar_item.h"

#include <algorithm>

namespace {

// Absent and empty both give "", upper-cased in ASCII only.
std::string UpperValue(const IcalComponent& component, std::string_view name) {
    const IcalProperty* property = component.Find(name);
    return property ? AsciiUpper(property->Value()) : std::string();
}

// Only spaces are trimmed, not tabs. A sign is optional, and a lone sign leaves nothing and fails.
// At most nine digits are taken, so value * 10 never overflows an int: 999999999 is the largest
// value. "+5" gives 5 and "-0" gives 0.
bool ReadInteger(std::string_view text, int* out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    if (text.empty() || text.size() > 9) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    *out = negative ? -value : value;
    return true;
}

}  // namespace

// nullopt only when the property is absent; an empty value gives "".
std::optional<std::string> IcalText(const IcalComponent& component, std::string_view name) {
    const IcalProperty* property = component.Find(name);
    if (!property) return std::nullopt;
    return UnescapeText(property->Value());
}

std::optional<IcalDateTime> IcalDateTimeOf(const IcalComponent& component, std::string_view name) {
    const IcalProperty* property = component.Find(name);
    IcalDateTime time;
    // A value that cannot be read gives nullopt, the same as no property, so callers cannot tell
    // the two apart.
    if (!property || !ParseIcalDateTime(property->Value(), property->Parameter("VALUE"), property->Parameter("TZID"), &time))
        return std::nullopt;
    return time;
}

std::optional<int> IcalInteger(const IcalComponent& component, std::string_view name) {
    const IcalProperty* property = component.Find(name);
    int value = 0;
    if (!property || !ReadInteger(property->Value(), &value)) return std::nullopt;
    return value;
}

// Every property of the name is read, and each line's own VALUE and TZID apply to the items on
// that line only. Items that cannot be parsed are skipped without an error.
std::vector<IcalPeriod> IcalDateList(const IcalComponent& component, std::string_view name) {
    std::vector<IcalPeriod> dates;
    for (const IcalProperty* property : component.FindAll(name)) {
        std::string valueType = property->Parameter("VALUE"), tzid = property->Parameter("TZID");
        for (const std::string& item : SplitEscaped(property->Value(), ',')) {
            IcalPeriod period;
            if (ParseIcalPeriod(item, valueType, tzid, &period)) dates.push_back(std::move(period));
        }
    }
    return dates;
}

void SetIcalText(IcalComponent& component, std::string_view name, const std::optional<std::string>& text) {
    if (!text) {
        component.Remove(name);
        return;
    }
    // An unchanged text keeps its line as written (its own escapes included).
    if (const IcalProperty* existing = component.Find(name); existing && UnescapeText(existing->Value()) == *text) return;
    component.Set(name, EscapeText(*text));
}

// Each parameter is set only when it differs and removed only when present, so a matching line is
// not reformatted. The VALUE check ignores case: an existing "value=date" stays. TZID is kept only
// for zoned times.
void SetDateTimeParameters(IcalProperty& property, const IcalDateTime& time) {
    if (time.IsDate()) {
        if (!EqualsIgnoringAsciiCase(property.Parameter("VALUE"), "DATE")) property.SetParameter("VALUE", "DATE");
    } else {
        property.RemoveParameter("VALUE");
    }
    if (time.form == IcalTimeForm::Zoned) {
        if (property.Parameter("TZID") != time.tzid) property.SetParameter("TZID", time.tzid);
    } else {
        property.RemoveParameter("TZID");
    }
}

void SetIcalDateTime(IcalComponent& component, std::string_view name, const std::optional<IcalDateTime>& time) {
    if (!time) {
        component.Remove(name);
        return;
    }
    // An equal parsed time keeps the line as written. Set keeps the old parameters, so
    // SetDateTimeParameters must follow it, or a stale TZID or VALUE=DATE would stay with the new
    // value.
    if (IcalDateTimeOf(component, name) == time) return;
    IcalProperty& property = component.Set(name, FormatIcalDateTimeValue(*time));
    SetDateTimeParameters(property, *time);
}

void SetIcalInteger(IcalComponent& component, std::string_view name, std::optional<int> value) {
    if (!value) {
        component.Remove(name);
        return;
    }
    // An equal integer keeps its line, so "+5" or " 5" stays as written when 5 is set.
    if (IcalInteger(component, name) == value) return;
    component.Set(name, std::to_string(*value));
}

// ------------------------------------------------------------------ alarms

std::string IcalAlarm::Action() const { return UpperValue(*component_, "ACTION"); }

// VALUE=DATE-TIME makes the trigger absolute. Otherwise the value is read as a duration, and a
// date-time is tried only when that fails. RELATED=END is read only for a relative trigger.
std::optional<AlarmTrigger> IcalAlarm::Trigger() const {
    const IcalProperty* property = component_->Find("TRIGGER");
    if (!property) return std::nullopt;
    AlarmTrigger trigger;
    if (EqualsIgnoringAsciiCase(property->Parameter("VALUE"), "DATE-TIME")) {
        trigger.absolute = true;
        // Absolute triggers are parsed with no value type and no zone, so any TZID parameter is
        // ignored.
        if (!ParseIcalDateTime(property->Value(), "", "", &trigger.at)) return std::nullopt;
        return trigger;
    }
    if (!ParseIcalDuration(property->Value(), &trigger.offset)) {
        // Some writers leave VALUE=DATE-TIME out of an absolute trigger.
        if (!ParseIcalDateTime(property->Value(), "", "", &trigger.at)) return std::nullopt;
        trigger.absolute = true;
        return trigger;
    }
    trigger.relatedToEnd = EqualsIgnoringAsciiCase(property->Parameter("RELATED"), "END");
    return trigger;
}

std::string IcalAlarm::Description() const { return IcalText(*component_, "DESCRIPTION").value_or(""); }

void IcalAlarmEditor::SetAction(std::string_view action) { mutable_->Set("ACTION", AsciiUpper(action)); }

void IcalAlarmEditor::SetTrigger(const AlarmTrigger& trigger) {
    if (trigger.absolute) {
        IcalDateTime at = trigger.at;
        IcalProperty& property = mutable_->Set("TRIGGER", FormatIcalDateTimeValue(at));
        // RELATED applies only to relative triggers. The VALUE comparison here is case-sensitive,
        // so "value=date-time" is rewritten as DATE-TIME.
        property.RemoveParameter("RELATED");
        if (property.Parameter("VALUE") != "DATE-TIME") property.SetParameter("VALUE", "DATE-TIME");
        return;
    }
    IcalProperty& property = mutable_->Set("TRIGGER", FormatIcalDuration(trigger.offset));
    // A relative trigger has no VALUE parameter. RELATED=END is written only for triggers related
    // to the end; the start needs no parameter.
    property.RemoveParameter("VALUE");
    if (trigger.relatedToEnd) {
        if (property.Parameter("RELATED") != "END") property.SetParameter("RELATED", "END");
    } else {
        property.RemoveParameter("RELATED");
    }
}

void IcalAlarmEditor::SetDescription(std::string_view text) { SetIcalText(*mutable_, "DESCRIPTION", std::string(text)); }

// The order of calls decides the order of lines: ACTION, TRIGGER, DESCRIPTION. The description is
// passed as a text rather than as nullopt, so even an empty one is written as a DESCRIPTION line.
IcalComponent NewDisplayAlarm(const IcalDuration& offset, std::string_view description) {
    IcalComponent alarm = IcalComponent::Make("VALARM");
    IcalAlarmEditor editor(alarm);
    editor.SetAction("DISPLAY");
    AlarmTrigger trigger;
    trigger.offset = offset;
    editor.SetTrigger(trigger);
    editor.SetDescription(description);
    return alarm;
}

// ------------------------------------------------------------------- items

std::string IcalItem::Uid() const {
    // The UID is returned as written, without unescaping, unlike the text getters below.
    const IcalProperty* property = component_->Find("UID");
    return property ? std::string(property->Value()) : std::string();
}
std::string IcalItem::Summary() const { return IcalText(*component_, "SUMMARY").value_or(""); }
std::string IcalItem::Description() const { return IcalText(*component_, "DESCRIPTION").value_or(""); }
std::string IcalItem::Location() const { return IcalText(*component_, "LOCATION").value_or(""); }

// Items come from every CATEGORIES line in order. Empty items, as in "a,,b", are skipped before
// unescaping.
std::vector<std::string> IcalItem::Categories() const {
    std::vector<std::string> categories;
    for (const IcalProperty* property : component_->FindAll("CATEGORIES"))
        for (const std::string& item : SplitEscaped(property->Value(), ','))
            if (!item.empty()) categories.push_back(UnescapeText(item));
    return categories;
}

std::optional<IcalDateTime> IcalItem::Start() const { return IcalDateTimeOf(*component_, "DTSTART"); }
std::optional<IcalDateTime> IcalItem::End() const { return IcalDateTimeOf(*component_, "DTEND"); }
std::optional<IcalDateTime> IcalItem::Due() const { return IcalDateTimeOf(*component_, "DUE"); }
std::optional<IcalDateTime> IcalItem::Completed() const { return IcalDateTimeOf(*component_, "COMPLETED"); }
std::optional<IcalDateTime> IcalItem::RecurrenceId() const { return IcalDateTimeOf(*component_, "RECURRENCE-ID"); }
std::optional<IcalDateTime> IcalItem::Stamp() const { return IcalDateTimeOf(*component_, "DTSTAMP"); }
std::optional<IcalDateTime> IcalItem::LastModified() const { return IcalDateTimeOf(*component_, "LAST-MODIFIED"); }

// An unreadable DURATION gives nullopt, like a missing one.
std::optional<IcalDuration> IcalItem::Duration() const {
    const IcalProperty* property = component_->Find("DURATION");
    IcalDuration duration;
    if (!property || !ParseIcalDuration(property->Value(), &duration)) return std::nullopt;
    return duration;
}

bool IcalItem::RecurrenceIdThisAndFuture() const {
    const IcalProperty* property = component_->Find("RECURRENCE-ID");
    return property && EqualsIgnoringAsciiCase(property->Parameter("RANGE"), "THISANDFUTURE");
}

std::string IcalItem::Status() const { return UpperValue(*component_, "STATUS"); }
std::optional<int> IcalItem::Priority() const { return IcalInteger(*component_, "PRIORITY"); }
std::optional<int> IcalItem::PercentComplete() const { return IcalInteger(*component_, "PERCENT-COMPLETE"); }
std::optional<int> IcalItem::Sequence() const { return IcalInteger(*component_, "SEQUENCE"); }

// Only the first RRULE is read; the text describing why a rule could not be read is dropped.
std::optional<RecurrenceRule> IcalItem::Rule() const {
    const IcalProperty* property = component_->Find("RRULE");
    RecurrenceRule rule;
    std::string problem;
    if (!property || !ParseRecurrenceRule(property->Value(), &rule, &problem)) return std::nullopt;
    return rule;
}

// EXDATE is read with the RDATE parser and only the start of each period is kept.
std::vector<IcalDateTime> IcalItem::ExceptionDates() const {
    std::vector<IcalDateTime> dates;
    for (IcalPeriod& period : IcalDateList(*component_, "EXDATE")) dates.push_back(std::move(period.start));
    return dates;
}

std::vector<IcalPeriod> IcalItem::RecurrenceDates() const { return IcalDateList(*component_, "RDATE"); }

std::optional<std::string> IcalItem::Extra(std::string_view name) const { return IcalText(*component_, name); }

// Each VALARM child is wrapped in document order; other child components are passed over.
std::vector<IcalAlarm> IcalItem::Alarms() const {
    std::vector<IcalAlarm> alarms;
    for (const IcalComponent& child : component_->components)
        if (child.Is("VALARM")) alarms.emplace_back(child);
    return alarms;
}

void IcalItemEditor::SetUid(std::string_view uid) { mutable_->Set("UID", uid); }
void IcalItemEditor::SetSummary(std::string_view text) { SetIcalText(*mutable_, "SUMMARY", std::string(text)); }
void IcalItemEditor::SetDescription(std::string_view text) {
    // An empty description or location removes the line, while SetSummary above keeps an empty
    // SUMMARY line.
    SetIcalText(*mutable_, "DESCRIPTION", text.empty() ? std::nullopt : std::optional<std::string>(text));
}
void IcalItemEditor::SetLocation(std::string_view text) {
    SetIcalText(*mutable_, "LOCATION", text.empty() ? std::nullopt : std::optional<std::string>(text));
}

void IcalItemEditor::SetCategories(const std::vector<std::string>& categories) {
    // Equal categories keep every CATEGORIES line as written, even when they are spread over
    // several lines.
    if (categories == Categories()) return;
    if (categories.empty()) {
        mutable_->Remove("CATEGORIES");
        return;
    }
    std::string value;
    for (size_t i = 0; i < categories.size(); ++i) {
        if (i) value += ',';
        value += EscapeText(categories[i]);
    }
    // One line in the place of the first.
    size_t at = mutable_->properties.size();
    for (size_t i = 0; i < mutable_->properties.size(); ++i)
        if (mutable_->properties[i].Is("CATEGORIES")) {
            at = i;
            break;
        }
    if (at == mutable_->properties.size()) {
        mutable_->Add(IcalProperty::Make("CATEGORIES", value));
        return;
    }
    mutable_->properties[at].SetValue(value);
    for (size_t i = mutable_->properties.size(); i-- > at + 1;)
        if (mutable_->properties[i].Is("CATEGORIES"))
            mutable_->properties.erase(mutable_->properties.begin() + static_cast<std::ptrdiff_t>(i));
}

void IcalItemEditor::SetStart(const std::optional<IcalDateTime>& time) { SetIcalDateTime(*mutable_, "DTSTART", time); }

void IcalItemEditor::SetEnd(const std::optional<IcalDateTime>& time) {
    // Setting an end drops DURATION, since an item holds one or the other. Clearing the end leaves
    // any DURATION in place.
    if (time) mutable_->Remove("DURATION");
    SetIcalDateTime(*mutable_, "DTEND", time);
}

void IcalItemEditor::SetDuration(const std::optional<IcalDuration>& duration) {
    if (!duration) {
        mutable_->Remove("DURATION");
        return;
    }
    // DTEND is removed first; DURATION is then written only when it differs from the one already
    // there.
    mutable_->Remove("DTEND");
    if (Duration() != duration) mutable_->Set("DURATION", FormatIcalDuration(*duration));
}

void IcalItemEditor::SetDue(const std::optional<IcalDateTime>& time) { SetIcalDateTime(*mutable_, "DUE", time); }
void IcalItemEditor::SetCompleted(const std::optional<IcalDateTime>& time) {
    SetIcalDateTime(*mutable_, "COMPLETED", time);
}
void IcalItemEditor::SetStamp(const IcalDateTime& time) { SetIcalDateTime(*mutable_, "DTSTAMP", time); }
void IcalItemEditor::SetLastModified(const std::optional<IcalDateTime>& time) {
    SetIcalDateTime(*mutable_, "LAST-MODIFIED", time);
}

void IcalItemEditor::SetStatus(std::string_view status) {
    if (status.empty()) {
        mutable_->Remove("STATUS");
    } else if (Status() != AsciiUpper(status)) {
        mutable_->Set("STATUS", AsciiUpper(status));
    }
}

void IcalItemEditor::SetPriority(std::optional<int> priority) { SetIcalInteger(*mutable_, "PRIORITY", priority); }
void IcalItemEditor::SetPercentComplete(std::optional<int> percent) {
    SetIcalInteger(*mutable_, "PERCENT-COMPLETE", percent);
}
void IcalItemEditor::SetSequence(std::optional<int> sequence) { SetIcalInteger(*mutable_, "SEQUENCE", sequence); }

void IcalItemEditor::SetRule(const std::optional<RecurrenceRule>& rule) {
    if (!rule) {
        mutable_->Remove("RRULE");
        return;
    }
    std::string value = FormatRecurrenceRule(*rule);
    // A rule that means the same keeps its line as written.
    if (std::optional<RecurrenceRule> current = Rule(); current && FormatRecurrenceRule(*current) == value) return;
    mutable_->Set("RRULE", value);
}

void IcalItemEditor::SetExceptionDates(const std::vector<IcalDateTime>& dates) {
    // An equal list keeps the lines as written. Otherwise every EXDATE line is removed and the
    // whole list is written as one line at the end.
    if (dates == ExceptionDates()) return;
    mutable_->Remove("EXDATE");
    if (dates.empty()) return;
    std::string value;
    for (size_t i = 0; i < dates.size(); ++i) {
        if (i) value += ',';
        IcalDateTime same = dates[i];
        // One line holds one form: the rest follow the first.
        same.form = dates[0].form;
        same.tzid = dates[0].tzid;
        if (same.IsDate()) same.hour = same.minute = same.second = 0;
        value += FormatIcalDateTimeValue(same);
    }
    IcalProperty& property = mutable_->Add(IcalProperty::Make("EXDATE", value));
    // The parameters follow the first date, matching the form forced on the rest.
    SetDateTimeParameters(property, dates[0]);
}

void IcalItemEditor::AddExceptionDate(const IcalDateTime& date) {
    // The new date is checked against the dates of every EXDATE line, in whatever form they were
    // written.
    for (const IcalDateTime& existing : ExceptionDates())
        if (existing == date) return;
    // A line of its own, so the lines already there stay as written.
    IcalProperty& property = mutable_->Add(IcalProperty::Make("EXDATE", FormatIcalDateTimeValue(date)));
    SetDateTimeParameters(property, date);
}

void IcalItemEditor::SetExtra(std::string_view name, const std::optional<std::string>& text) {
    SetIcalText(*mutable_, name, text);
}

IcalComponent& IcalItemEditor::AddAlarm(IcalComponent alarm) { return mutable_->AddComponent(std::move(alarm)); }

// Only VALARM children are removed; other child components keep their place.
void IcalItemEditor::RemoveAlarms() {
    auto& children = mutable_->components;
    children.erase(std::remove_if(children.begin(), children.end(), [](const IcalComponent& c) { return c.Is("VALARM"); }),
                   children.end());
}

namespace {

// UID is added as given, without escaping. DTSTAMP goes through the editor, so its VALUE and TZID
// parameters match the stamp's form.
IcalComponent NewItem(const char* name, std::string_view uid, const IcalDateTime& stamp) {
    IcalComponent item = IcalComponent::Make(name);
    item.Add(IcalProperty::Make("UID", uid));
    IcalItemEditor(item).SetStamp(stamp);
    return item;
}

}  // namespace

IcalComponent NewIcalEvent(std::string_view uid, const IcalDateTime& stamp) { return NewItem("VEVENT", uid, stamp); }
IcalComponent NewIcalTodo(std::string_view uid, const IcalDateTime& stamp) { return NewItem("VTODO", uid, stamp); }
