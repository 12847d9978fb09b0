#pragma once
// One search: the record a tool's Query reads, the search text and the worker
// thread that calls Query. Made and destroyed on the search window's thread;
// destroyed only once its thread has ended.
#include <windows.h>

#include <cstdint>

#include "host/tool_contract.h"
#include "platform/ansi_string.h"

class SearchJob {
public:
    // window: the search window object handed to the tool in the record;
    // notify: the window the end notice is posted to; tool may be null.
    SearchJob(void* window, HWND notify, ToolObject* tool, uint16_t target);
    virtual ~SearchJob();
    SearchJob(const SearchJob&) = delete;
    SearchJob& operator=(const SearchJob&) = delete;

    // Starts the search for text (trimmed of surrounding white space). With
    // an empty text or no tool, posts the end notice at once and starts
    // nothing. Does nothing while the job's Query runs.
    void Start(const char* text);

    // Asks the tool to return early.
    void RequestStop() { record_.stop = 1; }
    bool Running() const { return record_.running != 0; }
    bool ThreadStarted() const { return threadObject_.handle != nullptr; }
    // True once the job has posted its end notice: an end notice seen before
    // is not this job's.
    bool EndPosted() const { return InterlockedCompareExchange(&endPosted_, 0, 0) != 0; }
    // Waits for the thread while handling sent messages; true when it has
    // ended (or none was started).
    bool WaitForThread(DWORD timeoutMs);

    const SearchJobRecord& Record() const { return record_; }
    const AnsiString& Key() const { return key_; }

private:
    static unsigned __stdcall ThreadMain(void* job);
    void Run();
    void PostEnd();

    SearchJobRecord record_;
    HWND notify_;
    AnsiString key_;
    // The thread object the record points to: the handle sits where a tool
    // looks for a thread object's handle.
    ToolThreadLayout threadObject_{};
    mutable volatile LONG endPosted_ = 0;
};

