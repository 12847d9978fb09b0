#pragma once
// The floating accessory window: six selector buttons over a content area
// that shows an analog clock, a digital clock, the year calendar, the
// calculator or the photo stand. Modeless, on the launcher's thread.
#include <windows.h>

#include "accessories/accessory_canvas.h"
#include "platform/ansi_string.h"
#include "platform/dialog.h"
#include "platform/message_filter.h"

class AccessoryWindow : public Dialog, public AccessoryCanvas {
public:
    AccessoryWindow();
    ~AccessoryWindow() override;

    // Creates the window and places its top-left corner at the position kept
    // from the last close of this run, or else at (x, y). Nothing is placed
    // when the window cannot be created.
    void CreateAndPlace(int x, int y);
    // Without a window: the kept position into x, y and FALSE. Otherwise the
    // window's top-left corner into x, y, the content torn down, the window
    // destroyed, and TRUE.
    BOOL CloseAccessory(int* x, int* y);
    bool Exists() const { return GetSafeHwnd() != nullptr; }

    void SetCalcColor(COLORREF colour) { calcColor = colour; }
    void SetPhotoFile(const char* path);
    COLORREF CalcColor() const { return calcColor; }
    const AnsiString& PhotoPath() const { return photoPath; }

    // AccessoryCanvas
    void Invalidate() override;
    void SetMode(AccessoryMode newMode) override { mode = newMode; }
    void Draw(HDC dc) override;

    static constexpr int kCanvasWidth = 222;
    static constexpr int kCanvasHeight = 280;
    static constexpr int kSelectorRowHeight = 36;
    static constexpr UINT kTimerSlow = 0;  // 1000 ms
    static constexpr UINT kTimerFast = 1;  // 750 ms

protected:
    BOOL OnInitDialog() override;
    // Enter and Escape never end the window.
    void OnOK() override {}
    void OnCancel() override {}
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    // Keys taken from the thread's queue for this window, before dispatch.
    bool PreTranslateMessage(MSG& message);
    void Paint();
    void SelectContent(AccessoryMode newMode);
    void BuildContent(const RECT& photoRect);
    void TearDownContent();
    void PlaceSelectors();
    void OnDestroy();

    RECT canvasRect = {0, 0, kCanvasWidth, kCanvasHeight};
    RECT contentRect = {0, kSelectorRowHeight, kCanvasWidth, kSelectorRowHeight + kCanvasHeight};
    int selectorIndex = 0;
    COLORREF calcColor = 0;
    AnsiString photoPath;
    int savedX = 0;
    int savedY = 0;

    // Whether the current content's controls exist, so that every way the
    // window ends tears them down exactly once.
    bool contentBuilt_ = false;
    MessageFilterRegistration keyFilter_;
};

// Selector button id of a mode, and the mode of a selector button (-1 none).
int SelectorIdOfMode(AccessoryMode mode);
AccessoryMode ModeOfSelectorId(int id);
