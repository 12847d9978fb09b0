#pragma once
// A scratch program folder with copies of the test plug-in under names of
// the test's choosing, each with its own settings and event log.
#include <windows.h>

#include <string>
#include <vector>

#include "scratch_folder.h"

class PluginFolder {
public:
    PluginFolder();

    // Copies the test plug-in as `fileName` (e.g. "memo.dll") with the
    // [Tool] settings given as "Key=Value" lines.
    void AddTool(const std::string& fileName, const std::vector<std::string>& settings);
    // The lines the copy's log holds so far.
    std::vector<std::string> Events(const std::string& fileName) const;
    bool IsLoaded(const std::string& fileName) const;

    const std::string& Path() const { return folder_.Path(); }
    std::string WithSlash() const { return folder_.Path() + "\\"; }
    std::string operator/(const std::string& name) const { return folder_ / name; }

private:
    static std::string Stem(const std::string& fileName);
    ScratchFolder folder_{"plugins"};
};
