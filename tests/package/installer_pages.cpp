/*
 * Drives the installer's and the uninstaller's wizard pages from outside their process and
 * captures them as bitmaps. WizardRun starts a command line, finds the wizard dialog once and
 * caches it. WaitForPage then polls the visible controls through ReadPage until the caller's
 * predicate accepts them, and Press posts a button click once the button is enabled. Each text
 * read from a matched page, a button or a message box is added to seen_. The other helpers convert
 * wide text to code page 932 bytes and move pictures between the screen, memory and 24-bit BMP
 * files.
 */
#include "installer_pages.h"

#include <gtest/gtest.h>

#include <cstring>

#include "installation.h"
#include "scratch_folder.h"
#include "window_finder.h"

namespace {
// The upper bound for every wait in this file.
constexpr DWORD kPageWaitMs = 30000;

// With SMTO_ABORTIFHUNG the call gives up within 5 seconds if the window stops responding; text
// longer than 2047 characters is cut.
std::wstring WideText(HWND window) {
    wchar_t text[2048] = L"";
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, sizeof text / sizeof text[0], reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    return text;
}

// Carried through EnumChildWindows' LPARAM to reach the page being filled.
struct ControlSearch {
    PageView* page;
};

// Each visible control is recorded whether or not it has text; only controls with text add to
// wideTexts and to text, one line each. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectControl(HWND control, LPARAM data) {
    if (!IsWindowVisible(control)) return TRUE;
    PageView* page = reinterpret_cast<ControlSearch*>(data)->page;
    page->controls.push_back(control);
    std::wstring wide = WideText(control);
    if (wide.empty()) return TRUE;
    page->wideTexts.push_back(wide);
    page->text += Narrow(wide);
    page->text += "\n";
    return TRUE;
}

PageView ReadPage(HWND wizard) {
    PageView page;
    ControlSearch search{&page};
    // EnumChildWindows visits all descendants, not only direct children, so controls inside nested
    // child windows are included.
    EnumChildWindows(wizard, CollectControl, reinterpret_cast<LPARAM>(&search));
    return page;
}

bool IsWizard(HWND window) {
    // A wizard is a visible #32770 dialog with Next, Cancel and a control with ID 3;
    // WaitForMessageBox uses the lack of ID 3 to tell a box from the wizard.
    return IsWindowVisible(window) && ClassName(window) == "#32770" && GetDlgItem(window, kNextButton) &&
           GetDlgItem(window, kCancelButton) && GetDlgItem(window, 3);
}
}  // namespace

bool PageView::Has(int id) const { return Control(id) != nullptr; }

// Gives the first visible control with that dialog ID, or nullptr.
HWND PageView::Control(int id) const {
    for (HWND control : controls)
        if (GetDlgCtrlID(control) == id) return control;
    return nullptr;
}

// Gives the first visible bitmap Static whose client area is wider and taller than 64 pixels, so
// smaller bitmaps are passed over.
HWND PageView::Picture() const {
    for (HWND control : controls) {
        if (lstrcmpiA(ClassName(control).c_str(), "Static") != 0) continue;
        // SS_TYPEMASK isolates the static's type, because SS_BITMAP is a value within that field,
        // not a single flag bit.
        if ((GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP) continue;
        RECT box;
        GetClientRect(control, &box);
        if (box.right > 64 && box.bottom > 64) return control;
    }
    return nullptr;
}

HWND PageView::CheckBox(const std::string& label) const {
    // Matched by its exact caption through WindowText.
    for (HWND control : controls)
        if (lstrcmpiA(ClassName(control).c_str(), "Button") == 0 && WindowText(control) == label) return control;
    return nullptr;
}

WizardRun::WizardRun(const std::string& commandLine) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string line = commandLine;
    // A failed start leaves process_ zeroed, so the later calls return early or report that the
    // pages did not come.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) {
        ADD_FAILURE() << "could not start " << commandLine;
        process_ = {};
        return;
    }
    CloseHandle(process_.hThread);
}

WizardRun::~WizardRun() {
    if (!process_.hProcess) return;
    // Only a process that is still running is killed; one that has already exited keeps its exit
    // code.
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, kPageWaitMs);
    }
    CloseHandle(process_.hProcess);
}

HWND WizardRun::Wizard() {
    // The wizard is found once and cached; a failed search is retried on the next call because
    // wizard_ stays null.
    if (!wizard_ && process_.hProcess) wizard_ = WaitForTopLevelWindow(process_.dwProcessId, IsWizard, kPageWaitMs, 50);
    return wizard_;
}

// Appends in order and keeps duplicates.
void WizardRun::Remember(const std::vector<std::wstring>& texts) { seen_.insert(seen_.end(), texts.begin(), texts.end()); }

