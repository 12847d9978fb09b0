/*
 * Runs the holiday dialog. The list box shows one year's holidays, read from and written back
 * through HolidayService, while the month and day edits with their spins build the item that Add
 * and Change put in. year_ selects the file every load and save touches, so a year switch saves
 * the old year's list, changes year_, and then loads the new one. selectedIndex_ follows the
 * list's selection and gates Change and Delete.
 */
#include "dialogs/holiday_settings_dialog.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialogs/holiday_item.h"
#include "platform/message_box.h"
#include "resources/holiday_settings_ids.h"

namespace {

// Dialogs that do not follow their owner centre on this screen point.
constexpr int kCentreX = 512;
constexpr int kCentreY = 384;

const char kNoSuchDate[] = "存在しない日付を\n休日登録しようとしています。";
const char kAlreadyRegistered[] = "その日付は既に登録されています。";
const char kSelectToChange[] = "変更する休日を選択して下さい.";
const char kSelectToDelete[] = "削除する休日を選択して下さい.";

// Spins that wrap around at the ends of their range.
int Wrap(int value, int low, int high) {
    // Example: month 12 stepped up gives 13 and wraps to 1; day 1 stepped down gives 0 and wraps
    // to 31.
    if (value < low) return high;
    if (value > high) return low;
    return value;
}

}  // namespace

HolidaySettingsDialog::HolidaySettingsDialog(HWND owner, HolidayService& holidays)
    : Dialog(IDD_HOLIDAY_SETTINGS, owner), holidays_(holidays) {}

BOOL HolidaySettingsDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    list_ = GetDlgItem(IDC_HOLIDAY_LIST);
    // year_ must be set before LoadHolidayList, which opens the file of year_.
    year_ = static_cast<int>(holidays_.Dates().Call(DateService::kTodayYear, 0, 0));
    LoadHolidayList();
    selectedIndex_ = -1;
    SetNumber(IDC_HOLIDAY_YEAR, year_);
    SetItemText(IDC_HOLIDAY_MONTH, "1");
    SetItemText(IDC_HOLIDAY_DAY, "1");

    RECT frame;
    GetWindowRect(GetSafeHwnd(), &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    SetWindowPos(GetSafeHwnd(), nullptr, kCentreX - width / 2, kCentreY - height / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void HolidaySettingsDialog::OnOK() {
    SaveHolidayList();
    EndDialog(IDOK);
}

bool HolidaySettingsDialog::OnCommand(WPARAM wParam, LPARAM) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_HOLIDAY_LIST) {
        if (code == LBN_SELCHANGE) OnSelectionChange();
        // Other list notifications go unhandled, and buttons act on BN_CLICKED only.
        return code == LBN_SELCHANGE;
    }
    if (code != BN_CLICKED) return false;
    switch (id) {
    case IDC_HOLIDAY_ADD: OnAdd(); return true;
    case IDC_HOLIDAY_CHANGE: OnChange(); return true;
    case IDC_HOLIDAY_DELETE: OnDelete(); return true;
    default: return false;
    }
}

bool HolidaySettingsDialog::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR* result) {
    if (message != WM_NOTIFY) return false;
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code != UDN_DELTAPOS) return false;
    const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
    switch (header->idFrom) {
    case IDC_HOLIDAY_YEAR_SPIN: OnYearSpin(delta); break;
    case IDC_HOLIDAY_MONTH_SPIN: OnMonthSpin(delta); break;
    case IDC_HOLIDAY_DAY_SPIN: OnDaySpin(delta); break;
    default: return false;
    }
    // For UDN_DELTAPOS the answer is read from DWLP_MSGRESULT once the dialog procedure returns
    // TRUE; 0 lets the up-down control take the change.
    SetWindowLongPtrA(GetSafeHwnd(), DWLP_MSGRESULT, 0);
    *result = TRUE;
    return true;
}

void HolidaySettingsDialog::LoadHolidayList() {
    // Only an open that returns above zero clears and refills the list.
    if (holidays_.OpenHolidayFile(year_, 0) <= 0) return;
    SendMessageA(list_, LB_RESETCONTENT, 0, 0);
    // The read position is shared with other holders of the file; start from
    // the first line so the list is complete before it can be saved again.
    holidays_.RewindHolidayFile(year_);
    char piece[8];
    while (holidays_.ReadHolidayLine(piece, year_)) {
        int month = 0, day = 0;
        // A line written as " 1_ 1" reads back as 1 and 1 because %d skips the leading spaces;
        // lines that do not give two numbers are skipped.
        if (std::sscanf(piece, "%d_%d", &month, &day) == 2)
            SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(HolidayItemFromNumbers(month, day).c_str()));
    }
    holidays_.CloseHolidayFile(year_, 0);
}

void HolidaySettingsDialog::SaveHolidayList() {
    if (holidays_.OpenHolidayFile(year_, 1) <= 0) return;
    const int count = ItemCount();
    for (int index = 0; index < count; ++index) {
        const AnsiString line = HolidayLineFromItem(ItemText(index));
        // Items without a month mark give an empty line and are not written.
        if (!line.IsEmpty()) holidays_.WriteHolidayLine(line, year_);
    }
    holidays_.CloseHolidayFile(year_, 1);
}

