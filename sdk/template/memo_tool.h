#pragma once
// A small memo tool: one window with one text, kept in the user's data
// folder, searchable line by line.
#include <mutex>
#include <string>

#include "almanook_sdk/tool_implementation.h"

class MemoTool : public ToolImplementation {
public:
    MemoTool();
    ~MemoTool() override;

    // The program's operations.
    const char* DisplayName() override;
    ContractValue Query(ContractValue context, const char* text) override;

    // The tool thread.
    HWND CreateToolWindow() override;
    void OpenSettings(HWND owner) override;
    void OnQuit() override;
    void OnThreadEnd() override;

    // Called by the window (tool thread).
    void TextChanged(std::string text);
    // The user closes the window: false when it must stay open (not saved).
    bool WindowClosing(HWND window);

    // The launcher button's picture; made in the factory.
    HBITMAP buttonImage = nullptr;
    HBITMAP buttonMask = nullptr;

private:
    // Writes the memo file and the window's place; false when the file
    // could not be written (the old one is then kept).
    bool Save(HWND window);
    void Search(const SearchJobRecord& job, const char* key);

    // The text is read by searches on the search's worker thread.
    std::mutex textLock_;
    std::string text_;
    bool loaded_ = false;
};
