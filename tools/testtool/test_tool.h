#pragma once
// The test tool: answers the program's operations as its settings say and
// logs every event.
#include <cstddef>
#include <string>

#include "almanook_sdk/seal_dialog_object.h"
#include "almanook_sdk/tool_implementation.h"
#include "tools/testtool/test_tool_config.h"

class TestTool : public ToolImplementation, private SealDialogHandler {
public:
    explicit TestTool(const TestToolConfig& config);
    ~TestTool() override;

    const char* DisplayName() override;
    ContractValue Query(ContractValue context, const char* text) override;
    HWND CreateToolWindow() override;
    void OpenSettings(HWND owner) override;
    void ShowSearchHit(size_t index) override;
    void OnQuit() override;
    void OnThreadEnd() override;

    // The launcher picture: red on white with a mask, freed with the tool.
    void MakeButtonPictures(HBITMAP* image, HBITMAP* mask);

private:
    ContractValue RunSealDialog() override;
    void Search(SearchJobRecord& job);
    void LogJob(const SearchJobRecord& job);
    void SendFinalHit(HWND searchWindow);

    TestToolConfig config_;
    SealDialogObject sealDialog_;
    size_t sealRuns_ = 0;
    HBITMAP image_ = nullptr;
    HBITMAP mask_ = nullptr;
};

// The picture's colour where the mask is white.
inline constexpr COLORREF kTestToolPictureColour = RGB(255, 0, 0);
