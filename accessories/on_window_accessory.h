#pragma once
// The small accessory surface on the launcher: a dot-matrix digital clock
// (mode 0) or a calendar of the months before and after this one (mode 1),
// 136 x 34 pixels. The launcher that shows it sets the rectangle it is shown
// in and calls Draw from its own painting; nothing is drawn otherwise.
#include <windows.h>

#include "accessories/accessory_canvas.h"

class OnWindowAccessory : public AccessoryCanvas {
public:
    static constexpr int kWidth = 136;
    static constexpr int kHeight = 34;
    static constexpr UINT kTimerInterval = 1500;
    static constexpr AccessoryMode kClockMode = 0;
    static constexpr AccessoryMode kMiniCalendarMode = 1;

    explicit OnWindowAccessory(HWND owner);
    ~OnWindowAccessory() override;

    // Repaints targetRect of the owner's client area, without erasing.
    void Invalidate() override;
    // Mode 0 runs the clock's timer on the owner's window; any other mode
    // stops it.
    void SetMode(AccessoryMode newMode) override;
    // Paints the current mode into (0, 0, 136, 34) of `dc`.
    void Draw(HDC dc) override;

    // The calendar of the months around `time`'s month, as Draw paints it.
    void DrawMiniCalendar(HDC dc, const SYSTEMTIME& time);

    void SetTargetRect(const RECT& rect) { targetRect = rect; }
    const RECT& TargetRect() const { return targetRect; }
    const SYSTEMTIME& LastTime() const { return lastTime; }
    HWND Owner() const { return owner; }
    // Whether the clock's timer runs.
    bool TimerRunning() const { return timerId_ != 0; }

    // The timer routine: repaints when the minute changed since the last tick.
    void Tick(const SYSTEMTIME& now);

private:
    static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
    void StartTimer();
    void StopTimer();

    RECT drawRect = {0, 0, kWidth, kHeight};
    // Empty until a launcher that shows the accessory sets its place, so the
    // minute's repaint touches nothing of a launcher that does not.
    RECT targetRect = {0, 0, 0, 0};
    HWND owner;
    SYSTEMTIME lastTime = {};
    UINT_PTR timerId_ = 0;
};
