// What the launcher asks of the program's other windows: the search window,
// the settings menu, the accessory window and its settings, and the about
// box. Each is one call here, made from its place in the launcher's order.
#include "core/about_box.h"
#include "core/main_window.h"
#include "dialogs/settings_menu.h"

// The search button: the search window, made once and centred in the work
// area. A double-clicked hit brings its tool up as the tool buttons do.
void MainWindow::OpenSearchWindow() {
    searchWindow_.SetToolBringUp([this](ToolId id) { BringUpTool(id); });
    searchWindow_.OpenCentred(host_, GetSafeHwnd());
}

// The settings button: the settings menu, run modally. 1 when the main
// settings were confirmed (the launcher then reloads), 2 otherwise.
int MainWindow::RunSettingsMenu() { return ::RunSettingsMenu(GetSafeHwnd(), *host_); }

// The accessory-window button.
void MainWindow::ShowAccessoryWindow() {
    if (accessories_) accessories_->ShowAccessoryWindow();
}

// The system menu's version item.
void MainWindow::OpenAboutBox() {
    std::vector<ToolId> toolIds(std::begin(settings_.toolIds), std::end(settings_.toolIds));
    AboutDialog::Open(GetSafeHwnd(), *host_, toolIds);
}

// HM_ACCESSORYSETTINGS from the settings menu.
void MainWindow::RunAccessorySettings() {
    if (accessories_) accessories_->OpenAccessorySettings();
}

// After the holiday settings ended with OK.
void MainWindow::RefreshAccessories() {
    if (accessories_) accessories_->RefreshAccessories();
}

// Whenever the launcher hides.
void MainWindow::HideAccessories() {
    if (accessories_) accessories_->HideAccessoryWindow();
}

// Before the tools are unloaded or reloaded, and at quit: a running search
// is stopped and its worker thread waited for.
bool MainWindow::StopSearchAndWait() { return searchWindow_.StopAndWait(); }

// At quit, after the tools are unloaded (it saves the accessory settings).
void MainWindow::DeleteAccessories() { accessories_.reset(); }
