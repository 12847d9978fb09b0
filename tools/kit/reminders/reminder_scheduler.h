#pragma once
// The reminders of a tool while Almanook runs, on the tool's thread (which
// runs as long as the tool is loaded, window or not): a look every few
// seconds, and at once when the system reports a changed clock or a wake
// from sleep, shows what fell due since the last look in one small topmost
// window with the time and title of each, and a sound; 閉じる closes it,
// 5分後 shows the same reminders again five minutes later. What fell due
// while Almanook was not running shows at the first look after the start.
// What was shown and what is snoozed is kept in the tool's settings section
// (reminder_book.h), so nothing shows twice.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/reminders/reminder.h"
#include "kit/reminders/reminder_book.h"

class ToolSite;

// The tool's side: its reminders (from its data) due in [fromUtc, toUtc).
// Called on the tool's thread.
class ReminderSource {
public:
    virtual ~ReminderSource() = default;
    virtual std::vector<Reminder> RemindersBetween(int64_t fromUtc, int64_t toUtc) = 0;
};

// Where the scheduler keeps its state: a settings section.
class ReminderSettings {
public:
    virtual ~ReminderSettings() = default;
    virtual std::string Read(const char* key) = 0;
    virtual void Write(const char* key, const std::string& value) = 0;
};

// The tool's own section through the host.
class SiteReminderSettings : public ReminderSettings {
public:
    explicit SiteReminderSettings(ToolSite& site) : site_(site) {}
    std::string Read(const char* key) override;
    void Write(const char* key, const std::string& value) override;

private:
    ToolSite& site_;
};

struct ReminderOptions {
    DWORD intervalMs = 10000;
    // The first look: the program registers the tool (and so opens its
    // settings section) only after the factory returned.
    DWORD firstLookMs = 2000;
    // UTC seconds now; empty: the system's clock.
    std::function<int64_t()> clock;
    // Plays the reminder's sound; empty: the system's information sound.
    std::function<void()> sound;
};

// The window's parts, for whoever reads it from outside.
inline constexpr char kReminderWindowClass[] = "AlmanookReminder";
inline constexpr int kReminderHeaderId = 100;
inline constexpr int kReminderListId = 101;
inline constexpr int kReminderSnoozeId = 102;
inline constexpr int kReminderCloseId = 103;

class ReminderScheduler {
public:
    // Tool thread: from OnThreadStart on; destroy it on the same thread
    // (OnThreadEnd) before the source and the settings go.
    ReminderScheduler(ReminderSource& source, ReminderSettings& settings, ReminderOptions options = {});
    ~ReminderScheduler();
    ReminderScheduler(const ReminderScheduler&) = delete;
    ReminderScheduler& operator=(const ReminderScheduler&) = delete;

    // Looks now (after the tool's data changed, or for a test).
    void LookNow();
    // The reminder window while it is open.
    HWND Window() const { return window_; }
    // Writes the state to the settings now (it is written whenever
    // something was shown or snoozed, and at the end).
    void Save();

private:
    friend LRESULT CALLBACK ReminderClockProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK ReminderWindowProc(HWND, UINT, WPARAM, LPARAM);
    int64_t Now() const;
    void Show(std::vector<Reminder> due, bool missed);
    void LayOut();
    void Snooze();
    void CloseWindow();
    void SaveIfChanged(int64_t now);

    ReminderSource& source_;
    ReminderSettings& settings_;
    ReminderOptions options_;
    ReminderBook book_;
    bool loaded_ = false;
    int64_t savedCheckedUtc_ = 0;
    HWND clock_ = nullptr;   // hidden top-level window: timer, clock and power messages
    HWND window_ = nullptr;  // the reminders shown
    HFONT font_ = nullptr;
    HFONT listFont_ = nullptr;
    std::vector<Reminder> shown_;
};
