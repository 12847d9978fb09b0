/*
 * Builds each tool window's menu bar and its two accelerator tables from one fixed table of kit
 * commands plus the tool's own items. The bar always gets four popups in a fixed order. Each popup
 * takes the kit items of its group in table order, then the tool's items of that group, with the
 * settings item closing the view popup and help and about items closing the help popup. The
 * accelerator tables take the same keys, and the text-field table keeps only items marked
 * inTextFields.
 */
#include "kit/window/tool_menu.h"

#include "kit/window/command_ids.h"

namespace {

// One kit command: id 0 makes a separator, and inTextFields decides whether its key is also in the
// table used while an edit control has the focus.
struct KitItem {
    ToolMenuGroup group;
    int id;
    const char* text;  // "" for a separator
    WORD key;
    BYTE modifiers;
    bool inTextFields;
};

// In menu order; separators carry id 0.
const KitItem kKitItems[] = {
    {ToolMenuGroup::kFile, kCommandImport, "インポート(&I)...", 'I', FCONTROL, true},
    {ToolMenuGroup::kFile, kCommandExport, "エクスポート(&E)...", 'E', FCONTROL, true},
    {ToolMenuGroup::kFile, 0, "", 0, 0, false},
    {ToolMenuGroup::kFile, kCommandClose, "閉じる(&C)", VK_ESCAPE, 0, true},
    {ToolMenuGroup::kEdit, kCommandNew, "新規(&N)", 'N', FCONTROL, true},
    {ToolMenuGroup::kEdit, kCommandEdit, "編集(&O)", VK_RETURN, 0, false},
    {ToolMenuGroup::kEdit, kCommandDelete, "削除(&D)", VK_DELETE, 0, false},
    {ToolMenuGroup::kEdit, 0, "", 0, 0, false},
    {ToolMenuGroup::kEdit, kCommandUndo, "元に戻す(&U)", 'Z', FCONTROL, false},
    {ToolMenuGroup::kEdit, 0, "", 0, 0, false},
    {ToolMenuGroup::kEdit, kCommandFind, "検索(&F)", 'F', FCONTROL, true},
};

// Any group other than the first three gets the help title.
const char* GroupTitle(ToolMenuGroup group) {
    switch (group) {
    case ToolMenuGroup::kFile: return "ファイル(&F)";
    case ToolMenuGroup::kEdit: return "編集(&E)";
    case ToolMenuGroup::kView: return "表示(&V)";
    default: return "ヘルプ(&H)";
    }
}

// Named keys come first; F1 to F12 are counted from VK_F1 (VK_F5 gives 5 - 1 + 1 = 5, so "F5");
// any other key is written as its own code as a character, which reads right for letters and
// digits.
std::string KeyName(WORD key) {
    switch (key) {
    case VK_ESCAPE: return "Esc";
    case VK_RETURN: return "Enter";
    case VK_DELETE: return "Del";
    case VK_SPACE: return "Space";
    default: break;
    }
    std::string name;
    if (key >= VK_F1 && key <= VK_F12) {
        name.push_back('F');
        name.append(std::to_string(key - VK_F1 + 1));
    } else {
        name.push_back(static_cast<char>(key));
    }
    return name;
}

// A nonzero key adds a tab and the shortcut text, e.g. "新規(&N)\tCtrl+N", so the menu shows the
// shortcut in its own column.
void AppendItem(HMENU menu, int id, const std::string& text, WORD key, BYTE modifiers) {
    if (id == 0) {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        return;
    }
    std::string label = text;
    if (key) {
        label.push_back('\t');
        label.append(ShortcutText(key, modifiers));
    }
    AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(id), label.c_str());
}

// Appends the tool's items of one group in the order the tool listed them.
void AppendOwn(HMENU menu, ToolMenuGroup group, const std::vector<ToolMenuItem>& own) {
    for (const ToolMenuItem& item : own)
        if (item.group == group) AppendItem(menu, item.id, item.text, item.key, item.modifiers);
}

// FVIRTKEY is always set, so `key` is read as a virtual-key code, and the command id is what
// WM_COMMAND reports.
void AddKey(std::vector<ACCEL>& keys, WORD key, BYTE modifiers, int id) {
    keys.push_back(ACCEL{static_cast<BYTE>(FVIRTKEY | modifiers), key, static_cast<WORD>(id)});
}

}  // namespace

// Modifiers come in the fixed order Ctrl, Shift, Alt: 'P' with FCONTROL | FSHIFT gives
// "Ctrl+Shift+P".
std::string ShortcutText(WORD key, BYTE modifiers) {
    std::string text;
    if (modifiers & FCONTROL) text += "Ctrl+";
    if (modifiers & FSHIFT) text += "Shift+";
    if (modifiers & FALT) text += "Alt+";
    text.append(KeyName(key));
    return text;
}

HMENU BuildToolMenuBar(const std::string& displayName, const std::vector<ToolMenuItem>& own) {
    HMENU bar = CreateMenu();
    for (ToolMenuGroup group : {ToolMenuGroup::kFile, ToolMenuGroup::kEdit, ToolMenuGroup::kView, ToolMenuGroup::kHelp}) {
        HMENU popup = CreatePopupMenu();
        for (const KitItem& item : kKitItems)
            if (item.group == group) AppendItem(popup, item.id, item.text, item.key, item.modifiers);
        // A separator divides the kit's edit commands from the tool's own only when the tool has
        // at least one edit item.
        if (group == ToolMenuGroup::kEdit) {
            bool any = false;
            for (const ToolMenuItem& item : own) any = any || item.group == group;
            if (any) AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
        }
        // The tool's own view commands come before the settings.
        AppendOwn(popup, group, own);
        // The kit table has no view items, so a tool without view items gets the settings item
        // alone, with no leading separator.
        if (group == ToolMenuGroup::kView) {
            if (GetMenuItemCount(popup) > 0) AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
            AppendItem(popup, kCommandSettings, "設定(&S)...", 0, 0);
        }
        // The tool's own help items, if any, come before these two.
        if (group == ToolMenuGroup::kHelp) {
            AppendItem(popup, kCommandHelp, displayName + "のヘルプ(&H)", 0, 0);
            AppendItem(popup, kCommandAbout, "バージョン情報(&A)...", 0, 0);
        }
        // The popup now belongs to the bar, so destroying the bar destroys it too.
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), GroupTitle(group));
    }
    return bar;
}

// Separators and items without a key are left out. The kit table always contributes keys, so the
// table is never empty. In the text-field table, Enter, Del and Ctrl+Z are absent and reach the
// edit control.
HACCEL BuildToolAccelerators(bool forTextFields, const std::vector<ToolMenuItem>& own) {
    std::vector<ACCEL> keys;
    for (const KitItem& item : kKitItems)
        if (item.id && item.key && (!forTextFields || item.inTextFields)) AddKey(keys, item.key, item.modifiers, item.id);
    for (const ToolMenuItem& item : own)
        if (item.key && (!forTextFields || item.inTextFields)) AddKey(keys, item.key, item.modifiers, item.id);
    return CreateAcceleratorTableA(keys.data(), static_cast<int>(keys.size()));
}
