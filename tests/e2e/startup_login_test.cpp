// Drives Almanook.exe itself: single instance, registration of a new user
// through the real dialogs, the files that leaves, and a failed login; the
// libraries loaded at the login.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "program_under_test.h"
#include "scratch_folder.h"
#include "window_finder.h"


TEST(StartupLogin, SecondCopyRegistrationAndWrongPassword) {
    ProgramUnderTest program;
    const std::string user = "e2e_" + std::to_string(GetCurrentProcessId());
    const std::string dataFolder = Documents() + "\\Almanook\\" + user;
    const std::string accounts = program / "user.ini";

    PROCESS_INFORMATION first = program.Start();
    HWND login = WaitForLoginDialog(first.dwProcessId);
    ASSERT_TRUE(login) << "the login dialog did not appear";

    // A second copy says so and ends; the first keeps running.
    PROCESS_INFORMATION second = program.Start();
    HWND refusal = WaitForMessageBox(second.dwProcessId);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(StaticTexts(refusal), "既に起動されています！");
    EXPECT_EQ(WindowText(refusal), "ミルネア");
    PressDialogButton(refusal, IDOK);
    DWORD exitCode = 99;
    EXPECT_TRUE(ProgramUnderTest::WaitForExit(second, kWaitMs, &exitCode));
    ProgramUnderTest::Close(second);
    EXPECT_EQ(WaitForSingleObject(first.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // Register a new user through the real dialogs.
    LogIn(login, user, "pass word");
    HWND question = WaitForMessageBox(first.dwProcessId);
    ASSERT_TRUE(question);
    EXPECT_EQ(StaticTexts(question).rfind("未登録のユーザー名です。\n", 0), 0u) << StaticTexts(question);
    EXPECT_EQ(WindowText(question), "Almanook");
    PressDialogButton(question, IDOK);

    HWND mainWindow = WaitForLauncher(first.dwProcessId, kWaitMs);
    ASSERT_TRUE(mainWindow) << "the main window did not appear";

    EXPECT_EQ(IniValue(accounts, user, "DataPath"), dataFolder);
    std::string record = IniValue(accounts, user, "Password");
    EXPECT_EQ(record.rfind("$pbkdf2-sha256$", 0), 0u) << record;
    EXPECT_EQ(record.find("pass word"), std::string::npos);
    EXPECT_TRUE(FolderExists(dataFolder + "\\holiday"));
    EXPECT_EQ(IniValue(dataFolder + "\\Almanook.ini", "Main", "ユーザー名"), user);
    // The new user starts with the program's five tools on the buttons;
    // none of them is in this program folder, so every button shows "-".
    const char* const slots[][2] = {{"Plugin01", "17"}, {"Plugin02", "18"}, {"Plugin03", "19"},
                                    {"Plugin04", "22"}, {"Plugin05", "23"}};
    for (const auto& slot : slots) EXPECT_EQ(IniValue(dataFolder + "\\Almanook.ini", "Main", slot[0]), slot[1]);
    for (const char* button : {"Plugin1", "Plugin2", "Plugin3", "Plugin4", "Plugin5"})
        EXPECT_FALSE(LauncherButton(mainWindow, button)) << button << " shows a tool";
    std::string lastUser;
    ASSERT_TRUE(ReadFileBytes(program / "lastuser.mem", &lastUser));
    EXPECT_EQ(lastUser, user);

    // Closing the main window ends the run and rewrites the entry.
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ProgramUnderTest::WaitForExit(first, kWaitMs));
    ProgramUnderTest::Close(first);
    std::string rewritten = IniValue(accounts, user, "Password");
    EXPECT_EQ(rewritten.rfind("$pbkdf2-sha256$", 0), 0u);
    EXPECT_NE(rewritten, record);  // a fresh salt for every write

    // The next run loads the plug-in its slot names and frees the others;
    // quitting shuts it down.
    program.AddPlugin("memo.dll", "ToolId=20\r\nWindow=start\r\n");
    program.AddPlugin("other.dll", "ToolId=21\r\n");
    WritePrivateProfileStringA("Main", "Plugin01", "20", (dataFolder + "\\Almanook.ini").c_str());
    PROCESS_INFORMATION withTools = program.Start();
    login = WaitForLoginDialog(withTools.dwProcessId);
    ASSERT_TRUE(login);
    LogIn(login, user, "pass word");
    mainWindow = WaitForLauncher(withTools.dwProcessId, kWaitMs);
    ASSERT_TRUE(mainWindow);
    EXPECT_NE(Log(program, "memo").find("created 20\r\n"), std::string::npos) << Log(program, "memo");
    EXPECT_EQ(Log(program, "memo").find("destroyed"), std::string::npos);
    EXPECT_NE(Log(program, "other").find("destroyed"), std::string::npos);
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ProgramUnderTest::WaitForExit(withTools, kWaitMs));
    ProgramUnderTest::Close(withTools);
    std::string memo = Log(program, "memo");
    EXPECT_NE(memo.find("quit\r\n"), std::string::npos) << memo;
    EXPECT_EQ(memo.substr(memo.size() - 11), "destroyed\r\n") << memo;

    // A wrong password ends the program after its message; nothing changes,
    // and no plug-in is loaded.
    std::string memoBefore = Log(program, "memo");
    std::string accountsBefore;
    ASSERT_TRUE(ReadFileBytes(accounts, &accountsBefore));
    PROCESS_INFORMATION again = program.Start();
    login = WaitForLoginDialog(again.dwProcessId);
    ASSERT_TRUE(login);
    EXPECT_EQ(WindowText(GetDlgItem(login, kUserEdit)), user);
    LogIn(login, user, "wrong");
    HWND wrong = WaitForMessageBox(again.dwProcessId);
    ASSERT_TRUE(wrong);
    EXPECT_EQ(StaticTexts(wrong), "パスワードが間違えています。");
    EXPECT_EQ(WindowText(wrong), "Almanook");
    PressDialogButton(wrong, IDOK);
    EXPECT_TRUE(ProgramUnderTest::WaitForExit(again, kWaitMs));
    ProgramUnderTest::Close(again);
    std::string accountsAfter;
    ASSERT_TRUE(ReadFileBytes(accounts, &accountsAfter));
    EXPECT_EQ(accountsAfter, accountsBefore);
    EXPECT_EQ(Log(program, "memo"), memoBefore);

    RemoveTree(dataFolder);
}

