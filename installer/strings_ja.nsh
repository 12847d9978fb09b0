; The installer's and the uninstaller's own texts (Japanese).

LangString SecProgramName ${LANG_JAPANESE} "Almanook 本体"
LangString SecProgramText ${LANG_JAPANESE} "Almanook.exe、KestroCtrl.dll、Rummage.dll、ヘルプ、スタート メニューのショートカット。"
LangString SecDesktopName ${LANG_JAPANESE} "デスクトップにショートカットを作る"
LangString SecDesktopText ${LANG_JAPANESE} "デスクトップに Almanook のショートカットを置きます。"
LangString SecAutostartName ${LANG_JAPANESE} "Windows の起動時に Almanook を開始する"
LangString SecAutostartText ${LANG_JAPANESE} "サインインするたびに Almanook を自動で起動します。"

LangString UnSecProgramName ${LANG_JAPANESE} "Almanook のプログラム"
LangString UnSecProgramText ${LANG_JAPANESE} "プログラム ファイル、ショートカット、アンインストール情報を削除します。追加したプラグインは残ります。"
LangString UnSecUserDataName ${LANG_JAPANESE} "ユーザー情報とユーザー データも削除する"
LangString UnSecUserDataText ${LANG_JAPANESE} "user.ini、lastuser.mem と、各ユーザーのデータ フォルダ (設定、休日、ツールのデータ) を削除します。元に戻せません。"

LangString HelpShortcutName ${LANG_JAPANESE} "Almanook ヘルプ"

LangString MsgRunning ${LANG_JAPANESE} "Almanook が起動しています。$\r$\nAlmanook を終了してから「再試行」を押して下さい。"
LangString MsgDataFolderKept ${LANG_JAPANESE} "Almanook のデータ フォルダではないため残しました: "
LangString MsgDataFolderRemoved ${LANG_JAPANESE} "データ フォルダを削除しました: "
