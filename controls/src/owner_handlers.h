#pragma once
// The handler-table rules shared by both root control classes: allocation,
// registration, raising events and answering KESM_OWNEREVENT.
#include <kestro/owner_handler.h>

// A zero-filled table from GlobalAlloc holding `codes` in order; null (and a
// count of 0) when the class has no codes or the allocation fails.
OwnerHandler* AllocOwnerHandlers(const WORD* codes, UINT count, UINT* allocated);
void FreeOwnerHandlers(OwnerHandler* table);

// Stores callback and user in the entry of `code`; FALSE when there is none.
BOOL RegisterOwnerHandler(OwnerHandler* table, UINT count, DWORD code,
                          OwnerCallback callback, LONG_PTR user);

// Posts KESM_OWNEREVENT to `window` for every entry of `code` with a callback.
void PostOwnerEvent(HWND window, const OwnerHandler* table, UINT count, WORD code);

// Sends KESM_OWNEREVENT for the entry of `code`; returns the callback's result,
// or `unhandled` when no callback is registered or there is no window.
LRESULT SendOwnerEvent(HWND window, const OwnerHandler* table, UINT count, WORD code,
                       LRESULT unhandled);

// Answers KESM_OWNEREVENT: calls the callback only when (wParam, lParam) is the
// callback and user value of a registered entry. Returns its result, else 0.
LRESULT DispatchOwnerEvent(const OwnerHandler* table, UINT count, WPARAM wParam, LPARAM lParam);
