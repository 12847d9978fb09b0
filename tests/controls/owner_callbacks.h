#pragma once
// Owner callbacks for the tests: each writes down which callback ran and with
// what value, and answers a result the test chooses.
#include <kestro/owner_handler.h>

#include <vector>

struct OwnerCall {
    char callback;  // 'A' or 'B'
    LONG_PTR user;
    bool operator==(const OwnerCall& other) const = default;
};

struct OwnerCallLog {
    std::vector<OwnerCall> calls;
    LONG resultA = 7;
    LONG resultB = 9;
    void Reset() { *this = OwnerCallLog(); }
};

extern OwnerCallLog g_ownerCalls;

LONG OwnerCallbackA(LONG_PTR user);
LONG OwnerCallbackB(LONG_PTR user);
