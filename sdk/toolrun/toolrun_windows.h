#pragma once
// The program's side of a run: the parent window object the tool posts to
// and the search window object it sends hits to. Both print what arrives.
#include <windows.h>

#include <string>
#include <vector>

#include "host/tool_contract.h"
#include "platform/window_object.h"

class ToolHost;

class ToolrunWindow : public WindowObject {
public:
    ToolrunWindow(const char* title, ToolHost& host);
    ~ToolrunWindow() override;
    bool Created() const { return GetSafeHwnd() != nullptr; }

    // Set by the messages the tool posts.
    int toolClosedCount = 0;
    int toolActivatedCount = 0;

    // Search hits, and the stop request after some of them.
    SearchJobRecord* job = nullptr;
    int stopAfterHits = 0;
    std::vector<std::string> hits;
    int hitsAfterStop = 0;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    ToolHost& host_;
};
