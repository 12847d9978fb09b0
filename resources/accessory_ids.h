#pragma once
// Resource numbers of the accessory window.

#define IDD_ACCESSORY_WINDOW 130
#define IDB_PREV_YEAR 169           // 20 x 20, 16 colours: blue left-pointing triangle on white
#define IDB_NEXT_YEAR 170           // 20 x 20, 16 colours: red right-pointing triangle on white
#define IDC_ACC_ANALOG_CLOCK 1017   // first button of the selector group
#define IDC_ACC_DIGITAL_CLOCK 1018
#define IDC_ACC_YEAR_CALENDAR 1019
#define IDC_ACC_CALCULATOR 1022
#define IDC_ACC_PHOTO_STAND 1023
#define IDC_ACC_BLANK 1024          // disabled, no content
#define IDC_ACC_GROUP_END 1025      // hidden; starts a new group, closing the selectors

// The accessory settings dialog.
#define IDD_ACCESSORY_SETTINGS 171
#define IDC_ACC_PHOTO_PATH 1138     // edit: the photo file's full path
#define IDC_ACC_PHOTO_BROWSE 1139   // "...": the file chooser
#define IDC_ACC_CALC_COLOR 1169     // drop-down list: the calculator's colour
#define IDC_ACC_ONWND_MODE 1170     // drop-down list, hidden and disabled: the launcher's small accessory
