/*
 * Wraps a standalone scroll-bar control. Each call goes through SCROLLINFO on SB_CTL and reads or
 * writes only the fields its mask names. It has no handler table and is not subclassed, so the
 * destructor only destroys the window. Apart from the reset at creation, the getters and setters
 * assume a window exists.
 */
#include <kestro/kes_std_scroll_bar.h>

CKesStdScrollBar::CKesStdScrollBar() = default;
CKesStdScrollBar::CKesStdScrollBar(const CKesStdScrollBar& other) = default;
CKesStdScrollBar& CKesStdScrollBar::operator=(const CKesStdScrollBar& other) = default;

CKesStdScrollBar::~CKesStdScrollBar() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    window_ = nullptr;
}

CKesStdScrollBar* CKesStdScrollBar::NewKesStdCtrl(HWND parent, RECT* rect, DWORD style, unsigned short id) {
    auto* bar = new CKesStdScrollBar();
    if (bar->mConstruct(parent, "SCROLLBAR", style, id, rect)) {
        SCROLLINFO info = {};
        info.cbSize = sizeof(info);
        // With every other field zeroed, a new bar starts with range 0 to 0, page 0 and position
        // 0.
        info.fMask = SIF_ALL;
        ::SetScrollInfo(bar->window_, SB_CTL, &info, FALSE);
    }
    return bar;
}

int CKesStdScrollBar::GetScrollPos() {
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    ::GetScrollInfo(window_, SB_CTL, &info);
    return info.nPos;
}

int CKesStdScrollBar::SetScrollPos(int pos, BOOL redraw) {
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = pos;
    // The result is the position after the change, which can differ from `pos` when `pos` lies
    // outside the range.
    return ::SetScrollInfo(window_, SB_CTL, &info, redraw);
}

void CKesStdScrollBar::GetScrollRange(int* min, int* max) {
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE;
    ::GetScrollInfo(window_, SB_CTL, &info);
    *min = info.nMin;
    *max = info.nMax;
}

void CKesStdScrollBar::SetScrollRange(int min, int max, BOOL redraw) {
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE;
    info.nMin = min;
    info.nMax = max;
    ::SetScrollInfo(window_, SB_CTL, &info, redraw);
}

int CKesStdScrollBar::GetScrollPage() {
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE;
    ::GetScrollInfo(window_, SB_CTL, &info);
    return static_cast<int>(info.nPage);
}

void CKesStdScrollBar::SetScrollPage(int page, BOOL redraw) {
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE;
    // A negative page becomes a huge unsigned value.
    info.nPage = static_cast<UINT>(page);
    ::SetScrollInfo(window_, SB_CTL, &info, redraw);
}

void CKesStdScrollBar::ShowScrollBar(BOOL show) {
    ::ShowScrollBar(window_, SB_CTL, show);
}

int CKesStdScrollBar::EnableScrollBar(UINT arrows) {
    return ::EnableScrollBar(window_, SB_CTL, arrows);
}

// Overwrites the caller's cbSize and fMask, so every field of `info` is applied and must be filled
// in.
int CKesStdScrollBar::SetScrollInfo(SCROLLINFO* info, BOOL redraw) {
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = SIF_ALL;
    return ::SetScrollInfo(window_, SB_CTL, info, redraw);
}

// Only the fields named by `mask` are filled in; the rest of `info` keeps its old values.
int CKesStdScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) {
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(window_, SB_CTL, info);
}

int CKesStdScrollBar::GetScrollLimit() {
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(window_, SB_CTL, &info);
    // The span the position can move through above nMin. For example, range 0 to 99 with page 10
    // gives 99 - 10 - 0 + 1 = 90.
    return info.nMax - static_cast<int>(info.nPage) - info.nMin + 1;
}
