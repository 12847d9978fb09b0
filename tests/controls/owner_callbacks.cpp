/*
 * Two owner callbacks that log each call to g_ownerCalls and return its preset results.
 */
#include "owner_callbacks.h"

OwnerCallLog g_ownerCalls;

LONG OwnerCallbackA(LONG_PTR user) {
    g_ownerCalls.calls.push_back({'A', user});
    return g_ownerCalls.resultA;
}

LONG OwnerCallbackB(LONG_PTR user) {
    g_ownerCalls.calls.push_back({'B', user});
    return g_ownerCalls.resultB;
}
