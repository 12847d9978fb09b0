#pragma once
// Drives the modal dialogs that the code under test runs on this thread.
// A timer looks at the innermost dialog (the one visible, enabled dialog of
// the thread) and runs the next step when it matches. Message boxes are
// recorded (caption, text, icon) and answered, whether a step expects them
// or not, so a box nobody expected shows in Boxes() instead of hanging the
// test. A step may itself start a nested modal loop (a click that brings up a
// box): the boxes in it are answered by the following Answer steps.
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct SeenBox {
    std::string caption;
    std::string text;
    std::string icon;  // "error", "information", "question", "warning" or "none"
    bool operator==(const SeenBox& other) const = default;
};

void PrintTo(const SeenBox& box, std::ostream* out);

class DialogScript {
public:
    using Match = std::function<bool(HWND window)>;
    using Action = std::function<void(HWND window)>;

    DialogScript() = default;
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Runs `action` on the innermost dialog once `match` accepts it.
    DialogScript& On(Match match, Action action);
    // Shorthand: the dialog with this caption.
    DialogScript& OnTitled(const std::string& title, Action action);
    // The next message box is answered with `button`.
    DialogScript& Answer(int button = IDOK);

    // Arms the timer; call right before the call that runs the dialog.
    void Start();
    // Every step ran and nothing had to be cancelled for lack of progress.
    bool Finished() const { return next_ == steps_.size() && !running_ && !timedOut_; }
    const std::vector<SeenBox>& Boxes() const { return boxes_; }

private:
    struct Step {
        bool isAnswer;
        int button;
        Match match;
        Action action;
    };
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void OnTick();

    std::vector<Step> steps_;
    size_t next_ = 0;
    bool running_ = false;
    bool timedOut_ = false;
    int idleTicks_ = 0;
    UINT_PTR timer_ = 0;
    HWND lastBox_ = nullptr;
    std::vector<SeenBox> boxes_;
};

// Helpers for steps.
bool IsMessageBox(HWND window);
std::string ControlText(HWND dialog, int id);
void SetControlText(HWND dialog, int id, const std::string& text);
// Clicks a button as the user would (BM_CLICK), waiting for its handling.
void ClickButton(HWND dialog, int id);
// The first descendant window of that class and id, null when none.
HWND FindDescendant(HWND window, const char* className, int id);
// The id of the control that has the keyboard focus, 0 when none of this
// dialog's controls has it.
int FocusedControlId(HWND dialog);
