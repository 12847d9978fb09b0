/*
 * Waits for any of the handles while still running messages that other threads send to this
 * thread, so a cross-thread SendMessage to it cannot block the sender for the whole wait.
 */
#include "platform/wait.h"

DWORD WaitHandlingSentMessages(const HANDLE* handles, DWORD count, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        DWORD elapsed = GetTickCount() - start;
        // The time left is recomputed on each turn; unsigned subtraction of GetTickCount values
        // stays correct across its wraparound.
        DWORD left = elapsed >= timeoutMs ? 0 : timeoutMs - elapsed;
        DWORD result = MsgWaitForMultipleObjects(count, handles, FALSE, left, QS_SENDMESSAGE);
        if (result < WAIT_OBJECT_0 + count) return result - WAIT_OBJECT_0;
        if (result != WAIT_OBJECT_0 + count) return WAIT_TIMEOUT;
        MSG message;
        // Peeking with PM_QS_SENDMESSAGE runs the pending sent messages.
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        // Once the time is used up, a message wakeup ends the wait as a timeout.
        if (left == 0) return WAIT_TIMEOUT;
    }
}