namespace {
constexpr int kSplashStatus = 1020;

COLORREF ScreenPixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// A window's text as the system keeps it, read without a message: the
// status line changes while the program's thread is busy loading and does
// not answer, so a message would be answered only once the stage is over.
std::string StoredText(HWND window) {
    wchar_t wide[256] = L"";
    int length = InternalGetWindowText(window, wide, 256);
    char text[512] = "";
    WideCharToMultiByte(932, 0, wide, length, text, sizeof text - 1, nullptr, nullptr);
    return text;
}

// The splash picture as the program carries it, for comparing pixels.
class SplashPicture {
public:
    explicit SplashPicture(const std::string& program) {
        module_ = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        if (module_)
            bitmap_ = static_cast<HBITMAP>(
                LoadImageA(module_, MAKEINTRESOURCEA(173), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        dc_ = CreateCompatibleDC(nullptr);
        if (bitmap_) old_ = SelectObject(dc_, bitmap_);
    }
    ~SplashPicture() {
        if (old_) SelectObject(dc_, old_);
        DeleteDC(dc_);
        if (bitmap_) DeleteObject(bitmap_);
        if (module_) FreeLibrary(module_);
    }
    BITMAP Info() const {
        BITMAP info = {};
        if (bitmap_) GetObjectA(bitmap_, sizeof info, &info);
        return info;
    }
    COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    HMODULE module_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
};
}  // namespace

// The splash: its picture at (1, 1) on white, on top and without caption,
// and its status line at each stage of the start-up.
TEST(StartupLogin, SplashShowsItsPictureAndEachStage) {
    ProgramUnderTest program;
    // A slow plug-in keeps the program in the loading stage long enough to see it.
    program.AddPlugin("slow.dll", "ToolId=20\r\nFactoryDelayMs=3000\r\n");
    const std::string user = "splash_" + std::to_string(GetCurrentProcessId());
    PROCESS_INFORMATION run = program.Start();
    HWND login = WaitForLoginDialog(run.dwProcessId);
    ASSERT_TRUE(login);
    HWND splash = WaitForDialogWithItems(run.dwProcessId, kSplashStatus, kSplashStatus, kWaitMs);
    ASSERT_TRUE(splash);
    HWND status = GetDlgItem(splash, kSplashStatus);
    EXPECT_EQ(WindowText(status), "起動中 ...");
    EXPECT_TRUE(GetWindowLongA(splash, GWL_EXSTYLE) & WS_EX_TOPMOST);  // system-modal
    EXPECT_NE(GetWindowLongA(splash, GWL_STYLE) & WS_CAPTION, static_cast<LONG>(WS_CAPTION));
    EXPECT_EQ(GetWindow(login, GW_OWNER), splash);

    SplashPicture picture(program / "Almanook.exe");
    BITMAP info = picture.Info();
    ASSERT_EQ(info.bmWidth, 450);
    ASSERT_EQ(info.bmHeight, 250);
    EXPECT_EQ(info.bmBitsPixel, 24);
    RECT client;
    GetClientRect(splash, &client);
    ASSERT_GT(client.right, 452);
    // Picture points clear of the login dialog, which covers the splash's
    // lower part: each sits one pixel right and down on the screen.
    const POINT points[] = {{0, 0}, {449, 0}, {225, 60}, {40, 120}, {449, 180}};
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(splash, 1, 1) == picture.Pixel(0, 0); }, 5000));
    for (POINT at : points)
        EXPECT_EQ(ScreenPixel(splash, at.x + 1, at.y + 1), picture.Pixel(at.x, at.y)) << at.x << "," << at.y;
    // Around it the window is white.
    const POINT white[] = {{0, 0}, {0, 100}, {200, 0}, {451, 50}};
    for (POINT at : white) EXPECT_EQ(ScreenPixel(splash, at.x, at.y), RGB(255, 255, 255)) << at.x << "," << at.y;

    // The login check runs under "loading user settings"...
    LogIn(login, user, "pw");
    HWND question = WaitForMessageBox(run.dwProcessId);
    ASSERT_TRUE(question);
    EXPECT_EQ(WindowText(status), "ユーザー設定をロードしています。");
    PressDialogButton(question, IDOK);
    // ...and the plug-ins load under "loading plug-ins" (after the new
    // account's password record, which takes its time on a busy machine).
    EXPECT_TRUE(WaitFor([&] { return StoredText(status) == "プラグインをロードしています。"; }))
        << StoredText(status);
    HWND launcher = WaitForLauncher(run.dwProcessId, kWaitMs);
    ASSERT_TRUE(launcher);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(splash); }, 5000));  // the splash has ended
    PostMessageA(launcher, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ProgramUnderTest::WaitForExit(run, kWaitMs));
    ProgramUnderTest::Close(run);
    RemoveTree(Documents() + "\\Almanook\\" + user);
}

