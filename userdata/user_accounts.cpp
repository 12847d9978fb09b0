/*
 * Reads and writes one user's entry in the accounts file and makes a new user's data folders;
 * CheckDataFolder tests an existing data folder by listing it and creating a temporary file in it.
 */
#include "userdata/user_accounts.h"

#include <windows.h>

#include "userdata/data_folder_place.h"

AnsiString UserAccounts::PasswordRecord(const char* user) const {
    char value[260] = "";
    // "*" stands for a user with no section or no Password key, and PasswordMatchesRecord refuses
    // it.
    GetPrivateProfileStringA(user, "Password", "*", value, sizeof value, file_.c_str());
    return AnsiString(value);
}

AnsiString UserAccounts::DataPath(const char* user) const {
    char value[MAX_PATH + 1] = "";
    GetPrivateProfileStringA(user, "DataPath", "", value, sizeof value, file_.c_str());
    return AnsiString(value);
}

bool UserAccounts::WriteEntry(const char* user, const char* passwordRecord, const char* dataPath) const {
    bool ok = WritePrivateProfileStringA(user, "Password", passwordRecord, file_.c_str()) != 0;
    // The second key is written even when the first failed; the result is false if either write
    // failed.
    ok = WritePrivateProfileStringA(user, "DataPath", dataPath, file_.c_str()) != 0 && ok;
    return ok;
}

AnsiString CreateUserDataFolder(const AnsiString& root, const char* user, const AnsiString& accountsFile) {
    // The root is made first because CreateDirectoryA makes one level at a time; failures, such as
    // a folder that exists already, are ignored.
    CreateDirectoryA(root.c_str(), nullptr);
    AnsiString folder = root + "\\" + user;
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\holiday").c_str(), nullptr);
    // Like the creations above, a record that cannot be written does not stop
    // the registration.
    RecordUserList(folder, accountsFile);
    return folder;
}

DataFolderState CheckDataFolder(const char* path) {
    if (!path || !*path) return DataFolderState::Missing;
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return DataFolderState::Missing;

    AnsiString pattern = AnsiString(path) + "\\*";
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA(pattern.c_str(), &entry);
    // The folder exists but cannot be listed.
    if (find == INVALID_HANDLE_VALUE) return DataFolderState::NoAccess;
    FindClose(find);

    AnsiString probe;
    // The process id keeps the probes of two running processes apart.
    probe.Format("%s\\~access_%lu.tmp", path, GetCurrentProcessId());
    // With share mode 0 and delete-on-close the probe is removed by CloseHandle; CREATE_ALWAYS
    // replaces a leftover file of the same name.
    HANDLE file = CreateFileA(probe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return DataFolderState::NoAccess;
    CloseHandle(file);
    return DataFolderState::Usable;
}
