#pragma once
// Pre-translation of the main thread's messages. The launcher runs as a modal
// dialog for the whole run, so a modeless window inside its loop (or inside a
// message box's loop) never gets a pre-translation step of its own. A window
// registers a filter here instead: it sees every message taken from the
// thread's queue for itself or one of its descendants, before it is
// dispatched, whichever loop takes it.
#include <windows.h>

#include <functional>

// Returns true to swallow the message (it is then not dispatched).
using MessageFilter = std::function<bool(MSG& message)>;

class MessageFilterRegistration {
public:
    MessageFilterRegistration() = default;
    // scope: the window whose messages (its own and its descendants') the
    // filter sees. The filter runs on the calling thread only.
    MessageFilterRegistration(HWND scope, MessageFilter filter);
    ~MessageFilterRegistration();
    MessageFilterRegistration(MessageFilterRegistration&& other) noexcept;
    MessageFilterRegistration& operator=(MessageFilterRegistration&& other) noexcept;
    MessageFilterRegistration(const MessageFilterRegistration&) = delete;
    MessageFilterRegistration& operator=(const MessageFilterRegistration&) = delete;

    void Reset();
    bool Active() const { return id_ != 0; }

private:
    int id_ = 0;
};

// Key and character messages, system ones included.
bool IsKeyboardMessage(UINT message);
