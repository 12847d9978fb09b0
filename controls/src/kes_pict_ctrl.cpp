#include <kestro/kes_pict_ctrl.h>

#include <cstddef>
#include <cstring>

#include "dialog_code.h"
#include "picture_loader.h"

namespace {

const char kCannotOpen[] = "※画像が開けません";
const char kNoneChosen[] = "※画像が未選択です";

bool FileExists(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

CKesPictCtrl::CKesPictCtrl() : path_(), loader_(nullptr), bitmap_(nullptr), bitmapInfo_() {}

CKesPictCtrl::CKesPictCtrl(const CKesPictCtrl& other) = default;
CKesPictCtrl& CKesPictCtrl::operator=(const CKesPictCtrl& other) = default;

CKesPictCtrl::~CKesPictCtrl() {
    // The window goes in the base destructor; a paint until then shows the
    // empty control.
    delete loader_;
    loader_ = nullptr;
    bitmap_ = nullptr;
}

CKesPictCtrl* CKesPictCtrl::NewKesCtrl(HWND parent, const char* name, RECT* rect, unsigned short id) {
    auto* picture = new CKesPictCtrl();
    picture->left_ = rect->left;
    picture->top_ = rect->top;
    picture->width_ = rect->right - rect->left;
    picture->height_ = rect->bottom - rect->top;
    picture->mConstruct(parent, name, "KESPICT", id);
    picture->SetWindowStyle(WS_DISABLED, 0);
    AnswerDialogCode(picture->window_, DLGC_STATIC);
    return picture;
}

void CKesPictCtrl::SetPicFile(const char* path) {
    // A path that does not fit is refused whole: cut short it could name
    // another file. It then shows as a file that cannot be opened.
    if (path && std::strlen(path) < MAX_PATH) {
        std::strcpy(path_, path);
    } else {
        path_[0] = '\0';
    }
    // Each call shows its own file.
    delete loader_;
    loader_ = new PictureLoader(path_);
    loader_->Load();

    if (bitmap_) {
        // Only a bitmap that SetBitmap could read was taken over; a refused
        // handle stays the caller's.
        if (bitmapInfo_.bmWidth > 0) DeleteObject(bitmap_);
        bitmap_ = nullptr;
        std::memset(&bitmapInfo_, 0, sizeof(bitmapInfo_));
    }
}

int CKesPictCtrl::SetBitmap(HBITMAP bitmap) {
    if (!bitmap) return 0;
    // Any GDI object answers GetObjectA; only a bitmap is read. Anything else
    // is kept with an empty description: it draws nothing over the light
    // gray and is never deleted by a later SetPicFile.
    BITMAP info = {};
    if (GetObjectType(bitmap) != OBJ_BITMAP || !GetObjectA(bitmap, sizeof(info), &info) || info.bmWidth <= 0) {
        bitmap_ = bitmap;
        std::memset(&bitmapInfo_, 0, sizeof(bitmapInfo_));
        return 0;
    }
    bitmap_ = bitmap;
    bitmapInfo_ = info;
    if (loader_) {
        delete loader_;
        loader_ = nullptr;
        path_[0] = '\0';
    }
    return 1;
}

void CKesPictCtrl::OnPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));

    if (loader_) {
        // The file is looked for at every repaint: one deleted since it was
        // loaded no longer shows, although its picture is still held.
        if (!FileExists(path_) || !loader_->picture) {
            int oldMode = SetBkMode(dc, TRANSPARENT);
            UINT oldAlign = SetTextAlign(dc, TA_CENTER | TA_TOP);
            TextOutA(dc, area.right / 2, area.bottom / 2, kCannotOpen, sizeof(kCannotOpen) - 1);
            SetTextAlign(dc, oldAlign);
            SetBkMode(dc, oldMode);
        } else {
            FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            DrawFilePicture(dc, area);
        }
    } else if (bitmap_) {
        DrawBitmap(dc, area);
    } else {
        int oldMode = SetBkMode(dc, TRANSPARENT);
        DrawTextA(dc, kNoneChosen, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        SetBkMode(dc, oldMode);
    }
    EndPaint(window, &paint);
}

void CKesPictCtrl::DrawFilePicture(HDC dc, const RECT& area) {
    const int w = area.right;
    const int h = area.bottom;
    if (w <= 0 || h <= 0) return;
    int pw = MulDiv(loader_->widthHimetric, GetDeviceCaps(dc, LOGPIXELSX), 2540);
    int ph = MulDiv(loader_->heightHimetric, GetDeviceCaps(dc, LOGPIXELSY), 2540);

    // The side that overflows most decides, so the whole picture always fits
    // (a square picture in an upright area keeps its top and bottom).
    const double widthRatio = static_cast<double>(pw) / w;
    const double heightRatio = static_cast<double>(ph) / h;
    const double ratio = widthRatio > heightRatio ? widthRatio : heightRatio;
    if (ratio > 1.0) {
        pw = static_cast<int>(pw / ratio);
        ph = static_cast<int>(ph / ratio);
    }
    const int x = w / 2 - pw / 2;
    const int y = h / 2 - ph / 2;
    // A picture drawn smaller is filtered: the device context's default
    // stretch mode ANDs the rows it drops into the rows it keeps, which
    // turns smooth shading into coloured streaks. Halftone stretching wants
    // the brush origin set after the mode.
    const int oldStretch = SetStretchBltMode(dc, HALFTONE);
    POINT oldOrigin = {};
    SetBrushOrgEx(dc, 0, 0, &oldOrigin);
    // HIMETRIC pictures are bottom-up: start at the bottom, go up.
    loader_->picture->Render(dc, x, y, pw, ph, 0, loader_->heightHimetric, loader_->widthHimetric,
                             -loader_->heightHimetric, &area);
    SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    if (oldStretch) SetStretchBltMode(dc, oldStretch);
}

void CKesPictCtrl::DrawBitmap(HDC dc, const RECT& area) {
    if (bitmapInfo_.bmWidth <= 0) return;  // a handle SetBitmap could not read
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap_);
    StretchBlt(dc, 0, 0, area.right, area.bottom, source, 0, 0, bitmapInfo_.bmWidth, bitmapInfo_.bmHeight, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// The picture control's members follow the framework's, in this order.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct KesPictCtrlLayoutCheck : CKesPictCtrl {
    static void Check() {
        static_assert(offsetof(KesPictCtrlLayoutCheck, path_) == sizeof(CKesCtrl));
        static_assert(sizeof(path_) == 1040);
        static_assert(offsetof(KesPictCtrlLayoutCheck, path_) < offsetof(KesPictCtrlLayoutCheck, loader_));
        static_assert(offsetof(KesPictCtrlLayoutCheck, loader_) < offsetof(KesPictCtrlLayoutCheck, bitmap_));
        static_assert(offsetof(KesPictCtrlLayoutCheck, bitmap_) < offsetof(KesPictCtrlLayoutCheck, bitmapInfo_));
        static_assert(sizeof(loader_) == sizeof(void*) && sizeof(bitmap_) == sizeof(void*));
#if defined(__i386__)
        static_assert(offsetof(KesPictCtrlLayoutCheck, path_) == 0x38);
        static_assert(offsetof(KesPictCtrlLayoutCheck, loader_) == 0x448);
        static_assert(offsetof(KesPictCtrlLayoutCheck, bitmap_) == 0x44C);
        static_assert(offsetof(KesPictCtrlLayoutCheck, bitmapInfo_) == 0x450);
        static_assert(sizeof(CKesPictCtrl) == 0x468);
#endif
    }
};
#pragma GCC diagnostic pop
