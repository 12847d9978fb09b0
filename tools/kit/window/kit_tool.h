#pragma once
// The base of every tool of Almanook's own: one top-level window per tool on
// the tool's thread, titled with its display name, with the menu bar and keys
// of tool_menu.h, its place and size kept in the tool's settings section,
// its children repainted whenever the launcher repaints it (holidays
// changed), its settings dialog from the menu and from TM_OPENSETTINGS, the
// import and export flows through the common file dialogs, one level of
// undo, the filter field of 検索 (Ctrl+F), and the keyword search with the
// hits it sent remembered for TM_SHOWSEARCHHIT.
//
// A tool derives from KitTool, passes its KitToolInfo and adds its window's
// children and its data through the hooks below. The SDK's watch reports the
// window's activation and closing to the program; the kit does not post
// them again.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "almanook_sdk/search_text.h"
#include "almanook_sdk/tool_factory.h"
#include "almanook_sdk/tool_implementation.h"
#include "kit/search/search_hit_log.h"
#include "kit/shell/file_dialogs.h"
#include "kit/window/command_ids.h"
#include "kit/window/tool_menu.h"
#include "kit/window/undo_slot.h"

struct KitToolInfo {
    std::string displayName;  // code page 932: title, search category, captions
    std::string helpAnchor;   // the tool's section of help/index.html ("freememo")
    std::string itemWord;     // what the tool's items are called ("メモ", "予定")
    uint32_t versionMajor = 1;
    uint32_t versionMinor = 0;
    SIZE defaultSize = {640, 440};
    SIZE minimumSize = {360, 240};
    // kSearchesPhoneNumbers, kSearchesSeals or 0 (keyword search only).
    ContractValue searchCapability = 0;
    std::vector<ToolMenuItem> ownCommands;
    // The about box's lines ("[2026.12.16 *フリーメモ Ver.1.0] ..."), also shown by
    // バージョン情報.
    std::vector<std::string> releaseNotes;
    // Bitmap resources of the tool's library for the launcher button: the
    // 32 x 32 picture and its mask (0: none).
    int buttonImageResource = 0;
    int buttonMaskResource = 0;
};

// What an import did: items added and items that replaced one with the same
// UID.
struct ImportCount {
    size_t added = 0;
    size_t updated = 0;
};

class KitTool : public ToolImplementation {
public:
    explicit KitTool(KitToolInfo info);
    ~KitTool() override;

    // The program's operations and the tool thread's hooks; a tool overrides
    // the protected hooks below instead.
    const char* DisplayName() override;
    ContractValue Query(ContractValue context, const char* text) override;
    HWND CreateToolWindow() override;
    void OpenSettings(HWND owner) override;
    void ShowSearchHit(size_t index) override;
    void OnQuit() override;
    void OnThreadEnd() override;
    bool PreTranslateMessage(MSG& message) override;

    const KitToolInfo& Info() const { return info_; }
    // The factory's description of the tool: id, settings name, version,
    // release notes and the button's pictures (loaded here from the tool's
    // library and deleted with the tool) from the info.
    ToolDescription Describe(ToolId id, const std::string& name);
    // The window, or null while there is none (tool thread).
    HWND Window() const { return window_; }

    // A message box owned by the window, captioned with the display name,
    // the busy flag held while it is open.
    int Ask(const std::string& text, UINT type);
    // The window's font for lists and fields ("ＭＳ Ｐゴシック" 9 pt).
    HFONT UiFont();
    UndoSlot& Undo() { return undo_; }
    SearchHitLog& Hits() { return hits_; }

    // The filter field for 検索: a label and an edit made on `parent` (with
    // control id `id`); the tool places it with PlaceFilterBox.
    void CreateFilterBox(HWND parent, int id);
    // Puts the label and the field into the rectangle; returns its height.
    int PlaceFilterBox(int left, int top, int width);
    HWND FilterBox() const { return filterEdit_; }
    // The filter's key as the user typed it (empty: show everything).
    SearchKey FilterKey() const;

