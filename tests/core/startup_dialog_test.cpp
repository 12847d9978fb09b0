// The splash's timer: its first tick only shows a hidden splash, the next one
// runs the login; a cancelled login ends the splash without a main window.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "core/main_window.h"
#include "core/startup_dialog.h"
#include "message_pump.h"
#include "resources/resource_ids.h"
#include "scratch_folder.h"
#include "window_finder.h"

TEST(StartupDialog, FirstTickShowsTheSplashAndTheNextRunsTheLogin) {
    // "lastuser.mem" would go to the current folder.
    ScratchFolder current("current");
    char previous[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, previous);
    SetCurrentDirectoryA(current.Path().c_str());

    StartupDialog splash;
    ASSERT_TRUE(splash.Create());  // made hidden, as a modal run can leave it at the first tick
    HWND hwnd = splash.GetSafeHwnd();
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(WindowText(GetDlgItem(hwnd, IDC_STARTUP_STATUS)), "起動中 ...");

    const DWORD start = GetTickCount();
    std::atomic<DWORD> loginAt{0};
    std::atomic<bool> loginWhileHidden{false};
    std::atomic<bool> ownedBySplash{false};
    std::thread canceller([&] {
        HWND login = WaitForDialogWithItems(GetCurrentProcessId(), IDC_LOGIN_USER, IDC_LOGIN_PASSWORD, 10000);
        if (!login) return;
        loginAt = GetTickCount() - start;
        loginWhileHidden = !IsWindowVisible(hwnd);
        ownedBySplash = GetWindow(login, GW_OWNER) == hwnd;
        PostMessageA(login, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });

    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(hwnd) != FALSE; }, 3000));
    const DWORD shownAt = GetTickCount() - start;
    EXPECT_EQ(loginAt.load(), 0u) << "the login came with the tick that showed the splash";
    // The cancelled login ends the splash.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hwnd); }, 5000));
    canceller.join();
    SetCurrentDirectoryA(previous);

    EXPECT_GE(shownAt, 450u);
    EXPECT_LT(shownAt, 1500u);
    ASSERT_NE(loginAt.load(), 0u) << "no login dialog";
    EXPECT_FALSE(loginWhileHidden.load());
    EXPECT_TRUE(ownedBySplash.load());
    EXPECT_GE(loginAt.load() - shownAt, 450u);  // one more tick of 500 ms
    EXPECT_LT(loginAt.load() - shownAt, 1500u);
    EXPECT_EQ(splash.GetMainWindow(), nullptr);
    EXPECT_FALSE(FileExists(current / "lastuser.mem"));
}
