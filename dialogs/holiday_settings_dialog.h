#pragma once
// The dialog in which the user edits the holiday list of one year at a time.
// The year's list is saved when the year is switched with its spin and when
// the dialog is confirmed; cancel leaves the year shown unsaved.
#include <windows.h>

#include "calendar/holiday_service.h"
#include "platform/dialog.h"

class HolidaySettingsDialog : public Dialog {
public:
    HolidaySettingsDialog(HWND owner, HolidayService& holidays);

    int Year() const { return year_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;

private:
    void LoadHolidayList();
    void SaveHolidayList();

    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnSelectionChange();
    void OnYearSpin(int delta);
    void OnMonthSpin(int delta);
    void OnDaySpin(int delta);

    // The item the month and day edits make, when it names a day of the
    // dialog's year and is not in the list yet; tells the user otherwise.
    bool NewItemFromEdits(AnsiString* item);
    int ItemCount() const;
    AnsiString ItemText(int index) const;
    void Tell(const char* text);
    void SetNumber(int id, int value);
    int EditNumber(int id) const;

    HolidayService& holidays_;
    HWND list_ = nullptr;
    int year_ = 0;
    int selectedIndex_ = -1;  // the last item the user selected
};

// Runs the dialog modally on the service's data folder; IDOK or IDCANCEL.
INT_PTR RunHolidaySettingsDialog(HWND owner, HolidayService& holidays);
