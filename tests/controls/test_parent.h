#pragma once
// A plain top-level window on the display that hosts the controls under test.
// It swallows SC_CLOSE, so that a test can see a close request reach it
// without losing the window.
#include <windows.h>

class TestParent {
public:
    TestParent();
    ~TestParent();
    TestParent(const TestParent&) = delete;
    TestParent& operator=(const TestParent&) = delete;

    HWND Handle() const { return window_; }
    // Takes the keyboard focus back from any control.
    void Focus() const;

private:
    HWND window_;
};

// Client coordinates of the controls' test rectangles.
RECT MakeRect(int left, int top, int width, int height);
