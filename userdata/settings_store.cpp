/*
 * Maps a section number to a section name and reads, writes or tests keys of "Almanook.ini" in the
 * current data folder through the profile functions. Each call asks again for the data folder and
 * the section name, so a change of user or of registered tools takes effect on the next call.
 */
#include "userdata/settings_store.h"

#include <windows.h>

#include <vector>

SettingsStore::SettingsStore(DataFolderSource dataFolder, ToolSectionLookup toolSection)
    : dataFolder_(std::move(dataFolder)), toolSection_(std::move(toolSection)) {}

// The data folder is asked for on every call, not kept.
AnsiString SettingsStore::FilePath() const { return dataFolder_() + "\\Almanook.ini"; }

bool SettingsStore::SectionName(SettingsSection section, AnsiString* name) const {
    switch (section) {
    case kSectionMain:
        *name = "Main";
        return true;
    case kSectionAcc:
        *name = "Acc";
        return true;
    case kSectionGrepItem:
        *name = "GrepItem";
        return true;
    default:
        // Any other number is a ToolId; with no lookup set, or when the lookup declines, the calls
        // below do nothing.
        return toolSection_ && toolSection_(section, name);
    }
}

void SettingsStore::Read(SettingsSection section, const char* key, char* buffer) const {
    AnsiString name;
    if (!SectionName(section, &name)) return;
    // The caller's buffer must hold kSettingsValueBuffer bytes.
    GetPrivateProfileStringA(name.c_str(), key, "", buffer, kSettingsValueBuffer, FilePath().c_str());
}

void SettingsStore::Write(SettingsSection section, const char* key, const char* value) const {
    AnsiString name;
    if (!SectionName(section, &name)) return;
    WritePrivateProfileStringA(name.c_str(), key, value, FilePath().c_str());
}

bool SettingsStore::Has(SettingsSection section, const char* key) const {
    AnsiString name;
    if (!SectionName(section, &name)) return false;
    // The section's key names, each ended by a zero, the list by another.
    std::vector<char> keys(32768, '\0');
    // A null key name asks for all key names; the length leaves out the final zero, and a list
    // longer than the buffer is cut.
    const DWORD length = GetPrivateProfileStringA(name.c_str(), nullptr, "", keys.data(),
                                                  static_cast<DWORD>(keys.size()), FilePath().c_str());
    // Steps from one name to the next and stops at the empty name that ends the list; names are
    // compared without regard to case, as the profile functions compare keys.
    for (DWORD at = 0; at < length && keys[at];) {
        const char* candidate = keys.data() + at;
        if (lstrcmpiA(candidate, key) == 0) return true;
        at += static_cast<DWORD>(lstrlenA(candidate)) + 1;
    }
    return false;
}
