/*
 * Keeps one list box and makes its window again through the factory whenever the requested size
 * differs from the size it was made at. A change of position alone only moves the existing list.
 */
#include "kit/window/kes_list_slot.h"

bool KesListSlot::Place(HWND parent, int left, int top, int width, int height) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (list_ && list_->GetWindowHandle() && width == width_ && height == height_) {
        list_->SetWindowPos(nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        return false;
    }
    HWND old = Window();
    const bool hadFocus = old && GetFocus() == old;
    RECT rect = {left, top, left + width, top + height};
    CKesListBox* made = factory_(parent, &rect);
    // When the factory fails, the old list stays as it was and false is returned.
    if (!made || !made->GetWindowHandle()) {
        delete made;
        return false;
    }
    // Putting the new window right after the old one in z-order and then destroying the old one
    // gives it the old window's place in the tab order.
    if (old) SetWindowPos(made->GetWindowHandle(), old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Destroy();
    list_ = made;
    width_ = width;
    height_ = height;
    if (hadFocus) list_->SetFocus();
    return true;
}

void KesListSlot::Destroy() {
    if (!list_) return;
    list_->DestroyKesCtrl();
    delete list_;
    list_ = nullptr;
}
