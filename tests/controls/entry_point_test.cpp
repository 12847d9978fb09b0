// The library's entry point marks attach and detach on the debugger output and
// writes nothing else. The lines are caught where the system raises them, so
// this program loads the library itself instead of linking it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

const char kAttached[] = "KestroCtrl.dll Thread Attached.\n";
const char kDetached[] = "KestroCtrl.dll Thread Dettached.\n";

std::vector<std::string> g_debugLines;

LONG CALLBACK CatchDebugOutput(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
    if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2) {
        g_debugLines.emplace_back(reinterpret_cast<const char*>(record->ExceptionInformation[1]));
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

DWORD WINAPI DoNothing(void*) {
    return 0;
}

TEST(EntryPoint, WritesAttachAndDetachForTheProcessAndEveryThread) {
    ASSERT_EQ(GetModuleHandleA("KestroCtrl.dll"), nullptr) << "this program must not link the library";
    void* handler = AddVectoredExceptionHandler(1, CatchDebugOutput);

    HMODULE library = LoadLibraryA("KestroCtrl.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(g_debugLines, std::vector<std::string>{kAttached});

    HANDLE thread = CreateThread(nullptr, 0, DoNothing, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    EXPECT_EQ(g_debugLines, (std::vector<std::string>{kAttached, kAttached, kDetached}));

    FreeLibrary(library);
    RemoveVectoredExceptionHandler(handler);
    EXPECT_EQ(g_debugLines, (std::vector<std::string>{kAttached, kAttached, kDetached, kDetached}));
}

}  // namespace
