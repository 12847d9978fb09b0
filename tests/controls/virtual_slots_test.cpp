// The order of the virtual operations is part of the contract with tool
// plug-ins. Under the compiler's conventions a pointer to a virtual member
// holds 1 + its byte offset in the table, and the virtual destructor takes the
// first two entries, so operation n of the contract (n >= 1) sits at entry n + 1.
#include <gtest/gtest.h>
#include <kestro/kes_button.h>
#include <kestro/kes_num_led.h>
#include <kestro/kes_pict_ctrl.h>
#include <kestro/kes_to_do_list_box.h>
#include <kestro/kes_image_list_box.h>
#include <kestro/kes_std_date_time.h>
#include <kestro/kes_std_edit_box.h>
#include <kestro/kes_std_scroll_bar.h>

#include <cstring>
#include <vector>

namespace {

// Reads the first word of a member pointer. For a virtual member this word holds 1 plus the byte
// offset in the table, so an odd value means virtual. With 8-byte pointers, entry 2 sits at byte
// 16, the raw value is 17, and (17 - 1) / 8 = 2. With 4-byte pointers, the raw value 9 gives (9 -
// 1) / 4 = 2.
template <typename Member>
long TableEntry(Member member) {
    // The member pointers here are a code word plus a this-adjustment. The assertion stops the
    // build under any other layout, where the decoding below would not hold.
    static_assert(sizeof(Member) == 2 * sizeof(void*));
    ptrdiff_t raw;
    std::memcpy(&raw, &member, sizeof(raw));
    // An even value is a plain function address. -1 can never equal slot + 1, so the check fails
    // and names the member.
    if ((raw & 1) == 0) return -1;  // not virtual
    return static_cast<long>((raw - 1) / static_cast<ptrdiff_t>(sizeof(void*)));
}

// One expectation: entry is what the member pointer reports, and slot is the operation's place in
// the contract.
struct SlotCase {
    const char* name;
    long entry;
    int slot;
};

// Forms the member pointers from inside a descendant, where the protected
// handlers can be named. With Base = CKesButton they name its overrides.
template <typename Base>
struct Slots : Base {
    // Lists the 27 contract operations in order. A descendant that reorders them, or declares a
    // new virtual before any of them, shifts the later entries, and the check fails with that
    // member's name.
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
    // Checks the base's own table, the one the descendants below are compared against.
    for (const auto& c : Slots<CKesCtrl>::All()) EXPECT_EQ(c.entry, c.slot + 1) << c.name;
}

TEST(VirtualSlots, ButtonOverridesKeepTheFrameworkSlots) {
    // Slots<CKesButton> names the button's overrides where it has them. An override reuses the
    // base's entry, so the same numbers must hold.
    for (const auto& c : Slots<CKesButton>::All()) EXPECT_EQ(c.entry, c.slot + 1) << c.name;
}

TEST(VirtualSlots, NumLedOverridesKeepTheFrameworkSlots) {
    for (const auto& c : Slots<CKesNumLed>::All()) EXPECT_EQ(c.entry, c.slot + 1) << c.name;
}

TEST(VirtualSlots, PictureOverridesKeepTheFrameworkSlots) {
    // The same check for the picture control: any new virtual it declares must land after the
    // framework's entries, or these numbers shift.
    for (const auto& c : Slots<CKesPictCtrl>::All()) EXPECT_EQ(c.entry, c.slot + 1) << c.name;
}

// The list boxes keep the framework's slots and append five of their own.
template <typename Base>
struct ListSlots : Base {
    // The five list operations occupy slots 28 to 32, directly after the 27 framework slots, so
    // the first of them is expected at entry 29.
    static std::vector<SlotCase> Appended() {
        return {
            {"GetEdittingStr", TableEntry(&ListSlots::GetEdittingStr), 28},
            {"SetEdittingStr", TableEntry(&ListSlots::SetEdittingStr), 29},
            {"AdjustEditRect", TableEntry(&ListSlots::AdjustEditRect), 30},
            {"BeginInPlaceItemEdit", TableEntry(&ListSlots::BeginInPlaceItemEdit), 31},
            {"EndInPlaceItemEdit", TableEntry(&ListSlots::EndInPlaceItemEdit), 32},
        };
    }
};

TEST(VirtualSlots, ListBoxesKeepTheFrameworkSlotsAndAppendTheirOwn) {
    // Pairs each list class with both its inherited and its appended expectations, so that one
    // loop reports each failure as class plus member.
    struct Table {
        const char* name;
        std::vector<SlotCase> shared;
        std::vector<SlotCase> appended;
    };
    const Table tables[] = {
        {"CKesListBox", Slots<CKesListBox>::All(), ListSlots<CKesListBox>::Appended()},
        {"CKesImageListBox", Slots<CKesImageListBox>::All(), ListSlots<CKesImageListBox>::Appended()},
        {"CKesCheckedListBox", Slots<CKesCheckedListBox>::All(), ListSlots<CKesCheckedListBox>::Appended()},
        {"CKesToDoListBox", Slots<CKesToDoListBox>::All(), ListSlots<CKesToDoListBox>::Appended()},
    };
    for (const auto& t : tables) {
        for (const auto& c : t.shared) EXPECT_EQ(c.entry, c.slot + 1) << t.name << " " << c.name;
        for (const auto& c : t.appended) EXPECT_EQ(c.entry, c.slot + 1) << t.name << " " << c.name;
    }
}

// The standard control base has a table of its own: SetFocus after
// SetWindowPos, no GetFont, SetWindowAcceptable, OnPaint or OnDropFiles.
template <typename Base>
struct StdSlots : Base {
    // The standard base's 23 operations: DestroyKesStdCtrl is slot 1 at entry 2, and OnHScroll
    // ends the list at slot 23, entry 24.
    static std::vector<SlotCase> All() {
        return {
            {"DestroyKesStdCtrl", TableEntry(&StdSlots::DestroyKesStdCtrl), 1},
            {"EnableWindow", TableEntry(&StdSlots::EnableWindow), 2},
            {"ShowWindow", TableEntry(&StdSlots::ShowWindow), 3},
            {"SetWindowStyle", TableEntry(&StdSlots::SetWindowStyle), 4},
            {"GetWindowTextA", TableEntry(&StdSlots::GetWindowTextA), 5},
            {"SetWindowTextA", TableEntry(&StdSlots::SetWindowTextA), 6},
            {"SetWindowPos", TableEntry(&StdSlots::SetWindowPos), 7},
            {"SetFocus", TableEntry(&StdSlots::SetFocus), 8},
            {"SetFont", TableEntry(&StdSlots::SetFont), 9},
            {"AddOwnerHandler", TableEntry(&StdSlots::AddOwnerHandler), 10},
            {"OnLButtonDown", TableEntry(&StdSlots::OnLButtonDown), 11},
            {"OnRButtonDown", TableEntry(&StdSlots::OnRButtonDown), 12},
            {"OnLButtonUp", TableEntry(&StdSlots::OnLButtonUp), 13},
            {"OnRButtonUp", TableEntry(&StdSlots::OnRButtonUp), 14},
            {"OnLButtonDblClk", TableEntry(&StdSlots::OnLButtonDblClk), 15},
            {"OnRButtonDblClk", TableEntry(&StdSlots::OnRButtonDblClk), 16},
            {"OnMouseMove", TableEntry(&StdSlots::OnMouseMove), 17},
            {"OnSetFocus", TableEntry(&StdSlots::OnSetFocus), 18},
            {"OnKillFocus", TableEntry(&StdSlots::OnKillFocus), 19},
            {"OnKeyDown", TableEntry(&StdSlots::OnKeyDown), 20},
            {"OnEnable", TableEntry(&StdSlots::OnEnable), 21},
            {"OnVScroll", TableEntry(&StdSlots::OnVScroll), 22},
            {"OnHScroll", TableEntry(&StdSlots::OnHScroll), 23},
        };
    }
};

TEST(VirtualSlots, StandardWrappersKeepTheBaseSlots) {
    struct Table {
        const char* name;
        std::vector<SlotCase> slots;
    };
    // Each wrapper must match CKesStdCtrl's entries for every listed operation. A wrapper's own
    // new virtuals must come after slot 23.
    const Table tables[] = {
        {"CKesStdCtrl", StdSlots<CKesStdCtrl>::All()},
        {"CKesStdDateTime", StdSlots<CKesStdDateTime>::All()},
        {"CKesStdEditBox", StdSlots<CKesStdEditBox>::All()},
        {"CKesStdScrollBar", StdSlots<CKesStdScrollBar>::All()},
    };
    for (const auto& t : tables) {
        for (const auto& c : t.slots) EXPECT_EQ(c.entry, c.slot + 1) << t.name << " " << c.name;
    }
}

}  // namespace
