#pragma once
// The per-user settings file "Almanook.ini": section 0 "Main", 1 "Acc",
// 2 "GrepItem", any other value the section of the registered tool with that
// ToolId. Every call is one read or write through the profile functions, so
// tools may call from their own threads.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/ansi_string.h"

// Selects the section of a call: one of the three below, or a ToolId.
using SettingsSection = int32_t;
inline constexpr SettingsSection kSectionMain = 0;
inline constexpr SettingsSection kSectionAcc = 1;
inline constexpr SettingsSection kSectionGrepItem = 2;
inline constexpr size_t kSettingsValueBuffer = 260;

class SettingsStore {
public:
    // Gives the data folder (without trailing "\") at the time of each call.
    using DataFolderSource = std::function<AnsiString()>;
    // Gives the section name of the registered tool with that ToolId; false
    // when no registered tool carries it (or the tool has no name).
    using ToolSectionLookup = std::function<bool(int32_t toolId, AnsiString* section)>;

    SettingsStore(DataFolderSource dataFolder, ToolSectionLookup toolSection);

    // Reads into a 260-byte buffer: the value cut at 259 characters, or ""
    // when missing. A ToolId without a registered tool leaves it untouched.
    void Read(SettingsSection section, const char* key, char* buffer) const;
    // Creates file, section and key as needed. A ToolId without a registered
    // tool writes nothing; a failed write is not reported.
    void Write(SettingsSection section, const char* key, const char* value) const;
    // Whether the key is in the file at all, even with an empty value.
    bool Has(SettingsSection section, const char* key) const;

    AnsiString FilePath() const;

private:
    bool SectionName(SettingsSection section, AnsiString* name) const;

    DataFolderSource dataFolder_;
    ToolSectionLookup toolSection_;
};
