#pragma once
// A small tool on the kit for the kit's own tests: a list (a standard list
// box) and a text field, three items to search, and a record of every hook
// the kit called.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "kit/window/kit_tool.h"

inline constexpr int kToyMark = 40100;
inline constexpr int kToyToday = 40101;
inline constexpr int kToyListId = 300;
inline constexpr int kToyFieldId = 301;
inline constexpr int kToyFilterId = 302;

class ToyTool : public KitTool {
public:
    ToyTool();

    // What the kit did, in order: "command 40010", "import a.txt", ...
    std::vector<std::string> Events() const;
    void Record(const std::string& event);
    std::atomic<int> childPaints{0};
    std::atomic<bool> busyInSettings{false};
    std::atomic<bool> allowClose{true};
    size_t items = 3;
    bool selection = false;

protected:
    bool CreateChildren(HWND window) override;
    void LayoutChildren(int width, int height) override;
    HWND FirstFocus() override { return list_; }
    void WindowActivated() override { Record("activated"); }
    bool SaveBeforeClose() override;
    void SaveAtQuit() override { Record("save-at-quit"); }
    void Command(int id) override { Record("command " + std::to_string(id)); }
    FileTypes ImportTypes() const override { return {"テキスト (*.txt)", "*.txt"}; }
    bool ImportFile(const std::string& path, std::string_view bytes, ImportCount* count,
                    std::string* problem) override;
    void ImportFinished(const ImportCount& count) override;
    bool HasSelection() override { return selection; }
    size_t ItemCount() override { return items; }
    void Export(bool selectionOnly) override { Record(selectionOnly ? "export selection" : "export all"); }
    void RunSettings(HWND owner) override;
    void Search(SearchRun& run) override;
    void ShowItem(const SearchHitTarget& target) override { Record("show " + target.item); }

private:
    static LRESULT CALLBACK PaintCounter(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    mutable std::mutex lock_;
    std::vector<std::string> events_;
    HWND list_ = nullptr;
    HWND field_ = nullptr;
};
