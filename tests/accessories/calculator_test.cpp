// The calculator in the accessory window, driven as a person would: key
// presses through the window's keyboard filter and clicks on its buttons.
// Results are read back from the clipboard through the copy button and from
// the labels.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "accessories/accessory_manager.h"
#include "accessory_fixture.h"
#include "message_pump.h"
#include "window_finder.h"
#include "resources/accessory_ids.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& r) {
    std::ostringstream out;
    out << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
    return out.str();
}

// The clipboard as another program sees it.
std::string ClipboardText() {
    if (!OpenClipboard(nullptr)) return "<locked>";
    std::string text = "<none>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text.assign(bytes, strnlen(bytes, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Puts `size` bytes on the clipboard as CF_TEXT; a null `bytes` empties it.
void SetClipboardBytes(const char* bytes, size_t size) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (bytes) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(block), bytes, size);
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
    }
    CloseClipboard();
}

void SetClipboardText(const char* text) { SetClipboardBytes(text, std::strlen(text) + 1); }

// Whether a thread other than the calculator's can open the clipboard.
bool ClipboardFreeForOthers() {
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void*) -> DWORD {
            if (!OpenClipboard(nullptr)) return 0;
            CloseClipboard();
            return 1;
        },
        nullptr, 0, nullptr);
    WaitForSingleObject(thread, 5000);
    DWORD opened = 0;
    GetExitCodeThread(thread, &opened);
    CloseHandle(thread);
    return opened == 1;
}

// Holds the clipboard open from another thread until released.
class ClipboardHolder {
public:
    ClipboardHolder() {
        release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        opened_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &Run, this, 0, nullptr);
        WaitForSingleObject(opened_, 5000);
    }
    ~ClipboardHolder() {
        SetEvent(release_);
        WaitForSingleObject(thread_, 5000);
        for (HANDLE h : {thread_, release_, opened_}) CloseHandle(h);
    }

private:
    static DWORD WINAPI Run(void* self) {
        auto* holder = static_cast<ClipboardHolder*>(self);
        const BOOL open = OpenClipboard(nullptr);
        SetEvent(holder->opened_);
        WaitForSingleObject(holder->release_, 10000);
        if (open) CloseClipboard();
        return 0;
    }
    HANDLE thread_, release_, opened_;
};

enum class Input { MainKeys, NumpadKeys, Buttons };

struct Token {
    const char* name;
    UINT key;             // 0: no keyboard equivalent
    const char* caption;  // the button's caption
};

const Token kTokens[] = {
    {"0", '0', "０"},         {"1", '1', "１"},         {"2", '2', "２"},        {"3", '3', "３"},
    {"4", '4', "４"},         {"5", '5', "５"},         {"6", '6', "６"},        {"7", '7', "７"},
    {"8", '8', "８"},         {"9", '9', "９"},         {".", VK_OEM_PERIOD, "．"}, {"+", VK_ADD, "＋"},
    {"-", VK_SUBTRACT, "－"}, {"x", VK_MULTIPLY, "×"}, {"/", VK_DIVIDE, "÷"},   {"=", VK_RETURN, "＝"},
    {"C", VK_ESCAPE, "C"},    {"AC", VK_DELETE, "AC"},  {"BS", VK_BACK, "BS"},  {"%", 0, "%"},
    {"MS", 0, "MS"},          {"MR", 0, "MR"},          {"MC", 0, "MC"},        {"M+", 0, "M+"},
    {"copy", 0, "ｺﾋﾟｰ"},      {"paste", 0, "ﾍﾟｰｽﾄ"},
};

class CalculatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        user.SetAccKey("ActiveAcc", "3");
        manager = std::make_unique<AccessoryManager>(nullptr, &user.host);
        manager->InitAccessories();
        manager->ShowAccessoryWindow();
        PumpMessages(150);
        ASSERT_NE(Hwnd(), nullptr);
    }
    void TearDown() override {
        manager.reset();
        PumpMessages(0);
    }

    HWND Hwnd() { return manager->Window().GetSafeHwnd(); }

    HWND Button(const char* caption) {
        for (HWND button : ChildrenOfClass(Hwnd(), "KESBUTTON"))
            if (WindowText(button) == caption) return button;
        return nullptr;
    }
    // The calculator's three labels have no id: they are told by their place.
    HWND LabelAt(int left, int top) {
        for (HWND label : ChildrenOfClass(Hwnd(), "Static")) {
            const RECT rect = ChildRect(Hwnd(), label);
            if (rect.left == left && rect.top == top && IsWindowVisible(label)) return label;
        }
        return nullptr;
    }
    std::string OperatorLabel() { return WindowText(LabelAt(10, 121)); }
    std::string MemoryLabel() { return WindowText(LabelAt(35, 121)); }
    std::string MemoryValue() { return WindowText(LabelAt(60, 121)); }

    void Click(const char* caption) {
        HWND button = Button(caption);
        ASSERT_NE(button, nullptr) << caption;
        PostMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        PumpMessages(0);
        PumpMessages(0);
    }
    void Key(UINT key) {
        PostMessageA(Hwnd(), WM_KEYDOWN, key, 0);
        PostMessageA(Hwnd(), WM_KEYUP, key, 0xC0000000);
        PumpMessages(0);
    }
    // Space-separated tokens of kTokens; a number of several digits is
    // typed digit by digit.
    void Enter(const std::string& sequence, Input input) {
        std::istringstream words(sequence);
        std::string spaced, word;
        while (words >> word) {
            const bool number = word.size() > 1 && word.find_first_not_of("0123456789") == std::string::npos;
            for (char digit : number ? word : std::string()) spaced += std::string(1, digit) + ' ';
            if (!number) spaced += word + ' ';
        }
        std::istringstream tokens(spaced);
        while (tokens >> word) {
            const Token* token = nullptr;
            for (const Token& t : kTokens)
                if (word == t.name) token = &t;
            ASSERT_NE(token, nullptr) << word;
            if (input == Input::Buttons || token->key == 0) {
                Click(token->caption);
            } else if (input == Input::NumpadKeys && token->key >= '0' && token->key <= '9') {
                Key(VK_NUMPAD0 + (token->key - '0'));
            } else if (input == Input::NumpadKeys && token->key == VK_OEM_PERIOD) {
                Key(VK_DECIMAL);
            } else {
                Key(token->key);
            }
        }
        PumpMessages(20);
    }
    // What the copy button puts on the clipboard.
    std::string Copied() {
        SetClipboardText("<before copy>");
        Click("ｺﾋﾟｰ");
        PumpMessages(20);
        return ClipboardText();
    }

    UserData user;
    std::unique_ptr<AccessoryManager> manager;
};

TEST_F(CalculatorTest, ControlsSitAtTheirPlacesWithTheirCaptions) {
    struct Place {
        const char* caption;
        RECT rect;
    };
    std::vector<Place> places = {
        {"AC", {20, 151, 89, 175}},   {"C", {94, 151, 163, 175}},      {"BS", {168, 151, 200, 175}},
        {"%", {20, 281, 52, 305}},    {"ｺﾋﾟｰ", {57, 281, 126, 305}},   {"ﾍﾟｰｽﾄ", {131, 281, 200, 305}},
    };
    const char* grid[] = {"MC", "÷", "７", "８", "９", "MR", "×", "４", "５", "６",
                          "MS", "－", "１", "２", "３", "M+", "＋", "０", "．", "＝"};
    for (int i = 0; i < 20; ++i) {
        const int left = 20 + 37 * (i % 5), top = 36 + 141 + 26 * (i / 5);
        places.push_back({grid[i], {left, top, left + 32, top + 24}});
    }
    EXPECT_EQ(ChildrenOfClass(Hwnd(), "KESBUTTON").size(), places.size());
    for (const Place& place : places) {
        HWND button = Button(place.caption);
        ASSERT_NE(button, nullptr) << place.caption;
        EXPECT_TRUE(SameRect(ChildRect(Hwnd(), button), place.rect))
            << place.caption << " at " << Describe(ChildRect(Hwnd(), button));
    }

    const std::vector<HWND> displays = ChildrenOfClass(Hwnd(), "KESNUMLED");
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_TRUE(SameRect(ChildRect(Hwnd(), displays[0]), RECT{10, 51, 212, 115}))
        << Describe(ChildRect(Hwnd(), displays[0]));

    struct LabelPlace {
        RECT rect;
        DWORD alignment;
    } labels[] = {{{10, 121, 30, 141}, SS_CENTER}, {{35, 121, 55, 141}, SS_CENTER}, {{60, 121, 210, 141}, SS_RIGHT}};
    for (const LabelPlace& place : labels) {
        HWND label = LabelAt(place.rect.left, place.rect.top);
        ASSERT_NE(label, nullptr) << Describe(place.rect);
        EXPECT_TRUE(SameRect(ChildRect(Hwnd(), label), place.rect)) << Describe(ChildRect(Hwnd(), label));
        const LONG style = GetWindowLongA(label, GWL_STYLE);
        EXPECT_EQ(style & SS_TYPEMASK, static_cast<LONG>(place.alignment));
        EXPECT_TRUE(style & WS_BORDER);
        EXPECT_EQ(WindowText(label), "");
    }
    EXPECT_EQ(Copied(), "0");
}

