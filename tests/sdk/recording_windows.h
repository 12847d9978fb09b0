#pragma once
// Stand-ins for the program's window objects: a real window on the test's
// thread, wrapped in an object that carries its handle where the program's
// window objects do, recording what the tool sends or posts to it.
#include <windows.h>

#include <string>
#include <vector>

#include "host/tool_contract.h"

struct RecordedMessage {
    UINT message;
    WPARAM wParam;
    bool operator==(const RecordedMessage& other) const {
        return message == other.message && wParam == other.wParam;
    }
};

class RecordingWindow {
public:
    RecordingWindow();
    ~RecordingWindow();
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    // What the program hands out: the window object with the handle inside.
    void* Object() { return &object_; }
    HWND Handle() const { return object_.handle; }
    // HM_... messages received so far, in order.
    const std::vector<RecordedMessage>& Messages() const { return messages_; }
    // GM_SEARCHHIT texts received so far.
    const std::vector<std::string>& Hits() const { return hits_; }
    // Sets the search record's stop flag once this many hits have come.
    void StopAfterHits(SearchJobRecord* job, size_t count) {
        stopJob_ = job;
        stopAfter_ = count;
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    struct WindowObject {
        ContractSlot framework[7];
        HWND handle;
    } object_{};
    std::vector<RecordedMessage> messages_;
    std::vector<std::string> hits_;
    SearchJobRecord* stopJob_ = nullptr;
    size_t stopAfter_ = 0;
};