TEST(StartupLogin, CancellingTheLoginWritesNothing) {
    ProgramUnderTest program;
    PROCESS_INFORMATION run = program.Start();
    HWND login = WaitForLoginDialog(run.dwProcessId);
    ASSERT_TRUE(login);
    PressDialogButton(login, IDCANCEL);
    EXPECT_TRUE(ProgramUnderTest::WaitForExit(run, kWaitMs));
    ProgramUnderTest::Close(run);
    EXPECT_FALSE(FileExists(program / "user.ini"));
    EXPECT_FALSE(FileExists(program / "lastuser.mem"));
}

namespace {
// Libraries only windows after the login need (the common dialogs, the
// shell, OLE pictures, the password hash): they load when first used.
const char* const kLaterLibraries[] = {"comdlg32.dll", "shell32.dll", "ole32.dll", "oleaut32.dll", "bcrypt.dll"};

bool SameName(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

// The libraries a module's import table names, read from its file.
std::vector<std::string> ImportedLibraries(const std::string& path) {
    std::vector<std::string> names;
    std::string file;
    if (!ReadFileBytes(path, &file) || file.size() < sizeof(IMAGE_DOS_HEADER)) return names;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(file.data());
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew <= 0 ||
        static_cast<size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS64) > file.size())
        return names;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(file.data() + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC) return names;
    const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(nt);
    auto offsetOf = [&](DWORD rva) -> size_t {
        for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
            const IMAGE_SECTION_HEADER& s = sections[i];
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.SizeOfRawData)
                return s.PointerToRawData + (rva - s.VirtualAddress);
        }
        return file.size();
    };
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (size_t at = offsetOf(imports.VirtualAddress); at + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= file.size();
         at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(file.data() + at);
        if (entry->Name == 0) break;
        size_t name = offsetOf(entry->Name);
        if (name >= file.size()) break;
        names.emplace_back(file.c_str() + name, strnlen(file.c_str() + name, file.size() - name));
    }
    return names;
}

