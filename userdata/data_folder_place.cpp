/*
 * Decides where a new user's data folder goes by looking for the portable marker in the program
 * folder, and keeps each data folder's record of the user lists that registered a user into it.
 */
#include "userdata/data_folder_place.h"

#include <windows.h>

namespace {
// Two digits per key, as the settings files number their keys.
constexpr int kMaxUserLists = 99;

AnsiString UserListKey(int number) {
    AnsiString key;
    key.Format("File%02d", number);
    return key;
}
}  // namespace

bool IsPortableCopy(const AnsiString& programFolder) {
    if (programFolder.IsEmpty()) return false;
    // The program folder must end in "\" because the marker name is appended directly; a folder
    // named like the marker does not count.
    DWORD attributes = GetFileAttributesA((programFolder + kPortableMarkerName).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

AnsiString NewUserDataRoot(const AnsiString& programFolder, const AnsiString& documents) {
    if (IsPortableCopy(programFolder)) return programFolder + kPortableDataFolderName;
    return documents + "\\Almanook";
}

bool RecordUserList(const AnsiString& dataFolder, const AnsiString& accountsFile) {
    const AnsiString record = dataFolder + "\\" + kUserListsFileName;
    // Scans File01 upward: a path already listed returns true, and the first empty key takes the
    // new path, so with File01 and File02 holding other paths it goes into File03. With File99
    // filled and no match the result is false.
    for (int number = 1; number <= kMaxUserLists; ++number) {
        const AnsiString key = UserListKey(number);
        char listed[MAX_PATH * 2] = "";
        GetPrivateProfileStringA(kUserListsSection, key.c_str(), "", listed, sizeof listed, record.c_str());
        // A key with an empty value counts as free, the same as a missing one.
        if (listed[0] == '\0')
            return WritePrivateProfileStringA(kUserListsSection, key.c_str(), accountsFile.c_str(), record.c_str()) != 0;
        if (lstrcmpiA(listed, accountsFile.c_str()) == 0) return true;
    }
    return false;
}