struct SequenceCase {
    const char* sequence;
    const char* copied;
    const char* operatorLabel;
};

// Every sequence by main-row keys, by the numeric pad and by the buttons
// (keys without a keyboard equivalent are always clicked).
TEST_F(CalculatorTest, SequencesGiveTheirResults) {
    const SequenceCase cases[] = {
        {"5 + 3 =", "8", ""},
        {"2 + 3 x 4 =", "20", ""},  // left to right
        {"2 + 3 x", "5", "×"},
        {"200 + 10 %", "220", ""},
        {"200 x 10 %", "4000", ""},
        {"50 %", "50", ""},
        {"5 + =", "5", ""},
        {"5 + = =", "5", ""},
        {"- 5 + 3 =", "-2", ""},
        {"5 + - 3 =", "2", ""},  // a second operator replaces the first
        {". 5", "0.5", ""},
        {"1 0 / 4 =", "2.5", ""},
        {"1 2 3 BS", "12", ""},
        {"5 + 3 = BS", "8", ""},    // BS refused after =
        {"5 + 3 = 7", "7", ""},     // a digit after = starts a new number
        {"5 + 3 C", "5", "＋"},     // C keeps the pending operation
        {"5 + 3 C 4 =", "9", ""},
        {"5 C", "0", ""},
        {"7 MS AC MR", "0", ""},    // AC clears the memory too
        {"7 MS C MR", "7", ""},
        {"8 + MR", "8", "＋"},      // MR with an empty memory does nothing
    };
    for (Input input : {Input::MainKeys, Input::NumpadKeys, Input::Buttons}) {
        for (const SequenceCase& c : cases) {
            Enter("AC", input);
            Enter(c.sequence, input);
            EXPECT_EQ(Copied(), c.copied) << c.sequence << " by input " << static_cast<int>(input);
            EXPECT_EQ(OperatorLabel(), c.operatorLabel) << c.sequence << " by input " << static_cast<int>(input);
        }
    }
}

TEST_F(CalculatorTest, DivisionByZeroRefusesKeysUntilClear) {
    Enter("1 / 0 =", Input::MainKeys);
    EXPECT_EQ(OperatorLabel(), "E");
    EXPECT_EQ(Copied(), "0");  // the display keeps what it showed
    Enter("7 + 3 = % BS MR MS M+", Input::Buttons);
    EXPECT_EQ(Copied(), "0");
    EXPECT_EQ(OperatorLabel(), "E");
    EXPECT_EQ(MemoryLabel(), "");
    // Paste and copy still work in the error state.
    SetClipboardText("42");
    Enter("paste", Input::Buttons);
    EXPECT_EQ(Copied(), "42");
    Enter("C", Input::MainKeys);
    EXPECT_EQ(OperatorLabel(), "");
    Enter("7 + 2 =", Input::MainKeys);
    EXPECT_EQ(Copied(), "9");

    // An error while chaining: the pending division fails at the next operator.
    Enter("6 / 0 +", Input::Buttons);
    EXPECT_EQ(OperatorLabel(), "E");
    Enter("AC 4", Input::Buttons);
    EXPECT_EQ(OperatorLabel(), "");
    EXPECT_EQ(Copied(), "4");
}