// The names of the libraries loaded in a process.
std::vector<std::string> LoadedLibraries(HANDLE process) {
    std::vector<std::string> names;
    HMODULE modules[512];
    DWORD needed = 0;
    if (!EnumProcessModulesEx(process, modules, sizeof modules, &needed, LIST_MODULES_ALL)) return names;
    for (DWORD i = 0; i < needed / sizeof(HMODULE) && i < 512; ++i) {
        char name[MAX_PATH] = "";
        if (GetModuleBaseNameA(process, modules[i], name, sizeof name)) names.push_back(name);
    }
    return names;
}

bool Holds(const std::vector<std::string>& names, const char* wanted) {
    for (const std::string& name : names)
        if (SameName(name, wanted)) return true;
    return false;
}
}  // namespace

// The program and its control library import none of them, so nothing of
// them is loaded while the login dialog waits; the shell comes once the
// launcher needs it (its icon in the notification area).
TEST(StartupLogin, TheLoginLoadsNoLibraryThatOnlyLaterWindowsNeed) {
    ProgramUnderTest program;
    for (const char* module : {"Almanook.exe", "KestroCtrl.dll"}) {
        std::vector<std::string> imported = ImportedLibraries(program / module);
        EXPECT_TRUE(Holds(imported, "user32.dll")) << module << ": its import table could not be read";
        for (const char* later : kLaterLibraries) EXPECT_FALSE(Holds(imported, later)) << module << " imports " << later;
    }

    const TestUser testUser = PrepareUser("lazy");
    PROCESS_INFORMATION run = program.Start();
    HWND login = WaitForLoginDialog(run.dwProcessId);
    ASSERT_TRUE(login);
    std::vector<std::string> loaded = LoadedLibraries(run.hProcess);
    EXPECT_TRUE(Holds(loaded, "KestroCtrl.dll")) << "the process's libraries could not be listed";
    // OLE itself may come with the common controls; its pictures do not.
    for (const char* later : {"comdlg32.dll", "shell32.dll", "oleaut32.dll", "bcrypt.dll"})
        EXPECT_FALSE(Holds(loaded, later)) << later << " is loaded at the login";

    LogIn(login, testUser.name, "pw");
    HWND question = WaitForMessageBox(run.dwProcessId);
    ASSERT_TRUE(question);
    PressDialogButton(question, IDOK);
    HWND launcher = WaitForLauncher(run.dwProcessId, kWaitMs);
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(WaitUntil(HiddenInTray, launcher));
    loaded = LoadedLibraries(run.hProcess);
    EXPECT_TRUE(Holds(loaded, "shell32.dll"));
    EXPECT_TRUE(Holds(loaded, "bcrypt.dll"));
    PostMessageA(launcher, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ProgramUnderTest::WaitForExit(run, kWaitMs));
    ProgramUnderTest::Close(run);
    RemoveTree(testUser.dataFolder);
}
