#pragma once
// Resource numbers of the settings menu and the main settings dialog.

#define IDD_SETTINGS_MENU 132
#define IDD_MAIN_SETTINGS 182

// Settings menu
#define IDC_MENU_PLUGIN_FIRST 1003   // plug-in slots 1 to 5: 1003 to 1007
#define IDC_MENU_PLUGIN_LAST 1007
#define IDC_MENU_MAIN_SETTINGS 1008
#define IDC_MENU_ACCESSORY 1009
#define IDC_MENU_HOLIDAY 1010

// Main settings dialog: plug-ins
#define IDC_SKIN_COMBO 1004
#define IDC_AVAILABLE_PLUGINS 1007
#define IDC_REGISTERED_PLUGINS 1008
#define IDC_PLUGIN_ADD 1009
#define IDC_PLUGIN_REMOVE 1010
#define IDC_PLUGIN_CLEAR 1011

// User data
#define IDC_CURRENT_PASSWORD 1015
#define IDC_NEW_PASSWORD 1016
#define IDC_CONFIRM_PASSWORD 1017
#define IDC_NEW_DATA_PATH 1018
#define IDC_BROWSE_DATA_PATH 1019
#define IDC_SET_DATA_PATH 1023
#define IDC_SET_PASSWORD 1024
#define IDC_NEW_PASSWORD_LABEL 1025
#define IDC_CONFIRM_PASSWORD_LABEL 1026

// Launcher programs: edit N is 1055 + 2 (N - 1), its button the id after it.
#define IDC_PROGRAM_EDIT_FIRST 1055
#define IDC_PROGRAM_BUTTON_FIRST 1056
#define IDC_PROGRAM_BUTTON_LAST 1066

// Flags
#define IDC_NO_TRAY 1054
#define IDC_CLOSE_QUITS 1067
#define IDC_POWER_OFF 1068
