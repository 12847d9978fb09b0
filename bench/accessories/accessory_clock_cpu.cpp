// Processor time of this process while the accessory window shows a clock:
// a plain window stands in for the launcher, the window is opened through the
// accessory manager, and the message loop runs for the given time with the
// analog clock and then with the digital clock. Prints the share of one core.
//
// Usage: accessory_clock_cpu [seconds per clock]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "accessories/accessory_manager.h"
#include "accessories/accessory_settings.h"
#include "bench_user.h"
#include "resources/accessory_ids.h"

namespace {

double ProcessSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// Runs the message loop for `seconds`; returns the processor seconds used.
double RunFor(double seconds) {
    const double cpuStart = ProcessSeconds();
    const DWORD start = GetTickCount();
    const DWORD length = static_cast<DWORD>(seconds * 1000);
    while (GetTickCount() - start < length) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, length - (GetTickCount() - start), QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return ProcessSeconds() - cpuStart;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 60.0;
    BenchUser user;
    WriteAccessoryText(user.Host(), kKeyActiveAcc, "0");

    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "AccessoryBenchLauncher";
    RegisterClassA(&wc);
    HWND launcher = CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "launcher", WS_POPUP | WS_VISIBLE, 780, 600,
                                    224, 152, nullptr, nullptr, wc.hInstance, nullptr);

    int result = 0;
    {
        AccessoryManager manager(launcher, &user.Host());
        manager.InitAccessories();
        manager.ShowAccessoryWindow();
        HWND window = manager.Window().GetSafeHwnd();
        if (!window) {
            std::printf("the accessory window could not be created\n");
            return 1;
        }
        RunFor(2.0);  // settle
        const double analog = RunFor(seconds);
        SendMessageA(GetDlgItem(window, IDC_ACC_DIGITAL_CLOCK), BM_CLICK, 0, 0);
        RunFor(2.0);
        const double digital = RunFor(seconds);
        std::printf("Processor time of the program with the accessory window showing a clock, %.0f s each\n",
                    seconds);
        std::printf("  analog clock:  %7.3f s, %6.3f %% of one core (goal under 0.5 %%)\n", analog,
                    100.0 * analog / seconds);
        std::printf("  digital clock: %7.3f s, %6.3f %% of one core (goal under 0.5 %%)\n", digital,
                    100.0 * digital / seconds);
        result = manager.Window().GetMode() == kDigitalClock ? 0 : 1;
    }
    DestroyWindow(launcher);
    return result;
}
