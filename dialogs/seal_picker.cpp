/*
 * Lets the user pick a seal number through the schedule tool's own dialog, and shows that seal's
 * bitmap in a picture control. Choose refuses any other category with an error box and gives up
 * quietly when the tool or its dialog is absent. ShowSeal and Release both go through Replace, so
 * the object owns at most one bitmap at a time and frees it when a new one replaces it or the
 * object is destroyed.
 */
#include "dialogs/seal_picker.h"

#include "host/tool_contract.h"
#include "host/tool_registry.h"
#include "platform/message_box.h"
#include "resources/search_ids.h"

namespace {

constexpr char kOnlyForSchedule[] = "検索カテゴリが、「Schedule」の時しか\n使用できない機能です。";

// What the seal dialog's modal run answers when the tool could not run it.
constexpr int32_t kModalRunFailed = -1;

}  // namespace

SealPicker::~SealPicker() {
    if (shown_) DeleteObject(shown_);
}

SealPicker::Outcome SealPicker::Choose(HWND owner, const ToolRegistry& registry, ToolId categoryId,
                                       uint32_t* sealNumber) {
    if (categoryId != kScheduleToolId) {
        ShowMessage(owner, kOnlyForSchedule, MB_OK | MB_ICONERROR);
        return Outcome::kRefused;
    }
    // The tool may have gone with a reload since the list was filled.
    ToolObject* schedule = registry.FindTool(kScheduleToolId);
    if (!schedule) return Outcome::kUnchanged;
    void* dialog = reinterpret_cast<void*>(QueryTool(schedule, 0, kQuerySealDialog));
    if (!dialog) return Outcome::kUnchanged;
    int32_t result = static_cast<int32_t>(RunSealDialog(dialog));
    // Cancel and a failed run both leave *sealNumber untouched; every other answer becomes the
    // number.
    if (result == static_cast<int32_t>(kSealDialogCancelled) || result == kModalRunFailed) return Outcome::kUnchanged;
    *sealNumber = static_cast<uint32_t>(result);
    return Outcome::kChosen;
}

void SealPicker::ShowSeal(HWND picture, const ToolRegistry& registry, uint32_t sealNumber) {
    HBITMAP bitmap = nullptr;
    if (HMODULE library = registry.FindLibrary(kScheduleToolId))
        bitmap = static_cast<HBITMAP>(
            LoadImageA(library, MAKEINTRESOURCEA(sealNumber & 0xFFFF), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    if (!bitmap)
        bitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SEAL_PLACEHOLDER),
                                                 IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    Replace(picture, bitmap);
}

void SealPicker::Release(HWND picture) { Replace(picture, nullptr); }

// The picture gets the new bitmap before the old one is deleted, so the control never holds a
// deleted handle.
void SealPicker::Replace(HWND picture, HBITMAP bitmap) {
    if (picture) SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    if (shown_) DeleteObject(shown_);
    shown_ = bitmap;
}
