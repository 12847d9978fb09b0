/*
 * Implements the service object that tools call into, and the user's login. Tools get a pointer to
 * contract_, and each of the seven entries of kToolHostTable turns that pointer back into the
 * ToolHost at the same address and forwards the call. Passwords and data folders are only appended
 * to deques under one lock, so references handed out earlier stay valid. LogIn or Register set the
 * current values and mark the user logged in; SaveEntry then writes the account entry, but only
 * when it differs from what it last wrote.
 */
#include "host/tool_host.h"

#include "userdata/password_record.h"
#include "userdata/main_settings.h"
#include "platform/message_box.h"
#include "userdata/data_folder_place.h"
#include "userdata/program_paths.h"
#include "userdata/user_accounts.h"

namespace {
SYSTEMTIME LocalTimeNow() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

// The table tools call through; each entry forwards to the host object.
void TOOL_CALL ReadIniOp(ToolHostObject* self, int32_t section, const char* key, char* buffer) {
    ToolHost::FromContract(self)->ReadIni(section, key, buffer);
}
void TOOL_CALL WriteIniOp(ToolHostObject* self, int32_t section, const char* key, const char* value) {
    ToolHost::FromContract(self)->WriteIni(section, key, value);
}
const char* TOOL_CALL GetUserInfoOp(ToolHostObject* self, int32_t which, ContractValue) {
    return ToolHost::FromContract(self)->GetUserInfo(which);
}
ContractValue TOOL_CALL DateServiceOp(ToolHostObject* self, uint32_t selector, ContractValue a, ContractValue b) {
    return ToolHost::FromContract(self)->Dates().Call(selector, a, b);
}
ContractValue TOOL_CALL HolidayServiceOp(ToolHostObject* self, uint32_t operation, ContractValue p1, ContractValue p2,
                                         ContractValue p3) {
    return ToolHost::FromContract(self)->Holidays().Call(operation, p1, p2, p3);
}
ToolId TOOL_CALL GetStackEntryOp(ToolHostObject* self, uint32_t position) {
    return ToolHost::FromContract(self)->GetStackEntry(position);
}
// Bit 0 of flags chooses between freeing the host and only destroying it in place; in both cases
// the destructor runs SaveEntry.
void TOOL_CALL DestroyOp(ToolHostObject* self, uint32_t flags) {
    ToolHost* host = ToolHost::FromContract(self);
    if (flags & kDestroyAndFree)
        delete host;
    else
        host->~ToolHost();
}

// The order must match the fields of ToolHostTable, since tools call each operation by its
// position.
const ToolHostTable kToolHostTable = {ReadIniOp,     WriteIniOp,      GetUserInfoOp, DateServiceOp,
                                      HolidayServiceOp, GetStackEntryOp, DestroyOp};
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct ToolHostLayoutCheck {
    static_assert(offsetof(ToolHost, contract_) == 0, "tools find the table at the start of the host");
};
#pragma GCC diagnostic pop

// Valid only for pointers obtained from Contract(); contract_ is at offset 0, so its address is
// the host's.
ToolHost* ToolHost::FromContract(ToolHostObject* contract) { return reinterpret_cast<ToolHost*>(contract); }

// Members are built in declaration order, which puts loginDate_ before dates_, dates_ before
// holidays_ and registry_ before settings_, each used by the next. The lambdas call DataFolder()
// each time they run, so they see the folder set at login.
ToolHost::ToolHost(const char* userName, ToolHostOptions options)
    : contract_{&kToolHostTable},
      userName_(userName),
      programFolder_(options.programFolder.IsEmpty() ? ProgramFolder() : options.programFolder),
      loginDate_(LocalTimeNow()),
      dates_(loginDate_),
      holidays_(dates_, [this] { return DataFolder(); }),
      documentsFolder_(options.documentsFolder),
      passwordIterations_(options.passwordIterations ? options.passwordIterations : kPasswordIterations),
      settings_([this] { return DataFolder(); },
                [this](int32_t id, AnsiString* name) { return registry_.SectionName(id, name); }) {}

ToolHost::~ToolHost() { SaveEntry(); }

// Each deque starts with one empty string, so back() always has an element and gives empty text
// before login. The reference outlives the lock because elements are never removed.
const AnsiString& ToolHost::Password() const {
    std::lock_guard<std::mutex> hold(userStringsLock_);
    return passwords_.back();
}

const AnsiString& ToolHost::DataFolder() const {
    std::lock_guard<std::mutex> hold(userStringsLock_);
    return dataFolders_.back();
}

void ToolHost::SetPassword(const char* password) {
    AnsiString value(password ? password : "");
    std::lock_guard<std::mutex> hold(userStringsLock_);
    passwords_.push_back(std::move(value));
}

void ToolHost::SetDataFolder(const char* folder) {
    AnsiString value(folder ? folder : "");
    std::lock_guard<std::mutex> hold(userStringsLock_);
    dataFolders_.push_back(std::move(value));
}

const char* ToolHost::GetUserInfo(int32_t which) const {
    switch (which) {
    case kUserInfoName:
        return userName_.c_str();
    case kUserInfoDataFolder:
        return DataFolder().c_str();
    case kUserInfoPassword:
        return Password().c_str();
    default:
        return nullptr;
    }
}

// Copies are taken so that the values compared are the ones written, even if another thread
// replaces them meanwhile.
void ToolHost::SaveEntry() const {
    if (!loggedIn_ || userName_.IsEmpty()) return;
    const AnsiString password = Password();
    const AnsiString dataFolder = DataFolder();
    if (entrySaved_ && password == savedPassword_ && dataFolder == savedDataFolder_) return;
    AnsiString record = MakePasswordRecord(password.c_str(), passwordIterations_);
    // Without a record (the system's random source failed) the stored entry
    // is left as it was rather than replaced by something unusable.
    if (record.IsEmpty()) return;
    // A failed write leaves the saved values unchanged, so a later call tries again.
    if (!UserAccounts(AccountsFile()).WriteEntry(userName_.c_str(), record.c_str(), dataFolder.c_str())) return;
    entrySaved_ = true;
    savedPassword_ = password;
    savedDataFolder_ = dataFolder;
}

int ToolHost::LogIn(const char* typedPassword) {
    UserAccounts accounts(AccountsFile());
    AnsiString record = accounts.PasswordRecord(userName_.c_str());
    HWND owner = GetActiveWindow();

    // A "*" record is treated as an unknown user name; on OK the typed password registers a new
    // user.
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
    // These are set before the folder check, so a failed check leaves them current while loggedIn_
    // stays false and SaveEntry writes nothing.
    SetPassword(typedPassword);
    SetDataFolder(accounts.DataPath(userName_.c_str()).c_str());

    switch (CheckDataFolder(DataFolder().c_str())) {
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
    SetPassword(typedPassword);
    // The new data folder becomes current before the record, the account entry and the settings
    // are written.
    AnsiString documents = documentsFolder_.IsEmpty() ? DocumentsFolder() : documentsFolder_;
    SetDataFolder(
        CreateUserDataFolder(NewUserDataRoot(programFolder_, documents), userName_.c_str(), AccountsFile()).c_str());

    AnsiString record = MakePasswordRecord(Password().c_str(), passwordIterations_);
    if (record.IsEmpty()) {
        ShowMessage(GetActiveWindow(), "パスワードを保存できませんでした。\nミルネアを起動できませんでした。",
                    MB_OK | MB_ICONERROR);
        return 0;
    }
    UserAccounts(AccountsFile()).WriteEntry(userName_.c_str(), record.c_str(), DataFolder().c_str());
    // settings_ finds its folder through DataFolder(), so this write depends on SetDataFolder
    // having run above.
    settings_.Write(kSectionMain, "ユーザー名", userName_.c_str());
    // A new user starts with the program's own tools on the five buttons.
    WriteNewUserToolSlots(settings_);
    loggedIn_ = true;
    return 1;
}
