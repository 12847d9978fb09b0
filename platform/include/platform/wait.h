#pragma once
#include <windows.h>

// Waits at most timeoutMs for any of the handles while still handling the
// messages other threads send to this one, so a thread that sends to us
// while we wait for it cannot deadlock both. Returns the index of the
// signalled handle, or WAIT_TIMEOUT.
DWORD WaitHandlingSentMessages(const HANDLE* handles, DWORD count, DWORD timeoutMs);
