// The test tool library's one export.
#include <memory>
#include <new>
#include <type_traits>

#include "almanook_sdk/tool_factory.h"
#include "tools/testtool/event_log.h"
#include "tools/testtool/test_tool.h"
#include "tools/testtool/test_tool_config.h"

ALMANOOK_TOOL_FACTORY(parent, host) {
    // No exception leaves the export: any thrown while reading the configuration or making the
    // tool becomes a null result.
    try {
        // The .ini is read on every call, so each creation follows the configuration as it is
        // then.
        TestToolConfig config = ReadTestToolConfig(FileBesideLibrary(".ini"));
        // The delay comes before the null check, so a slow factory can also return null.
        if (config.factoryDelayMs > 0) Sleep(static_cast<DWORD>(config.factoryDelayMs));
        if (config.nullFactory) {
            LogEvent("null-factory");
            return nullptr;
        }
        ToolDescription description;
        description.id = config.id;
        description.name = config.name;
        description.hasName = config.hasName;
        description.versionMajor = config.versionMajor;
        description.versionMinor = config.versionMinor;
        description.releaseNotes = config.releaseNotes;
        description.openWindowAtStart = config.window == TestWindowMode::kStart;
        auto* tool = new TestTool(config);
        // The pictures are made before CreateToolObject because the description carries them; the
        // tool keeps the handles and deletes them when destroyed.
        if (config.buttonImage) tool->MakeButtonPictures(&description.buttonImage, &description.buttonMask);
        ToolObject* object = CreateToolObject(parent, host, description, tool);
        if (!object) {
            LogEvent("create-failed");
            return nullptr;
        }
        // Busy is entered only once the object exists, through the tool's site.
        if (config.busy) tool->Site().EnterBusy();
        LogEvent("created %d", static_cast<int>(config.id));
        return object;
    } catch (...) {
        return nullptr;
    }
}

// Checks at compile time that the function the macro defines has exactly the contract's factory
// type.
static_assert(std::is_same_v<decltype(&NewAlmanookTool), ToolFactory>, "the factory's type is the contract's");
