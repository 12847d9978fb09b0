#pragma once
// What Rummage knows about one listed entry: where it is, its name without the
// extension, its size and when it was last written (Japan Standard Time).
// The field order is part of the library's binary interface.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "platform/ansi_string.h"
#include "rummage/rummage_api.h"

class RUMMAGE_API CFileInfo {
public:
    // Both strings start empty; the numbers are left unset.
    CFileInfo();
    CFileInfo(const CFileInfo& other);
    CFileInfo& operator=(const CFileInfo& other);
    ~CFileInfo();

    AnsiString fullPath;         // "" when the entry was not found on disk
    AnsiString title;            // the name without its extension
    uint32_t size;               // low 32 bits of the size in bytes
    SYSTEMTIME lastWriteTime;    // year, month, day of week (0 = Sunday), day, h, m, s, ms
};

static_assert(sizeof(SYSTEMTIME) == 8 * sizeof(uint16_t));
static_assert(offsetof(CFileInfo, title) == sizeof(void*));
static_assert(offsetof(CFileInfo, size) == 2 * sizeof(void*));
static_assert(offsetof(CFileInfo, lastWriteTime) == 2 * sizeof(void*) + 4);
