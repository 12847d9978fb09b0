// The dialog base on a real template: hooks, modal and modeless runs, and
// data exchange in both directions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialog_test_ids.h"
#include "message_pump.h"
#include "platform/dialog.h"
#include "window_finder.h"

namespace {
// Records each hook it reaches in calls, so tests can check which hooks ran and in what order. The
// member start values are what creation pushes into the controls.
class ExchangeDialog : public Dialog {
public:
    ExchangeDialog() : Dialog(IDD_EXCHANGE) {}

    // Non-ASCII text checks that the exchange round-trips multibyte ANSI text.
    AnsiString name = "山田";
    int count = 7;
    int checked = 1;
    // A radio value is the index within the group starting at IDC_RADIO_FIRST, so 2 selects
    // IDC_RADIO_FIRST + 2.
    int radio = 2;
    int combo = 1;
    int list = 2;
    std::vector<std::string> calls;

protected:
    // The entries go in before the base call because the tests expect combo index 1 and list index
    // 2 to be selected once Create returns, and a selection needs entries to exist.
    BOOL OnInitDialog() override {
        calls.push_back("init");
        for (const char* item : {"a", "b", "c"}) {
            SendMessageA(GetDlgItem(IDC_COMBO), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SendMessageA(GetDlgItem(IDC_LIST), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        return Dialog::OnInitDialog();
    }
    void OnOK() override {
        calls.push_back("ok");
        Dialog::OnOK();
    }
    void OnCancel() override {
        calls.push_back("cancel");
        Dialog::OnCancel();
    }
    // Returning false leaves the command to default handling; only IDC_CHECK is recorded.
    bool OnCommand(WPARAM wParam, LPARAM) override {
        if (LOWORD(wParam) == IDC_CHECK) calls.push_back("command check");
        return false;
    }
    // Claims only WM_APP: it stores 42 as the message result and returns true to mark it handled.
    bool OnMessage(UINT message, WPARAM, LPARAM, INT_PTR* result) override {
        if (message != WM_APP) return false;
        calls.push_back("app");
        *result = 42;
        return true;
    }
    // One routine serves both directions: creation fills the controls, and UpdateData(true) reads
    // them back into the members.
    void DoDataExchange(DataExchange& exchange) override {
        exchange.Text(IDC_NAME, name);
        exchange.Number(IDC_COUNT, count);
        exchange.Check(IDC_CHECK, checked);
        exchange.Radio(IDC_RADIO_FIRST, radio);
        exchange.ComboIndex(IDC_COMBO, combo);
        exchange.ListIndex(IDC_LIST, list);
    }
};

// Returns the BM_GETCHECK state, BST_CHECKED or BST_UNCHECKED.
LRESULT Checked(HWND dialog, int id) { return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0); }
}  // namespace

TEST(PlatformDialog, InitialisationPutsTheMembersIntoTheControls) {
    ExchangeDialog dialog;
    ASSERT_TRUE(dialog.Create());
    HWND hwnd = dialog.GetSafeHwnd();
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"init"}));
    EXPECT_EQ(WindowText(GetDlgItem(hwnd, IDC_NAME)), "山田");
    EXPECT_EQ(WindowText(GetDlgItem(hwnd, IDC_COUNT)), "7");
    EXPECT_EQ(Checked(hwnd, IDC_CHECK), BST_CHECKED);
    EXPECT_EQ(Checked(hwnd, IDC_RADIO_FIRST), BST_UNCHECKED);
    EXPECT_EQ(Checked(hwnd, IDC_RADIO_FIRST + 2), BST_CHECKED);
    EXPECT_EQ(Checked(hwnd, IDC_OTHER_RADIO), BST_UNCHECKED);  // beyond the group
    EXPECT_EQ(SendDlgItemMessageA(hwnd, IDC_COMBO, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessageA(hwnd, IDC_LIST, LB_GETCURSEL, 0, 0), 2);
    SendMessageA(hwnd, WM_APP, 0, 0);
    EXPECT_EQ(dialog.calls.back(), "app");
    // A click on a control that is not OK or Cancel reaches the command hook.
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_CHECK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDC_CHECK)));
    EXPECT_EQ(dialog.calls.back(), "command check");
}

