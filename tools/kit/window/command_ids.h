#pragma once
// The menu commands every tool has, with the same ids in every tool so that
// they can be driven from outside (WM_COMMAND with the id).
enum ToolCommand : int {
    kCommandImport = 40001,    // ファイル  インポート(&I)...   Ctrl+I
    kCommandExport = 40002,    // ファイル  エクスポート(&E)... Ctrl+E
    kCommandClose = 40003,     // ファイル  閉じる(&C)         Esc
    kCommandNew = 40010,       // 編集      新規(&N)           Ctrl+N
    kCommandEdit = 40011,      // 編集      編集(&O)           Enter
    kCommandDelete = 40012,    // 編集      削除(&D)           Del
    kCommandUndo = 40013,      // 編集      元に戻す(&U)       Ctrl+Z
    kCommandFind = 40020,      // 編集      検索(&F)           Ctrl+F
    kCommandSettings = 40030,  // 表示      設定(&S)...
    kCommandHelp = 40040,      // ヘルプ    <表示名>のヘルプ(&H)
    kCommandAbout = 40041,     // ヘルプ    バージョン情報(&A)...
    // A tool's own commands start here.
    kFirstToolCommand = 40100,
};
