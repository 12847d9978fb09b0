#pragma once
// A copy of the program in a scratch program folder, started as its own
// process with that folder as its current folder.
#include <windows.h>

#include <string>

#include "scratch_folder.h"

class ProgramUnderTest {
public:
    ProgramUnderTest();
    ~ProgramUnderTest();

    const std::string& Folder() const { return folder_.Path(); }
    // Puts a copy of the test plug-in beside the program as `fileName`, with
    // its [Tool] settings ("Key=Value" lines).
    void AddPlugin(const std::string& fileName, const std::string& settings) const;
    std::string operator/(const std::string& name) const { return folder_ / name; }

    // Starts one more copy of the program; returns its process information
    // (the caller closes the handles with Close()).
    PROCESS_INFORMATION Start() const;
    static void Close(PROCESS_INFORMATION& process);
    // Waits for the process to end; false on time-out.
    static bool WaitForExit(const PROCESS_INFORMATION& process, DWORD timeoutMs, DWORD* exitCode = nullptr);

private:
    ScratchFolder folder_{"program"};
};
