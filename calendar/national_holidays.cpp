/*
 * Works out a year's national holidays from the rule table in three passes over one list. The
 * holidays of the law come first, then substitutes for Sunday holidays, then rest days between two
 * holidays. A day already listed is never added again, so earlier passes and earlier table rows
 * win a date. Each lookup builds the whole year's list anew.
 */
#include "calendar/national_holidays.h"

#include <algorithm>

#include "calendar/civil_date.h"
#include "calendar/equinox_days.h"
#include "calendar/national_holiday_rules.h"

namespace {

struct ListedDay {
    long long dayNumber;
    NationalHoliday holiday;
};

bool InForce(const NationalHolidayRule& rule, long long dayNumber) {
    // The day's key is compared against the rule's yyyymmdd bounds, and kStillInForce counts as no
    // end.
    const long long key = DateKey(DateOfDayNumber(dayNumber));
    return key >= rule.inForceFrom && (rule.inForceUntil == kStillInForce || key <= rule.inForceUntil);
}

// The date a rule of the first four kinds gives in the year; false for the
// rules that give rest days.
bool HolidayDate(const NationalHolidayRule& rule, int year, CivilDate* date) {
    switch (rule.kind) {
    case HolidayRuleKind::FixedDate: *date = {year, rule.month, rule.day}; return true;
    case HolidayRuleKind::NthMonday: {
        const int firstWeekday = WeekdayOf({year, rule.month, 1});
        // With weekdays counted from 0 for Sunday: 1 January 2000 is a Saturday (6), so the first
        // Monday is 1 + 2 % 7 = 3, and the second Monday, 成人の日, is 10 January.
        const int firstMonday = 1 + (8 - firstWeekday) % 7;
        *date = {year, rule.month, firstMonday + 7 * (rule.day - 1)};
        return true;
    }
    case HolidayRuleKind::SpringEquinox: *date = {year, 3, SpringEquinoxDay(year)}; return true;
    case HolidayRuleKind::AutumnEquinox: *date = {year, 9, AutumnEquinoxDay(year)}; return true;
    default: return false;
    }
}

// The rule of one of the two kinds in force on the day, or null.
const NationalHolidayRule* RuleOn(long long dayNumber, HolidayRuleKind a, HolidayRuleKind b) {
    // Table order decides: the first matching row in force wins.
    for (const NationalHolidayRule& rule : NationalHolidayRules())
        if ((rule.kind == a || rule.kind == b) && InForce(rule, dayNumber)) return &rule;
    return nullptr;
}

class YearList {
public:
    explicit YearList(int year)
        : first_(DayNumber({year, 1, 1})), last_(DayNumber({year, 12, 31})) {}

