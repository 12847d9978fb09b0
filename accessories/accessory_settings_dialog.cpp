/*
 * Runs the modal accessory settings dialog. On opening it fills the calculator-colour and
 * on-window-mode combo boxes, moves itself so it is centred on a fixed point, and loads the stored
 * choices from the host. OK reads the combos back and writes the mode, a colour only when its
 * index is in the table, and the typed photo path trimmed by PhotoPathForSettings. The browse
 * button opens a file chooser that starts in the user's pictures folder and puts the chosen path
 * into the edit field.
 */
#include "accessories/accessory_settings_dialog.h"

#include <commdlg.h>
#include <shlobj.h>

#include <string>

#include "accessories/accessory_settings.h"
#include "accessories/calc_colors.h"
#include "platform/window_text.h"
#include "resources/accessory_ids.h"

namespace {

// Labels of the on-window mode combo, in the order of the index that is stored as ActiveAccOnWnd.
constexpr char kOnWindowModes[][16] = {"デジタル時計", "ミニカレンダー"};

constexpr char kPhotoFilter[] =
    "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.bmp)|*.bmp|Jpegﾌｧｲﾙ(*.jpg)|*.jpg|全ての画像ﾌｧｲﾙ(*.*)|*.*|";
constexpr char kPhotoChooserTitle[] = "フォトイメージファイルを選択して下さい。";

void FillCombo(HWND combo, const char* const* labels, int count) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(labels[i]));
}

// The filter with its bars turned into the zero bytes the chooser reads.
std::string ChooserFilter() {
    std::string filter(kPhotoFilter);
    for (char& c : filter)
        if (c == '|') c = '\0';
    // The bar after the last filter already became a zero byte; this extra zero gives the double
    // terminator that ends the filter list.
    filter.push_back('\0');
    return filter;
}

}  // namespace

AnsiString PhotoPathForSettings(const char* typed) {
    if (!typed) return AnsiString();
    size_t length = 0;
    while (typed[length] && typed[length] != '\r' && typed[length] != '\n') {
        // A lead byte is counted together with its trail byte as one two-byte step, unless the
        // trail is the terminator. With the 259-byte limit, a double-byte character starting at
        // byte 258 would end at 260, so it is left out and the path keeps 258 bytes.
        const size_t step = IsDBCSLeadByte(static_cast<BYTE>(typed[length])) && typed[length + 1] ? 2 : 1;
        if (length + step > AccessorySettingsDialog::kMaxPhotoPath) break;
        length += step;
    }
    return AnsiString(std::string(typed, length).c_str());
}

AccessorySettingsDialog::AccessorySettingsDialog(HWND owner) : Dialog(IDD_ACCESSORY_SETTINGS, owner) {}

INT_PTR AccessorySettingsDialog::Run(ToolHost* toolHost) {
    host = toolHost;
    return DoModal();
}

BOOL AccessorySettingsDialog::OnInitDialog() {
    // The dialog manager does not fill combo boxes from the template.
    const char* colours[kCalcColorCount];
    for (int i = 0; i < kCalcColorCount; ++i) colours[i] = CalcColorTable[i].label;
    FillCombo(GetDlgItem(IDC_ACC_CALC_COLOR), colours, kCalcColorCount);
    const char* modes[] = {kOnWindowModes[0], kOnWindowModes[1]};
    FillCombo(GetDlgItem(IDC_ACC_ONWND_MODE), modes, 2);

    Dialog::OnInitDialog();

    HWND hwnd = GetSafeHwnd();
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Centres the dialog on the fixed point kCentreX, kCentreY. For example, a 300 x 200 dialog
    // gets its corner at 362, 284.
    SetWindowPos(hwnd, nullptr, kCentreX - width / 2, kCentreY - height / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    if (host) {
        onWindowMode = ReadAccessoryNumber(*host, kKeyActiveAccOnWnd);
        calcColorIndex = CalcColorIndexOf(static_cast<COLORREF>(ReadAccessoryNumber(*host, kKeyCalcColor)));
        SetItemText(IDC_ACC_PHOTO_PATH, ReadAccessoryText(*host, kKeyPhotoImage).c_str());
    }
    // Pushes the values just read into the combos; the stored mode is used directly as the combo
    // index.
    UpdateData(false);
    return TRUE;
}

void AccessorySettingsDialog::DoDataExchange(DataExchange& exchange) {
    exchange.ComboIndex(IDC_ACC_CALC_COLOR, calcColorIndex);
    exchange.ComboIndex(IDC_ACC_ONWND_MODE, onWindowMode);
}

void AccessorySettingsDialog::OnOK() {
    UpdateData(true);
    if (host) {
        WriteAccessoryNumber(*host, kKeyActiveAccOnWnd, onWindowMode);
        // An index outside the table, such as the initial -1, leaves the stored colour unchanged.
        if (calcColorIndex >= 0 && calcColorIndex < kCalcColorCount)
            WriteAccessoryNumber(*host, kKeyCalcColor, CalcColorTable[calcColorIndex].colour);
        // A line break would start new lines, and so new keys, in the
        // settings file.
        const AnsiString typed = WindowTextOf(GetDlgItem(IDC_ACC_PHOTO_PATH));
        WriteAccessoryText(*host, kKeyPhotoImage, PhotoPathForSettings(typed.c_str()).c_str());
    }
    EndDialog(IDOK);
}

bool AccessorySettingsDialog::OnCommand(WPARAM wParam, LPARAM) {
    if (LOWORD(wParam) == IDC_ACC_PHOTO_BROWSE && HIWORD(wParam) == BN_CLICKED) {
        ChoosePhotoFile();
        return true;
    }
    return false;
}

void AccessorySettingsDialog::ChoosePhotoFile() {
    // The program keeps "lastuser.mem" in the current folder: the chooser
    // must not leave it elsewhere, whatever the user does in it.
    char currentFolder[MAX_PATH * 2] = "";
    // When the buffer is too small, the call returns the size it needs. A length of at least the
    // buffer size therefore means the folder was not read, and it is not restored later.
    const DWORD folderLength = GetCurrentDirectoryA(sizeof currentFolder, currentFolder);
    const bool folderKnown = folderLength > 0 && folderLength < sizeof currentFolder;

    const std::string filter = ChooserFilter();
    char path[MAX_PATH] = "";
    OPENFILENAMEA chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = GetSafeHwnd();
    chooser.lpstrFilter = filter.c_str();
    chooser.nFilterIndex = 1;
    chooser.lpstrFile = path;
    chooser.nMaxFile = sizeof path;
    chooser.lpstrTitle = kPhotoChooserTitle;
    // Photos are looked for where the user keeps pictures, not in whatever
    // folder the program happens to run in.
    char pictures[MAX_PATH] = "";
    if (SHGetFolderPathA(nullptr, CSIDL_MYPICTURES, nullptr, SHGFP_TYPE_CURRENT, pictures) == S_OK)
        chooser.lpstrInitialDir = pictures;
    chooser.Flags = OFN_HIDEREADONLY | OFN_CREATEPROMPT;
    const BOOL chosen = GetOpenFileNameA(&chooser);
    if (folderKnown) SetCurrentDirectoryA(currentFolder);
    if (chosen) SetItemText(IDC_ACC_PHOTO_PATH, path);
}
