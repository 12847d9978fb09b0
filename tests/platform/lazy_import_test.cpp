// System functions bound on their first call: the library loads then and not
// before, the call's arguments and answer pass through, later calls go
// straight to the library, and a library or function that cannot be had
// (also a library planted outside the system folder) gives the entry's
// failure answer. This program links the common dialogs' entries lazily
// (lazy_comdlg32) and imports nothing else of that library.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <string>

#include "platform/lazy_import.h"
#include "test_tool_files.h"

// The import slots the program's calls go through (the tests run in the
// 64-bit build, whose slots carry the plain names).
extern "C" FARPROC slotGetOpenFileNameA __asm__("__imp_GetOpenFileNameA");
extern "C" FARPROC slotCommDlgExtendedError __asm__("__imp_CommDlgExtendedError");

namespace {

// Entries of the test's own, in the form every lazy entry takes.
using Probe = DWORD(WINAPI*)();
constexpr char kKernel32[] = "kernel32.dll";
constexpr char kMissingLibrary[] = "almanook_no_such_library.dll";
constexpr char kPlantedLibrary[] = "almanook_planted.dll";
constexpr char kProcessId[] = "GetCurrentProcessId";
constexpr char kNoSuchFunction[] = "AlmanookNoSuchFunction";
constexpr DWORD kFailed = 0xFA11ED;

DWORD WINAPI Failed() { return kFailed; }

template <const char* Library, const char* Name>
struct ProbeEntry {
    static Probe slot;
};
template <const char* Library, const char* Name>
Probe ProbeEntry<Library, Name>::slot =
    &lazy_import::Stub<Probe>::FirstCall<&ProbeEntry<Library, Name>::slot, Library, Name, &Failed>;

TEST(LazyImport, TheLibraryLoadsOnTheFirstCallAndTheCallPassesThrough) {
    ASSERT_EQ(GetModuleHandleA("comdlg32.dll"), nullptr) << "something else loads the common dialogs at start";
    const FARPROC stub = slotGetOpenFileNameA;

    // The first call of the program's own kind: arguments in, answer out.
    OPENFILENAMEA request = {};
    request.lStructSize = 0;  // refused at once, without a window
    EXPECT_FALSE(GetOpenFileNameA(&request));
    HMODULE library = GetModuleHandleA("comdlg32.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));

    // From now on the import slots hold the library's own functions.
    EXPECT_NE(slotGetOpenFileNameA, stub);
    EXPECT_EQ(slotGetOpenFileNameA, GetProcAddress(library, "GetOpenFileNameA"));
    EXPECT_EQ(slotCommDlgExtendedError, GetProcAddress(library, "CommDlgExtendedError"));
}

TEST(LazyImport, WhatCannotBeFoundGivesTheFailureAnswerAndIsTriedAgainLater) {
    // A copy of a real library in the current folder, where the search for
    // a system library must never look.
    ASSERT_TRUE(CopyFileA(BuiltOutputPath("Rummage.dll").c_str(), kPlantedLibrary, FALSE));

    struct Case {
        const char* name;
        Probe* slot;
        Probe stub;
        bool found;
    };
    const Case cases[] = {
        {"a function of a system library", &ProbeEntry<kKernel32, kProcessId>::slot,
         ProbeEntry<kKernel32, kProcessId>::slot, true},
        {"a missing library", &ProbeEntry<kMissingLibrary, kProcessId>::slot,
         ProbeEntry<kMissingLibrary, kProcessId>::slot, false},
        {"a missing function", &ProbeEntry<kKernel32, kNoSuchFunction>::slot,
         ProbeEntry<kKernel32, kNoSuchFunction>::slot, false},
        {"a library planted in the current folder", &ProbeEntry<kPlantedLibrary, kProcessId>::slot,
         ProbeEntry<kPlantedLibrary, kProcessId>::slot, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int call = 0; call < 2; ++call) {
            EXPECT_EQ((*c.slot)(), c.found ? GetCurrentProcessId() : kFailed) << "call " << call;
            // Bound once found; otherwise the next call looks again.
            EXPECT_EQ(*c.slot == c.stub, !c.found) << "call " << call;
        }
    }
    EXPECT_EQ(GetModuleHandleA(kPlantedLibrary), nullptr);
    DeleteFileA(kPlantedLibrary);
}

}  // namespace