bool WizardRun::WaitForPage(const char* what, const std::function<bool(const PageView&)>& wanted, PageView* page) {
    HWND wizard = Wizard();
    if (!wizard) {
        ADD_FAILURE() << "the pages did not come (waiting for " << what << ")";
        return false;
    }
    DWORD start = GetTickCount();
    PageView shown;
    do {
        // A message box in front means the page is not what the user sees.
        bool boxInFront = false;
        // Any visible dialog of the process other than the wizard counts as a box in front.
        for (HWND dialog : VisibleDialogs(process_.dwProcessId))
            if (dialog != wizard) boxInFront = true;
        if (!boxInFront) {
            shown = ReadPage(wizard);
            if (wanted(shown)) {
                // Let the page finish drawing before anyone looks at it.
                Sleep(300);
                // The page is read again after the pause, so the stored view and the remembered
                // texts show the settled page.
                shown = ReadPage(wizard);
                Remember(shown.wideTexts);
                if (page) *page = shown;
                return true;
            }
        }
        Sleep(50);
    } while (GetTickCount() - start < kPageWaitMs);
    // shown holds the last page read, or is empty if a box covered the wizard the whole time.
    ADD_FAILURE() << what << " did not come; the page showed:\n" << shown.text;
    return false;
}

bool WizardRun::Press(int button) {
    HWND wizard = Wizard();
    HWND control = wizard ? GetDlgItem(wizard, button) : nullptr;
    if (!control) return false;
    DWORD start = GetTickCount();
    // A click on a disabled button would be lost, so Press waits up to kPageWaitMs for it to
    // become enabled.
    while (!IsWindowEnabled(control)) {
        if (GetTickCount() - start > kPageWaitMs) {
            ADD_FAILURE() << "button " << button << " stayed disabled";
            return false;
        }
        Sleep(50);
    }
    // The click is posted, not sent, so Press returns without waiting for the wizard to handle it.
    PostMessageA(wizard, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(control));
    return true;
}

std::string WizardRun::ButtonText(int button) {
    HWND wizard = Wizard();
    HWND control = wizard ? GetDlgItem(wizard, button) : nullptr;
    if (!control) return "";
    std::wstring text = WideText(control);
    // The button's text counts as seen, like the texts of pages and boxes.
    seen_.push_back(text);
    return Narrow(text);
}

HWND WizardRun::WaitForMessageBox(std::string* text) {
    if (!process_.hProcess) return nullptr;
    // Uses the cached wizard_ without waiting for it; if the wizard was never found, any other
    // #32770 dialog without control 3 qualifies.
    HWND wizard = wizard_;
    HWND box = WaitForTopLevelWindow(
        process_.dwProcessId,
        [wizard](HWND window) {
            return window != wizard && IsWindowVisible(window) && ClassName(window) == "#32770" &&
                   !GetDlgItem(window, 3);
        },
        kPageWaitMs, 50);
    if (!box) return nullptr;
    Sleep(200);  // let the box finish its initialisation
    PageView view = ReadPage(box);
    Remember(view.wideTexts);
    if (text) *text = StaticTexts(box);
    return box;
}

int WizardRun::WaitForExit() {
    // Returns -1 when there is no process or it is still running after kPageWaitMs; the process is
    // then left running until the destructor ends it.
    if (!process_.hProcess || WaitForSingleObject(process_.hProcess, kPageWaitMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<int>(code);
}

// Does nothing unless the page-pictures environment variable names a folder.
void WizardRun::SavePicture(const std::string& name) {
    std::string folder = HostPathVariable("ALMANOOK_PAGE_PICTURES");
    if (folder.empty() || !process_.hProcess) return;
    // The pages and the message boxes in front of them, as the user sees
    // them.
    RECT area = {};
    for (HWND dialog : VisibleDialogs(process_.dwProcessId)) {
        RECT box;
        GetWindowRect(dialog, &box);
        UnionRect(&area, &area, &box);
    }
    // With no visible dialogs the area stays empty and nothing is saved.
    if (IsRectEmpty(&area)) return;
    // Creates only the last folder level; a folder that already exists is fine.
    CreateDirectoryA(folder.c_str(), nullptr);
    SaveBitmapFile(folder + "\\" + name + ".bmp", CaptureScreen(area));
}

// Returns "" if the copy fails. Empty options are left out, so no double space comes before "_?=";
// with options "/S" and install folder C:\P the result is the quoted copy path, then " /S
// _?=C:\P".
std::string UninstallerCommandLine(const std::string& installFolder, const std::string& options,
                                   const std::string& copyFolder) {
    std::string copy = copyFolder + "\\uninstall.exe";
    if (!CopyFileA((installFolder + "\\uninstall.exe").c_str(), copy.c_str(), FALSE)) return "";
    // "_?=" keeps the uninstaller in this process and names the folder; it
    // must come last.
    return Quoted(copy) + (options.empty() ? "" : " " + options) + " _?=" + installFolder;
}

bool HasHalfWidthKatakana(const std::wstring& text) {
    // Checks one UTF-16 unit at a time against the inclusive range 0xFF61 to 0xFF9F.
    for (wchar_t c : text)
        if (c >= 0xFF61 && c <= 0xFF9F) return true;
    return false;
}

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return "";
    // The first call measures the output in bytes and the second converts. The length is passed
    // explicitly, so no terminator is counted or written.
    int size = WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), narrow.data(), size, nullptr, nullptr);
    return narrow;
}

