// The launcher's small accessory: its two drawings at 136 x 34, its repaint
// on a new minute and the life of its timer.
#include <gtest/gtest.h>

#include <memory>

#include "accessories/on_window_accessory.h"
#include "accessory_fixture.h"
#include "message_pump.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDigitalBackground = RGB(100, 100, 100);
constexpr COLORREF kDot = RGB(255, 255, 0);
constexpr COLORREF kMiniBackground = RGB(255, 255, 200);
constexpr COLORREF kCaption = RGB(255, 221, 0);

int CountPixels(const MemoryCanvas& canvas, const RECT& rect, COLORREF colour) {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (canvas.Pixel(x, y) == colour) ++count;
    return count;
}

// A white canvas larger than the accessory, to see that nothing is drawn
// beyond 136 x 34.
std::unique_ptr<MemoryCanvas> WhiteCanvas() {
    auto canvas = std::make_unique<MemoryCanvas>(160, 50);
    RECT all{0, 0, 160, 50};
    FillRect(canvas->Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return canvas;
}

int PixelsOutside(const MemoryCanvas& canvas) {
    int count = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if ((x >= 136 || y >= 34) && canvas.Pixel(x, y) != kWhite) ++count;
    return count;
}

TEST(OnWindowAccessory, SetUpAtConstruction) {
    SYSTEMTIME before;
    GetLocalTime(&before);
    OnWindowAccessory accessory(nullptr);
    EXPECT_TRUE(IsRectEmpty(&accessory.TargetRect()));
    const RECT& area = accessory.Contents().contentRect;
    EXPECT_TRUE(area.left == 0 && area.top == 0 && area.right == 136 && area.bottom == 34);
    EXPECT_EQ(accessory.LastTime().wYear, before.wYear);
    EXPECT_EQ(accessory.GetMode(), 0);
    EXPECT_FALSE(accessory.TimerRunning());
}

TEST(OnWindowAccessory, DigitalClockFillsItsArea) {
    OnWindowAccessory accessory(nullptr);
    accessory.SetMode(OnWindowAccessory::kClockMode);
    auto canvas = WhiteCanvas();
    accessory.Draw(canvas->Dc());
    GdiFlush();
    const RECT area{0, 0, 136, 34};
    EXPECT_GT(CountPixels(*canvas, area, kDigitalBackground), 136 * 34 / 3);
    EXPECT_GT(CountPixels(*canvas, area, kDot), 0);
    EXPECT_EQ(PixelsOutside(*canvas), 0);
    // The dots stay inside the area: compacted rows end above its bottom.
    EXPECT_EQ(CountPixels(*canvas, RECT{0, 34, 160, 50}, kDot), 0);
}

TEST(OnWindowAccessory, MiniCalendarShowsTheMonthsBeforeAndAfter) {
    OnWindowAccessory accessory(nullptr);
    accessory.SetMode(OnWindowAccessory::kMiniCalendarMode);
    auto draw = [&](const SYSTEMTIME& time) {
        auto canvas = WhiteCanvas();
        accessory.DrawMiniCalendar(canvas->Dc(), time);
        GdiFlush();
        return canvas;
    };
    const auto jan15 = draw(TimeOf(2010, 1, 15, 5, 10, 0));   // Friday
    const auto jan31 = draw(TimeOf(2010, 1, 31, 0, 10, 0));   // Sunday
    const auto nov10 = draw(TimeOf(2009, 11, 10, 2, 10, 0));  // Tuesday
    const auto mar03 = draw(TimeOf(2010, 3, 3, 3, 10, 0));    // Wednesday: shows February on the left

    EXPECT_EQ(jan15->Pixel(70, 33), kMiniBackground);
    EXPECT_EQ(jan15->Pixel(1, 1), kMiniBackground);
    EXPECT_EQ(PixelsOutside(*jan15), 0);
    EXPECT_GT(CountPixels(*jan15, RECT{3, 0, 71, 34}, kCaption), 0);
    EXPECT_GT(CountPixels(*jan15, RECT{74, 0, 136, 34}, kCaption), 0);

    // Any day of the month gives the same picture.
    EXPECT_TRUE(jan15->SameAs(*jan31));

    // December 2009 is on the left of January 2010 and on the right of
    // November 2009: the same picture, 71 pixels apart. February 2010 is on
    // the right of January and on the left of March.
    int compared = 0, differing = 0;
    for (int y = 0; y < 34; ++y)
        for (int x = 3; x < 136 - 71; ++x) {
            ++compared;
            if (jan15->Pixel(x, y) != nov10->Pixel(x + 71, y)) ++differing;
            if (mar03->Pixel(x, y) != jan15->Pixel(x + 71, y)) ++differing;
        }
    EXPECT_GT(compared, 0);
    EXPECT_EQ(differing, 0);
    // And the two months differ from each other.
    EXPECT_FALSE(jan15->SameAs(*nov10));
}

TEST(OnWindowAccessory, DrawInCalendarModeUsesToday) {
    OnWindowAccessory accessory(nullptr);
    accessory.SetMode(OnWindowAccessory::kMiniCalendarMode);
    auto drawn = WhiteCanvas();
    accessory.Draw(drawn->Dc());
    SYSTEMTIME now;
    GetLocalTime(&now);
    auto expected = WhiteCanvas();
    accessory.DrawMiniCalendar(expected->Dc(), now);
    EXPECT_TRUE(drawn->SameAs(*expected));

    // Another mode draws nothing.
    accessory.SetMode(7);
    auto none = WhiteCanvas();
    accessory.Draw(none->Dc());
    EXPECT_EQ(CountPixels(*none, RECT{0, 0, 160, 50}, kWhite), 160 * 50);
}

class OwnerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(owner, nullptr);
        PumpMessages(50);
    }
    void TearDown() override { DestroyWindow(owner); }
    HWND owner = nullptr;
};

