// The reminder scheduler on this thread (standing in for a tool's thread),
// with the clock, the sound and the settings of the test: the window that
// shows what fell due (caption, texts, buttons, topmost, not taking the
// keys), the sound, snooze bringing the same reminders back five minutes
// later, close, what fell due before a restart, and the timer's own looks.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "kit/reminders/reminder_scheduler.h"
#include "message_pump.h"
#include "tool_window_reader.h"
#include "window_finder.h"

namespace {

std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class FakeSource : public ReminderSource {
public:
    std::vector<Reminder> RemindersBetween(int64_t fromUtc, int64_t toUtc) override {
        std::vector<Reminder> found;
        for (const Reminder& r : reminders)
            if (r.dueUtc >= fromUtc && r.dueUtc < toUtc) found.push_back(r);
        return found;
    }
    std::vector<Reminder> reminders;
};

class MemorySettings : public ReminderSettings {
public:
    std::string Read(const char* key) override { return values.count(key) ? values[key] : std::string(); }
    void Write(const char* key, const std::string& value) override { values[key] = value; }
    std::map<std::string, std::string> values;
};

constexpr int64_t kStart = 1798100000;  // a moment of 2026-12-24

class ReminderWindowTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string name = U8(u8"スケジュール帳");
        source_.reminders = {
            {"party/1", kStart + 600, U8(u8"12/24(木) 19:00"), U8(u8"クリスマス会"), name},
            {"call/1", kStart + 600, U8(u8"12/24(木) 19:00"), U8(u8"電話をかける"), name},
            {"late/1", kStart + 3600, U8(u8"12/24(木) 20:00"), U8(u8"片付け"), name},
        };
        // A run before this one looked up to the start.
        settings_.values[kReminderCheckedKey] = std::to_string(kStart);
    }
    void TearDown() override { scheduler_.reset(); }

    void Start(DWORD firstLookMs = 3600000) {
        ReminderOptions options;
        options.firstLookMs = firstLookMs;
        options.intervalMs = 3600000;
        options.clock = [this] { return now_; };
        options.sound = [this] { ++sounds_; };
        scheduler_ = std::make_unique<ReminderScheduler>(source_, settings_, options);
    }
    HWND LookAt(int64_t now) {
        now_ = now;
        scheduler_->LookNow();
        PumpMessages(50);
        return scheduler_->Window();
    }
    static std::vector<std::string> Lines(HWND window) { return ListBoxLines(GetDlgItem(window, kReminderListId)); }
    static std::string Item(HWND window, int id) { return WindowText(GetDlgItem(window, id)); }
    void Press(HWND window, int id) {
        SendMessageA(GetDlgItem(window, id), BM_CLICK, 0, 0);
        PumpMessages(50);
    }

    FakeSource source_;
    MemorySettings settings_;
    std::unique_ptr<ReminderScheduler> scheduler_;
    int64_t now_ = kStart;
    int sounds_ = 0;
};

TEST_F(ReminderWindowTest, SeveralDueShowInOneTopmostWindowWithSound) {
    HWND foreground = CreateWindowExA(0, "EDIT", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(foreground);
    SetFocus(foreground);
    Start();
    EXPECT_EQ(LookAt(kStart + 599), nullptr);
    EXPECT_EQ(sounds_, 0);

    HWND window = LookAt(kStart + 610);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(ClassName(window), kReminderWindowClass);
    EXPECT_EQ(WindowText(window), "スケジュール帳 - お知らせ");
    EXPECT_EQ(Item(window, kReminderHeaderId), "お知らせの時刻になりました。");
    EXPECT_EQ(Lines(window), (std::vector<std::string>{"12/24(木) 19:00  クリスマス会", "12/24(木) 19:00  電話をかける"}));
    EXPECT_EQ(Item(window, kReminderSnoozeId), "5分後");
    EXPECT_EQ(Item(window, kReminderCloseId), "閉じる");
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetFocus(), foreground) << "typing elsewhere goes on";
    EXPECT_EQ(sounds_, 1);
    EXPECT_FALSE(settings_.values[kReminderShownKey].empty()) << "what was shown is kept at once";
    SaveScreenshot(window, "reminder_window.bmp");  // to look at

    // The next one joins the open window, with its sound.
    HWND same = LookAt(kStart + 3600);
    EXPECT_EQ(same, window);
    EXPECT_EQ(Lines(window).size(), 3u);
    EXPECT_EQ(sounds_, 2);
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT list{};
    GetWindowRect(GetDlgItem(window, kReminderListId), &list);
    RECT close{};
    GetWindowRect(GetDlgItem(window, kReminderCloseId), &close);
    EXPECT_LT(list.bottom, close.top) << "the list grew and the buttons moved under it";
    EXPECT_LE(close.bottom, frame.bottom);

    Press(window, kReminderCloseId);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(LookAt(kStart + 7200), nullptr) << "nothing shows twice";
    DestroyWindow(foreground);
}

TEST_F(ReminderWindowTest, SnoozeBringsTheSameRemindersBackFiveMinutesLater) {
    Start();
    HWND window = LookAt(kStart + 600);
    ASSERT_NE(window, nullptr);
    Press(window, kReminderSnoozeId);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(scheduler_->Window(), nullptr);
    EXPECT_FALSE(settings_.values[kReminderSnoozeKey].empty()) << "the snooze is kept at once";

    EXPECT_EQ(LookAt(kStart + 600 + 299), nullptr);
    window = LookAt(kStart + 600 + 300);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Lines(window), (std::vector<std::string>{"12/24(木) 19:00  クリスマス会", "12/24(木) 19:00  電話をかける"}));
    EXPECT_EQ(sounds_, 2);
    // Closing with the caption's box is 閉じる.
    SendMessageA(window, WM_CLOSE, 0, 0);
    PumpMessages(50);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(LookAt(kStart + 1800), nullptr);
    EXPECT_TRUE(settings_.values[kReminderSnoozeKey].empty());
}

TEST_F(ReminderWindowTest, WhatFellDueBeforeAStartShowsOnceAtTheFirstLook) {
    // The last run looked at kStart; this one starts two hours later. The
    // first look comes from the scheduler's own timer.
    now_ = kStart + 7200;
    Start(10);
    ASSERT_TRUE(PumpUntil([&] { return scheduler_->Window() != nullptr; }, 5000));
    HWND window = scheduler_->Window();
    EXPECT_EQ(Item(window, kReminderHeaderId), "Almanookを起動していない間に時刻が過ぎたお知らせがあります。");
    EXPECT_EQ(Lines(window).size(), 3u);
    EXPECT_EQ(sounds_, 1);
    Press(window, kReminderCloseId);

    // Quit and start again: none of them shows again.
    scheduler_.reset();
    EXPECT_EQ(settings_.values[kReminderCheckedKey], std::to_string(kStart + 7200));
    Start();
    EXPECT_EQ(LookAt(kStart + 7300), nullptr);
    EXPECT_EQ(sounds_, 1);
}

TEST_F(ReminderWindowTest, ClockChangeMessageLooksAtOnce) {
    Start();
    now_ = kStart + 600;
    // The system tells top-level windows that the clock was changed.
    SendMessageA(HWND_BROADCAST, WM_TIMECHANGE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return scheduler_->Window() != nullptr; }, 5000));
    EXPECT_EQ(Lines(scheduler_->Window()).size(), 2u);
}

}  // namespace
