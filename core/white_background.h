#pragma once
#include <windows.h>

// Paints a dialog's controls on white: static texts get a white text
// background and every control the stock white brush. Returns true and sets
// *result for the control-colour messages.
bool PaintControlsWhite(UINT message, WPARAM wParam, INT_PTR* result);
