/*
 * Installs a CBT hook on this thread whose static callback counts each window's destruction start
 * in the one live watch, reached through g_watch. Constructing a watch replaces any earlier one.
 */
#include "destroy_watch.h"

namespace {
DestroyWatch* g_watch = nullptr;
}

DestroyWatch::DestroyWatch() {
    g_watch = this;
    hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
}

DestroyWatch::~DestroyWatch() {
    if (hook_) UnhookWindowsHookEx(hook_);
    g_watch = nullptr;
}

int DestroyWatch::Count(HWND window) const {
    auto found = counts_.find(window);
    return found == counts_.end() ? 0 : found->second;
}

LRESULT CALLBACK DestroyWatch::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_DESTROYWND && g_watch) ++g_watch->counts_[reinterpret_cast<HWND>(wParam)];
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
