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
    void OnQuit() override;
    void OnThreadEnd() override;

private:
    ContractValue RunSealDialog() override;
    void Search(SearchJobRecord& job);
    void LogJob(const SearchJobRecord& job);
    void SendFinalHit(HWND searchWindow);

    TestToolConfig config_;
    SealDialogObject sealDialog_;
    size_t sealRuns_ = 0;
};
