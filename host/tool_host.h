#pragma once
// The service object handed to every tool, and the holder of the user's login
// state: user name, password, data folder, program folder and login date.
// Tools see only its first field, the table of seven operations.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "calendar/holiday_service.h"
#include "calendar/date_service.h"
#include "platform/ansi_string.h"
#include "userdata/settings_store.h"
#include "host/tool_contract.h"
#include "host/tool_registry.h"
#include "host/window_stack.h"

struct ToolHostOptions {
    AnsiString programFolder;     // with trailing "\"; empty: the executable's folder
    AnsiString documentsFolder;   // empty: the shell's personal folder
    uint32_t passwordIterations;  // 0: the default strength
};

class ToolHost {
public:
    explicit ToolHost(const char* userName, ToolHostOptions options = {});
    ~ToolHost();
    ToolHost(const ToolHost&) = delete;
    ToolHost& operator=(const ToolHost&) = delete;

    // What the tools are handed.
    ToolHostObject* Contract() { return &contract_; }
    static ToolHost* FromContract(ToolHostObject* contract);

    // Checks the typed password, or registers a new user on request. Returns
    // 1 when the user may go on, 0 otherwise; shows its own messages.
    int LogIn(const char* typedPassword);

    const AnsiString& UserName() const { return userName_; }
    // The current values. Each text stays valid for the whole run, also after
    // it has been replaced: tool threads keep the pointers GetUserInfo gave.
    const AnsiString& Password() const;
    const AnsiString& DataFolder() const;
    const AnsiString& ProgramFolderPath() const { return programFolder_; }
    const SYSTEMTIME& LoginDate() const { return loginDate_; }
    bool LoggedIn() const { return loggedIn_; }
    AnsiString AccountsFile() const { return programFolder_ + "user.ini"; }

    void SetPassword(const char* password);
    void SetDataFolder(const char* folder);
    void SetSlotCounts(int toolSlots, int launcherSlots) {
        toolSlots_ = toolSlots;
        launcherSlots_ = launcherSlots;
    }

    const SettingsStore& Settings() const { return settings_; }
    const DateService& Dates() const { return dates_; }
    HolidayService& Holidays() { return holidays_; }
    ToolRegistry& Registry() { return registry_; }
    WindowStack& Stack() { return stack_; }

    // The operations of the tools' table.
    void ReadIni(SettingsSection section, const char* key, char* buffer) const { settings_.Read(section, key, buffer); }
    void WriteIni(SettingsSection section, const char* key, const char* value) const { settings_.Write(section, key, value); }
    const char* GetUserInfo(int32_t which) const;
    ToolId GetStackEntry(uint32_t position) const { return stack_.At(position); }

    // Writes the user's "Password" and "DataPath" when logged in; the
    // destructor does it too. The launcher calls it early at quit, so that a
    // tool failing while it is shut down loses nothing of the account. An
    // entry already written with the current values is not written again:
    // a password record takes a deliberately slow derivation.
    void SaveEntry() const;

private:
    int Register(const char* typedPassword);

    ToolHostObject contract_;
    AnsiString userName_;
    // Every password and data folder of the run, the current one last; one
    // lock guards the replacing and the reading of the current one.
    mutable std::mutex userStringsLock_;
    std::deque<AnsiString> passwords_{AnsiString()};
    std::deque<AnsiString> dataFolders_{AnsiString()};
    AnsiString programFolder_;
    SYSTEMTIME loginDate_;
    DateService dates_;
    HolidayService holidays_;
    bool loggedIn_ = false;
    int toolSlots_ = 0;
    int launcherSlots_ = 0;
    ToolRegistry registry_;
    WindowStack stack_;
    AnsiString documentsFolder_;
    uint32_t passwordIterations_;
    SettingsStore settings_;
    // What the last SaveEntry wrote.
    mutable bool entrySaved_ = false;
    mutable AnsiString savedPassword_;
    mutable AnsiString savedDataFolder_;

    friend struct ToolHostLayoutCheck;
};
