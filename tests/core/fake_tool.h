#pragma once
// Tool objects laid out by the contract but made by the test itself, to
// drive the host and the main window without a plug-in library.
#include <string>
#include <vector>

#include "host/tool_contract.h"

struct FakeTool {
    ToolObjectLayout fields{};
    std::string name;
    std::vector<std::string>* events = nullptr;  // what the program did to it

    FakeTool(ToolId id, const char* toolName, std::vector<std::string>* log = nullptr);
    FakeTool(const FakeTool&) = delete;
    FakeTool& operator=(const FakeTool&) = delete;
    ToolObject* Object() { return reinterpret_cast<ToolObject*>(this); }
};

// The log lines a FakeTool writes: "open <id>", "query <id> <text>",
// "destroy <id>".