// BitBlt fills a top-down 32-bit DIB section from the screen. Each pixel is then read as blue,
// green, red and an unused byte, and packed into a COLORREF. An area 100 wide and 50 high gives
// 5000 pixels, row by row from the top.
Picture CaptureScreen(const RECT& area) {
    Picture picture;
    picture.width = area.right - area.left;
    picture.height = area.bottom - area.top;
    if (picture.width <= 0 || picture.height <= 0) return Picture{};
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    // A negative height makes the rows top-down, matching the order of pixels.
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, picture.width, picture.height, screen, area.left, area.top, SRCCOPY);
    // GdiFlush makes sure the BitBlt has finished writing the bits before they are read.
    GdiFlush();
    const auto* pixel = static_cast<const unsigned char*>(bits);
    picture.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
    for (int i = 0; i < picture.width * picture.height; ++i, pixel += 4)
        picture.pixels.push_back(RGB(pixel[2], pixel[1], pixel[0]));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}

bool LoadBitmapFile(const std::string& path, Picture* picture) {
    std::string bytes;
    // The file must hold at least the 54 bytes of the file and info headers and start with "BM".
    if (!ReadFileBytes(path, &bytes) || bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    // Reads a little-endian field of the given size at the given offset; copying into a zeroed
    // uint32_t relies on a little-endian machine.
    auto number = [&](size_t at, size_t size) {
        uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, size);
        return value;
    };
    const uint32_t offset = number(10, 4);
    const int width = static_cast<int32_t>(number(18, 4));
    const int height = static_cast<int32_t>(number(22, 4));
    // Only uncompressed 24-bit images with positive width and height are accepted, so top-down
    // files with a negative height are refused.
    if (number(28, 2) != 24 || number(30, 4) != BI_RGB || width <= 0 || height <= 0) return false;
    // Each row is padded to a multiple of 4 bytes; a width of 5 gives 15 bytes, rounded up to 16.
    const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    // A file too short to hold every row after the pixel offset is rejected.
    if (bytes.size() < offset + row * height) return false;
    picture->width = width;
    picture->height = height;
    picture->pixels.clear();
    for (int y = 0; y < height; ++y) {
        // Stored from the bottom row up.
        const auto* line = reinterpret_cast<const unsigned char*>(bytes.data()) + offset + row * (height - 1 - y);
        for (int x = 0; x < width; ++x) picture->pixels.push_back(RGB(line[x * 3 + 2], line[x * 3 + 1], line[x * 3]));
    }
    return true;
}

bool SaveBitmapFile(const std::string& path, const Picture& picture) {
    // Uses the same 4-byte row padding as LoadBitmapFile; the padding bytes stay zero from the
    // string's constructor.
    const size_t row = (static_cast<size_t>(picture.width) * 3 + 3) & ~size_t{3};
    std::string bytes(54 + row * picture.height, '\0');
    auto put = [&](size_t at, uint32_t value, size_t size) { std::memcpy(&bytes[at], &value, size); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // Header fields: file size, pixel offset 54, info-header size 40, width, a positive height for
    // bottom-up rows, one plane and 24 bits. Compression and the other fields stay zero, which is
    // BI_RGB.
    put(2, static_cast<uint32_t>(bytes.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(picture.width), 4);
    put(22, static_cast<uint32_t>(picture.height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < picture.height; ++y) {
        // Row y of the picture goes to the file row counted from the bottom, the reverse of
        // LoadBitmapFile's read.
        char* line = &bytes[54 + row * (picture.height - 1 - y)];
        for (int x = 0; x < picture.width; ++x) {
            COLORREF colour = picture.At(x, y);
            line[x * 3] = static_cast<char>(GetBValue(colour));
            line[x * 3 + 1] = static_cast<char>(GetGValue(colour));
            line[x * 3 + 2] = static_cast<char>(GetRValue(colour));
        }
    }
    return WriteFileBytes(path, bytes);
}
