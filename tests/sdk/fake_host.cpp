/*
 * Provides a host object whose table entries each only count a call in FakeHost::calls and give
 * empty answers: no ini text, null user info, zero service results and kNoToolId. Tests use it to
 * see that a tool calls back into its host.
 */
#include "fake_host.h"

#include <cstddef>

namespace {

// Works only for pointers to a FakeHost's object member, since it subtracts that member's offset.
FakeHost* HostOf(ToolHostObject* self) {
    return reinterpret_cast<FakeHost*>(reinterpret_cast<char*>(self) - offsetof(FakeHost, object));
}

void TOOL_CALL ReadIni(ToolHostObject* self, int32_t, const char*, char* buffer) {
    ++HostOf(self)->calls;
    // Writes only the terminator, so the buffer needs just one byte.
    buffer[0] = '\0';
}
void TOOL_CALL WriteIni(ToolHostObject* self, int32_t, const char*, const char*) { ++HostOf(self)->calls; }
const char* TOOL_CALL GetUserInfo(ToolHostObject* self, int32_t, ContractValue) {
    ++HostOf(self)->calls;
    return nullptr;
}
ContractValue TOOL_CALL DateService(ToolHostObject* self, uint32_t, ContractValue, ContractValue) {
    ++HostOf(self)->calls;
    return 0;
}
ContractValue TOOL_CALL HolidayService(ToolHostObject* self, uint32_t, ContractValue, ContractValue, ContractValue) {
    ++HostOf(self)->calls;
    return 0;
}
ToolId TOOL_CALL GetStackEntry(ToolHostObject* self, uint32_t) {
    ++HostOf(self)->calls;
    return kNoToolId;
}
void TOOL_CALL Destroy(ToolHostObject* self, uint32_t) { ++HostOf(self)->calls; }

// The entries are positional and follow ToolHostTable's field order.
const ToolHostTable kTable = {ReadIni, WriteIni, GetUserInfo, DateService, HolidayService, GetStackEntry, Destroy};

}  // namespace

FakeHost::FakeHost() : object{&kTable} {}
