#pragma once
// KestroCtrl's list boxes keep the size they were made with (they lay out
// their rows once). A list that follows its window's size is made anew when
// the size changes: the slot does that through the tool's own factory call
// and says so, and the tool fills the new list.
#include <windows.h>

#include <functional>

#include "kestro/kes_list_box.h"

class KesListSlot {
public:
    // Makes the list on `parent` at `rect` (the class's NewKesCtrl and the
    // tool's set-up: font, item height, handlers).
    using Factory = std::function<CKesListBox*(HWND parent, RECT* rect)>;

    explicit KesListSlot(Factory factory) : factory_(std::move(factory)) {}
    ~KesListSlot() { Destroy(); }
    KesListSlot(const KesListSlot&) = delete;
    KesListSlot& operator=(const KesListSlot&) = delete;

    // Puts the list at the rectangle; true when it was made anew there (it
    // is empty then: fill it). The new list takes the old one's place in
    // the tab order.
    bool Place(HWND parent, int left, int top, int width, int height);
    CKesListBox* Get() const { return list_; }
    HWND Window() const { return list_ ? list_->GetWindowHandle() : nullptr; }
    // Destroys the list's window and deletes it.
    void Destroy();

private:
    Factory factory_;
    CKesListBox* list_ = nullptr;
    int width_ = 0, height_ = 0;
};
