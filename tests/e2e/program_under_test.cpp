#include "program_under_test.h"

#include <gtest/gtest.h>

#include "test_tool_files.h"

ProgramUnderTest::ProgramUnderTest() {
    for (const char* file : {"Almanook.exe", "KestroCtrl.dll", "Rummage.dll"}) {
        std::string source = BuiltOutputPath(file);
        if (GetFileAttributesA(source.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        EXPECT_TRUE(CopyFileA(source.c_str(), (folder_ / file).c_str(), FALSE)) << file;
    }
}

ProgramUnderTest::~ProgramUnderTest() = default;

void ProgramUnderTest::AddPlugin(const std::string& fileName, const std::string& settings) const {
    ASSERT_TRUE(InstallTestTool(folder_.Path(), fileName, settings)) << fileName;
}

PROCESS_INFORMATION ProgramUnderTest::Start() const {
    std::string exe = folder_ / "Almanook.exe";
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.Path().c_str(),
                        &startup, &process)) {
        ADD_FAILURE() << "could not start " << exe << " (error " << GetLastError() << ")";
    }
    return process;
}

void ProgramUnderTest::Close(PROCESS_INFORMATION& process) {
    if (process.hProcess) {
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hProcess);
    }
    if (process.hThread) CloseHandle(process.hThread);
    process = {};
}

bool ProgramUnderTest::WaitForExit(const PROCESS_INFORMATION& process, DWORD timeoutMs, DWORD* exitCode) {
    if (WaitForSingleObject(process.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    if (exitCode) GetExitCodeProcess(process.hProcess, exitCode);
    return true;
}
