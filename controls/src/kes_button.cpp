#include <kestro/kes_button.h>

#include <cstddef>

#include "library_resources.h"

namespace {

const WORD kButtonEvents[] = {OE_LCLICK, OE_RCLICK};
const DWORD kFlatStyle = 0x8000;  // BS_FLAT
const COLORREF kFocusInner = RGB(222, 188, 122);
const COLORREF kFocusOuter = RGB(255, 222, 155);

void FrameWithColour(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

}  // namespace

CKesButton::CKesButton()
    : pressed_(0),
      background_(nullptr),
      image_(nullptr),
      mask_(nullptr),
      backgroundInfo_(),
      captionFont_(nullptr) {
    mCreateHandlers(kButtonEvents, sizeof(kButtonEvents) / sizeof(kButtonEvents[0]));
}

CKesButton::CKesButton(const CKesButton& other) = default;
CKesButton& CKesButton::operator=(const CKesButton& other) = default;

CKesButton::~CKesButton() {
    mFreeHandlers();
    background_ = nullptr;
    image_ = nullptr;
    mask_ = nullptr;
    // The window goes in the base destructor; until then it may still be
    // painted, so the caption font is selected back to the stock one first.
    HFONT own = captionFont_;
    captionFont_ = nullptr;
    if (font_ == own) font_ = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    if (own) DeleteObject(own);
}

CKesButton* CKesButton::NewKesCtrl(HWND parent, const char* caption, RECT* rect, unsigned short id) {
    auto* button = new CKesButton();
    button->left_ = rect->left;
    button->top_ = rect->top;
    button->width_ = rect->right - rect->left;
    button->height_ = rect->bottom - rect->top;
    button->mConstruct(parent, caption, "KESBUTTON", id);
    button->SetWindowStyle(WS_TABSTOP, 0);

    // A cell height of 70 % of the button, truncated.
    int cellHeight = static_cast<int>(button->height_ * 0.7);
    button->captionFont_ = CreateFontA(cellHeight, 0, 0, 0, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                       OUT_TT_PRECIS, CLIP_CHARACTER_PRECIS, PROOF_QUALITY,
                                       VARIABLE_PITCH | FF_DECORATIVE, "");
    button->SetFont(button->captionFont_, TRUE);
    return button;
}

int CKesButton::SetBitmap(HBITMAP background) {
    if (!background) return 0;
    background_ = background;
    // Any GDI object answers GetObjectA, so a brush or a font would pass for a
    // background; only a bitmap is accepted.
    if (GetObjectType(background) != OBJ_BITMAP ||
        !GetObjectA(background, sizeof(backgroundInfo_), &backgroundInfo_)) {
        background_ = nullptr;
        return 0;
    }
    return 1;
}

int CKesButton::SetButtonImage(HBITMAP image, HBITMAP mask) {
    if (!image || !mask) return 0;
    image_ = image;
    mask_ = mask;
    if (GetObjectA(image, 0, nullptr) == 0 && GetObjectA(mask, 0, nullptr) == 0) {
        image_ = nullptr;
        mask_ = nullptr;
        return 0;
    }
    return 1;
}

void CKesButton::RelButtonImage() {
    image_ = nullptr;
    mask_ = nullptr;
}

// Left and right presses share this: each press toggles the state, so the
// second press of a fast double click (which arrives as a double-click
// message and is ignored) does not disturb the first.
void CKesButton::ButtonDown() {
    pressed_ = !pressed_;
    SetFocus();
    mInvalidate();
}

bool CKesButton::CountsEveryPress() const {
    return window_ && (GetWindowLongA(window_, GWL_STYLE) & KBS_EVERYPRESS);
}

// A button whose every press counts takes a press over it as the pointer
// arriving there, which the release of the previous click had forgotten.
void CKesButton::ArmForPress(const POINT* point) {
    if (!CountsEveryPress() || !point) return;
    RECT client;
    GetClientRect(window_, &client);
    if (!PtInRect(&client, *point)) return;
    SetCapture(window_);
    pointerInside_ = 1;
}

// Only a release ending a press that began with the pointer over the button,
// and during which the pointer did not leave, reports the click.
void CKesButton::Release(WORD code) {
    if (!pressed_) return;
    if (pointerInside_ == 1) {
        mPostOwnerEvent(code);
        pointerInside_ = 0;
    }
    pressed_ = 0;
    mInvalidate();
}

void CKesButton::OnLButtonDown(UINT, POINT* point) {
    ArmForPress(point);
    ButtonDown();
}

void CKesButton::OnRButtonDown(UINT, POINT* point) {
    ArmForPress(point);
    ButtonDown();
}

// The second press of a fast double click: ignored, unless every press counts.
void CKesButton::OnLButtonDblClk(UINT, POINT* point) {
    if (!CountsEveryPress()) return;
    ArmForPress(point);
    ButtonDown();
}

void CKesButton::OnRButtonDblClk(UINT, POINT* point) {
    if (!CountsEveryPress()) return;
    ArmForPress(point);
    ButtonDown();
}

void CKesButton::OnLButtonUp(UINT, POINT*) {
    Release(OE_LCLICK);
}

void CKesButton::OnRButtonUp(UINT, POINT*) {
    Release(OE_RCLICK);
}

void CKesButton::OnMouseMove(UINT, POINT*) {
    if (pointerInside_) {
        SetCursor(LoadCursorA(GetModuleHandleA(KESTRO_MODULE_NAME), MAKEINTRESOURCEA(IDC_KES_HAND)));
    } else {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // IDC_ARROW
        pressed_ = 0;  // leaving cancels a press
    }
    mInvalidate();
}

void CKesButton::OnSetFocus(HWND) {
    mInvalidate();
}

void CKesButton::OnKillFocus(HWND) {
    mInvalidate();
}

void CKesButton::OnPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);

    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &client, face);
    DeleteObject(face);

    const int offset = (pressed_ == 1 && pointerInside_ == 1) ? 1 : 0;
    if (background_) DrawBackground(dc, offset);
    if (image_ && mask_) {
        DrawImage(dc, offset);
    } else {
        DrawCaption(dc, offset);
    }
    if (focused_) DrawFocusFrame(dc);
    DrawBorder(dc);
    EndPaint(window, &paint);
}

