#pragma once
// What the launcher asks of the system outside its own windows: ending the
// Windows session, starting the screen saver and opening files or addresses
// with the shell. The program uses the real ones; tests put a recorder in
// their place, since a real log-off would end every program of the session.
#include <windows.h>

class SystemActions {
public:
    virtual ~SystemActions() = default;
    // Enables the shutdown privilege, then asks Windows to power off or to
    // log the user off (never forced). True when the request was accepted.
    virtual bool LeaveWindows(bool powerOff) = 0;
    // Asks the desktop to start the screen saver.
    virtual void StartScreenSaver() = 0;
    // Opens the file or address with the shell (verb null: its default
    // verb). Returns the shell's answer: more than 32 on success.
    virtual INT_PTR OpenWithShell(HWND owner, const char* verb, const char* target, int show) = 0;
};

// The real actions, for the whole process.
SystemActions& RealSystemActions();
