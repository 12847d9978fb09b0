#pragma once
// The accounts file "user.ini" in the program folder: one section per user
// with "Password" (a password record) and "DataPath" (the user's data folder,
// without trailing "\"), and the folders a new user gets.
#include <utility>

#include "platform/ansi_string.h"

class UserAccounts {
public:
    explicit UserAccounts(AnsiString accountsFile) : file_(std::move(accountsFile)) {}

    // The stored password record, or "*" when the user is not registered.
    AnsiString PasswordRecord(const char* user) const;
    AnsiString DataPath(const char* user) const;
    // Writes both keys; false when the file could not be written.
    bool WriteEntry(const char* user, const char* passwordRecord, const char* dataPath) const;

    const AnsiString& File() const { return file_; }

private:
    AnsiString file_;
};

// Creates <root>\<user> and its "holiday" folder (existing folders are
// kept), records the user list `accountsFile` in it, and returns the data
// folder's path. The root comes from NewUserDataRoot.
AnsiString CreateUserDataFolder(const AnsiString& root, const char* user, const AnsiString& accountsFile);

enum class DataFolderState { Usable, Missing, NoAccess };
// Whether the folder exists as a folder and the process can list it and
// create and delete a file in it.
DataFolderState CheckDataFolder(const char* path);
