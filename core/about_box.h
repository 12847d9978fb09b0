#pragma once
// The about box: the program's version, the release notes of the program and
// of every loaded tool, and a list of the loaded plug-ins with their ToolId,
// name, version and button image.
//
// The release notes arrive through the main window's queue: the box posts
// HM_ADDRELEASENOTE to the main window for each line, the main window hands
// each one to AboutDialog::AddReleaseNote, and the box's first timer tick
// (which comes after every posted message) shows what has gathered.
#include <windows.h>

#include <string>
#include <vector>

#include "host/tool_host.h"
#include "platform/dialog.h"

class CKesImageListBox;

// The program's own release lines, in the order they are posted.
extern const char* const kProgramReleaseLines[2];

// At most this many release lines of one tool are posted.
inline constexpr int kMaxToolReleaseNotes = 64;

class AboutDialog : public Dialog {
public:
    static constexpr UINT kGatherTimer = 500;

    // `mainWindow` receives the HM_ADDRELEASENOTE posts; `toolIds` are the
    // five tool slots (kNoToolId for an empty one).
    AboutDialog(HWND mainWindow, ToolHost& host, const std::vector<ToolId>& toolIds);
    ~AboutDialog() override;

    // The system menu's version item: empties the release list, posts the
    // program's own lines to the main window and runs the box modally.
    static INT_PTR Open(HWND mainWindow, ToolHost& host, const std::vector<ToolId>& toolIds);

    // The main window's answer to HM_ADDRELEASENOTE (wParam: the text).
    // Appends a copy; a null or unreadable pointer is ignored.
    static void AddReleaseNote(WPARAM text);

    // "[ID = 0x11] : Schedule --- Ver. 0001.0002" for a tool; a null name
    // counts as "".
    static std::string PluginLine(ToolObject* tool);

    // The plug-in list while the box is open.
    CKesImageListBox* PluginList() const { return pluginList_; }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;

private:
    void CreatePluginList();
    void PostToolReleaseNotes(ToolObject* tool);
    void ShowGatheredNotes(UINT_PTR timer);

    HWND mainWindow_;
    ToolHost& host_;
    std::vector<ToolId> toolIds_;
    CKesImageListBox* pluginList_ = nullptr;
};
