#pragma once
// Checks of what a plug-in's factory handed back, against what the program
// relies on. Every finding is printed as "error: ..." or "warning: ...".
#include <windows.h>

#include "host/tool_contract.h"

struct ContractReport {
    int errors = 0;
    int warnings = 0;
    void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Warning(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// The fields right after the factory returned; false when the object is too
// broken to be used any further (no table, no way to wait for its thread).
bool CheckNewTool(ToolObject* tool, void* parent, ContractReport& report);

// Prints the fields as the program shows them (name, ToolId, version,
// release notes, button pictures) and the capability Query answers.
void DescribeTool(ToolObject* tool, ContractReport& report);
