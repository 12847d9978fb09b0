#include "tool_host.h"

#include "password_record.h"
#include "platform/message_box.h"
#include "program_paths.h"
#include "user_accounts.h"

ToolHost::ToolHost(const char* userName, ToolHostOptions options)
    : userName_(userName),
      programFolder_(options.programFolder.IsEmpty() ? ProgramFolder() : options.programFolder),
      documentsFolder_(options.documentsFolder),
      passwordIterations_(options.passwordIterations ? options.passwordIterations : kPasswordIterations),
      settings_([this] { return dataFolder_; }, nullptr) {
    GetLocalTime(&loginDate_);
}

ToolHost::~ToolHost() { SaveEntry(); }

void ToolHost::SaveEntry() const {
    if (!loggedIn_ || userName_.IsEmpty()) return;
    AnsiString record = MakePasswordRecord(password_.c_str(), passwordIterations_);
    // Without a record (the system's random source failed) the stored entry
    // is left as it was rather than replaced by something unusable.
    if (record.IsEmpty()) return;
    UserAccounts(AccountsFile()).WriteEntry(userName_.c_str(), record.c_str(), dataFolder_.c_str());
}

int ToolHost::LogIn(const char* typedPassword) {
    UserAccounts accounts(AccountsFile());
    AnsiString record = accounts.PasswordRecord(userName_.c_str());
    HWND owner = GetActiveWindow();

    if (record == "*") {
        int answer = ShowMessage(owner,
                                 "未登録のユーザー名です。\n"
                                 "新規登録する場合は「OK」を選択して下さい。入力されたパスワードでユーザー登録します。\n"
                                 "新規登録しない場合は「ｷｬﾝｾﾙ」を選択して下さい。ログイン失敗で終了します。",
                                 MB_OKCANCEL | MB_ICONQUESTION);
        if (answer != IDOK) return 0;
        return Register(typedPassword);
    }

    if (!PasswordMatchesRecord(record.c_str(), typedPassword)) {
        ShowMessage(owner, "パスワードが間違えています。", MB_OK | MB_ICONERROR);
        return 0;
    }
    password_ = typedPassword;
    dataFolder_ = accounts.DataPath(userName_.c_str());

    switch (CheckDataFolder(dataFolder_.c_str())) {
    case DataFolderState::Missing:
        ShowMessage(owner,
                    "ユーザーデータフォルダが存在しないか、または削除されています。\n"
                    "ミルネアを起動できませんでした。",
                    MB_OK | MB_ICONERROR);
        return 0;
    case DataFolderState::NoAccess:
        ShowMessage(owner,
                    "このユーザーのデータフォルダへのアクセス権がありません。\n"
                    "ミルネアを起動できませんでした。",
                    MB_OK | MB_ICONERROR);
        return 0;
    case DataFolderState::Usable:
        break;
    }
    loggedIn_ = true;
    return 1;
}

int ToolHost::Register(const char* typedPassword) {
    password_ = typedPassword;
    AnsiString documents = documentsFolder_.IsEmpty() ? DocumentsFolder() : documentsFolder_;
    dataFolder_ = CreateUserDataFolder(documents, userName_.c_str());

    AnsiString record = MakePasswordRecord(password_.c_str(), passwordIterations_);
    if (record.IsEmpty()) {
        ShowMessage(GetActiveWindow(), "パスワードを保存できませんでした。\nミルネアを起動できませんでした。",
                    MB_OK | MB_ICONERROR);
        return 0;
    }
    UserAccounts(AccountsFile()).WriteEntry(userName_.c_str(), record.c_str(), dataFolder_.c_str());
    settings_.Write(kSectionMain, "ユーザー名", userName_.c_str());
    loggedIn_ = true;
    return 1;
}
