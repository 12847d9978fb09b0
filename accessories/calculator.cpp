// The calculator content: its controls on the host window and its actions.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "accessories/accessory_contents.h"
#include "platform/window_text.h"

namespace {

// Every button calls back through a function of its own action.
template <CalcAction Action>
LONG ActionCallback(LONG_PTR contents) {
    // The argument is the AccessoryContents pointer that CreateKey registered with the button, and
    // the action is fixed when the template is instantiated, so each action gets one plain
    // function pointer with no captured state.
    return reinterpret_cast<AccessoryContents*>(contents)->CalculatorAction(Action);
}

// Expands 0..N-1 into one ActionCallback instantiation per index. This relies on CalcAction values
// running consecutively from kDigit0.
template <size_t... I>
constexpr auto MakeCallbacks(std::index_sequence<I...>) {
    return std::array<OwnerCallback, sizeof...(I)>{&ActionCallback<static_cast<CalcAction>(I)>...};
}

OwnerCallback CallbackOf(CalcAction action) {
    // The table has one entry for each action before kNone and is built at compile time. The
    // action passed in must therefore be a real action: kNone or anything past it would index
    // beyond the array.
    static constexpr auto callbacks = MakeCallbacks(std::make_index_sequence<static_cast<size_t>(CalcAction::kNone)>());
    return callbacks[static_cast<size_t>(action)];
}

CKesButton* CreateKey(HWND parent, const char* caption, RECT rect, CalcAction action, AccessoryContents* contents) {
    CKesButton* button = CKesButton::NewKesCtrl(parent, caption, &rect, 0);
    if (!button) return nullptr;
    // The click handler gets the contents pointer back as its argument, so the contents object has
    // to outlive the button.
    button->AddOwnerHandler(OE_LCLICK, CallbackOf(action), reinterpret_cast<LONG_PTR>(contents));
    // Keys are pressed again and again, quickly or with a still pointer:
    // every press is a key press ("１", "０", "０" is 100, not 10).
    button->SetWindowStyle(KBS_EVERYPRESS, 0);
    return button;
}

HWND CreateLabel(HWND parent, RECT rect, DWORD alignment) {
    // A bordered, empty static label. The caller chooses centre or right alignment.
    HWND label = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_BORDER | alignment, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    if (label) {
        // The label takes the host window's font so that it matches the dialog text. When the host
        // has no font set, the label keeps its default font.
        if (HFONT font = reinterpret_cast<HFONT>(SendMessageA(parent, WM_GETFONT, 0, 0)))
            SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return label;
}

template <typename Control>
void DestroyControl(Control*& control) {
    if (!control) return;
    control->DestroyKesCtrl();
    delete control;
    control = nullptr;
}

void DestroyLabel(HWND& label) {
    if (label) DestroyWindow(label);
    label = nullptr;
}

// Relies on kDigit0..kDigit9 being consecutive, which the enum order gives.
bool IsDigitAction(CalcAction action) { return action >= CalcAction::kDigit0 && action <= CalcAction::kDigit9; }

}  // namespace

void AccessoryContents::CreateCalculator(int x, int y) {
    // Rebuilding resets the whole entry state, and a display left over from an earlier build is
    // destroyed first.
    DestroyControl(display);
    RECT ledRect{x + 10, y + 15, 2, 9};  // position, dot size, digit count
    display = CKesNumLed::NewKesCtrl(hostWindow, "", &ledRect, 0);
    entry = 0;
    calcError = FALSE;
    newEntry = FALSE;
    // Shows 0 on the new display, which also replaces displayOverflow with the new display's
    // state.
    ShowNumber(0);
    // The display handles no keys of its own. Digits and backspaces reach it only through
    // ProcessKey calls from Digit, Operator and Backspace.
    if (display) display->EnableKeyInput(FALSE);

    // Unlike the buttons below, the labels are always destroyed and remade at the new position.
    DestroyLabel(operatorLabel);
    DestroyLabel(memoryLabel);
    DestroyLabel(memoryValue);
    // One row 85 pixels down holds three labels: the pending operator, the memory marker and the
    // memory value.
    operatorLabel = CreateLabel(hostWindow, RECT{x + 10, y + 85, x + 30, y + 105}, SS_CENTER);
    memoryLabel = CreateLabel(hostWindow, RECT{x + 35, y + 85, x + 55, y + 105}, SS_CENTER);
    memoryValue = CreateLabel(hostWindow, RECT{x + 60, y + 85, x + 210, y + 105}, SS_RIGHT);

    // The wide keys above and below the grid, each at its offset from (x, y).
    struct SingleKey {
        // A pointer to the member that holds the button, so one table serves both rows and
        // createMissing can fill the field in place.
        CKesButton* AccessoryContents::*button;
        const char* caption;
        RECT offset;
        CalcAction action;
    };
    static const SingleKey kTopKeys[] = {
        {&AccessoryContents::allClearButton, "AC", {20, 115, 89, 139}, CalcAction::kAllClear},
        {&AccessoryContents::clearButton, "C", {94, 115, 163, 139}, CalcAction::kClear},
        {&AccessoryContents::backspaceButton, "BS", {168, 115, 200, 139}, CalcAction::kBackspace},
    };
    static const SingleKey kBottomKeys[] = {
        {&AccessoryContents::percentButton, "%", {20, 245, 52, 269}, CalcAction::kPercent},
        {&AccessoryContents::copyButton, "ｺﾋﾟｰ", {57, 245, 126, 269}, CalcAction::kCopy},
        {&AccessoryContents::pasteButton, "ﾍﾟｰｽﾄ", {131, 245, 200, 269}, CalcAction::kPaste},
    };
    auto createMissing = [&](const SingleKey& key) {
        CKesButton*& button = this->*key.button;
        // A button that already exists is kept at its old position; only missing buttons are
        // created relative to (x, y).
        if (button) return;
        const RECT& o = key.offset;
        button = CreateKey(hostWindow, key.caption, RECT{x + o.left, y + o.top, x + o.right, y + o.bottom}, key.action,
                           this);
    };

    for (const SingleKey& key : kTopKeys) createMissing(key);
    for (int i = 0; i < kCalcGridKeys; ++i) {
        if (gridKeys[i]) continue;
        // The grid uses a 37-pixel column pitch and a 26-pixel row pitch. For example, i = 7 is
        // column 2, row 1, so its left edge is x + 94 and its top is y + 167.
        const int left = x + 20 + 37 * (i % 5);
        const int top = y + 141 + 26 * (i / 5);
        gridKeys[i] = CreateKey(hostWindow, kCalcGrid[i].caption, RECT{left, top, left + 32, top + 24},
                                kCalcGrid[i].action, this);
    }
    for (const SingleKey& key : kBottomKeys) createMissing(key);
}

void AccessoryContents::DestroyCalculator() {
    // Tears down every control that CreateCalculator may have made. Each helper nulls its pointer,
    // so controls that are already gone, from a partial build or an earlier call, are skipped.
    for (CKesButton*& key : gridKeys) DestroyControl(key);
    DestroyControl(display);
    for (CKesButton** button : {&allClearButton, &clearButton, &percentButton, &backspaceButton, &copyButton,
                                &pasteButton})
        DestroyControl(*button);
    DestroyLabel(operatorLabel);
    DestroyLabel(memoryLabel);
    DestroyLabel(memoryValue);
    // The next display starts without the overflow mark of this one.
    displayOverflow = false;
}

bool AccessoryContents::CalculatorKey(UINT key) {
    // Returns false for a key with no calculator action, so the caller can tell that the key was
    // not used.
    const CalcAction action = CalcActionOfKey(key);
    if (action == CalcAction::kNone) return false;
    CalculatorAction(action);
    return true;
}

LONG AccessoryContents::CalculatorAction(CalcAction action) {
    // Every action needs the display. Without one, each action returns -1, the same result as a
    // refused action.
    if (!display) return -1;
    // Digit actions map to the character codes '0'..'9'; for example, kDigit7 becomes '7'.
    if (IsDigitAction(action)) return Digit('0' + static_cast<UINT>(action));
    switch (action) {
    // The point goes to the display as the numpad decimal key code.
    case CalcAction::kPoint: return Digit(VK_DECIMAL);
    case CalcAction::kAdd: return Operator(kCalcAddSymbol);
    case CalcAction::kSubtract: return Operator(kCalcSubtractSymbol);
    case CalcAction::kMultiply: return Operator(kCalcMultiplySymbol);
    case CalcAction::kDivide: return Operator(kCalcDivideSymbol);
    // Percent shares the equals path, with its flag set.
    case CalcAction::kEquals: return Equals(false);
    case CalcAction::kPercent: return Equals(true);
    case CalcAction::kAllClear: return AllClear();
    case CalcAction::kClear: return Clear();
    case CalcAction::kBackspace: return Backspace();
    case CalcAction::kMemoryClear: return MemoryClear();
    case CalcAction::kMemoryRecall: return MemoryRecall();
    case CalcAction::kMemoryStore: return MemoryStore(false);
    case CalcAction::kMemoryAdd: return MemoryStore(true);
    case CalcAction::kCopy: return CopyNumber();
    case CalcAction::kPaste: return PasteNumber();
    default: return -1;
    }
}

void AccessoryContents::ShowNumber(double value) {
    // A zero return from SetWindowNum is taken to mean the number did not fit. The flag then keeps
    // ReadEntry and CopyNumber from using the display's reading.
    if (display) displayOverflow = display->SetWindowNum(value) == 0;
}

void AccessoryContents::ReadEntry() {
    // A display too narrow for its number shows none and reads -1: the entry
    // keeps the number it was given.
    if (display && !displayOverflow) entry = display->GetWindowNum();
}

AnsiString AccessoryContents::OperatorText() const {
    // The label holds one operator symbol or the error mark. GetWindowTextA cuts any text longer
    // than seven bytes.
    char text[8] = "";
    if (operatorLabel) GetWindowTextA(operatorLabel, text, sizeof text);
    return AnsiString(text);
}

// Applies the pending operator to accumulator and entry. With no operator, or with the error mark,
// the entry stands alone. Dividing by zero sets the error state, shows the error mark and yields
// 0.
double AccessoryContents::Evaluate() {
    const AnsiString symbol = OperatorText();
    if (symbol == kCalcAddSymbol) return accumulator + entry;
    if (symbol == kCalcSubtractSymbol) return accumulator - entry;
    if (symbol == kCalcMultiplySymbol) return accumulator * entry;
    if (symbol == kCalcDivideSymbol) {
        if (entry == 0) {
            calcError = TRUE;
            SetWindowTextA(operatorLabel, kCalcErrorSymbol);
            return 0;
        }
        return accumulator / entry;
    }
    return entry;
}

LONG AccessoryContents::Digit(UINT code) {
    // In the error state, digits are refused until a clear.
    if (calcError) return -1;
    // After an operator or a result, the next digit starts a fresh number instead of extending the
    // shown one: 5 + 3 shows 3, not 53.
    if (newEntry) ShowNumber(0);
    newEntry = FALSE;
    display->ProcessKey(code);
    ReadEntry();
    return 1;
}

LONG AccessoryContents::Operator(const char* symbol) {
    if (calcError) return -1;
    // While newEntry is set, operators pressed in a row only replace the symbol; nothing is
    // computed.
    if (!newEntry) {
        if (!OperatorText().IsEmpty()) {
            // Chained operators are evaluated as they come, left to right: after 2 + 3 ×, the
            // accumulator holds 5 with × pending.
            accumulator = Evaluate();
            if (calcError) return -1;
        } else if (std::strcmp(symbol, kCalcSubtractSymbol) == 0 && entry == 0) {
            // A minus before any digit makes the number being typed negative.
            display->ProcessKey(VK_SUBTRACT);
            return 1;
        } else {
            // With no operator pending, the typed number becomes the left operand.
            accumulator = entry;
        }
        ShowNumber(accumulator);
        entry = 0;
        newEntry = TRUE;
    }
    SetWindowTextA(operatorLabel, symbol);
    return 1;
}

LONG AccessoryContents::Equals(bool percent) {
    if (calcError) return -1;
    const bool pending = !OperatorText().IsEmpty();
    // Equals with nothing pending leaves everything as it is.
    if (!percent && !pending) return 1;
    // With an operator pending, percent turns the entry into that percent of the accumulator: 200
    // + 10 % gives an entry of 20 and a result of 220. With nothing pending, percent just commits
    // the entry as the result.
    if (percent && pending) entry = accumulator * entry * 0.01;
    accumulator = Evaluate();
    if (calcError) return -1;
    ShowNumber(accumulator);
    entry = 0;
    newEntry = TRUE;
    SetWindowTextA(operatorLabel, "");
    return 1;
}

LONG AccessoryContents::AllClear() {
    // Unlike Clear, this also empties the memory and its labels.
    entry = accumulator = memory = 0;
    calcError = newEntry = FALSE;
    ShowNumber(0);
    for (HWND label : {operatorLabel, memoryLabel, memoryValue}) SetWindowTextA(label, "");
    return 1;
}

LONG AccessoryContents::Clear() {
    entry = 0;
    if (accumulator != 0 && !OperatorText().IsEmpty()) {
        // The pending operation stays; only the second operand goes.
        newEntry = TRUE;
        ShowNumber(accumulator);
        return 1;
    }
    // Otherwise everything except the memory resets, including an error state.
    calcError = newEntry = FALSE;
    ShowNumber(0);
    SetWindowTextA(operatorLabel, "");
    return 1;
}

LONG AccessoryContents::Backspace() {
    // Only a number being typed can be shortened. A result, a fresh entry and the error state are
    // left alone.
    if (calcError || newEntry) return -1;
    display->ProcessKey(VK_BACK);
    displayOverflow = false;  // the display is back at a number it shows
    ReadEntry();
    return 1;
}

void AccessoryContents::SetMemoryLabels(bool shown) {
    // An empty marker label means the memory is shown as unset.
    SetWindowTextA(memoryLabel, shown ? "M" : "");
    SetWindowTextA(memoryValue, shown ? CalcMemoryText(memory).c_str() : "");
}

LONG AccessoryContents::MemoryClear() {
    memory = 0;
    SetMemoryLabels(false);
    return 1;
}

LONG AccessoryContents::MemoryRecall() {
    // A memory of 0 counts as empty and recalls nothing. newEntry is left unchanged, so whether
    // the next digit extends the recalled number depends on the state before the recall.
    if (calcError || memory == 0) return -1;
    entry = memory;
    ShowNumber(memory);
    return 1;
}

LONG AccessoryContents::MemoryStore(bool add) {
    if (calcError) return -1;
    // Right after an operator or a result, the shown value is the accumulator, so that is stored;
    // otherwise the number being typed is stored.
    const double value = newEntry ? accumulator : entry;
    memory = add ? memory + value : value;
    // M+ keeps the marker even when the sum is 0, while MS of 0 hides it.
    SetMemoryLabels(add || memory != 0);
    return 1;
}

LONG AccessoryContents::CopyNumber() {
    // Without a number on the display there is nothing to copy: its -1 is
    // not what the user sees.
    if (displayOverflow) return -1;
    // Reads the display again rather than using entry, so the copied text matches what is shown.
    const std::string text = CalcCopyText(display->GetWindowNum());
    constexpr size_t kBlockSize = 255;
    // A fixed, zero-filled 255-byte block, so the text is cut at 254 bytes and always ends in a
    // zero byte.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kBlockSize);
    if (!block) return -1;
    char* data = static_cast<char*>(GlobalLock(block));
    if (!data) {
        GlobalFree(block);
        return -1;
    }
    std::memset(data, 0, kBlockSize);
    std::memcpy(data, text.c_str(), std::min(text.size(), kBlockSize - 1));
    GlobalUnlock(block);
    if (!OpenClipboard(hostWindow)) {
        GlobalFree(block);
        return -1;
    }
    EmptyClipboard();
    // Once SetClipboardData succeeds, the clipboard owns the block. The block is freed here only
    // when the handoff fails.
    const bool taken = SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    if (!taken) {
        GlobalFree(block);
        return -1;
    }
    return 1;
}

LONG AccessoryContents::PasteNumber() {
    if (!OpenClipboard(hostWindow)) return -1;
    std::string text;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            // Text from another program may lack its final zero byte: read no
            // further than the block reaches.
            const size_t size = GlobalSize(data);
            text.assign(bytes, strnlen(bytes, size));
            GlobalUnlock(data);
            found = true;
        }
    }
    CloseClipboard();
    if (!found) return -1;
    // Only the leading number of the pasted text is used; text that does not start with one gives
    // 0.
    const double value = CalcLeadingNumber(text.c_str());
    ShowNumber(value);
    // If the value does not fit on the display, the entry keeps the exact value. Otherwise the
    // entry takes the value as the display holds it. newEntry is not changed either way.
    if (displayOverflow)
        entry = value;
    else
        entry = display->GetWindowNum();
    return 1;
}
