/*
 * Sets up and tears down a logged-in user for the settings dialog tests. SetUp creates the user's
 * data folder and its "holiday" subfolder, writes the account to user.ini in the plug-in folder,
 * then builds a ToolHost and expects LogIn to return 1. Tools load from the plug-in folder with
 * the launcher window as their target, and the launcher's Proc records the user-range messages it
 * receives. TearDown clears each registered tool, then drops the host and drains the message
 * queue.
 */
#include "settings_fixture.h"

#include "host/tool_library.h"
#include "message_pump.h"
#include "userdata/password_record.h"
#include "userdata/settings_store.h"
#include "userdata/user_accounts.h"

namespace {
// Used both for the stored password record and for the options of each ToolHost built here.
constexpr uint32_t kTestIterations = 1000;
constexpr char kLauncherClass[] = "AlmanookTestLauncher";
TestLauncher* creating = nullptr;
}  // namespace

TestLauncher::TestLauncher() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kLauncherClass;
    RegisterClassA(&windowClass);
    creating = this;
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, kLauncherClass, "launcher", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    creating = nullptr;
    AttachHandle(window);
    // Proc reads this pointer, so messages arriving before this line find null and are not
    // recorded.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TestLauncher::~TestLauncher() {
    if (HWND window = GetSafeHwnd()) {
        // Cleared before DestroyWindow so messages sent during destruction are not pushed into a
        // TestLauncher that is being destroyed.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

LRESULT CALLBACK TestLauncher::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TestLauncher*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Only WM_USER and above are kept, so ordinary window traffic never shows up in Posted().
    if (self && message >= WM_USER) self->posted_.push_back(message);
    return DefWindowProcA(window, message, wParam, lParam);
}

void SettingsTest::SetUp() {
    userFolder_ = dataRoot_ / kUser;
    ASSERT_TRUE(CreateDirectoryA(userFolder_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((userFolder_ + "\\holiday").c_str(), nullptr));
    UserAccounts accounts((plugins_.WithSlash() + "user.ini").c_str());
    ASSERT_TRUE(accounts.WriteEntry(kUser, MakePasswordRecord(kPassword, kTestIterations).c_str(), userFolder_.c_str()));
    host_ = std::make_unique<ToolHost>(
        kUser, ToolHostOptions{AnsiString(plugins_.WithSlash().c_str()), AnsiString(), kTestIterations});
    ASSERT_EQ(host_->LogIn(kPassword), 1);
}

void SettingsTest::TearDown() {
    // A SetUp that failed before the host existed leaves nothing to shut down.
    if (!host_) return;
    ToolRegistry& registry = host_->Registry();
    for (const RegisteredTool& entry : registry.Entries()) {
        ToolFields(entry.tool)->busy = 0;
        // The library is freed only when ShutDownTool reports success, but the entry is removed
        // either way.
        if (ShutDownTool(entry.tool)) FreeLibrary(entry.library);
        registry.Remove(entry.id);
    }
    host_.reset();
    // Dispatches messages left queued by tool shutdown and host destruction.
    PumpMessages();
}

int SettingsTest::LogInAgain(const char* password) {
    host_.reset();  // writes the account's entry
    host_ = std::make_unique<ToolHost>(
        kUser, ToolHostOptions{AnsiString(plugins_.WithSlash().c_str()), AnsiString(), kTestIterations});
    return host_->LogIn(password);
}

ToolObject* SettingsTest::RegisterTool(const std::string& fileName) {
    HMODULE library = LoadToolLibrary(AnsiString(plugins_.WithSlash().c_str()), AnsiString(fileName.c_str()));
    ToolObject* tool = CreateToolFromLibrary(library, &launcher_, host_->Contract());
    // A negative result from Register means failure, and ADD_FAILURE lets the test go on with a
    // null tool.
    if (!tool || host_->Registry().Register(library, tool) < 0) {
        ADD_FAILURE() << "could not register " << fileName;
        return nullptr;
    }
    return tool;
}

void SettingsTest::WriteMain(const char* key, const char* value) { host_->WriteIni(kSectionMain, key, value); }

std::string SettingsTest::ReadMain(const char* key) {
    char value[kSettingsValueBuffer] = "";
    host_->ReadIni(kSectionMain, key, value);
    // Copied into a std::string, so the stack buffer does not outlive the call.
    return value;
}
