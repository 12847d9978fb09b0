#include "list_fixture.h"

ListEventLog g_listEvents;

LONG RecordListEvent(LONG_PTR code) {
    g_listEvents.codes.push_back(static_cast<int>(code));
    auto found = g_listEvents.results.find(static_cast<int>(code));
    return found == g_listEvents.results.end() ? 1 : found->second;
}

void ListenTo(CKesListBox* list, std::initializer_list<int> codes) {
    for (int code : codes) list->AddOwnerHandler(code, RecordListEvent, code);
}

void PostMouse(HWND window, UINT message, int x, int y) {
    WPARAM keys = message == WM_LBUTTONDOWN ? MK_LBUTTON : message == WM_RBUTTONDOWN ? MK_RBUTTON : 0;
    PostMessageA(window, message, keys, MAKELPARAM(x, y));
    PumpMessages(0);
}

void ClickAt(HWND window, int x, int y) {
    PostMouse(window, WM_LBUTTONDOWN, x, y);
    PostMouse(window, WM_LBUTTONUP, x, y);
}

void PressKey(HWND window, UINT key) {
    PostMessageA(window, WM_KEYDOWN, key, 1);
    PostMessageA(window, WM_KEYUP, key, 0xC0000001);
    PumpMessages(0);
}

void ScrollList(CKesListBox* list, UINT code, int position) {
    HWND bar = ListPeek::Of(list)->Bar()->GetWindowHandle();
    SendMessageA(list->GetWindowHandle(), WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)),
                 reinterpret_cast<LPARAM>(bar));
}

std::string TextOf(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

void FillList(CKesListBox* list, int count) {
    for (int i = 0; i < count; ++i) list->AddString(("item " + std::to_string(i)).c_str());
}

void ListTest::SetUp() {
    g_listEvents.Reset();
}

void ListTest::TearDown() {
    ReleaseCapture();
    if (list_) {
        list_->DestroyKesCtrl();
        delete list_;
        list_ = nullptr;
    }
    PumpMessages(0);
}

CKesListBox* ListTest::MakeList(RECT rect) {
    list_ = CKesListBox::NewKesCtrl(parent_.Handle(), "list", &rect, 21);
    window_ = list_->GetWindowHandle();
    PumpMessages(0);
    return list_;
}
