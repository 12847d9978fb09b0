/*
 * A base for dialogs built from a template resource, run modally through DoModal or modeless
 * through Create. DialogProc stores the object pointer in DWLP_USER on WM_INITDIALOG and reads it
 * back for later messages, passing each one to Dispatch. Dispatch gives OnMessage the first
 * chance, then routes OK and Cancel, then calls OnCommand. The default OnInitDialog loads
 * variables into controls through DoDataExchange, and OnOK saves them back and closes only if
 * every value parsed. modal_ chooses between EndDialog and DestroyWindow when closing.
 */
#include "platform/dialog.h"

#include "platform/window_text.h"

Dialog::Dialog(UINT templateId, HWND parent, HINSTANCE instance)
    : templateId_(templateId), parent_(parent), instance_(instance ? instance : GetModuleHandleA(nullptr)) {}

Dialog::~Dialog() {
    HWND hwnd = GetSafeHwnd();
    // Only a modeless window is destroyed here. Its pointer slot is cleared first, so messages
    // sent during destruction find no object and skip Dispatch and OnDestroyed.
    if (hwnd && !modal_) {
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        ::DestroyWindow(hwnd);
        AttachHandle(nullptr);
    }
}

INT_PTR Dialog::DoModal() {
    modal_ = true;
    // Blocks until EndDialog; this reaches DialogProc as WM_INITDIALOG's lParam.
    INT_PTR result = DialogBoxParamA(instance_, MAKEINTRESOURCEA(templateId_), parent_, DialogProc,
                                     reinterpret_cast<LPARAM>(this));
    modal_ = false;
    return result;
}

bool Dialog::Create(HWND parent) {
    if (parent) parent_ = parent;
    modal_ = false;
    HWND hwnd = CreateDialogParamA(instance_, MAKEINTRESOURCEA(templateId_), parent_, DialogProc,
                                   reinterpret_cast<LPARAM>(this));
    return hwnd != nullptr;
}

void Dialog::EndDialog(INT_PTR result) {
    HWND hwnd = GetSafeHwnd();
    if (!hwnd) return;
    // A modal dialog must end through ::EndDialog so that DialogBoxParamA returns; a modeless one
    // has no loop to end and is destroyed instead.
    if (modal_)
        ::EndDialog(hwnd, result);
    else
        ::DestroyWindow(hwnd);
}

void Dialog::DestroyWindow() {
    if (HWND hwnd = GetSafeHwnd()) ::DestroyWindow(hwnd);
}

bool Dialog::UpdateData(bool save) {
    DataExchange exchange(GetSafeHwnd(), save);
    DoDataExchange(exchange);
    return !exchange.Failed();
}

AnsiString Dialog::GetItemText(int id) const {
    HWND control = GetDlgItem(id);
    return control ? WindowTextOf(control) : AnsiString();
}

void Dialog::SetItemText(int id, const char* text) const { SetDlgItemTextA(GetSafeHwnd(), id, text); }

BOOL Dialog::OnInitDialog() {
    UpdateData(false);
    return TRUE;
}

void Dialog::OnOK() {
    // The dialog stays open when any field fails to parse.
    if (UpdateData(true)) EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

bool Dialog::OnCommand(WPARAM, LPARAM) { return false; }

bool Dialog::OnMessage(UINT, WPARAM, LPARAM, INT_PTR*) { return false; }

void Dialog::DoDataExchange(DataExchange&) {}

INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Dialog* self;
    // Messages that arrive before WM_INITDIALOG find a null slot and get FALSE, which leaves them
    // to the default handling.
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(lParam);
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        self->AttachHandle(hwnd);
    } else {
        self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    }
    if (!self) return FALSE;
    return self->Dispatch(message, wParam, lParam);
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return OnInitDialog();

    INT_PTR result = 0;
    if (OnMessage(message, wParam, lParam, &result)) return result;

    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // lParam 0 means the command came from the dialog manager or an accelerator, such as
            // Enter or Esc, rather than from a button notification.
            if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
                OnOK();
                return TRUE;
            }
            break;
        case IDCANCEL:
            if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
                OnCancel();
                return TRUE;
            }
            break;
        default:
            break;
        }
        return OnCommand(wParam, lParam) ? TRUE : FALSE;
    case WM_NCDESTROY: {
        // WM_NCDESTROY is the window's last message. The pointer and handle are cleared before
        // OnDestroyed runs, so no later message reaches the object.
        HWND hwnd = GetSafeHwnd();
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        AttachHandle(nullptr);
        OnDestroyed();
        return FALSE;
    }
    default:
        return FALSE;
    }
}
