#pragma once
// The free memo (フリーメモ): a list of memos (title and date of the last
// change, pinned ones first, then the most recently changed) beside a
// word-wrapped text area. Each memo is one text file of the "freememo"
// folder in the user's data folder (memo_store.h); what the user types is
// saved at most 2 seconds after the last key, when another memo is chosen,
// when the window loses the activation or closes, and when the program
// quits.
#include <set>
#include <string>
#include <vector>

#include "kestro/kes_image_list_box.h"
#include "kit/text/field_text.h"
#include "kit/window/kes_list_slot.h"
#include "kit/window/kit_tool.h"
#include "freememo/memo_store.h"

inline constexpr ToolId kFreeMemoToolId = 23;
inline constexpr char kFreeMemoName[] = "FreeMemo";

class FreeMemoTool : public KitTool {
public:
    FreeMemoTool();
    ~FreeMemoTool() override;

protected:
    bool CreateChildren(HWND window) override;
    void LayoutChildren(int width, int height) override;
    HWND FirstFocus() override;
    void DestroyChildren() override;
    bool WindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void WindowActivated() override;
    void WindowDeactivated() override;
    bool SaveBeforeClose() override;
    void SaveAtQuit() override;
    void Command(int id) override;
    bool CommandEnabled(int id) override;
    void FilterChanged() override;
    FileTypes ImportTypes() const override;
    bool ImportFile(const std::string& path, std::string_view bytes, ImportCount* count,
                    std::string* problem) override;
    void ImportFinished(const ImportCount& count) override;
    bool HasSelection() override;
    size_t ItemCount() override;
    void Export(bool selectionOnly) override;
    void RunSettings(HWND owner) override;
    void Search(SearchRun& run) override;
    void ShowItem(const SearchHitTarget& target) override;

private:
    friend INT_PTR CALLBACK FreeMemoSettingsProc(HWND, UINT, WPARAM, LPARAM);
    std::string MemoFolder();
    int FontSize();
    void ApplyFont();
    // Fills the list in its order (and filter), choosing `select`.
    void Refill(const std::string& select);
    // Shows the memo in the text area (after leaving the current one).
    void Show(const std::string& fileName);
    // Writes what was typed into the current memo; false when it could not
    // be written (the user was told unless `quiet`).
    bool SaveCurrent(bool quiet);
    // Saves the current memo and forgets it when it stayed empty and new;
    // a change made to it can be undone.
    void LeaveCurrent();
    void TextChanged();
    void NewMemo();
    void DeleteMemo();
    void TogglePin();
    void TellDamage(const Memo& memo);
    void ExportOne(const std::string& fileName);
    void ExportAll();
    static LONG OnSelectionChanged(LONG_PTR self);
    static LONG OnListDoubleClick(LONG_PTR self);
    CKesListBox* MakeList(HWND parent, RECT* rect);
    CKesImageListBox* List() const { return static_cast<CKesImageListBox*>(listSlot_.Get()); }

    MemoStore store_;
    KesListSlot listSlot_{[this](HWND parent, RECT* rect) { return MakeList(parent, rect); }};
    HWND text_ = nullptr;
    HFONT textFont_ = nullptr;
    HBITMAP memoPicture_ = nullptr;
    HBITMAP pinPicture_ = nullptr;
    std::vector<std::string> listed_;  // file names in list order
    std::string current_;              // the memo in the text area
    FieldText field_;
    std::string textWhenShown_;        // its text when it was shown (undo of a change)
    bool settingText_ = false;
    DWORD unsavedSince_ = 0;           // tick of the first unsaved key, 0 when none
    std::set<std::string> toldDamage_;
    std::string firstImported_;
};