TEST(PlatformDialog, SavingReadsTheControlsBack) {
    ExchangeDialog dialog;
    ASSERT_TRUE(dialog.Create());
    HWND hwnd = dialog.GetSafeHwnd();
    SetDlgItemTextA(hwnd, IDC_NAME, "ソフト");
    // Surrounding spaces are accepted, so this reads back as -12.
    SetDlgItemTextA(hwnd, IDC_COUNT, " -12 ");
    CheckDlgButton(hwnd, IDC_CHECK, BST_UNCHECKED);
    CheckRadioButton(hwnd, IDC_RADIO_FIRST, IDC_RADIO_FIRST + 2, IDC_RADIO_FIRST + 1);
    // A checked button outside the group must not change the radio index.
    CheckDlgButton(hwnd, IDC_OTHER_RADIO, BST_CHECKED);
    SendDlgItemMessageA(hwnd, IDC_COMBO, CB_SETCURSEL, 2, 0);
    // Clearing the list selection reads back as -1.
    SendDlgItemMessageA(hwnd, IDC_LIST, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_STREQ(dialog.name.c_str(), "ソフト");
    EXPECT_EQ(dialog.count, -12);
    EXPECT_EQ(dialog.checked, 0);
    EXPECT_EQ(dialog.radio, 1);
    EXPECT_EQ(dialog.combo, 2);
    EXPECT_EQ(dialog.list, -1);

    // A radio group with nothing checked reads as -1.
    CheckDlgButton(hwnd, IDC_RADIO_FIRST + 1, BST_UNCHECKED);
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.radio, -1);
}

TEST(PlatformDialog, TextThatIsNoNumberFailsTheExchange) {
    ExchangeDialog dialog;
    ASSERT_TRUE(dialog.Create());
    // Each text is rejected: letters, trailing junk, empty text, and a value too big for int.
    // Count stays 5, so a failed exchange leaves that member untouched.
    for (const char* text : {"abc", "12x", "", "99999999999"}) {
        dialog.count = 5;
        SetDlgItemTextA(dialog.GetSafeHwnd(), IDC_COUNT, text);
        EXPECT_FALSE(dialog.UpdateData(true)) << text;
        EXPECT_EQ(dialog.count, 5) << text;
    }
    // OK with a bad field keeps the dialog open.
    SendMessageA(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindow(dialog.GetSafeHwnd()));
    SetDlgItemTextA(dialog.GetSafeHwnd(), IDC_COUNT, "3");
    SendMessageA(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);  // a modeless dialog ends by going away
    EXPECT_EQ(dialog.count, 3);
    // OnOK runs for both presses, including the one whose exchange failed, which is why "ok"
    // appears twice.
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"init", "ok", "ok"}));
}

TEST(PlatformDialog, ModalRunReturnsTheEndResult) {
    struct Case {
        int button;
        INT_PTR result;
        const char* hook;
    } cases[] = {{IDOK, IDOK, "ok"}, {IDCANCEL, IDCANCEL, "cancel"}};
    for (const Case& c : cases) {
        ExchangeDialog dialog;
        // Snapshot of the dialogs already shown, so the helper thread can tell which one is new.
        std::vector<HWND> known = VisibleDialogs(GetCurrentProcessId());
        // The modal loop runs on this thread: a second thread presses the button.
        struct Press {
            std::vector<HWND> known;
            int button;
        } press{known, c.button};
        // DoModal blocks this thread, so a second thread waits up to 10 seconds for the new dialog
        // and presses the button.
        HANDLE thread = CreateThread(
            nullptr, 0,
            [](void* data) -> DWORD {
                auto* p = static_cast<Press*>(data);
                HWND shown = WaitForNewDialog(GetCurrentProcessId(), p->known, 10000);
                if (shown) PressDialogButton(shown, p->button);
                return 0;
            },
            &press, 0, nullptr);
        // The modal template has no WS_VISIBLE; DoModal shows it all the same.
        EXPECT_EQ(dialog.DoModal(), c.result);
        // press lives on this stack frame, so the thread must finish before the loop iteration
        // ends.
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
        EXPECT_EQ(dialog.calls.back(), c.hook);
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    }
}

TEST(PlatformDialog, MissingTemplateIsReportedNotShown) {
    class Missing : public Dialog {
    public:
        // No template exists for 4242, so DoModal returns -1 and Create fails.
        Missing() : Dialog(4242) {}
    } missing;
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_FALSE(missing.Create());
}

TEST(PlatformDialog, WindowHandleSitsWherePlugInsReadIt) {
    ExchangeDialog dialog;
    ASSERT_TRUE(dialog.Create());
    HWND inPlace;
    // The offset counts from the WindowObject base, not from the Dialog, and the handle sits in
    // the eighth pointer-sized slot there.
    std::memcpy(&inPlace, reinterpret_cast<const char*>(static_cast<WindowObject*>(&dialog)) + 7 * sizeof(void*),
                sizeof inPlace);
    EXPECT_EQ(inPlace, dialog.GetSafeHwnd());
}
