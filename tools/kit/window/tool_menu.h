#pragma once
// The menu bar and the keys every tool window has: ファイル, 編集, 表示 and
// ヘルプ with the commands of command_ids.h, and the tool's own commands
// added to 編集 or 表示.
#include <windows.h>

#include <string>
#include <vector>

enum class ToolMenuGroup { kFile, kEdit, kView, kHelp };

// One of the tool's own commands.
struct ToolMenuItem {
    ToolMenuGroup group;
    int id;
    std::string text;      // code page 932, e.g. "ピン留め(&P)"
    WORD key = 0;          // virtual key of its shortcut, 0 for none
    BYTE modifiers = 0;    // FCONTROL, FSHIFT, FALT
    bool inTextFields = false;  // the shortcut works while a text field has the focus
};

// The menu bar; the help item reads "<displayName>のヘルプ(&H)".
HMENU BuildToolMenuBar(const std::string& displayName, const std::vector<ToolMenuItem>& own);

// The keys: Ctrl+I, Ctrl+E, Esc, Ctrl+N, Enter, Del, Ctrl+Z and Ctrl+F with
// the tool's own. In a text field (an edit control has the focus) Enter, Del
// and Ctrl+Z belong to the field: its table leaves them out, and the tool's
// own keys that are not marked inTextFields.
HACCEL BuildToolAccelerators(bool forTextFields, const std::vector<ToolMenuItem>& own);

// The text shown for a shortcut ("Ctrl+P").
std::string ShortcutText(WORD key, BYTE modifiers);
