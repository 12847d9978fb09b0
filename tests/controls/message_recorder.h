#pragma once
// Records the messages chosen windows receive, sent or posted, so that a test
// can compare them with an expected table.
#include <windows.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

struct RecordedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool posted;
};

// Flags of an expected entry: how it arrives, which parameters are compared,
// and whether it may be missing.
enum ExpectFlags : unsigned {
    kSent = 1,
    kPosted = 2,
    kWParam = 4,
    kLParam = 8,
    kOptional = 16,
};

struct ExpectedMessage {
    UINT message;
    unsigned flags;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class MessageRecorder {
public:
    // Only these messages are recorded.
    explicit MessageRecorder(std::initializer_list<UINT> watched);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Subclasses the window; its messages are recorded before it handles them.
    void Watch(HWND window);
    void Clear() { messages_.clear(); }
    // The recorded messages of one window, in order.
    std::vector<RecordedMessage> Of(HWND window) const;

private:
    static LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam);

    std::set<UINT> watched_;
    std::vector<HWND> windows_;
    std::vector<RecordedMessage> messages_;
    MSG removed_ = {};  // the message the queue handed out last, until dispatched
    bool removedPending_ = false;
    HHOOK hook_ = nullptr;
};

std::string MessageName(UINT message);

// Compares like Wine's ok_sequence: every non-optional entry must appear in
// order, with the delivery and parameters its flags ask for, and nothing else.
// Returns an empty string on a match, else a readable description.
std::string CompareSequence(const std::vector<RecordedMessage>& actual,
                            const std::vector<ExpectedMessage>& expected);
