// The order of the virtual operations is part of the contract with tool
// plug-ins. Under the compiler's conventions a pointer to a virtual member
// holds 1 + its byte offset in the table, and the virtual destructor takes the
// first two entries, so operation n of the contract (n >= 1) sits at entry n + 1.
#include <gtest/gtest.h>
#include <kestro/kes_button.h>
#include <kestro/kes_num_led.h>
#include <kestro/kes_pict_ctrl.h>

#include <cstring>
#include <vector>

namespace {

template <typename Member>
long TableEntry(Member member) {
    static_assert(sizeof(Member) == 2 * sizeof(void*));
    ptrdiff_t raw;
    std::memcpy(&raw, &member, sizeof(raw));
    if ((raw & 1) == 0) return -1;  // not virtual
    return static_cast<long>((raw - 1) / static_cast<ptrdiff_t>(sizeof(void*)));
}

struct SlotCase {
    const char* name;
    long entry;
    int slot;
};

// Forms the member pointers from inside a descendant, where the protected
// handlers can be named. With Base = CKesButton they name its overrides.
template <typename Base>
struct Slots : Base {
    static std::vector<SlotCase> All() {
        return {
            {"DestroyKesCtrl", TableEntry(&Slots::DestroyKesCtrl), 1},
            {"SetFocus", TableEntry(&Slots::SetFocus), 2},
            {"EnableWindow", TableEntry(&Slots::EnableWindow), 3},
            {"ShowWindow", TableEntry(&Slots::ShowWindow), 4},
            {"SetWindowStyle", TableEntry(&Slots::SetWindowStyle), 5},
            {"SetWindowAcceptable", TableEntry(&Slots::SetWindowAcceptable), 6},
            {"GetWindowTextA", TableEntry(&Slots::GetWindowTextA), 7},
            {"SetWindowTextA", TableEntry(&Slots::SetWindowTextA), 8},
            {"SetWindowPos", TableEntry(&Slots::SetWindowPos), 9},
            {"GetFont", TableEntry(&Slots::GetFont), 10},
            {"SetFont", TableEntry(&Slots::SetFont), 11},
            {"AddOwnerHandler", TableEntry(&Slots::AddOwnerHandler), 12},
            {"OnPaint", TableEntry(&Slots::OnPaint), 13},
            {"OnLButtonDown", TableEntry(&Slots::OnLButtonDown), 14},
            {"OnRButtonDown", TableEntry(&Slots::OnRButtonDown), 15},
            {"OnLButtonUp", TableEntry(&Slots::OnLButtonUp), 16},
            {"OnRButtonUp", TableEntry(&Slots::OnRButtonUp), 17},
            {"OnLButtonDblClk", TableEntry(&Slots::OnLButtonDblClk), 18},
            {"OnRButtonDblClk", TableEntry(&Slots::OnRButtonDblClk), 19},
            {"OnMouseMove", TableEntry(&Slots::OnMouseMove), 20},
            {"OnSetFocus", TableEntry(&Slots::OnSetFocus), 21},
            {"OnKillFocus", TableEntry(&Slots::OnKillFocus), 22},
            {"OnKeyDown", TableEntry(&Slots::OnKeyDown), 23},
            {"OnEnable", TableEntry(&Slots::OnEnable), 24},
            {"OnVScroll", TableEntry(&Slots::OnVScroll), 25},
            {"OnHScroll", TableEntry(&Slots::OnHScroll), 26},
            {"OnDropFiles", TableEntry(&Slots::OnDropFiles), 27},
        };
    }
};

TEST(VirtualSlots, FrameworkOperationsSitInTheirSlots) {
    for (const auto& c : Slots<CKesCtrl>::All()) EXPECT_EQ(c.entry, c.slot + 1) << c.name;
}

TEST(VirtualSlots, ButtonOverridesKeepTheFrameworkSlots) {
    for (const auto& c : Slots<CKesButton>::All()) EXPECT_EQ(c.entry, c.slot + 1) << c.name;
}

TEST(VirtualSlots, NumLedOverridesKeepTheFrameworkSlots) {
    for (const auto& c : Slots<CKesNumLed>::All()) EXPECT_EQ(c.entry, c.slot + 1) << c.name;
}

TEST(VirtualSlots, PictureOverridesKeepTheFrameworkSlots) {
    for (const auto& c : Slots<CKesPictCtrl>::All()) EXPECT_EQ(c.entry, c.slot + 1) << c.name;
}

}  // namespace
