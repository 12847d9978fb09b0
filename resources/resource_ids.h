#pragma once
// Resource numbers of the main program.

#define IDR_MAINFRAME 128          // program icon (16, 32 and 48 pixels)
#define IDD_STARTUP 129            // splash window
#define IDB_LAUNCHER_PANEL 130     // picture behind the launcher buttons, 146 x 32
#define IDD_LOGIN 133              // user name and password
#define IDB_SPLASH 173             // splash picture, 450 x 250, 24 bits
#define IDD_MAIN_WINDOW 102        // the program's main window
#define IDS_ABOUTBOX 101           // system-menu item for the version information

// Start-up window
#define IDC_STARTUP_STATUS 1020

// Login dialog
#define IDC_LOGIN_USER 1000
#define IDC_LOGIN_PASSWORD 1001

// Main window
#define IDC_LAUNCHER_FIRST 7       // launcher buttons 7 to 12
#define IDC_LAUNCHER_LAST 12
#define IDC_LAUNCHER_PANEL 1171
#define IDC_LAUNCHER_PICTURE 1172