TEST_F(CalculatorTest, MemoryLabels) {
    Enter("7 MS", Input::MainKeys);
    EXPECT_EQ(MemoryLabel(), "M");
    EXPECT_EQ(MemoryValue(), " 7.000000");
    Enter("MC", Input::Buttons);
    EXPECT_EQ(MemoryLabel(), "");
    EXPECT_EQ(MemoryValue(), "");
    Enter("AC MS", Input::Buttons);  // storing 0 shows nothing
    EXPECT_EQ(MemoryLabel(), "");
    Enter("7 M+ C - 7 M+", Input::MainKeys);
    EXPECT_EQ(MemoryLabel(), "M");
    EXPECT_EQ(MemoryValue(), " 0.000000");
    Enter("AC 2 + 3 = MS", Input::MainKeys);  // after = the result is stored
    EXPECT_EQ(MemoryValue(), " 5.000000");
}

TEST_F(CalculatorTest, HugeMemoryValueIsShownWhole) {
    // 1e300 goes to the memory through a paste; "%9f" writes all its digits.
    SetClipboardText("1e300");
    Enter("paste MS", Input::Buttons);
    const std::string value = MemoryValue();
    EXPECT_GT(value.size(), 300u);
    EXPECT_EQ(value.substr(0, 2), "10");
    EXPECT_EQ(value.substr(value.size() - 7), ".000000");
}

TEST_F(CalculatorTest, RebuildingKeepsOnlyTheMemory) {
    Enter("7 MS 5 +", Input::Buttons);
    SendMessageA(GetDlgItem(Hwnd(), IDC_ACC_CALCULATOR), BM_CLICK, 0, 0);
    PumpMessages(100);
    EXPECT_EQ(OperatorLabel(), "");
    EXPECT_EQ(MemoryLabel(), "");
    EXPECT_EQ(Copied(), "0");
    Enter("MR", Input::Buttons);
    EXPECT_EQ(Copied(), "7");
    Enter("3 =", Input::MainKeys);  // the pending + was forgotten
    EXPECT_EQ(Copied(), "73");
}

TEST_F(CalculatorTest, PasteTakesTheLeadingNumber) {
    struct Case {
        const char* clipboard;  // null: an empty clipboard
        const char* copied;
    } cases[] = {{"12abc", "12"}, {"abc", "0"}, {"-3.25 yen", "-3.25"}, {"0x1A", "0"}, {nullptr, "5"}};
    for (const Case& c : cases) {
        Enter("AC 5", Input::MainKeys);
        if (c.clipboard)
            SetClipboardText(c.clipboard);
        else
            SetClipboardBytes(nullptr, 0);
        Enter("paste", Input::Buttons);
        EXPECT_TRUE(ClipboardFreeForOthers()) << (c.clipboard ? c.clipboard : "empty");
        EXPECT_EQ(Copied(), c.copied) << (c.clipboard ? c.clipboard : "empty");
    }
    // The pasted number is the entry.
    SetClipboardText("12abc");
    Enter("AC paste + 3 =", Input::Buttons);
    EXPECT_EQ(Copied(), "15");
}

TEST_F(CalculatorTest, PasteReadsNoFurtherThanTheBlock) {
    // Text without its final zero byte, as another program may leave it.
    std::string bytes = "34";
    bytes.append(4094, 'x');
    SetClipboardBytes(bytes.data(), bytes.size());
    Enter("paste", Input::Buttons);
    EXPECT_EQ(Copied(), "34");
}

TEST_F(CalculatorTest, PastedNumberTooWideStaysTheEntry) {
    SetClipboardText("1234567890123");
    Enter("paste", Input::Buttons);
    // The display cannot show it: copy leaves the clipboard as it was.
    EXPECT_EQ(Copied(), "<before copy>");
    Enter("/", Input::MainKeys);
    SetClipboardText("1000000");
    Enter("paste =", Input::Buttons);
    EXPECT_EQ(Copied(), "1234567.89");
}

