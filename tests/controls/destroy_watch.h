#pragma once
// Counts how often the system starts destroying each window (a CBT hook on
// this thread), so a test can see a window destroyed once and only once.
#include <windows.h>

#include <map>

class DestroyWatch {
public:
    DestroyWatch();
    ~DestroyWatch();
    DestroyWatch(const DestroyWatch&) = delete;
    DestroyWatch& operator=(const DestroyWatch&) = delete;

    int Count(HWND window) const;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    std::map<HWND, int> counts_;
    HHOOK hook_;
};