    // The common dialogs with the busy flag held.
    std::vector<std::string> ChooseImportFiles(const FileTypes& types);
    std::string ChooseExportFile(const FileTypes& types, const std::string& suggestedName,
                                 const std::string& extension);
    std::string ChooseExportFolder(const std::string& title);

protected:
    // ---- the window (tool thread)
    // Makes the children on the new, still hidden window; false fails the
    // window.
    virtual bool CreateChildren(HWND window) = 0;
    virtual void LayoutChildren(int width, int height) = 0;
    // The control that gets the focus when the window first shows.
    virtual HWND FirstFocus() { return nullptr; }
    // The window is going: release what CreateChildren made (the window's
    // children themselves go with it).
    virtual void DestroyChildren() {}
    // Sees every message of the window first; true (with *result) when it
    // handled it. Notifications of the children, timers, ...
    virtual bool WindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // ---- data (tool thread)
    // The window became active: read again what another program changed.
    virtual void WindowActivated() {}
    // The window lost the activation: write what is pending.
    virtual void WindowDeactivated() {}
    // The user closes the window: save; false keeps it open (after telling
    // the user why).
    virtual bool SaveBeforeClose() { return true; }
    // The program quits or unloads the tool: save without asking anything.
    virtual void SaveAtQuit() {}

    // ---- commands (tool thread)
    // 新規, 編集, 削除, 検索 (after the kit focused the filter) and the tool's
    // own commands.
    virtual void Command(int id) { (void)id; }
    // Whether a command can be chosen now (grays its menu item).
    virtual bool CommandEnabled(int id) { (void)id; return true; }
    // The filter's text changed.
    virtual void FilterChanged() {}

    // Import: the file types offered, then each chosen file's bytes; false
    // with *problem (code page 932) for a file that could not be taken
    // whole. ImportFinished runs once after the last file.
    virtual FileTypes ImportTypes() const = 0;
    virtual bool ImportFile(const std::string& path, std::string_view bytes, ImportCount* count,
                            std::string* problem) = 0;
    virtual void ImportFinished(const ImportCount& count) { (void)count; }
    // Export: whether an item is chosen, how many items there are, then the
    // export itself (the tool picks its file or folder with the Choose...
    // helpers above).
    virtual bool HasSelection() { return false; }
    virtual size_t ItemCount() { return 0; }
    virtual void Export(bool selectionOnly) = 0;

    // ---- settings (tool thread; busy flag held)
    virtual void RunSettings(HWND owner) { (void)owner; }

    // ---- search
    // The search's worker thread: send every hit through `run`, checking
    // run.Stopped() between items. Guard what the tool thread changes.
    virtual void Search(SearchRun& run) { (void)run; }
    // Tool thread: show the item a hit stood for (the window is up).
    virtual void ShowItem(const SearchHitTarget& target) { (void)target; }

private:
    friend LRESULT CALLBACK KitFrameProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT FrameMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void RunCommand(int id);
    void UpdateMenu(HMENU popup);
    void RunImport();
    void RunExport();
    void RunUndo();
    void ShowAbout();
    void RepaintChildren(const RECT& area);
    void ReleaseWindowResources();

    KitToolInfo info_;
    HWND window_ = nullptr;
    HACCEL keys_ = nullptr;
    HACCEL textFieldKeys_ = nullptr;
    HFONT uiFont_ = nullptr;
    HBITMAP buttonImage_ = nullptr;
    HBITMAP buttonMask_ = nullptr;
    HWND focusWhenInactive_ = nullptr;
    HWND filterLabel_ = nullptr;
    HWND filterEdit_ = nullptr;
    UndoSlot undo_;
    SearchHitLog hits_;
};

// The module (tool library) the kit is linked into.
HINSTANCE KitModule();
