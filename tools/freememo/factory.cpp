// The free memo library's one export.
#include "almanook_sdk/tool_factory.h"
#include "freememo/free_memo_tool.h"

// Any exception while making the tool or its object gives null to the host, so no exception leaves
// the export.
ALMANOOK_TOOL_FACTORY(parent, host) {
    try {
        auto* tool = new FreeMemoTool;
        ToolDescription description = tool->Describe(kFreeMemoToolId, kFreeMemoName);
        return CreateToolObject(parent, host, description, tool);
    } catch (...) {
        return nullptr;
    }
}
