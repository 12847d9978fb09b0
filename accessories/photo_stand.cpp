// The photo stand content: one picture control over the content area.
#include "accessories/accessory_contents.h"

// Keeps an existing control; a null rect means contentRect, and a null path means an empty one.
void AccessoryContents::CreatePhotoStand(const RECT* rect, const char* path) {
    if (photoControl) return;
    RECT area = rect ? *rect : contentRect;
    photoControl = CKesPictCtrl::NewKesCtrl(hostWindow, "PhotoStand", &area, 0);
    if (photoControl) photoControl->SetPicFile(path ? path : "");
}

// Clearing the pointer lets CreatePhotoStand make a new control afterwards.
void AccessoryContents::DestroyPhotoStand() {
    if (!photoControl) return;
    photoControl->DestroyKesCtrl();
    delete photoControl;
    photoControl = nullptr;
}

// Destroying first is needed, because CreatePhotoStand keeps any control that already exists.
void AccessoryContents::ReplacePhoto(const char* path) {
    DestroyPhotoStand();
    CreatePhotoStand(&contentRect, path);
}
