// The library's one export: Almanook calls it to make the tool.
#include "almanook_sdk/tool_factory.h"
#include "button_pictures.h"
#include "memo_tool.h"

// Pick your own ToolId from the range for other authors (0x80 to 0xFE).
constexpr ToolId kMemoToolId = 0x80;

ALMANOOK_TOOL_FACTORY(parent, host) {
    try {
        auto* tool = new MemoTool;
        ToolDescription description;
        description.id = kMemoToolId;
        description.name = "MemoTemplate";  // the settings section; keep it stable
        // The about box shows "Ver. 0001.0000": each part as four hex digits.
        description.versionMajor = 0x0001;
        description.versionMinor = 0x0000;
        // The about box sorts every line by its text, the program's among
        // them: "[date *name version] text" sorts among its lines by date.
        description.releaseNotes = {"[2026.12.16 *MemoTemplate 1.0] 最初の版"};
        if (MakeButtonPictures(&tool->buttonImage, &tool->buttonMask)) {
            description.buttonImage = tool->buttonImage;
            description.buttonMask = tool->buttonMask;
        }
        return CreateToolObject(parent, host, description, tool);
    } catch (...) {
        return nullptr;  // nothing may leave the factory but a result
    }
}
