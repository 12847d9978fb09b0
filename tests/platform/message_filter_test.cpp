// Message filters: scope, swallowing, modal loops of other windows, removal.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "message_pump.h"
#include "platform/message_filter.h"

namespace {

// Collects the wParam of each WM_KEYDOWN a window receives.
struct Seen {
    std::vector<UINT> keys;
};

// Finds its Seen through GWLP_USERDATA. It stays null until SetUp stores it, so messages sent
// during creation are not recorded.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* seen = reinterpret_cast<Seen*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (seen && message == WM_KEYDOWN) seen->keys.push_back(static_cast<UINT>(wParam));
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Provides a parent with one child, and an unrelated top-level window that lies outside any filter
// on the parent.
class MessageFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "FilterTestWindow";
        RegisterClassA(&wc);
        parent_ = CreateWindowA("FilterTestWindow", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                                nullptr, wc.hInstance, nullptr);
        child_ = CreateWindowA("FilterTestWindow", "child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent_,
                               nullptr, wc.hInstance, nullptr);
        other_ = CreateWindowA("FilterTestWindow", "other", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                               nullptr, wc.hInstance, nullptr);
        // seen_[0] belongs to the parent, seen_[1] to the child, and seen_[2] to the other window.
        for (HWND hwnd : {parent_, child_, other_})
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&seen_[hwnd == parent_ ? 0 : hwnd == child_ ? 1 : 2]));
    }
    // The child goes with its parent, so only the two top-level windows are destroyed.
    void TearDown() override {
        DestroyWindow(parent_);
        DestroyWindow(other_);
    }

    HWND parent_ = nullptr, child_ = nullptr, other_ = nullptr;
    Seen seen_[3];
};

TEST_F(MessageFilterTest, SwallowsOnlyWhatTheFilterTakesInItsScope) {
    std::vector<HWND> filtered;
    // Sees only key-downs, records their target, and swallows only Return by returning true.
    MessageFilterRegistration registration(parent_, [&](MSG& message) {
        if (message.message != WM_KEYDOWN) return false;
        filtered.push_back(message.hwnd);
        return message.wParam == VK_RETURN;
    });
    ASSERT_TRUE(registration.Active());
    for (HWND hwnd : {parent_, child_, other_}) {
        PostMessageA(hwnd, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageA(hwnd, WM_KEYDOWN, 'A', 0);
    }
    PumpMessages();
    EXPECT_EQ(seen_[0].keys, std::vector<UINT>{'A'});
    EXPECT_EQ(seen_[1].keys, std::vector<UINT>{'A'});
    // Neither key to the out-of-scope window reaches the filter, so both arrive.
    EXPECT_EQ(seen_[2].keys, (std::vector<UINT>{VK_RETURN, 'A'}));
    // A filter on the parent also covers its child, and the keys are seen in posting order.
    EXPECT_EQ(filtered, (std::vector<HWND>{parent_, parent_, child_, child_}));
}

TEST_F(MessageFilterTest, SeesMessagesTakenByAnotherWindowsModalLoop) {
    int filteredKeys = 0;
    // Returns true for every message, so anything reaching the filter for the child is swallowed.
    MessageFilterRegistration registration(child_, [&](MSG& message) {
        if (message.message == WM_KEYDOWN) ++filteredKeys;
        return true;
    });
    // A message box runs its own loop; the key posted to our child is taken
    // there, and the box is closed by a timer message of the same loop.
    PostMessageA(child_, WM_KEYDOWN, 'B', 0);
    // A thread timer with no window runs inside the message box's own loop and closes the box
    // there.
    SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        if (HWND box = FindWindowA("#32770", "filter-test")) PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    MessageBoxA(nullptr, "modal", "filter-test", MB_OK);
    // The key was filtered once and never reached the child, even though the box's loop and not
    // PumpMessages took it.
    EXPECT_EQ(filteredKeys, 1);
    EXPECT_TRUE(seen_[1].keys.empty());
}

TEST_F(MessageFilterTest, RemovedFilterNoLongerRuns) {
    int calls = 0;
    {
        MessageFilterRegistration registration(parent_, [&](MSG&) {
            ++calls;
            return true;
        });
        // Moving hands over the registration, and leaving the block ends it.
        MessageFilterRegistration moved = std::move(registration);
        EXPECT_FALSE(registration.Active());
        EXPECT_TRUE(moved.Active());
    }
    PostMessageA(parent_, WM_KEYDOWN, 'C', 0);
    PumpMessages();
    // No filter runs after removal, so the key reaches the parent unfiltered.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(seen_[0].keys, std::vector<UINT>{'C'});
}

// A filter that ends another window's registration while it runs (a window
// destroyed from inside a filter): the removed filter is not called any more,
// not even for the message being filtered; one added meanwhile starts with
// the next message.
TEST_F(MessageFilterTest, FiltersChangedWhileOneRunsTakeEffectAtOnce) {
    std::vector<char> calls;
    std::unique_ptr<MessageFilterRegistration> later;
    std::unique_ptr<MessageFilterRegistration> added;
    // On 'D' this filter removes later and adds added while messages are being filtered.
    MessageFilterRegistration first(parent_, [&](MSG& message) {
        if (message.message != WM_KEYDOWN) return false;
        calls.push_back('F');
        if (message.wParam == 'D') {
            later.reset();
            added = std::make_unique<MessageFilterRegistration>(parent_, [&](MSG& m) {
                if (m.message == WM_KEYDOWN) calls.push_back('A');
                return false;
            });
        }
        return false;
    });
    later = std::make_unique<MessageFilterRegistration>(parent_, [&](MSG& message) {
        if (message.message == WM_KEYDOWN) calls.push_back('L');
        return false;
    });
    PostMessageA(parent_, WM_KEYDOWN, 'D', 0);
    PumpMessages();
    // For 'D' only first runs: later is gone before its turn, and added waits for the next
    // message.
    EXPECT_EQ(calls, std::vector<char>{'F'});
    PostMessageA(parent_, WM_KEYDOWN, 'E', 0);
    PumpMessages();
    // For 'E' first runs and then added, in registration order.
    EXPECT_EQ(calls, (std::vector<char>{'F', 'F', 'A'}));
    // No filter returned true, so both keys reached the parent.
    EXPECT_EQ(seen_[0].keys, (std::vector<UINT>{'D', 'E'}));
}

// System keys and dead characters count as keyboard messages; mouse, command and timer messages do
// not.
TEST(KeyboardMessages, CoverKeyAndCharacterMessagesOnly) {
    for (UINT message : {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_DEADCHAR})
        EXPECT_TRUE(IsKeyboardMessage(message)) << message;
    for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_COMMAND, WM_TIMER})
        EXPECT_FALSE(IsKeyboardMessage(message)) << message;
}

}  // namespace
