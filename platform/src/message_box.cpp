/*
 * Shows a message box, using the program's name as the caption when none is given.
 */
#include "platform/message_box.h"

int ShowMessage(HWND owner, const char* text, UINT type, const char* caption) {
    return MessageBoxA(owner, text, caption ? caption : kProgramName, type);
}
