#pragma once
// Resource numbers of the holiday settings dialog.

#define IDD_HOLIDAY_SETTINGS 135
#define IDC_HOLIDAY_LIST 1020        // the holidays of the year shown, sorted
#define IDC_HOLIDAY_MONTH 1021
#define IDC_HOLIDAY_DAY 1022
#define IDC_HOLIDAY_MONTH_SPIN 1023
#define IDC_HOLIDAY_DAY_SPIN 1024
#define IDC_HOLIDAY_ADD 1025
#define IDC_HOLIDAY_DELETE 1026
#define IDC_HOLIDAY_CHANGE 1027
#define IDC_HOLIDAY_YEAR 1028        // read-only; changed with its spin only
#define IDC_HOLIDAY_YEAR_SPIN 1029
