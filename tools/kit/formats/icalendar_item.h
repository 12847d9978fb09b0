#pragma once
// Typed access to events, to-dos and journal entries (VEVENT, VTODO,
// VJOURNAL) and their alarms (VALARM), on top of the lines kept as read.
// Texts are unescaped UTF-8. A setter rewrites only its own property's line
// (and leaves it alone when the value does not change); clearing a value
// removes the property. New components get the UID and DTSTAMP the caller
// gives: this library has no clock and no random source.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/formats/icalendar_document.h"
#include "kit/formats/icalendar_rrule.h"
#include "kit/formats/icalendar_value.h"

// Generic typed reads of a component's first property of a name.
std::optional<std::string> IcalText(const IcalComponent& component, std::string_view name);
std::optional<IcalDateTime> IcalDateTimeOf(const IcalComponent& component, std::string_view name);
std::optional<int> IcalInteger(const IcalComponent& component, std::string_view name);
// Every value of every property of the name, in order (EXDATE, RDATE).
std::vector<IcalPeriod> IcalDateList(const IcalComponent& component, std::string_view name);
// And the writes: a text (escaped here), a date-time (VALUE=DATE or TZID as
// its form needs), a number; nullopt removes the property.
void SetIcalText(IcalComponent& component, std::string_view name, const std::optional<std::string>& text);
void SetIcalDateTime(IcalComponent& component, std::string_view name, const std::optional<IcalDateTime>& time);
void SetIcalInteger(IcalComponent& component, std::string_view name, std::optional<int> value);
// Sets the parameters VALUE and TZID of a date-time property to match its form.
void SetDateTimeParameters(IcalProperty& property, const IcalDateTime& time);

// When an alarm goes off: relative to the start (or the end, RELATED=END),
// or at an absolute time.
struct AlarmTrigger {
    bool absolute = false;
    bool relatedToEnd = false;
    IcalDuration offset;  // negative before
    IcalDateTime at;      // when absolute
};

class IcalAlarm {
  public:
    explicit IcalAlarm(const IcalComponent& alarm) : component_(&alarm) {}
    const IcalComponent& Component() const { return *component_; }
    // "DISPLAY", "AUDIO", "EMAIL", "NONE" and others as written (upper case); "" when missing.
    std::string Action() const;
    std::optional<AlarmTrigger> Trigger() const;
    std::string Description() const;

  protected:
    const IcalComponent* component_;
};

class IcalAlarmEditor : public IcalAlarm {
  public:
    explicit IcalAlarmEditor(IcalComponent& alarm) : IcalAlarm(alarm), mutable_(&alarm) {}
    void SetAction(std::string_view action);
    void SetTrigger(const AlarmTrigger& trigger);
    void SetDescription(std::string_view text);

  private:
    IcalComponent* mutable_;
};

// A VALARM that shows a message, `offset` from the start.
IcalComponent NewDisplayAlarm(const IcalDuration& offset, std::string_view description);

class IcalItem {
  public:
    explicit IcalItem(const IcalComponent& item) : component_(&item) {}
    const IcalComponent& Component() const { return *component_; }
    bool IsEvent() const { return component_->Is("VEVENT"); }
    bool IsTodo() const { return component_->Is("VTODO"); }

    std::string Uid() const;
    std::string Summary() const;
    std::string Description() const;
    std::string Location() const;
    // Every category of every CATEGORIES line.
    std::vector<std::string> Categories() const;
    std::optional<IcalDateTime> Start() const;
    std::optional<IcalDateTime> End() const;
    std::optional<IcalDuration> Duration() const;
    std::optional<IcalDateTime> Due() const;
    std::optional<IcalDateTime> Completed() const;
    std::optional<IcalDateTime> RecurrenceId() const;
    // RECURRENCE-ID;RANGE=THISANDFUTURE: the change holds for the later occurrences too.
    bool RecurrenceIdThisAndFuture() const;
    std::optional<IcalDateTime> Stamp() const;
    std::optional<IcalDateTime> LastModified() const;
    // Upper case as written ("CONFIRMED", "COMPLETED", "CANCELLED"...), "" when missing.
    std::string Status() const;
    std::optional<int> Priority() const;
    std::optional<int> PercentComplete() const;
    std::optional<int> Sequence() const;
    // The RRULE, whether or not it is understood; none when missing or unreadable.
    std::optional<RecurrenceRule> Rule() const;
    std::vector<IcalDateTime> ExceptionDates() const;
    std::vector<IcalPeriod> RecurrenceDates() const;
    // A property of our own or another program's ("X-ALMANOOK-SEAL"), unescaped.
    std::optional<std::string> Extra(std::string_view name) const;
    std::vector<IcalAlarm> Alarms() const;

  protected:
    const IcalComponent* component_;
};

class IcalItemEditor : public IcalItem {
  public:
    explicit IcalItemEditor(IcalComponent& item) : IcalItem(item), mutable_(&item) {}
    IcalComponent& Component() { return *mutable_; }

    void SetUid(std::string_view uid);
    void SetSummary(std::string_view text);
    void SetDescription(std::string_view text);
    void SetLocation(std::string_view text);
    // One CATEGORIES line with every category (none removes it).
    void SetCategories(const std::vector<std::string>& categories);
    void SetStart(const std::optional<IcalDateTime>& time);
    // DTEND and DURATION exclude each other: setting one removes the other.
    void SetEnd(const std::optional<IcalDateTime>& time);
    void SetDuration(const std::optional<IcalDuration>& duration);
    void SetDue(const std::optional<IcalDateTime>& time);
    void SetCompleted(const std::optional<IcalDateTime>& time);
    void SetStamp(const IcalDateTime& time);
    void SetLastModified(const std::optional<IcalDateTime>& time);
    void SetStatus(std::string_view status);
    void SetPriority(std::optional<int> priority);
    void SetPercentComplete(std::optional<int> percent);
    void SetSequence(std::optional<int> sequence);
    void SetRule(const std::optional<RecurrenceRule>& rule);
    // Every EXDATE line is replaced by one holding these (in the form of the first).
    void SetExceptionDates(const std::vector<IcalDateTime>& dates);
    void AddExceptionDate(const IcalDateTime& date);
    void SetExtra(std::string_view name, const std::optional<std::string>& text);
    IcalComponent& AddAlarm(IcalComponent alarm);
    void RemoveAlarms();

  private:
    IcalComponent* mutable_;
};

// A new VEVENT or VTODO with the UID and DTSTAMP given.
IcalComponent NewIcalEvent(std::string_view uid, const IcalDateTime& stamp);
IcalComponent NewIcalTodo(std::string_view uid, const IcalDateTime& stamp);
