#pragma once
// Drives a modal dialog from a timer on the dialog's own thread: once the
// dialog titled as given is up, one step runs per tick; a message box that a
// step brings up is read (caption and text) and answered with OK as soon as it
// appears, so the step goes on where the box returns.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "window_finder.h"

struct SeenMessage {
    std::string caption;
    std::string text;
    HWND owner = nullptr;
    HWND box = nullptr;
};

class ModalScript {
public:
    using Step = std::function<void(HWND dialog)>;

    explicit ModalScript(const char* dialogTitle);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ModalScript& Then(Step step);
    // Arms the timer; call right before the call that runs the dialog. When
    // the steps are done and the dialog is still open after a while, it is
    // cancelled so that a failing test cannot hang.
    void Start();

    const std::vector<SeenMessage>& Messages() const { return messages_; }
    bool AllStepsRan() const { return next_ == steps_.size() && !running_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void OnTick();

    std::string title_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool running_ = false;
    int idleTicks_ = 0;
    UINT_PTR timer_ = 0;
    std::vector<SeenMessage> messages_;
};

