// The SDK's calendar helpers, served by the program's own date and holiday
// services through the host's table, on a new user's data folder.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "almanook_sdk/calendar_calls.h"
#include "almanook_sdk/japanese_calendar.h"
#include "holiday_fixture.h"

namespace {

// The date and holiday operations of a host, as the ToolHost serves them.
struct ServiceHost {
    ToolHostObject object;
    DateService* dates;
    HolidayService* holidays;
};
static_assert(offsetof(ServiceHost, object) == 0);

ServiceHost* HostOf(ToolHostObject* self) { return reinterpret_cast<ServiceHost*>(self); }
ContractValue TOOL_CALL Dates(ToolHostObject* self, uint32_t selector, ContractValue a, ContractValue b) {
    return HostOf(self)->dates->Call(selector, a, b);
}
ContractValue TOOL_CALL Holidays(ToolHostObject* self, uint32_t operation, ContractValue p1, ContractValue p2,
                                 ContractValue p3) {
    return HostOf(self)->holidays->Call(operation, p1, p2, p3);
}
const ToolHostTable kServiceTable = {nullptr, nullptr, nullptr, Dates, Holidays, nullptr, nullptr};

class SdkCalendar : public HolidayFolderTest {
protected:
    DateService today{FixedToday(2026, 3, 15, 0)};
    HolidayService todaysHolidays{today, data.Path().c_str()};
    ServiceHost host{{&kServiceTable}, &today, &todaysHolidays};
    ToolHostObject* Host() { return &host.object; }
};

TEST_F(SdkCalendar, TodayIsTheLoginDate) {
    const CalendarDay day = HostToday(Host());
    EXPECT_EQ(day.year, 2026);
    EXPECT_EQ(day.month, 3);
    EXPECT_EQ(day.day, 15);
    EXPECT_EQ(day.weekday, 0);
}

TEST_F(SdkCalendar, MonthGridsAsTheProgramLaysThemOut) {
    struct Case {
        int year, month;
        std::vector<int> firstRow, lastRow;
        int findDay, row, column;  // where findDay stands; row -1 for nowhere
    } cases[] = {
        // 1 September 2026 is a Tuesday; 22 September (国民の休日) too.
        {2026, 9, {0, 0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0, 0}, 22, 3, 2},
        // May 2010 starts on a Saturday and needs the sixth row.
        {2010, 5, {0, 0, 0, 0, 0, 0, 1}, {30, 31, 0, 0, 0, 0, 0}, 31, 5, 1},
        // February 2015 starts on a Sunday and fills four rows exactly.
        {2015, 2, {1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 0, 0}, 28, 3, 6},
        {2015, 2, {1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 0, 0}, 29, -1, -1},
        {2026, 13, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, 1, -1, -1},
        {-1, 1, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, 1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        const MonthGrid grid = HostMonthGrid(Host(), c.year, c.month);
        std::vector<int> first, last;
        for (int column = 0; column < 7; ++column) {
            first.push_back(grid.At(0, column));
            last.push_back(grid.At(5, column));
        }
        EXPECT_EQ(first, c.firstRow);
        EXPECT_EQ(last, c.lastRow);
        int row = -1, column = -1;
        EXPECT_EQ(grid.Find(c.findDay, &row, &column), c.row >= 0);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
    }
}

// A new user's year gets its national holidays, and their names; a day the
// user added shows no name, and a national holiday the user removed is none.
TEST_F(SdkCalendar, HolidaysOfTheUsersListWithTheirNames) {
    WriteFileBytes(YearFile(2027), "03_21\r\n 6_10\r\n");
    struct Case {
        int year, month, day;
        const char* name;  // null: not one of the user's holidays
    } cases[] = {
        {2026, 9, 22, "国民の休日"}, {2026, 1, 1, "元日"},    {2026, 9, 24, nullptr},
        {2027, 3, 21, "春分の日"},   {2027, 6, 10, ""},        {2027, 3, 22, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_EQ(HostIsUserHoliday(Host(), c.year, c.month, c.day), c.name != nullptr);
        const char* name = HostHolidayName(Host(), c.year, c.month, c.day);
        EXPECT_EQ(name == nullptr, c.name == nullptr);
        if (name && c.name) EXPECT_STREQ(name, c.name);
    }
    EXPECT_TRUE(FileExists(YearFile(2026))) << "written when first asked for";
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(YearFile(2027), &bytes));
    EXPECT_EQ(bytes, "03_21\r\n 6_10\r\n") << "the user's list was only read";
}

}  // namespace
