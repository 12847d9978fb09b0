/*
 * Lets tests read a tool window. List items and the selection come from the control object that a
 * KestroCtrl list window keeps in its user data, which only works inside this process. Menu items
 * are read by position. A screenshot copies the window's screen area into a 24-bit DIB section and
 * writes it out as a BMP file.
 */
#include "tool_window_reader.h"

#include "kestro/kes_list_box.h"

namespace {
// The list control's window carries its object (the control library's
// window procedure keeps it there).
CKesListBox* ListOf(HWND list) { return reinterpret_cast<CKesListBox*>(GetWindowLongPtrA(list, GWLP_USERDATA)); }
}  // namespace

std::vector<std::string> KesListTexts(HWND list) {
    std::vector<std::string> items;
    // A null handle, or a window without an object, gives an empty list.
    CKesListBox* object = list ? ListOf(list) : nullptr;
    if (!object) return items;
    for (int i = 0; i < object->GetCount(); ++i) {
        const char* text = object->GetItemText(i);
        // A null item text becomes an empty string, so indices stay aligned with the list's rows.
        items.push_back(text ? text : "");
    }
    return items;
}

int KesListSelection(HWND list) {
    CKesListBox* object = list ? ListOf(list) : nullptr;
    // -2 stands for no list or no control object.
    return object ? object->GetCurSel() : -2;
}

std::vector<std::pair<UINT, std::string>> MenuItems(HMENU menu) {
    std::vector<std::pair<UINT, std::string>> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = "";
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        UINT id = GetMenuItemID(menu, i);
        // GetMenuItemID answers -1 for an item that opens a submenu; such items are reported with
        // id 0.
        items.emplace_back(id == static_cast<UINT>(-1) ? 0 : id, text);
    }
    return items;
}

bool SaveScreenshot(HWND window, const std::string& path) {
    RECT rect;
    if (!GetWindowRect(window, &rect)) return false;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A positive height makes the rows bottom-up, which is the row order of a BMP file, so the
    // bits can be written unchanged.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies from the screen, so anything overlapping the window is captured too.
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, old);
    // Makes sure GDI has finished writing the bits before they are read below.
    GdiFlush();
    // BMP rows are padded to a multiple of 4 bytes. A width of 101 gives 303 bytes, rounded up to
    // 304.
    const DWORD stride = (width * 3 + 3) & ~3u;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    // With 24 bits per pixel there is no colour table, so the pixels follow directly after the two
    // headers.
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + stride * height;
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool ok = out != INVALID_HANDLE_VALUE;
    DWORD written;
    if (ok) {
        // The && chain skips the later writes once one fails; any failure makes ok false.
        ok = WriteFile(out, &file, sizeof file, &written, nullptr) &&
             WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr) &&
             WriteFile(out, bits, stride * height, &written, nullptr);
        CloseHandle(out);
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}
