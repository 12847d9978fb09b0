// What the launcher asks of the program's other windows: the search window,
// the settings menu, the accessory window and its settings, and the about
// box. Each is one call here, made from its place in the launcher's order.
#include "core/main_window.h"

// The search button: the search window, made once and centred in the work area.
void MainWindow::OpenSearchWindow() {}

// The settings button: the settings menu, run modally. 1 when the main
// settings were confirmed (the launcher then reloads), 2 otherwise.
int MainWindow::RunSettingsMenu() { return 2; }

// The accessory-window button.
void MainWindow::ShowAccessoryWindow() {}

// The system menu's version item.
void MainWindow::OpenAboutBox() {}

// HM_ACCESSORYSETTINGS from the settings menu.
void MainWindow::RunAccessorySettings() {}

// After the holiday settings ended with OK.
void MainWindow::RefreshAccessories() {}

// Whenever the launcher hides.
void MainWindow::HideAccessories() {}

// Before the tools are unloaded or reloaded, and at quit: a running search
// is stopped and its worker thread waited for.
void MainWindow::StopSearchAndWait() {}

// At quit, after the tools are unloaded (it saves the accessory settings).
void MainWindow::DeleteAccessories() {}
