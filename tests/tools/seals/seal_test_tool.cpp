// sealtest.dll: the seals on their own, as the schedule's library carries
// them: a tool with ToolId 17 that offers seal search, answers
// "CSealDialog" with the seal picker, and answers every search with one hit
// naming the target and the text it was given ("target=2 key=[1003]").
#include <windows.h>

#include <cstring>
#include <string>

#include "almanook_sdk/search.h"
#include "almanook_sdk/tool_factory.h"
#include "schedule/seals/seal_picker.h"

namespace {

HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const char*>(&ThisModule), &module);
    return module;
}

class SealTestTool : public ToolImplementation {
public:
    SealTestTool() : picker_(ThisModule()) {}
    const char* DisplayName() override { return "スケジュール帳"; }
    ContractValue Query(ContractValue context, const char* text) override {
        if (context == 0) {
            if (text && std::strcmp(text, kQuerySealDialog) == 0) return picker_.QueryResult();
            return kSearchesSeals;
        }
        const auto& job = *reinterpret_cast<const SearchJobRecord*>(context);
        std::string hit = "target=" + std::to_string(job.target) + " key=[" + (text ? text : "") + "]";
        SendSearchHit(job, hit);
        return 0;
    }
    HWND CreateToolWindow() override { return nullptr; }

private:
    SealPicker picker_;
};

}  // namespace

ALMANOOK_TOOL_FACTORY(parent, host) {
    try {
        ToolDescription description;
        description.id = kScheduleToolId;
        description.name = "Schedule";
        return CreateToolObject(parent, host, description, new SealTestTool);
    } catch (...) {
        return nullptr;
    }
}
