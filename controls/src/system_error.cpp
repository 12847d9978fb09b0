/*
 * Fetches the text for the last error code and frees it at once, leaving nothing to report.
 */
#include "system_error.h"

#include <windows.h>

void DiscardSystemErrorText() {
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, GetLastError(), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    if (text) LocalFree(text);
}
