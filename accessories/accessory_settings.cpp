/*
 * Reads and writes the accessory keys as text through the host's settings calls, converting
 * numbers to and from decimal. A read goes through a 260-byte buffer that is always
 * zero-terminated.
 */
#include "accessories/accessory_settings.h"

#include <cstdio>

#include "host/tool_host.h"

int32_t ParseSettingNumber(const char* text) {
    if (!text) return 0;
    const char* c = text;
    while (*c == ' ' || *c == '\t') ++c;
    bool negative = false;
    if (*c == '+' || *c == '-') negative = *c++ == '-';
    if (*c < '0' || *c > '9') return 0;
    int64_t value = 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        value = value * 10 + (*c - '0');
        // Stopping just above INT32_MAX + 1 keeps the 64-bit sum from overflowing while still
        // letting "-2147483648" through. For example, "2147483648" survives this loop and is
        // refused below only when it has no minus sign.
        if (value > int64_t{INT32_MAX} + 1) return 0;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int32_t>(value);
}

AnsiString ReadAccessoryText(const ToolHost& host, const char* key) {
    char buffer[260] = "";
    host.ReadIni(kAccessorySection, key, buffer);
    buffer[sizeof buffer - 1] = '\0';
    return AnsiString(buffer);
}

int32_t ReadAccessoryNumber(const ToolHost& host, const char* key) {
    return ParseSettingNumber(ReadAccessoryText(host, key).c_str());
}

void WriteAccessoryText(const ToolHost& host, const char* key, const char* value) {
    host.WriteIni(kAccessorySection, key, value);
}

void WriteAccessoryNumber(const ToolHost& host, const char* key, int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    host.WriteIni(kAccessorySection, key, text);
}
