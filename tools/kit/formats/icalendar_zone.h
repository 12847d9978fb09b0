#pragma once
// Time zones: the UTC offset in force at an instant, and the instant of a
// wall-clock time. A wall-clock time that a change to summer time skips is
// moved forward by the length of the gap (02:30 on a night that jumps from
// 02:00 to 03:00 is 03:30); one that a change back repeats is the earlier of
// the two. The machine's own zone comes from the caller through the same
// interface (the kit builds it from the system's time-zone settings).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kit/formats/icalendar_value.h"

class TimeZoneRules {
  public:
    virtual ~TimeZoneRules() = default;
    // Seconds east of UTC at the instant (seconds since 1970-01-01 UTC).
    virtual int UtcOffsetAt(int64_t utcSeconds) const = 0;
    // The name a calendar file uses for the zone (TZID).
    virtual std::string Id() const = 0;

    int64_t UtcToLocal(int64_t utcSeconds) const { return utcSeconds + UtcOffsetAt(utcSeconds); }
    // Wall-clock seconds to the instant, gaps and overlaps as above.
    int64_t LocalToUtc(int64_t localSeconds) const;
    CivilDateTime UtcToCivil(int64_t utcSeconds) const { return SecondsToCivil(UtcToLocal(utcSeconds)); }
    int64_t CivilToUtc(const CivilDateTime& local) const { return LocalToUtc(CivilToSeconds(local)); }
};

// One offset all year.
class FixedOffsetZone : public TimeZoneRules {
  public:
    FixedOffsetZone(std::string id, int offsetSeconds) : id_(std::move(id)), offset_(offsetSeconds) {}
    int UtcOffsetAt(int64_t) const override { return offset_; }
    std::string Id() const override { return id_; }

  private:
    std::string id_;
    int offset_;
};

// The day and wall-clock time of a yearly change: the week-th `weekday`
// (0 Sunday) of `month`, week 5 meaning the last one, at `localSeconds`
// after midnight on the clock in force before the change.
struct ZoneTransitionRule {
    int month = 0;  // 0: no change
    int week = 0;
    int weekday = 0;
    int localSeconds = 0;
};

// The day in `year` on which a transition rule falls (days since 1970).
int64_t TransitionDay(const ZoneTransitionRule& rule, int year);

// A zone with standard time and, where it keeps one, summer time that
// starts and ends on yearly rules (both hemispheres).
class RuleTimeZone : public TimeZoneRules {
  public:
    RuleTimeZone(std::string id, int standardOffsetSeconds, int daylightOffsetSeconds,
                 ZoneTransitionRule daylightStart, ZoneTransitionRule standardStart);
    int UtcOffsetAt(int64_t utcSeconds) const override;
    std::string Id() const override { return id_; }

    int StandardOffset() const { return standardOffset_; }
    int DaylightOffset() const { return daylightOffset_; }
    bool HasDaylightTime() const { return daylightStart_.month != 0 && standardStart_.month != 0; }
    const ZoneTransitionRule& DaylightStart() const { return daylightStart_; }
    const ZoneTransitionRule& StandardStart() const { return standardStart_; }

  private:
    std::string id_;
    int standardOffset_;
    int daylightOffset_;
    ZoneTransitionRule daylightStart_;
    ZoneTransitionRule standardStart_;
};