    bool Has(long long dayNumber) const {
        return std::any_of(days_.begin(), days_.end(), [&](const auto& d) { return d.dayNumber == dayNumber; });
    }
    bool IsHolidayOfTheLaw(long long dayNumber) const {
        return std::any_of(days_.begin(), days_.end(), [&](const auto& d) {
            return d.dayNumber == dayNumber && d.holiday.kind == NationalHolidayKind::Holiday;
        });
    }
    // Days outside the year are left to that year's list (no rule reaches
    // across 31 December).
    void Add(long long dayNumber, NationalHolidayKind kind, const NationalHolidayRule& rule) {
        // A day already listed keeps its first entry, so a later rule never renames or
        // reclassifies it.
        if (dayNumber < first_ || dayNumber > last_ || Has(dayNumber)) return;
        const CivilDate date = DateOfDayNumber(dayNumber);
        days_.push_back({dayNumber, {date.month, date.day, kind, rule.name, rule.nameUtf8}});
    }
    void Sort() {
        std::sort(days_.begin(), days_.end(), [](const auto& a, const auto& b) { return a.dayNumber < b.dayNumber; });
    }
    const std::vector<ListedDay>& Days() const { return days_; }

private:
    long long first_, last_;
    std::vector<ListedDay> days_;
};

void AddHolidaysOfTheLaw(int year, YearList& list) {
    for (const NationalHolidayRule& rule : NationalHolidayRules()) {
        CivilDate date;
        if (!HolidayDate(rule, year, &date)) continue;
        const long long dayNumber = DayNumber(date);
        // In-force is checked on the computed date, so a rule whose period starts mid-year gives
        // nothing before that date.
        if (InForce(rule, dayNumber)) list.Add(dayNumber, NationalHolidayKind::Holiday, rule);
    }
    list.Sort();
}

void AddSubstitutes(YearList& list) {
    // Iterates a copy, because Add appends to the list's vector and could invalidate iterators
    // into it.
    const std::vector<ListedDay> holidays = list.Days();
    for (const ListedDay& holiday : holidays) {
        if (holiday.holiday.kind != NationalHolidayKind::Holiday || WeekdayOfDayNumber(holiday.dayNumber) != 0)
            continue;
        const NationalHolidayRule* rule =
            RuleOn(holiday.dayNumber, HolidayRuleKind::SubstituteNextDay, HolidayRuleKind::SubstituteNextFreeDay);
        if (!rule) continue;
        long long substitute = holiday.dayNumber + 1;
        if (rule->kind == HolidayRuleKind::SubstituteNextFreeDay)
            while (list.Has(substitute)) ++substitute;
        // For SubstituteNextDay, Add ignores a next day that is already listed, so no substitute
        // is given then.
        list.Add(substitute, NationalHolidayKind::Substitute, *rule);
    }
}

void AddDaysBetweenHolidays(YearList& list) {
    const std::vector<ListedDay> days = list.Days();
    for (const ListedDay& before : days) {
        const long long between = before.dayNumber + 1;
        // The day before and the day after must both be holidays of the law (a substitute does not
        // count), and the day between must still be free. In 2019, 30 April, between 29 April and
        // 1 May, qualifies.
        if (before.holiday.kind != NationalHolidayKind::Holiday || !list.IsHolidayOfTheLaw(between + 1) ||
            list.Has(between))
            continue;
        const NationalHolidayRule* rule =
            RuleOn(between, HolidayRuleKind::BetweenHolidaysNotSunday, HolidayRuleKind::BetweenHolidays);
        if (!rule) continue;
        // The rule in force on the day between, not on either holiday, decides whether a Sunday is
        // left out.
        if (rule->kind == HolidayRuleKind::BetweenHolidaysNotSunday && WeekdayOfDayNumber(between) == 0) continue;
        list.Add(between, NationalHolidayKind::Between, *rule);
    }
}

}  // namespace

std::vector<NationalHoliday> NationalHolidaysOfYear(int year) {
    std::vector<NationalHoliday> holidays;
    if (year < kFirstNationalHolidayYear) return holidays;
    YearList list(year);
    AddHolidaysOfTheLaw(year, list);
    AddSubstitutes(list);
    AddDaysBetweenHolidays(list);
    // Substitutes and days between were appended after the sorted holidays, so the list is sorted
    // again.
    list.Sort();
    for (const ListedDay& day : list.Days()) holidays.push_back(day.holiday);
    return holidays;
}

bool FindNationalHoliday(int year, int month, int day, NationalHoliday* holiday) {
    for (const NationalHoliday& h : NationalHolidaysOfYear(year)) {
        if (h.month != month || h.day != day) continue;
        if (holiday) *holiday = h;
        return true;
    }
    return false;
}

const char* NationalHolidayName(int year, int month, int day) {
    NationalHoliday holiday;
    // The name points into the rule table's constant string literals, so it stays valid after the
    // call.
    return FindNationalHoliday(year, month, day, &holiday) ? holiday.name : nullptr;
}

const char8_t* NationalHolidayNameUtf8(int year, int month, int day) {
    NationalHoliday holiday;
    return FindNationalHoliday(year, month, day, &holiday) ? holiday.nameUtf8 : nullptr;
}
