#pragma once
// CKesButton: the library's push button (window class "KESBUTTON"). It shows a
// caption in a font scaled to its height, a background bitmap stretched over
// the face, or an image with a mask at its natural size. It reports completed
// left and right clicks as OE_LCLICK and OE_RCLICK.
//
// The image pair: the image shows the picture on white; the mask is white
// where the picture is and black where the face shows through. Bitmaps given
// to the button stay with the caller, who keeps them alive while the button
// uses them (RelButtonImage before deleting image and mask).
//
// Setting window style bit 0x8000 (BS_FLAT) with SetWindowStyle(0x8000, 0)
// removes the border at rest; hover and focus still show a raised edge.
//
// A fast double click reports one click: its second press arrives as a
// double-click message, which the button ignores. A press that comes with no
// pointer move since the last reported click reports nothing either. A
// button whose every press counts (a key pressed again and again, such as a
// calculator's) sets KBS_EVERYPRESS with SetWindowStyle(KBS_EVERYPRESS, 0):
// then every press over the button, left or right, starts a click, the
// second press of a double click included, so a double click over it
// reports two clicks and a still pointer loses none.
#include <windows.h>

#include "kes_ctrl.h"

inline constexpr DWORD KBS_EVERYPRESS = 0x4000;

class KESTRO_API CKesButton : public CKesCtrl {
public:
    CKesButton();
    CKesButton(const CKesButton& other);
    CKesButton& operator=(const CKesButton& other);
    ~CKesButton() override;

    // Creates the button in the parent's client coordinates with the caption
    // as window text. Returns the object even when the window could not be
    // created; GetWindowHandle then answers null.
    static CKesButton* NewKesCtrl(HWND parent, const char* caption, RECT* rect, unsigned short id);

    // Background stretched over the face. Returns 0 for a null handle or one
    // that is not a bitmap. The button is not repainted.
    int SetBitmap(HBITMAP background);
    // Image and mask drawn from the top-left corner. Returns 0, keeping the
    // previous pair, when either handle is null. Not repainted.
    int SetButtonImage(HBITMAP image, HBITMAP mask);
    // Forgets image and mask (nothing is deleted); the caption shows again at
    // the next repaint.
    void RelButtonImage();

protected:
    void OnPaint(HWND window) override;
    void OnLButtonDown(UINT keys, POINT* point) override;
    void OnRButtonDown(UINT keys, POINT* point) override;
    void OnLButtonUp(UINT keys, POINT* point) override;
    void OnRButtonUp(UINT keys, POINT* point) override;
    void OnLButtonDblClk(UINT keys, POINT* point) override;
    void OnRButtonDblClk(UINT keys, POINT* point) override;
    void OnMouseMove(UINT keys, POINT* point) override;
    void OnSetFocus(HWND previous) override;
    void OnKillFocus(HWND next) override;

    int pressed_;
    HBITMAP background_;
    HBITMAP image_;
    HBITMAP mask_;
    BITMAP backgroundInfo_;
    // The caption font the factory made; the button deletes it.
    HFONT captionFont_;

private:
    void ButtonDown();
    // With KBS_EVERYPRESS: a press over the button arms it for the click.
    void ArmForPress(const POINT* point);
    bool CountsEveryPress() const;
    void Release(WORD code);
    void DrawBackground(HDC dc, int offset);
    void DrawImage(HDC dc, int offset);
    void DrawCaption(HDC dc, int offset);
    void DrawFocusFrame(HDC dc);
    void DrawBorder(HDC dc);
};
