#pragma once
// CKesPictCtrl: shows one picture (window class "KESPICT"), either an image
// file it decodes itself or a bitmap handed to it. It is created disabled, so
// it takes neither focus nor mouse input, and it reports nothing to its owner.
//
// A file picture is scaled down (never up) to fit the control, keeping its
// proportions, and centred on black. A bitmap is stretched over the whole
// control. With no picture chosen the control shows "※画像が未選択です"; when
// the chosen file is gone or cannot be decoded, "※画像が開けません".
//
// Neither SetPicFile nor SetBitmap repaints: the owner invalidates the control.
#include <windows.h>

#include "kes_ctrl.h"

class PictureLoader;

class KESTRO_API CKesPictCtrl : public CKesCtrl {
public:
    CKesPictCtrl();
    CKesPictCtrl(const CKesPictCtrl& other);
    CKesPictCtrl& operator=(const CKesPictCtrl& other);
    // Releases the file picture. A bitmap given with SetBitmap stays with the
    // caller.
    ~CKesPictCtrl() override;

    // Creates the control, disabled, in the parent's client coordinates.
    // Returns the object even when the window could not be created;
    // GetWindowHandle then answers null.
    static CKesPictCtrl* NewKesCtrl(HWND parent, const char* name, RECT* rect, unsigned short id);

    // Reads and decodes the file (at most MAX_PATH - 1 characters; a longer
    // path counts as a file that cannot be opened) and shows it in place of
    // whatever was shown. A bitmap set before is deleted: handing a bitmap to
    // SetBitmap gives it to the control from the next SetPicFile on.
    void SetPicFile(const char* path);
    // Shows the bitmap stretched over the control in place of the file
    // picture. A null handle returns 0 and changes nothing. A handle that is
    // not a bitmap returns 0 and takes the bitmap's place without being
    // drawn, so an empty control shows plain light gray; a file picture
    // stays; the control never deletes such a handle.
    int SetBitmap(HBITMAP bitmap);

protected:
    void OnPaint(HWND window) override;

    // Four times MAX_PATH, as paths are handed around in the program.
    char path_[4 * MAX_PATH];
    PictureLoader* loader_;
    HBITMAP bitmap_;
    BITMAP bitmapInfo_;

private:
    void DrawFilePicture(HDC dc, const RECT& area);
    void DrawBitmap(HDC dc, const RECT& area);
};
