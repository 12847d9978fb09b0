// The tool's own user-interface thread: made with the tool object, runs the
// tool's message loop, ends on WM_QUIT.
#include <process.h>

#include "platform/wait.h"
#include "sdk/src/tool_instance.h"

namespace {

WPARAM RunMessageLoop(ToolInstance& tool) {
    MSG message;
    for (;;) {
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == -1) return 1;
        if (got == 0) {
            tool.implementation->OnQuit();
            return message.wParam;
        }
        if (tool.implementation->PreTranslateMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The window goes with the thread; the program closes tools this way only
// when it unloads them, which is no closing by the user, so the window
// destroyed here reports no HM_TOOLCLOSED.
void EndOnThread(ToolInstance& tool) {
    InterlockedExchange(&tool.state->shuttingDown, 1);
    HWND window = tool.fields.window;
    if (window) DestroyWindow(window);
    tool.implementation->OnThreadEnd();
    HWND mailbox = tool.state->requestWindow;
    tool.state->requestWindow = nullptr;
    if (mailbox) DestroyWindow(mailbox);
}

unsigned __stdcall ToolThreadMain(void* argument) {
    ToolInstance& tool = *static_cast<ToolInstance*>(argument);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists from here on
    WPARAM exitCode = 1;
    try {
        tool.state->requestWindow = CreateMailboxWindow(tool);
        if (!tool.state->requestWindow) return 1;
        tool.implementation->OnThreadStart();
        if (tool.state->openWindowAtStart) OpenToolWindowOnThread(tool);
        SetEvent(tool.state->ready);
        exitCode = RunMessageLoop(tool);
    } catch (...) {
    }
    try {
        EndOnThread(tool);
    } catch (...) {
    }
    return static_cast<unsigned>(exitCode);
}

}  // namespace

bool StartToolThread(ToolInstance& tool, bool* stillRunning) {
    *stillRunning = false;
    tool.state->ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!tool.state->ready) return false;
    unsigned threadId = 0;
    uintptr_t thread = _beginthreadex(nullptr, 0, &ToolThreadMain, &tool, CREATE_SUSPENDED, &threadId);
    if (!thread) return false;
    tool.thread.handle = reinterpret_cast<HANDLE>(thread);
    tool.state->threadId = threadId;
    ResumeThread(tool.thread.handle);
    const HANDLE waits[2] = {tool.state->ready, tool.thread.handle};
    DWORD signalled = WaitHandlingSentMessages(waits, 2, kToolThreadStartWaitMs);
    if (signalled == 0) return true;
    if (signalled == 1) return false;  // ended before its loop
    *stillRunning = !EndToolThread(tool);
    return false;
}

bool EndToolThread(ToolInstance& tool) {
    HANDLE thread = tool.thread.handle;
    if (!thread || WaitForSingleObject(thread, 0) == WAIT_OBJECT_0) return true;
    if (GetCurrentThreadId() == tool.state->threadId) return false;  // it cannot wait for itself
    PostThreadMessageA(tool.state->threadId, WM_QUIT, 0, 0);
    return WaitHandlingSentMessages(&thread, 1, kToolThreadEndWaitMs) == 0;
}
