#pragma once
// Making the tool object a plug-in's NewAlmanookTool returns.
#include <cstdint>
#include <string>
#include <vector>

#include "almanook_sdk/tool_implementation.h"
#include "almanook_sdk/tool_site.h"
#include "host/tool_contract.h"

// The plug-in's factory, exported undecorated, as the program looks it up:
//     ALMANOOK_TOOL_FACTORY(parent, host) { return CreateToolObject(...); }
#define ALMANOOK_TOOL_FACTORY(parent, host) \
    extern "C" __declspec(dllexport) ToolObject* NewAlmanookTool(void* parent, ToolHostObject* host)

struct ToolDescription {
    ToolId id = kNoToolId;
    // Copied; the name field stays null when hasName is false.
    std::string name;
    bool hasName = true;
    uint32_t versionMajor = 0;
    uint32_t versionMinor = 0;
    HBITMAP buttonImage = nullptr;
    HBITMAP buttonMask = nullptr;
    std::vector<std::string> releaseNotes;
    // Create and show the tool window as soon as the tool thread runs; the
    // factory returns once the window exists.
    bool openWindowAtStart = false;
};

// Makes the tool object, takes ownership of the implementation and starts
// the tool's user-interface thread. Returns null (the implementation
// deleted) when any of it fails. Throws nothing.
ToolObject* CreateToolObject(void* parent, ToolHostObject* host, const ToolDescription& description,
                             ToolImplementation* implementation);
