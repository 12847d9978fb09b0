/*
 * Moves values between dialog controls and variables in one direction per pass: when saving_ is
 * set, control contents go into the referenced variables, and otherwise the variables are written
 * to the controls. Each method looks up its control by id and does nothing for ids the dialog
 * lacks. Only Number can fail a save; it sets failed_, which Dialog::UpdateData reports.
 */
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/dialog.h"
#include "platform/window_text.h"

void DataExchange::Text(int id, AnsiString& value) {
    HWND control = GetDlgItem(dialog_, id);
    if (!control) return;
    if (saving_)
        value = WindowTextOf(control);
    else
        SetWindowTextA(control, value.c_str());
}

void DataExchange::Number(int id, int& value) {
    HWND control = GetDlgItem(dialog_, id);
    if (!control) return;
    if (!saving_) {
        AnsiString text;
        text.Format("%d", value);
        SetWindowTextA(control, text.c_str());
        return;
    }
    AnsiString text = WindowTextOf(control);
    const char* start = text.c_str();
    while (*start == ' ') ++start;
    char* end = nullptr;
    // errno is cleared so that ERANGE can only come from this strtol call.
    errno = 0;
    long number = std::strtol(start, &end, 10);
    while (end && *end == ' ') ++end;
    // Accepts a decimal integer with optional surrounding spaces. Empty text, trailing characters,
    // or a value outside int range mark the exchange as failed and leave value untouched: " 42 "
    // gives 42, while "4x" fails.
    if (end == start || (end && *end != '\0') || errno == ERANGE || number < INT_MIN || number > INT_MAX) {
        failed_ = true;
        return;
    }
    value = static_cast<int>(number);
}

void DataExchange::Check(int id, int& value) {
    HWND control = GetDlgItem(dialog_, id);
    if (!control) return;
    if (saving_)
        value = static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0));
    else
        SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DataExchange::Radio(int firstId, int& index) {
    HWND control = GetDlgItem(dialog_, firstId);
    if (!control) return;
    // When saving, -1 means that no radio button in the group is checked.
    if (saving_) index = -1;
    int position = 0;
    // Walks sibling controls from firstId until the next one with WS_GROUP. position counts radio
    // buttons only, so other controls in the group don't shift the indices.
    do {
        char className[16] = {};
        GetClassNameA(control, className, sizeof className);
        LONG style = GetWindowLongA(control, GWL_STYLE);
        LONG kind = style & BS_TYPEMASK;
        bool isRadio = lstrcmpiA(className, "Button") == 0 && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
        if (isRadio) {
            if (saving_) {
                // The index < 0 test keeps the first checked button when several are checked.
                if (SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED && index < 0) index = position;
            } else {
                // Loading checks the button at position index and unchecks the rest, so an index
                // outside the group clears them all.
                SendMessageA(control, BM_SETCHECK, position == index ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++position;
        }
        control = GetWindow(control, GW_HWNDNEXT);
    } while (control && !(GetWindowLongA(control, GWL_STYLE) & WS_GROUP));
}

void DataExchange::ComboIndex(int id, int& index) {
    HWND control = GetDlgItem(dialog_, id);
    if (!control) return;
    // With no selection, CB_GETCURSEL gives CB_ERR, which is -1.
    if (saving_)
        index = static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0));
    else
        SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DataExchange::ListIndex(int id, int& index) {
    HWND control = GetDlgItem(dialog_, id);
    if (!control) return;
    // With no selection, LB_GETCURSEL gives LB_ERR, which is -1.
    if (saving_)
        index = static_cast<int>(SendMessageA(control, LB_GETCURSEL, 0, 0));
    else
        SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
