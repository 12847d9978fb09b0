/*
 * Loads the checked and empty box bitmaps from the library module on first use and caches each in
 * an atomic slot, so later calls share one handle per bitmap.
 */
#include "check_bitmaps.h"

#include <atomic>

#include "library_resources.h"

namespace {

std::atomic<HBITMAP> g_checked{nullptr};
std::atomic<HBITMAP> g_empty{nullptr};

HBITMAP LoadOnce(std::atomic<HBITMAP>& slot, int id) {
    HBITMAP bitmap = slot.load();
    if (bitmap) return bitmap;
    HBITMAP loaded = LoadBitmapA(GetModuleHandleA(KESTRO_MODULE_NAME), MAKEINTRESOURCEA(id));
    // A failed load leaves the slot empty, so the next call tries again.
    if (!loaded) return nullptr;
    HBITMAP expected = nullptr;
    // Two threads may load at once; the second copy goes again.
    if (!slot.compare_exchange_strong(expected, loaded)) {
        DeleteObject(loaded);
        return expected;
    }
    return loaded;
}

}  // namespace

HBITMAP CheckBoxBitmap(bool checked) {
    return checked ? LoadOnce(g_checked, IDB_KES_CHECK_ON) : LoadOnce(g_empty, IDB_KES_CHECK_OFF);
}
