#pragma once
// Message-queue helpers for UI tests on the Xvfb display.
#include <windows.h>

#include <functional>

// Dispatches every queued message of this thread, for at least `ms`
// milliseconds (0: until the queue is empty once).
void PumpMessages(DWORD ms = 0);

// Pumps messages until `done` is true or `timeoutMs` has passed; returns done().
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
