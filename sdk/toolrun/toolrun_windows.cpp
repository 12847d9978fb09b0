/*
 * Gives the tool an invisible zero-size popup window to post its host messages and search hits to.
 * The constructor registers the class and creates the window, passing itself as creation data.
 * Procedure recovers the object from the window's user data, and Handle records and prints each
 * message in the handled range. Hits fill hits, and once stopAfterHits of them have arrived the
 * job's stop flag is set. Hits arriving after that are counted in hitsAfterStop.
 */
#include "toolrun_windows.h"

#include <cstdio>

#include "host/tool_host.h"

namespace {
constexpr char kClassName[] = "AlmanookToolrunWindow";
}

ToolrunWindow::ToolrunWindow(const char* title, ToolHost& host) : host_(host) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, kClassName, title, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), this);
    AttachHandle(window);
}

ToolrunWindow::~ToolrunWindow() {
    if (GetSafeHwnd()) DestroyWindow(GetSafeHwnd());
}

LRESULT CALLBACK ToolrunWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // WM_NCCREATE arrives before CreateWindowExA returns, so the object pointer is stored here
        // for every later message. Messages before it find no object and go to DefWindowProcA.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<ToolrunWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message >= TM_OPENSETTINGS && message <= GM_SEARCHEND) return self->Handle(message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT ToolrunWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // For host messages wParam carries the tool's id, while GM_SEARCHHIT reads the same wParam as
    // the hit's text.
    const int id = static_cast<int>(static_cast<ToolId>(wParam));
    switch (message) {
    case GM_SEARCHHIT: {
        const char* text = reinterpret_cast<const char*>(wParam);
        if (job && job->stop) ++hitsAfterStop;
        hits.emplace_back(text ? text : "");
        std::printf("hit: %s\n", text ? text : "(null)");
        // The stop is requested once, on the hit that makes the count equal stopAfterHits; with 0
        // it never is.
        if (job && stopAfterHits > 0 && static_cast<int>(hits.size()) == stopAfterHits) {
            std::printf("stop requested after %d hits\n", stopAfterHits);
            job->stop = 1;
        }
        break;
    }
    case HM_TOOLACTIVATED:
        ++toolActivatedCount;
        host_.Stack().MoveToFront(id);
        std::printf("message: HM_TOOLACTIVATED %d\n", id);
        break;
    case HM_TOOLCLOSED:
        ++toolClosedCount;
        host_.Stack().Remove(id);
        std::printf("message: HM_TOOLCLOSED %d\n", id);
        break;
    case HM_OPENTOOL:
        std::printf("message: HM_OPENTOOL %d\n", id);
        break;
    case HM_RESTORETOOLS:
        std::printf("message: HM_RESTORETOOLS %d\n", id);
        break;
    default:
        std::printf("message: 0x%04X wParam %lld lParam %lld\n", message, static_cast<long long>(wParam),
                    static_cast<long long>(lParam));
        break;
    }
    std::fflush(stdout);
    return 0;
}
