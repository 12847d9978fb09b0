#pragma once
// A host whose every operation records that it was called; the test tool
// must never call its host on its own.
#include "host/tool_contract.h"

struct FakeHost {
    ToolHostObject object;
    int calls = 0;

    FakeHost();
    ToolHostObject* Object() { return &object; }
};