TEST_F(OwnerWindow, NewMinuteRepaintsTheTargetOnly) {
    OnWindowAccessory accessory(owner);
    SYSTEMTIME time = accessory.LastTime();
    // Without a place on the owner nothing of it is repainted.
    ValidateRect(owner, nullptr);
    time.wMinute = static_cast<WORD>((time.wMinute + 1) % 60);
    accessory.Tick(time);
    EXPECT_FALSE(GetUpdateRect(owner, nullptr, FALSE));

    accessory.SetTargetRect(RECT{20, 10, 156, 44});
    ValidateRect(owner, nullptr);
    accessory.Tick(time);
    EXPECT_FALSE(GetUpdateRect(owner, nullptr, FALSE));

    time.wMinute = static_cast<WORD>((time.wMinute + 1) % 60);
    accessory.Tick(time);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(owner, &update, FALSE));
    EXPECT_TRUE(update.left == 20 && update.top == 10 && update.right == 156 && update.bottom == 44);
    EXPECT_EQ(accessory.LastTime().wMinute, time.wMinute);
}

TEST_F(OwnerWindow, TimerRunsInClockModeAndEndsWithTheObject) {
    auto accessory = std::make_unique<OnWindowAccessory>(owner);
    const UINT_PTR id = reinterpret_cast<UINT_PTR>(accessory.get());
    accessory->SetMode(OnWindowAccessory::kClockMode);
    EXPECT_TRUE(accessory->TimerRunning());
    accessory->SetMode(OnWindowAccessory::kMiniCalendarMode);
    EXPECT_FALSE(accessory->TimerRunning());
    EXPECT_FALSE(KillTimer(owner, id));  // already gone
    accessory->SetMode(OnWindowAccessory::kClockMode);
    accessory.reset();
    // No timer of the object is left to fire on the owner.
    EXPECT_FALSE(KillTimer(owner, id));
    PumpMessages(1700);
}

TEST_F(OwnerWindow, TimerTicksEveryOneAndAHalfSeconds) {
    OnWindowAccessory accessory(owner);
    accessory.SetMode(OnWindowAccessory::kClockMode);
    SYSTEMTIME stale = accessory.LastTime();
    stale.wMinute = static_cast<WORD>((stale.wMinute + 30) % 60);
    accessory.Tick(stale);  // the next tick sees a new minute
    EXPECT_TRUE(PumpUntil([&] { return accessory.LastTime().wMinute != stale.wMinute; }, 3000));
}

}  // namespace
