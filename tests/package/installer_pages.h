#pragma once
// The installer and the uninstaller run with their pages, driven from
// outside as a user clicks through them: the page shown, its texts and its
// picture, the buttons at the bottom, and the message boxes on the way.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The visible controls of the page shown, with their texts.
struct PageView {
    std::vector<HWND> controls;
    std::string text;                     // every text, one a line, code page 932
    std::vector<std::wstring> wideTexts;  // the same texts as the window holds them

    bool Has(int id) const;
    HWND Control(int id) const;
    bool Shows(const std::string& part) const { return text.find(part) != std::string::npos; }
    // The welcome and finish pages' picture: a static control showing a
    // bitmap; null on other pages.
    HWND Picture() const;
    // A check box by its text.
    HWND CheckBox(const std::string& label) const;
};

// The pages' buttons.
constexpr int kNextButton = 1;  // Next, Install, Remove, Finish
constexpr int kCancelButton = 2;
// Page controls of the standard pages.
constexpr int kFolderEdit = 1019;      // the installation folder page
constexpr int kComponentTree = 1032;   // the options page
constexpr int kDetailsList = 1016;     // the progress page

class WizardRun {
public:
    explicit WizardRun(const std::string& commandLine);
    ~WizardRun();
    WizardRun(const WizardRun&) = delete;
    WizardRun& operator=(const WizardRun&) = delete;

    bool Started() const { return process_.hProcess != nullptr; }
    // Waits until the page shown (with no message box in front) satisfies
    // `wanted`; false (and a failure naming `what`) when it did not come.
    bool WaitForPage(const char* what, const std::function<bool(const PageView&)>& wanted, PageView* page);
    // Presses a button at the bottom of the pages once it is enabled.
    bool Press(int button);
    std::string ButtonText(int button);
    // A message box in front of the pages (or before them); null when none
    // came. Its texts are kept with the pages'.
    HWND WaitForMessageBox(std::string* text);
    // Waits for the process to end; its exit code, or -1.
    int WaitForExit();
    // Every text seen so far on pages and in message boxes.
    const std::vector<std::wstring>& SeenTexts() const { return seen_; }
    // Saves a picture of the wizard window, when the environment names a
    // folder for them (ALMANOOK_PAGE_PICTURES): for looking at the pages.
    void SavePicture(const std::string& name);

private:
    HWND Wizard();
    void Remember(const std::vector<std::wstring>& texts);

    PROCESS_INFORMATION process_ = {};
    HWND wizard_ = nullptr;
    std::vector<std::wstring> seen_;
};

// The uninstaller of an installed folder, run from a copy so that it can
// remove itself (as the tests' silent runs do), with its pages.
std::string UninstallerCommandLine(const std::string& installFolder, const std::string& options,
                                   const std::string& copyFolder);

// True when the text holds a half-width katakana (or half-width
// punctuation) character.
bool HasHalfWidthKatakana(const std::wstring& text);
std::string Narrow(const std::wstring& text);

// A 24-bit picture: the screen under a rectangle, or a BMP file.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // rows from the top
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Picture CaptureScreen(const RECT& area);
bool LoadBitmapFile(const std::string& path, Picture* picture);
bool SaveBitmapFile(const std::string& path, const Picture& picture);
