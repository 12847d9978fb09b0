#pragma once
// The splash window. Its first timer tick after it became visible runs the
// login, creates the main window object and loads the tools.
#include "platform/dialog.h"

class MainWindow;

class StartupDialog : public Dialog {
public:
    StartupDialog();
    ~StartupDialog() override;

    // The main window object it created (owned), or null.
    MainWindow* GetMainWindow() const { return mainWindow_; }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;
    void OnOK() override {}      // Enter does not end the splash
    void OnCancel() override {}  // neither does Escape

private:
    void OnTimerTick();
    void Paint();
    void ShowStatus(const char* text);

    MainWindow* mainWindow_ = nullptr;
};

// Creates the main window object for the user and logs in; null when the
// program must not go on.
MainWindow* CreateMainWindow(const AnsiString& userName, const AnsiString& password);