void CKesButton::DrawBackground(HDC dc, int offset) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, background_);
    StretchBlt(dc, offset, offset, width_, height_, source, 0, 0, backgroundInfo_.bmWidth,
               backgroundInfo_.bmHeight, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

void CKesButton::DrawImage(HDC dc, int offset) {
    BITMAP info = {};
    if (!GetObjectA(image_, sizeof(info), &info)) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, mask_);
    BitBlt(dc, offset, offset, info.bmWidth, info.bmHeight, source, 0, 0, SRCPAINT);
    SelectObject(source, image_);
    BitBlt(dc, offset, offset, info.bmWidth, info.bmHeight, source, 0, 0, SRCAND);
    SelectObject(source, old);
    DeleteDC(source);
}

void CKesButton::DrawCaption(HDC dc, int offset) {
    RECT text;
    GetClientRect(window_, &text);
    OffsetRect(&text, offset, offset);

    int length = GetWindowTextLengthA(window_);
    char* caption = new char[length + 1];
    caption[0] = '\0';
    GetWindowTextA(caption, length + 1);

    HGDIOBJ oldFont = SelectObject(dc, GetFont());
    int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    delete[] caption;
}

void CKesButton::DrawFocusFrame(HDC dc) {
    RECT inner = {3, 3, width_ - 3, height_ - 3};
    FrameWithColour(dc, inner, kFocusInner);
    RECT outer = {2, 2, width_ - 2, height_ - 2};
    FrameWithColour(dc, outer, kFocusOuter);
}

void CKesButton::DrawBorder(HDC dc) {
    UINT edge;
    if (pressed_ == 1) {
        edge = pointerInside_ == 1 ? EDGE_SUNKEN : EDGE_RAISED;
    } else if (pointerInside_ == 1 || focused_) {
        edge = EDGE_RAISED;
    } else if (GetWindowLongA(window_, GWL_STYLE) & kFlatStyle) {
        return;
    } else {
        edge = EDGE_ETCHED;
    }
    RECT client;
    GetClientRect(window_, &client);
    DrawEdge(dc, &client, edge, BF_RECT);
}

// The button's members follow the framework's, in this order.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct KesButtonLayoutCheck : CKesButton {
    // Member function bodies see the class complete.
    static void Check() {
        static_assert(offsetof(KesButtonLayoutCheck, pressed_) == sizeof(CKesCtrl));
        static_assert(offsetof(KesButtonLayoutCheck, background_) < offsetof(KesButtonLayoutCheck, image_));
        static_assert(offsetof(KesButtonLayoutCheck, image_) < offsetof(KesButtonLayoutCheck, mask_));
        static_assert(offsetof(KesButtonLayoutCheck, mask_) < offsetof(KesButtonLayoutCheck, backgroundInfo_));
#if defined(__i386__)
        static_assert(offsetof(KesButtonLayoutCheck, pressed_) == 0x38);
        static_assert(offsetof(KesButtonLayoutCheck, backgroundInfo_) == 0x48);
        static_assert(sizeof(BITMAP) == 24);
#endif
    }
};
#pragma GCC diagnostic pop