TEST_F(CalculatorTest, CopyAndPasteWithTheClipboardHeldElsewhere) {
    SetClipboardText("held");
    Enter("4 2", Input::MainKeys);
    {
        ClipboardHolder holder;
        Enter("copy", Input::Buttons);
        Enter("paste", Input::Buttons);
    }
    EXPECT_EQ(ClipboardText(), "held");
    EXPECT_TRUE(ClipboardFreeForOthers());
    EXPECT_EQ(Copied(), "42");
}

TEST_F(CalculatorTest, CopyWritesTenSignificantDigits) {
    struct Case {
        const char* sequence;
        const char* copied;
    } cases[] = {
        {"1 2 3", "123"},
        {"1 / 3 =", "0.33333333"},    // as far as the display shows it
        {"2 / 3 =", "0.66666666"},   // cut, not rounded
        {"9 9 9 9 9 9 9 9 9", "999999999"},
        {"1 / 8 =", "0.125"},
        {"- 4 . 5", "-4.5"},
    };
    for (const Case& c : cases) {
        Enter("AC", Input::MainKeys);
        Enter(c.sequence, Input::MainKeys);
        EXPECT_EQ(Copied(), c.copied) << c.sequence;
    }
}

TEST_F(CalculatorTest, KeysOutsideTheMapAreNotTaken) {
    Enter("5", Input::MainKeys);
    for (UINT key : {static_cast<UINT>('A'), static_cast<UINT>(VK_F5)}) Key(key);
    EXPECT_EQ(Copied(), "5");
}

// Real mouse input through the system: clicks on one key type it each time,
// whether the second of two quick clicks arrives as a double-click or the
// pointer stays still between two slow ones.
TEST_F(CalculatorTest, RepeatedClicksOnOneKeyTypeItEachTime) {
    SetForegroundWindow(Hwnd());
    PumpMessages(50);
    auto mouse = [](DWORD flags, LONG x = 0, LONG y = 0) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = x;
        input.mi.dy = y;
        input.mi.dwFlags = flags;
        return input;
    };
    // Clicks `count` times on the key, as fast as the system takes them.
    auto clickKey = [&](const char* caption, int count) {
        HWND button = Button(caption);
        ASSERT_NE(button, nullptr) << caption;
        POINT centre = {16, 12};
        ClientToScreen(button, &centre);
        std::vector<INPUT> inputs = {mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                                           centre.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1),
                                           centre.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1))};
        for (int i = 0; i < count; ++i) {
            inputs.push_back(mouse(MOUSEEVENTF_LEFTDOWN));
            inputs.push_back(mouse(MOUSEEVENTF_LEFTUP));
        }
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        PumpMessages(100);
        // Past the double-click time: the next key starts afresh.
        PumpMessages(GetDoubleClickTime() + 50);
    };
    struct Case {
        const char* name;
        const char* first;  // clicked once
        const char* then;   // then clicked `times` times quickly, the pointer still
        int times;
        const char* copied;
    } cases[] = {
        {"a double click", "１", "０", 2, "100"},
        {"a double click on the key clicked before", "５", "５", 2, "555"},
        {"a slow click on the key clicked before", "７", "７", 1, "77"},
    };
    for (const Case& c : cases) {
        Enter("AC", Input::MainKeys);
        clickKey(c.first, 1);
        clickKey(c.then, c.times);
        EXPECT_EQ(Copied(), c.copied) << c.name;
    }
    SetCursorPos(1020, 760);
}

TEST_F(CalculatorTest, BackgroundTakesTheCalcColor) {
    struct Case {
        const char* setting;  // null: missing
        COLORREF colour;
    } cases[] = {{"13172735", RGB(255, 255, 200)}, {nullptr, RGB(0, 0, 0)}, {"9843250", RGB(50, 50, 150)}};
    for (const Case& c : cases) {
        user.SetAccKey("CalcColor", c.setting);
        manager->ShowAccessoryWindow();
        manager->Window().Invalidate();
        PumpMessages(100);
        HDC dc = GetDC(Hwnd());
        EXPECT_EQ(GetPixel(dc, 5, 45), c.colour) << (c.setting ? c.setting : "missing");
        EXPECT_EQ(GetPixel(dc, 215, 140), c.colour) << (c.setting ? c.setting : "missing");
        ReleaseDC(Hwnd(), dc);
    }
}

}  // namespace
