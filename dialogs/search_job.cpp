/*
 * Runs one tool search on a worker thread. Start trims the text and points the record at it and at
 * the thread object, then starts the thread suspended and resumes it only after the handle is
 * stored. The thread calls the tool's Query with the record, then marks the end in running and
 * stop, waits 500 ms and posts GM_SEARCHEND. Every path that starts no thread posts that notice at
 * once instead.
 */
#include "dialogs/search_job.h"

#include <process.h>

#include <cstring>

#include "host/search_key.h"
#include "platform/wait.h"

namespace {

// Time between the end of Query and the end notice.
constexpr DWORD kEndNoticeDelayMs = 500;

}  // namespace

SearchJob::SearchJob(void* window, HWND notify, ToolObject* tool, uint16_t target) : notify_(notify) {
    std::memset(&record_, 0, sizeof(record_));
    record_.window = window;
    record_.target = target;
    record_.tool = tool;
    // key_ is still empty here, so the record points at a terminated string even before Start
    // runs.
    record_.key = key_.c_str();
}

SearchJob::~SearchJob() {
    if (threadObject_.handle) CloseHandle(threadObject_.handle);
}

void SearchJob::Start(const char* text) {
    if (!text || !*text || !record_.tool) {
        PostEnd();
        return;
    }
    if (Running() || ThreadStarted()) return;
    key_ = TrimSearchText(text);
    record_.key = key_.c_str();
    record_.thread = &threadObject_;
    // The thread is created suspended so that threadObject_.handle is stored before the tool can
    // read it through record_.thread.
    uintptr_t handle = _beginthreadex(nullptr, 0, &SearchJob::ThreadMain, this, CREATE_SUSPENDED, nullptr);
    if (!handle) {
        record_.thread = nullptr;
        PostEnd();
        return;
    }
    threadObject_.handle = reinterpret_cast<HANDLE>(handle);
    ResumeThread(threadObject_.handle);
}

unsigned __stdcall SearchJob::ThreadMain(void* job) {
    static_cast<SearchJob*>(job)->Run();
    return 0;
}

void SearchJob::Run() {
    record_.running = 1;
    QueryTool(record_.tool, reinterpret_cast<ContractValue>(&record_), key_.c_str());
    record_.running = 0;
    if (record_.stop == 0) record_.stop = 1;
    Sleep(kEndNoticeDelayMs);
    PostEnd();
}

void SearchJob::PostEnd() {
    // The flag is set before posting, so the window that receives the notice already sees
    // EndPosted as true.
    InterlockedExchange(&endPosted_, 1);
    if (IsWindow(notify_)) PostMessageA(notify_, GM_SEARCHEND, 0, 0);
}

bool SearchJob::WaitForThread(DWORD timeoutMs) {
    if (!threadObject_.handle) return true;
    HANDLE handle = threadObject_.handle;
    return WaitHandlingSentMessages(&handle, 1, timeoutMs) == 0;
}