bool HolidaySettingsDialog::NewItemFromEdits(AnsiString* item) {
    const AnsiString month = GetItemText(IDC_HOLIDAY_MONTH), day = GetItemText(IDC_HOLIDAY_DAY);
    *item = HolidayItemFromTexts(month, day);
    const int m = std::atoi(month), d = std::atoi(day);
    // Only the day is checked against the month's length, and atoi gives 0 for text that is not a
    // number. Example: edits "2" and "30" are refused whenever DaysInMonth(year_, 2) is below 30.
    if (d > DateService::DaysInMonth(year_, m)) {
        Tell(kNoSuchDate);
        return false;
    }
    const int count = ItemCount();
    for (int index = 0; index < count; ++index) {
        // Duplicates are found by comparing item texts, so the edits must pad to the same fields
        // as the listed item.
        if (ItemText(index) == *item) {
            Tell(kAlreadyRegistered);
            return false;
        }
    }
    return true;
}

void HolidaySettingsDialog::OnAdd() {
    AnsiString item;
    if (!NewItemFromEdits(&item)) return;
    SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void HolidaySettingsDialog::OnChange() {
    if (selectedIndex_ == -1) {
        Tell(kSelectToChange);
        return;
    }
    AnsiString item;
    if (!NewItemFromEdits(&item)) return;
    // Insertion keeps the position: the item is sorted in at the next load.
    SendMessageA(list_, LB_DELETESTRING, static_cast<WPARAM>(selectedIndex_), 0);
    SendMessageA(list_, LB_INSERTSTRING, static_cast<WPARAM>(selectedIndex_), reinterpret_cast<LPARAM>(item.c_str()));
}

void HolidaySettingsDialog::OnDelete() {
    if (selectedIndex_ == -1) {
        Tell(kSelectToDelete);
        return;
    }
    SendMessageA(list_, LB_DELETESTRING, static_cast<WPARAM>(selectedIndex_), 0);
}

void HolidaySettingsDialog::OnSelectionChange() {
    const LRESULT selected = SendMessageA(list_, LB_GETCURSEL, 0, 0);
    // With no selection (LB_ERR), selectedIndex_ goes back to -1, so Change and Delete ask the
    // user to pick an item.
    selectedIndex_ = selected == LB_ERR ? -1 : static_cast<int>(selected);
    if (selectedIndex_ < 0) return;
    AnsiString month, day;
    if (!SplitHolidayItem(ItemText(selectedIndex_), &month, &day)) return;
    SetItemText(IDC_HOLIDAY_MONTH, month);
    SetItemText(IDC_HOLIDAY_DAY, day);
}

void HolidaySettingsDialog::OnYearSpin(int delta) {
    // The year shown is saved before year_ changes; saving afterwards would write its list into
    // the new year's file.
    SaveHolidayList();
    // The edit's number moves by minus iDelta, so an iDelta of -1 turns N into N+1; a result below
    // 0 becomes 1.
    int year = EditNumber(IDC_HOLIDAY_YEAR) - delta;
    if (year < 0) year = 1;
    SetNumber(IDC_HOLIDAY_YEAR, year);
    year_ = year;
    LoadHolidayList();
    // The list of the new year has nothing selected: Change and Delete must
    // not act on an item of it the user never chose.
    selectedIndex_ = -1;
}

void HolidaySettingsDialog::OnMonthSpin(int delta) {
    SetNumber(IDC_HOLIDAY_MONTH, Wrap(EditNumber(IDC_HOLIDAY_MONTH) - delta, 1, 12));
}

void HolidaySettingsDialog::OnDaySpin(int delta) {
    SetNumber(IDC_HOLIDAY_DAY, Wrap(EditNumber(IDC_HOLIDAY_DAY) - delta, 1, 31));
}

int HolidaySettingsDialog::ItemCount() const {
    const LRESULT count = SendMessageA(list_, LB_GETCOUNT, 0, 0);
    return count == LB_ERR ? 0 : static_cast<int>(count);
}

AnsiString HolidaySettingsDialog::ItemText(int index) const {
    const LRESULT length = SendMessageA(list_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR || length <= 0) return AnsiString();
    // LB_GETTEXTLEN leaves out the terminating zero, hence the extra byte in the buffer.
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(list_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    return AnsiString(buffer.c_str());
}

void HolidaySettingsDialog::Tell(const char* text) { ShowMessage(GetSafeHwnd(), text, MB_OK, ""); }

void HolidaySettingsDialog::SetNumber(int id, int value) {
    AnsiString text;
    text.Format("%d", value);
    SetItemText(id, text);
}

// atoi makes empty or non-numeric text 0, which the spins then step from.
int HolidaySettingsDialog::EditNumber(int id) const { return std::atoi(GetItemText(id)); }

INT_PTR RunHolidaySettingsDialog(HWND owner, HolidayService& holidays) {
    // The up-down class must be registered before the dialog whose template uses it is created.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    HolidaySettingsDialog dialog(owner, holidays);
    return dialog.DoModal();
}
