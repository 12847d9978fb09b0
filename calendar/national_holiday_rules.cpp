#include "calendar/national_holiday_rules.h"

namespace {

// One text gives both forms of a name: the narrow literal is compiled to
// Shift-JIS, the u8 literal stays UTF-8.
#define HOLIDAY_NAME(text) text, u8##text

using enum HolidayRuleKind;

// The national holiday law came into force on 20 July 1948.
constexpr int kLaw = 19480720;

const NationalHolidayRule kRules[] = {
    {FixedDate, 1, 1, kLaw, kStillInForce, HOLIDAY_NAME("元日")},
    {FixedDate, 1, 15, kLaw, 19991231, HOLIDAY_NAME("成人の日")},
    {NthMonday, 1, 2, 20000101, kStillInForce, HOLIDAY_NAME("成人の日")},
    {FixedDate, 2, 11, 19661209, kStillInForce, HOLIDAY_NAME("建国記念の日")},
    {FixedDate, 2, 23, 20190501, kStillInForce, HOLIDAY_NAME("天皇誕生日")},
    {SpringEquinox, 0, 0, kLaw, kStillInForce, HOLIDAY_NAME("春分の日")},
    {FixedDate, 4, 29, kLaw, 19890216, HOLIDAY_NAME("天皇誕生日")},
    {FixedDate, 4, 29, 19890217, 20061231, HOLIDAY_NAME("みどりの日")},
    {FixedDate, 4, 29, 20070101, kStillInForce, HOLIDAY_NAME("昭和の日")},
    {FixedDate, 5, 3, kLaw, kStillInForce, HOLIDAY_NAME("憲法記念日")},
    {FixedDate, 5, 4, 20070101, kStillInForce, HOLIDAY_NAME("みどりの日")},
    {FixedDate, 5, 5, kLaw, kStillInForce, HOLIDAY_NAME("こどもの日")},
    {FixedDate, 7, 20, 19960101, 20021231, HOLIDAY_NAME("海の日")},
    {NthMonday, 7, 3, 20030101, 20191231, HOLIDAY_NAME("海の日")},
    {FixedDate, 7, 23, 20200101, 20201231, HOLIDAY_NAME("海の日")},  // moved for the Olympic Games
    {FixedDate, 7, 22, 20210101, 20211231, HOLIDAY_NAME("海の日")},  // moved for the Olympic Games
    {NthMonday, 7, 3, 20220101, kStillInForce, HOLIDAY_NAME("海の日")},
    {FixedDate, 8, 11, 20160101, 20191231, HOLIDAY_NAME("山の日")},
    {FixedDate, 8, 10, 20200101, 20201231, HOLIDAY_NAME("山の日")},  // moved for the Olympic Games
    {FixedDate, 8, 8, 20210101, 20211231, HOLIDAY_NAME("山の日")},   // moved for the Olympic Games
    {FixedDate, 8, 11, 20220101, kStillInForce, HOLIDAY_NAME("山の日")},
    {FixedDate, 9, 15, 19660625, 20021231, HOLIDAY_NAME("敬老の日")},
    {NthMonday, 9, 3, 20030101, kStillInForce, HOLIDAY_NAME("敬老の日")},
    {AutumnEquinox, 0, 0, kLaw, kStillInForce, HOLIDAY_NAME("秋分の日")},
    {FixedDate, 10, 10, 19660625, 19991231, HOLIDAY_NAME("体育の日")},
    {NthMonday, 10, 2, 20000101, 20191231, HOLIDAY_NAME("体育の日")},
    {FixedDate, 7, 24, 20200101, 20201231, HOLIDAY_NAME("スポーツの日")},  // moved for the Olympic Games
    {FixedDate, 7, 23, 20210101, 20211231, HOLIDAY_NAME("スポーツの日")},  // moved for the Olympic Games
    {NthMonday, 10, 2, 20220101, kStillInForce, HOLIDAY_NAME("スポーツの日")},
    {FixedDate, 11, 3, kLaw, kStillInForce, HOLIDAY_NAME("文化の日")},
    {FixedDate, 11, 23, kLaw, kStillInForce, HOLIDAY_NAME("勤労感謝の日")},
    {FixedDate, 12, 23, 19890217, 20190430, HOLIDAY_NAME("天皇誕生日")},

    // Days of the imperial ceremonies, each made a holiday by a law of its own.
    {FixedDate, 4, 10, 19590410, 19590410, HOLIDAY_NAME("皇太子明仁親王の結婚の儀")},
    {FixedDate, 2, 24, 19890224, 19890224, HOLIDAY_NAME("昭和天皇の大喪の礼")},
    {FixedDate, 11, 12, 19901112, 19901112, HOLIDAY_NAME("即位礼正殿の儀")},
    {FixedDate, 6, 9, 19930609, 19930609, HOLIDAY_NAME("皇太子徳仁親王の結婚の儀")},
    // Counted as national holidays, so 30 April and 2 May 2019 became rest
    // days between holidays.
    {FixedDate, 5, 1, 20190501, 20190501, HOLIDAY_NAME("天皇の即位の日")},
    {FixedDate, 10, 22, 20191022, 20191022, HOLIDAY_NAME("即位礼正殿の儀の行われる日")},

    {SubstituteNextDay, 0, 0, 19730412, 20061231, HOLIDAY_NAME("振替休日")},
    {SubstituteNextFreeDay, 0, 0, 20070101, kStillInForce, HOLIDAY_NAME("振替休日")},
    {BetweenHolidaysNotSunday, 0, 0, 19851227, 20061231, HOLIDAY_NAME("国民の休日")},
    {BetweenHolidays, 0, 0, 20070101, kStillInForce, HOLIDAY_NAME("国民の休日")},
};

#undef HOLIDAY_NAME

}  // namespace

std::span<const NationalHolidayRule> NationalHolidayRules() { return kRules; }
