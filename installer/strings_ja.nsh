; The installer's and the uninstaller's own texts (Japanese). Katakana are
; full-width throughout (tests/package/installer_texts_test.sh checks it).
; $INSTDIR, $PreviousVersion and the lists are filled in when a text shows.

LangString SecProgramName ${LANG_JAPANESE} "Almanook 本体"
LangString SecProgramText ${LANG_JAPANESE} "Almanook.exe、KestroCtrl.dll、Rummage.dll、ヘルプ、スタート メニューのショートカット。"
LangString SecDesktopName ${LANG_JAPANESE} "デスクトップにショートカットを作る"
LangString SecDesktopText ${LANG_JAPANESE} "デスクトップに Almanook のショートカットを置きます。"
LangString SecAutostartName ${LANG_JAPANESE} "Windows の起動時に Almanook を開始する"
LangString SecAutostartText ${LANG_JAPANESE} "サインインするたびに Almanook を自動で起動します。"

LangString UnSecProgramName ${LANG_JAPANESE} "Almanook のプログラム"
LangString UnSecProgramText ${LANG_JAPANESE} "プログラム ファイル、ショートカット、アンインストール情報を削除します。追加したプラグインは残ります。"
LangString UnSecUserDataName ${LANG_JAPANESE} "ユーザー情報とユーザー データも削除する"
LangString UnSecUserDataText ${LANG_JAPANESE} "user.ini、lastuser.mem と、ドキュメントの「Almanook」フォルダにある各ユーザーのデータ フォルダ (設定、休日、ツールのデータ) を削除します。削除する前に確認します。元に戻せません。"

LangString HelpShortcutName ${LANG_JAPANESE} "Almanook ヘルプ"
LangString UninstallButtonText ${LANG_JAPANESE} "削除(&U)"
LangString UnComponentsTop ${LANG_JAPANESE} "削除するものを選んで下さい。ユーザー情報とユーザー データは、チェックを付けたときだけ削除します (削除する前に確認します)。「削除」を押すと始めます。"

; Setup: welcome and finish pages, new installation or upgrade.
LangString WelcomeTitleInstall ${LANG_JAPANESE} "Almanook セットアップへようこそ"
LangString WelcomeTextInstall ${LANG_JAPANESE} "Almanook ${VERSION} をこのコンピュータにインストールします。$\r$\n$\r$\nインストール先はあなたのユーザー フォルダの中です。管理者の権限は要りません。$\r$\n$\r$\n「次へ」を押して下さい。"
LangString WelcomeTitleUpgrade ${LANG_JAPANESE} "Almanook の更新"
LangString UpgradeFromOlder ${LANG_JAPANESE} "インストールされている Almanook $PreviousVersion を ${VERSION} に更新します。"
LangString UpgradeFromUnknown ${LANG_JAPANESE} "インストールされている Almanook を ${VERSION} に更新します。"
LangString UpgradeSameVersion ${LANG_JAPANESE} "インストールされている Almanook ${VERSION} を入れ直します。"
LangString UpgradeFromNewer ${LANG_JAPANESE} "インストールされている Almanook $PreviousVersion を、それより古い ${VERSION} で置き換えます。"
LangString WelcomeTextUpgrade ${LANG_JAPANESE} "$\r$\n$\r$\nインストール先:$\r$\n$INSTDIR$\r$\n$\r$\nユーザー情報 (user.ini)、各ユーザーのデータ、追加したプラグインはそのまま残ります。$\r$\n$\r$\n「次へ」を押して下さい。"
LangString FinishTitleInstall ${LANG_JAPANESE} "Almanook のインストールの完了"
LangString FinishTextInstall ${LANG_JAPANESE} "Almanook ${VERSION} をインストールしました。$\r$\n$\r$\nスタート メニューの「Almanook」から起動できます。初めて起動したときは、ユーザー名とパスワードを入力して登録して下さい。"
LangString FinishTitleUpgrade ${LANG_JAPANESE} "Almanook の更新の完了"
LangString FinishTextUpgrade ${LANG_JAPANESE} "Almanook を ${VERSION} に更新しました。$\r$\n$\r$\nユーザー情報、各ユーザーのデータ、追加したプラグインはそのまま使えます。"
LangString FinishRunText ${LANG_JAPANESE} "Almanook を起動する(&R)"
LangString MsgUpgrading ${LANG_JAPANESE} "インストールされている Almanook を更新します: $INSTDIR"

; Both: the program runs.
LangString MsgRunning ${LANG_JAPANESE} "Almanook が起動しています。$\r$\n$\r$\n通知領域の Almanook のアイコンを右クリックし、メニューの「閉じる」を選んで Almanook を終了してから、「再試行」を押して下さい。"

; Uninstall: welcome page, the question before deleting user data, and the
; finish page with what was kept.
LangString UnWelcomeTitle ${LANG_JAPANESE} "Almanook のアンインストール"
LangString UnWelcomeText ${LANG_JAPANESE} "Almanook をこのコンピュータから削除します。$\r$\n$\r$\nプログラムのフォルダ:$\r$\n$INSTDIR$\r$\n$\r$\nユーザー情報 (user.ini) と各ユーザーのデータは、次の画面で削除を選ばない限り残ります。$\r$\n$\r$\n「次へ」を押して下さい。"
LangString ConfirmRemoveUserData ${LANG_JAPANESE} "次のユーザー情報とデータ フォルダを削除します。削除したものは元に戻せません。$\r$\n$\r$\n"
LangString ConfirmKeptToo ${LANG_JAPANESE} "$\r$\n$\r$\n次のものは削除せずに残します:$\r$\n"
LangString ConfirmRemoveQuestion ${LANG_JAPANESE} "$\r$\n$\r$\n削除してよろしいですか？"
LangString RemovedUserList ${LANG_JAPANESE} "・ユーザー情報: "
LangString KeptUserList ${LANG_JAPANESE} "・ユーザー情報: "
LangString DataFolderOf ${LANG_JAPANESE} " のデータ: "
LangString KeptBecauseShared ${LANG_JAPANESE} " (ほかの Almanook も使っています)"
LangString KeptBecauseOutside ${LANG_JAPANESE} " (ドキュメントの「Almanook」フォルダの外にあります)"
LangString KeptBecauseUnsure ${LANG_JAPANESE} " (Almanook が作ったデータ フォルダか確かめられません)"
LangString KeptProgramFolder ${LANG_JAPANESE} "・プログラムのフォルダ (追加したプラグインなど): "
LangString ListMoreLines ${LANG_JAPANESE} "・ほか %d 件"
LangString ListMoreLinesInDetails ${LANG_JAPANESE} "・ほか %d 件 (アンインストールの経過にすべて出ています)"
LangString UnFinishTitle ${LANG_JAPANESE} "Almanook のアンインストールの完了"
LangString UnFinishKept ${LANG_JAPANESE} "Almanook をこのコンピュータから削除しました。$\r$\n$\r$\n次のものは残しました:$\r$\n"
LangString UnFinishUserDataKept ${LANG_JAPANESE} "$\r$\n$\r$\nもう一度インストールすると、同じユーザー情報とデータで使えます。"
LangString UnFinishNothingKept ${LANG_JAPANESE} "Almanook をこのコンピュータから削除しました。$\r$\n$\r$\nユーザー情報とデータも削除しました。残したものはありません。"
LangString MsgDataFolderRemoved ${LANG_JAPANESE} "データ フォルダを削除しました: "
LangString MsgSharedWith ${LANG_JAPANESE} "  使っているユーザー情報: "
