#include "userdata/settings_store.h"

#include <windows.h>

SettingsStore::SettingsStore(DataFolderSource dataFolder, ToolSectionLookup toolSection)
    : dataFolder_(std::move(dataFolder)), toolSection_(std::move(toolSection)) {}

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
        return toolSection_ && toolSection_(section, name);
    }
}

void SettingsStore::Read(SettingsSection section, const char* key, char* buffer) const {
    AnsiString name;
    if (!SectionName(section, &name)) return;
    GetPrivateProfileStringA(name.c_str(), key, "", buffer, kSettingsValueBuffer, FilePath().c_str());
}

void SettingsStore::Write(SettingsSection section, const char* key, const char* value) const {
    AnsiString name;
    if (!SectionName(section, &name)) return;
    WritePrivateProfileStringA(name.c_str(), key, value, FilePath().c_str());
}
