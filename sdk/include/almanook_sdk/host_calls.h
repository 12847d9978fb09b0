#pragma once
// Calling the program's host from a tool: from any of the tool's threads,
// and while the factory runs too (the user has logged in before any factory
// is called), except that the tool's own section is reachable only once the
// program has registered the tool, after the factory: read it there and it
// gives "" (or, when the settings dialog makes a second object to list the
// plug-ins, the running copy's values). Write nothing from the factory.
#include <string>

#include "host/tool_contract.h"

// Section: a ToolId for the tool's own section, or 0 "Main", 1 "Acc",
// 2 "GrepItem". A missing key reads as "".
inline std::string HostReadIni(ToolHostObject* host, int32_t section, const char* key) {
    char buffer[260] = {};
    host->table->ReadIni(host, section, key, buffer);
    buffer[sizeof(buffer) - 1] = '\0';
    return buffer;
}
inline void HostWriteIni(ToolHostObject* host, int32_t section, const char* key, const char* value) {
    host->table->WriteIni(host, section, key, value);
}
// kUserInfoName, kUserInfoDataFolder or kUserInfoPassword, copied at once
// (the host's text changes when the user changes it); "" for null.
inline std::string HostUserInfo(ToolHostObject* host, int32_t which) {
    const char* text = host->table->GetUserInfo(host, which, 0);
    return text ? text : "";
}
inline ContractValue HostDateService(ToolHostObject* host, uint32_t selector, ContractValue a, ContractValue b) {
    return host->table->DateService(host, selector, a, b);
}
inline ContractValue HostHolidayService(ToolHostObject* host, uint32_t operation, ContractValue p1, ContractValue p2,
                                        ContractValue p3) {
    return host->table->HolidayService(host, operation, p1, p2, p3);
}
// The ToolId at that position of the open tool windows (0: activated last),
// or kNoToolId.
inline ToolId HostStackEntry(ToolHostObject* host, uint32_t position) {
    return host->table->GetStackEntry(host, position);
}
