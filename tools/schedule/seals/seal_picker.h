#pragma once
// The seal picker: a modal dialog with a grid of every seal (its 32 x 32
// picture and its name). A click on a seal chooses it; the arrow keys, Home
// and End move the choice, Enter or Space takes it, Esc cancels. The
// result is kSealDialogCancelled (2) or the chosen seal's number.
//
// The tool owns one picker and keeps it. It is what Query answers to
// "CSealDialog" (the search window runs it on the program's thread, owned
// by the window the user clicked in), and the tool's own dialogs run it on
// the tool's thread with Choose. Each run keeps its state to itself, so
// both threads may run it at once.
#include <windows.h>

#include "almanook_sdk/seal_dialog_object.h"
#include "host/tool_contract.h"

class SealPicker : private SealDialogHandler {
public:
    // `module`: the library whose resources hold the seals (seals.rc).
    explicit SealPicker(HINSTANCE module);
    SealPicker(const SealPicker&) = delete;
    SealPicker& operator=(const SealPicker&) = delete;

    // What Query answers to kQuerySealDialog.
    ContractValue QueryResult() { return object_.AsQueryResult(); }

    // Runs the picker owned by `owner` (centred over it), with the seal
    // `current` chosen at first (0: the first seal).
    ContractValue Choose(HWND owner, int current = 0);

private:
    // The program's modal run: owned by the calling thread's active window.
    ContractValue RunSealDialog() override;

    HINSTANCE module_;
    SealDialogObject object_;
};

// The grid's layout, for whoever reads the picker from outside: seals in
// rows of kSealGridColumns cells of kSealCellWidth x kSealCellHeight pixels,
// the picture centred kSealPictureTop pixels below the cell's top.
inline constexpr int kSealGridColumns = 6;
inline constexpr int kSealCellWidth = 76;
inline constexpr int kSealCellHeight = 62;
inline constexpr int kSealPictureTop = 6;
