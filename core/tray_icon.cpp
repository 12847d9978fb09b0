/*
 * Keeps one notification-area icon record, filled once by the constructor, and a flag saying
 * whether the shell holds the icon; Add, AddAgain and Remove each act only as that flag allows.
 */
#include "core/tray_icon.h"

#if defined(__i386__)
static_assert(NOTIFYICONDATAA_V1_SIZE == 88, "the first version of the record is 88 bytes on 32-bit Windows");
#endif

TrayIcon::TrayIcon(HWND window, UINT id, UINT callbackMessage, HICON icon) {
    record_.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record_.hWnd = window;
    record_.uID = id;
    record_.uFlags = NIF_MESSAGE | NIF_ICON;
    record_.uCallbackMessage = callbackMessage;
    record_.hIcon = icon;
}

bool TrayIcon::Add() {
    if (shown_) return true;
    shown_ = Shell_NotifyIconA(NIM_ADD, &record_) != FALSE;
    return shown_;
}

bool TrayIcon::AddAgain() {
    if (!shown_) return true;
    // Clearing the flag first makes Add send NIM_ADD again instead of returning at once.
    shown_ = false;
    return Add();
}

void TrayIcon::Remove() {
    if (!shown_) return;
    Shell_NotifyIconA(NIM_DELETE, &record_);
    shown_ = false;
}
