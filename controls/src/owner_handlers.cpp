/*
 * Keeps a per-control table of event codes, each with an optional callback and user value. Raising
 * an event posts or sends KESM_OWNEREVENT carrying that pair. The window answers through
 * DispatchOwnerEvent, which calls the callback only for a pair that is still registered. Tables
 * come from GlobalAlloc and are freed with FreeOwnerHandlers.
 */
#include "owner_handlers.h"

OwnerHandler* AllocOwnerHandlers(const WORD* codes, UINT count, UINT* allocated) {
    *allocated = 0;
    if (count == 0) return nullptr;
    auto* table = static_cast<OwnerHandler*>(GlobalAlloc(GMEM_ZEROINIT, count * sizeof(OwnerHandler)));
    if (!table) return nullptr;
    for (UINT i = 0; i < count; ++i) table[i].code = codes[i];
    *allocated = count;
    return table;
}

void FreeOwnerHandlers(OwnerHandler* table) {
    if (table) GlobalFree(table);
}

BOOL RegisterOwnerHandler(OwnerHandler* table, UINT count, DWORD code,
                          OwnerCallback callback, LONG_PTR user) {
    for (UINT i = 0; i < count; ++i) {
        // Only the low 16 bits of the stored code are compared, so a `code` above 0xFFFF never
        // matches.
        if ((table[i].code & 0xFFFF) == code) {
            // Registering again for the same code replaces the earlier callback.
            table[i].callback = callback;
            table[i].user = user;
            return TRUE;
        }
    }
    return FALSE;
}

void PostOwnerEvent(HWND window, const OwnerHandler* table, UINT count, WORD code) {
    if (!window) return;
    for (UINT i = 0; i < count; ++i) {
        if (table[i].code == code && table[i].callback) {
            PostMessageA(window, KESM_OWNEREVENT, reinterpret_cast<WPARAM>(table[i].callback),
                         static_cast<LPARAM>(table[i].user));
        }
    }
}

LRESULT SendOwnerEvent(HWND window, const OwnerHandler* table, UINT count, WORD code,
                       LRESULT unhandled) {
    if (!window) return unhandled;
    for (UINT i = 0; i < count; ++i) {
        if (table[i].code == code && table[i].callback) {
            // Only the first entry with this code and a callback is sent.
            return SendMessageA(window, KESM_OWNEREVENT, reinterpret_cast<WPARAM>(table[i].callback),
                                static_cast<LPARAM>(table[i].user));
        }
    }
    return unhandled;
}

LRESULT DispatchOwnerEvent(const OwnerHandler* table, UINT count, WPARAM wParam, LPARAM lParam) {
    for (UINT i = 0; i < count; ++i) {
        OwnerCallback callback = table[i].callback;
        // The user value must also match, so a message whose pair was since replaced calls
        // nothing.
        if (callback && reinterpret_cast<WPARAM>(callback) == wParam &&
            static_cast<LPARAM>(table[i].user) == lParam) {
            return callback(lParam);
        }
    }
    return 0;
}
