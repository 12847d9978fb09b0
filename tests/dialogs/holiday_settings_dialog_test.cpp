/*
 * Drives the holiday settings dialog through ModalScript, sending the same mouse and button
 * messages a user would cause, then checks the list, the edits, the recorded message boxes and the
 * per-year files the fixture reads back. HolidayDialog::Run arms the script, runs the dialog with
 * no owner over a HolidayService and requires every queued step to have run. Texts turns the
 * recorded boxes into their texts and requires every caption to be empty. The tests expect the
 * dialog to open on 2010. HolidayDialogOnAnEarlierFile starts from a ten-date 2010 file, and the
 * plain HolidayDialog tests start with no year file.
 */
#include "dialogs/holiday_settings_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "holiday_fixture.h"
#include "modal_script.h"
#include "resources/holiday_settings_ids.h"
#include "window_finder.h"

namespace {

// Compared byte for byte with what the dialog shows, so any wording change in the dialog must be
// copied here.
const char kTitle[] = "休日設定ﾀﾞｲｱﾛｸﾞ";
const char kNoSuchDate[] = "存在しない日付を\n休日登録しようとしています。";
const char kAlreadyRegistered[] = "その日付は既に登録されています。";
const char kSelectToChange[] = "変更する休日を選択して下さい.";
const char kSelectToDelete[] = "削除する休日を選択して下さい.";

// A year file as earlier versions wrote it (ten fixed dates), which users keep.
const std::vector<std::string> k2010Items = {" 1月 1日", " 2月11日", " 4月29日", " 5月 3日", " 5月 4日",
                                             " 5月 5日", " 9月15日", "11月 3日", "11月23日", "12月23日"};
// One zero-padded "MM_DD" line per item, ended by CRLF. The dialog shows and saves the same dates
// with space padding, as the saved " 1_ 1" lines in later tests show.
const std::string k2010File =
    "01_01\r\n02_11\r\n04_29\r\n05_03\r\n05_04\r\n05_05\r\n09_15\r\n11_03\r\n11_23\r\n12_23\r\n";

// What a year without a file gets: Japan's national holidays of that year.
const std::vector<std::string> k2010NationalItems = {
    " 1月 1日", " 1月11日", " 2月11日", " 3月21日", " 3月22日", " 4月29日", " 5月 3日", " 5月 4日",
    " 5月 5日", " 7月19日", " 9月20日", " 9月23日", "10月11日", "11月 3日", "11月23日", "12月23日"};
// What opening on a year without a file writes. It stays zero-padded, unlike a file the dialog
// saves from its list.
const std::string k2010NationalFile =
    "01_01\r\n01_11\r\n02_11\r\n03_21\r\n03_22\r\n04_29\r\n05_03\r\n05_04\r\n05_05\r\n07_19\r\n09_20\r\n"
    "09_23\r\n10_11\r\n11_03\r\n11_23\r\n12_23\r\n";
const std::vector<std::string> k2011NationalItems = {
    " 1月 1日", " 1月10日", " 2月11日", " 3月21日", " 4月29日", " 5月 3日", " 5月 4日", " 5月 5日",
    " 7月18日", " 9月19日", " 9月23日", "10月10日", "11月 3日", "11月23日", "12月23日"};
// Compared whole after Cancel with 2008 shown. It has 17 lines, so one accepted addition makes the
// 18 items that test expects.
const std::string k2008NationalFile =
    "01_01\r\n01_14\r\n02_11\r\n03_20\r\n04_29\r\n05_03\r\n05_04\r\n05_05\r\n05_06\r\n07_21\r\n09_15\r\n"
    "09_23\r\n10_13\r\n11_03\r\n11_23\r\n11_24\r\n12_23\r\n";

// Display order. With LBS_SORT this is the list box's text order, not date order.
std::vector<std::string> Items(HWND dialog) {
    return ListBoxLines(GetDlgItem(dialog, IDC_HOLIDAY_LIST));
}

std::string Text(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

void SetText(HWND dialog, int id, const char* text) { SetWindowTextA(GetDlgItem(dialog, id), text); }

// BM_CLICK is sent, so the dialog's handling, and any box it raised, is over when Click returns.
void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void Type(HWND dialog, const char* month, const char* day) {
    SetText(dialog, IDC_HOLIDAY_MONTH, month);
    SetText(dialog, IDC_HOLIDAY_DAY, day);
}

// Clicks the list item as the user would, so the list box itself notifies.
void Select(HWND dialog, int index) {
    // Mouse messages make the list box change its selection and send its own notification
    // (LBS_NOTIFY), which LB_SETCURSEL would not do. That notification is what fills the month and
    // day edits.
    HWND list = GetDlgItem(dialog, IDC_HOLIDAY_LIST);
    RECT item;
    SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    // The centre of the item's rectangle, in the list's client coordinates as the mouse messages
    // expect.
    LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(list, WM_LBUTTONUP, 0, point);
}

// Clicks the upper or lower arrow of an up-down control.
void Spin(HWND dialog, int id, bool up) {
    HWND spin = GetDlgItem(dialog, id);
    RECT area;
    GetClientRect(spin, &area);
    // A quarter of the height hits the upper arrow and three quarters the lower, for a vertical
    // up-down control whose two arrows split the client area.
    LPARAM point = MAKELPARAM(area.right / 2, up ? area.bottom / 4 : area.bottom * 3 / 4);
    SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(spin, WM_LBUTTONUP, 0, point);
}

std::vector<std::string> Texts(const std::vector<SeenMessage>& messages) {
    std::vector<std::string> texts;
    for (const SeenMessage& message : messages) {
        texts.push_back(message.text);
        EXPECT_EQ(message.caption, "") << message.text;
    }
    return texts;
}

class HolidayDialog : public HolidayFolderTest {
protected:
    // Start must come before the blocking call so the timer runs inside the dialog's modal loop.
    INT_PTR Run(ModalScript& script, HolidayService& on) {
        script.Start();
        INT_PTR result = RunHolidaySettingsDialog(nullptr, on);
        EXPECT_TRUE(script.AllStepsRan());
        return result;
    }
    INT_PTR Run(ModalScript& script) { return Run(script, service); }
};

// Today's year has the file an earlier version wrote.
class HolidayDialogOnAnEarlierFile : public HolidayDialog {
protected:
    void SetUp() override {
        HolidayDialog::SetUp();
        ASSERT_TRUE(WriteFileBytes(YearFile(2010), k2010File));
    }
};

TEST_F(HolidayDialog, OpensOnTodaysYearCentredAndCancelSavesNothing) {
    ModalScript script(kTitle);
    script.Then([](HWND dialog) {
        EXPECT_EQ(Items(dialog), k2010NationalItems) << "the missing 2010 file was written with the defaults";
        EXPECT_EQ(Text(dialog, IDC_HOLIDAY_YEAR), "2010");
        EXPECT_EQ(Text(dialog, IDC_HOLIDAY_MONTH), "1");
        EXPECT_EQ(Text(dialog, IDC_HOLIDAY_DAY), "1");
        RECT frame;
        GetWindowRect(dialog, &frame);
        EXPECT_NEAR((frame.left + frame.right) / 2, 512, 1);
        EXPECT_NEAR((frame.top + frame.bottom) / 2, 384, 1);
        EXPECT_TRUE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        EXPECT_TRUE(GetWindowLongA(GetDlgItem(dialog, IDC_HOLIDAY_YEAR), GWL_STYLE) & ES_READONLY);
        // Adding 7/7 grows the list by one, yet after Cancel the file must still equal the
        // defaults. The write checked later happened when the dialog opened, not at Cancel.
        Type(dialog, "7", "7");
        Click(dialog, IDC_HOLIDAY_ADD);
        EXPECT_EQ(Items(dialog).size(), k2010NationalItems.size() + 1);
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(Run(script), IDCANCEL);
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_EQ(ReadYear(2010), k2010NationalFile);
}

// The template's controls in their tab order: kind, id (0 for the
// unnumbered ones), text and the style bits each must carry.
TEST_F(HolidayDialog, TemplateHoldsItsControlsInOrder) {
    struct Control {
        const char* kind;
        int id;
        const char* text;
        DWORD style;
    };
    const Control expected[] = {
        {"Button", 0, "休日を設定して下さい.", BS_GROUPBOX},
        {"Edit", IDC_HOLIDAY_YEAR, nullptr, ES_READONLY},
        {"msctls_updown32", IDC_HOLIDAY_YEAR_SPIN, nullptr, UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_ALIGNRIGHT},
        {"Static", 0, "年", 0},
        {"Edit", IDC_HOLIDAY_MONTH, nullptr, 0},
        {"msctls_updown32", IDC_HOLIDAY_MONTH_SPIN, nullptr, 0},
        {"Static", 0, "月", 0},
        {"Edit", IDC_HOLIDAY_DAY, nullptr, 0},
        {"msctls_updown32", IDC_HOLIDAY_DAY_SPIN, nullptr, 0},
        {"Static", 0, "日", 0},
        {"Button", IDC_HOLIDAY_ADD, "追 加", 0},
        {"Button", IDC_HOLIDAY_CHANGE, "変 更", 0},
        {"Button", IDC_HOLIDAY_DELETE, "削 除", 0},
        {"ListBox", IDC_HOLIDAY_LIST, nullptr, LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL},
        {"Button", IDOK, "登録", 0},
        {"Button", IDCANCEL, "ｷｬﾝｾﾙ", 0},
    };
    ModalScript script(kTitle);
    script.Then([&expected](HWND dialog) {
        HWND child = GetWindow(dialog, GW_CHILD);
        for (const Control& control : expected) {
            ASSERT_NE(child, nullptr) << "missing " << control.kind << " " << control.id;
            // Class names are compared without regard to letter case, so "EDIT" still matches
            // "Edit".
            const std::string kind = ClassName(child);
            EXPECT_EQ(lstrcmpiA(kind.c_str(), control.kind), 0) << kind << " where " << control.kind << " " << control.id
                                                         << " belongs";
            if (control.id) {
                EXPECT_EQ(GetDlgCtrlID(child), control.id);
            }
            if (control.text) {
                EXPECT_EQ(WindowText(child), control.text);
            }
            const DWORD style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
            // Only the listed bits are required and other bits are ignored, so a style of 0
            // requires nothing.
            EXPECT_EQ(style & control.style, control.style) << control.kind << " " << control.id;
            // The dialog writes the spins' numbers itself.
            if (lstrcmpiA(control.kind, "msctls_updown32") == 0) {
                EXPECT_FALSE(style & UDS_SETBUDDYINT);
            }
            child = GetWindow(child, GW_HWNDNEXT);
        }
        // The sibling chain must end after the last expected control, so any control added to the
        // template fails here.
        EXPECT_EQ(child, nullptr) << "no control beyond the template's";

        EXPECT_TRUE(GetWindowLongA(dialog, GWL_STYLE) & DS_MODALFRAME);
        LOGFONTA font = {};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_STREQ(font.lfFaceName, "ＭＳ Ｐゴシック");
        // 135 by 142 dialog units are mapped to pixels with the dialog's own font. The client area
        // must equal exactly that size.
        RECT size = {0, 0, 135, 142}, client;
        MapDialogRect(dialog, &size);
        GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, size.right);
        EXPECT_EQ(client.bottom, size.bottom);
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(Run(script), IDCANCEL);
}

TEST_F(HolidayDialogOnAnEarlierFile, AddRefusesMissingDatesAndDuplicates) {
    ModalScript script(kTitle);
    script.Then([](HWND dialog) {
        // 2/30 is refused as a date that does not exist and 1/1 as already listed. These two boxes
        // are the ones compared after Run, in that order.
        Type(dialog, "2", "30");
        Click(dialog, IDC_HOLIDAY_ADD);
        Type(dialog, "1", "1");
        Click(dialog, IDC_HOLIDAY_ADD);
        EXPECT_EQ(Items(dialog), k2010Items) << "nothing was added";
        // "01" makes a different text from the loaded " 1": a second item of
        // the same date, sorted after every month that starts with a space.
        Type(dialog, "01", "1");
        Click(dialog, IDC_HOLIDAY_ADD);
        Type(dialog, "2", "28");
        Click(dialog, IDC_HOLIDAY_ADD);
        std::vector<std::string> items = Items(dialog);
        EXPECT_EQ(items.size(), 12u);
        auto position = [&items](const char* item) { return std::find(items.begin(), items.end(), item) - items.begin(); };
        // Text order puts " 1月 1日" and " 2月11日" first, so the new 2/28 item lands at index 2, not
        // at the end.
        EXPECT_EQ(position(" 2月28日"), 2);
        EXPECT_LT(position("01月 1日"), 12);
        EXPECT_GT(position("01月 1日"), position(" 9月15日"));
        EXPECT_EQ(position(" 1月 1日"), 0);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Run(script), IDOK);
    EXPECT_EQ(Texts(script.Messages()), (std::vector<std::string>{kNoSuchDate, kAlreadyRegistered}));
    for (const SeenMessage& message : script.Messages()) EXPECT_NE(message.owner, nullptr);
    const std::string saved = ReadYear(2010);
    // Three 7-byte lines, such as " 1_ 1" plus CRLF, make 21 bytes. They are saved in list order
    // with space padding.
    EXPECT_EQ(saved.substr(0, 21), " 1_ 1\r\n 2_11\r\n 2_28\r\n") << "the list order, in the dialog's form";
    EXPECT_NE(saved.find("\r\n01_ 1\r\n"), std::string::npos);
    // Ten loaded dates plus "01"/1 and 2/28 make twelve lines.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 12);
}

TEST_F(HolidayDialogOnAnEarlierFile, ChangeAndDeleteWorkOnTheRememberedItem) {
    ModalScript script(kTitle);
    script.Then([](HWND dialog) {
        // With nothing selected, Change and then Delete each raise a box asking for a selection.
        // These are the first two recorded texts.
        Click(dialog, IDC_HOLIDAY_CHANGE);
        Click(dialog, IDC_HOLIDAY_DELETE);
        Select(dialog, 4);
        EXPECT_EQ(Text(dialog, IDC_HOLIDAY_MONTH), " 5");
        EXPECT_EQ(Text(dialog, IDC_HOLIDAY_DAY), " 4");
        // This raises the third recorded box, kAlreadyRegistered, because the duplicate check
        // finds the selected item itself.
        Click(dialog, IDC_HOLIDAY_CHANGE);  // unaltered: the item equals itself
        SetText(dialog, IDC_HOLIDAY_DAY, "20");
        Click(dialog, IDC_HOLIDAY_CHANGE);
        std::vector<std::string> items = Items(dialog);
        ASSERT_EQ(items.size(), 10u);
        EXPECT_EQ(items[4], " 5月20日") << "kept at its place, not sorted in";
        EXPECT_EQ(items[5], " 5月 5日");

        Select(dialog, 0);
        // After this delete " 2月11日" moves to index 0. The next click reuses the remembered index
        // 0 without a new selection, so items[0] ends up as " 4月29日".
        Click(dialog, IDC_HOLIDAY_DELETE);
        Click(dialog, IDC_HOLIDAY_DELETE);  // removes the item that moved up
        items = Items(dialog);
        ASSERT_EQ(items.size(), 8u);
        EXPECT_EQ(items[0], " 4月29日");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Run(script), IDOK);
    EXPECT_EQ(Texts(script.Messages()),
              (std::vector<std::string>{kSelectToChange, kSelectToDelete, kAlreadyRegistered}));
    // Space-padded and in list order: 1/1 and 2/11 are gone, and 5/20 sits where 5/4 was.
    EXPECT_EQ(ReadYear(2010), " 4_29\r\n 5_ 3\r\n 5_20\r\n 5_ 5\r\n 9_15\r\n11_ 3\r\n11_23\r\n12_23\r\n");
}

TEST_F(HolidayDialogOnAnEarlierFile, TheYearSpinSavesTheYearShownAndLoadsTheNext) {
    ModalScript script(kTitle);
    script.Then([](HWND dialog) {
        Type(dialog, "6", "6");
        Click(dialog, IDC_HOLIDAY_ADD);
        Select(dialog, 0);
        // Moving up writes the shown 2010 list, including the 6/6 just added, before 2011 is
        // loaded. The 2010 file check after Run depends on this.
        Spin(dialog, IDC_HOLIDAY_YEAR_SPIN, true);
        EXPECT_EQ(Text(dialog, IDC_HOLIDAY_YEAR), "2011");
        EXPECT_EQ(Items(dialog), k2011NationalItems) << "the missing 2011 file was written with the defaults";
        // Nothing of 2011 was selected, so Delete asks for a selection.
        Click(dialog, IDC_HOLIDAY_DELETE);
        EXPECT_EQ(Items(dialog).size(), k2011NationalItems.size());
        // Three steps down go from 2011 to 2008. The 2008 list then holds its 17 defaults.
        Spin(dialog, IDC_HOLIDAY_YEAR_SPIN, false);
        Spin(dialog, IDC_HOLIDAY_YEAR_SPIN, false);
        Spin(dialog, IDC_HOLIDAY_YEAR_SPIN, false);
        EXPECT_EQ(Text(dialog, IDC_HOLIDAY_YEAR), "2008");
        // 2008 is a leap year, so 2/29 is added. 2/30 raises the second recorded box, kNoSuchDate.
        Type(dialog, "2", "29");
        Click(dialog, IDC_HOLIDAY_ADD);
        Type(dialog, "2", "30");
        Click(dialog, IDC_HOLIDAY_ADD);
        EXPECT_EQ(Items(dialog).size(), 18u) << "29 February 2008 was accepted";
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(Run(script), IDCANCEL);
    EXPECT_EQ(Texts(script.Messages()), (std::vector<std::string>{kSelectToDelete, kNoSuchDate}));
    EXPECT_NE(ReadYear(2010).find(" 6_ 6\r\n"), std::string::npos) << "saved by the spin";
    EXPECT_EQ(ReadYear(2011).substr(0, 7), " 1_ 1\r\n") << "saved in the dialog's form when left";
    EXPECT_EQ(ReadYear(2008), k2008NationalFile) << "the cancelled 2008 list was not saved";
}

TEST_F(HolidayDialog, TheYearSpinNeverGoesBelowZero) {
    // The fixed today is in year 0, so the dialog opens on year 0.
    DateService yearZero(FixedToday(0, 6, 1, 0));
    HolidayService zeroService(yearZero, data.Path().c_str());
    ModalScript script(kTitle);
    script.Then([](HWND dialog) {
        EXPECT_EQ(Text(dialog, IDC_HOLIDAY_YEAR), "0");
        // One step down from year 0 must show "1". Both the year-0 and year-1 files exist
        // afterwards.
        Spin(dialog, IDC_HOLIDAY_YEAR_SPIN, false);
        EXPECT_EQ(Text(dialog, IDC_HOLIDAY_YEAR), "1");
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(Run(script, zeroService), IDCANCEL);
    EXPECT_TRUE(FileExists(YearFile(0)));
    EXPECT_TRUE(FileExists(YearFile(1)));
}

TEST_F(HolidayDialog, MonthAndDaySpinsWrapAround) {
    struct Case {
        int spin;
        const char* before;
        bool up;
        const char* after;
    } cases[] = {
        {IDC_HOLIDAY_MONTH_SPIN, "5", true, "6"},   {IDC_HOLIDAY_MONTH_SPIN, "12", true, "1"},
        {IDC_HOLIDAY_MONTH_SPIN, "1", false, "12"}, {IDC_HOLIDAY_MONTH_SPIN, " 5", false, "4"},
        {IDC_HOLIDAY_DAY_SPIN, "31", true, "1"},    {IDC_HOLIDAY_DAY_SPIN, "1", false, "31"},
        {IDC_HOLIDAY_DAY_SPIN, "15", true, "16"},   {IDC_HOLIDAY_DAY_SPIN, "", false, "31"},
    };
    ModalScript script(kTitle);
    script.Then([&cases](HWND dialog) {
        for (const Case& c : cases) {
            // All cases share one open dialog, so each case writes its own start text before
            // spinning the matching control.
            const int edit = c.spin == IDC_HOLIDAY_MONTH_SPIN ? IDC_HOLIDAY_MONTH : IDC_HOLIDAY_DAY;
            SetText(dialog, edit, c.before);
            Spin(dialog, c.spin, c.up);
            EXPECT_EQ(Text(dialog, edit), c.after) << "from '" << c.before << "' " << (c.up ? "up" : "down");
        }
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(Run(script), IDCANCEL);
}

}  // namespace
