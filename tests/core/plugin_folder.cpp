/*
 * Helpers for the scratch plug-in folder. AddTool joins the settings into CRLF lines and installs
 * a copy of the plug-in, Events reads the log named after the file's stem, and IsLoaded asks
 * whether this process holds that module.
 */
#include "plugin_folder.h"

#include <gtest/gtest.h>

#include "test_tool_files.h"

PluginFolder::PluginFolder() = default;

// Cuts at the last dot, so "memo.dll" gives "memo"; with no dot, rfind gives npos and the whole
// name is kept.
std::string PluginFolder::Stem(const std::string& fileName) { return fileName.substr(0, fileName.rfind('.')); }

void PluginFolder::AddTool(const std::string& fileName, const std::vector<std::string>& settings) {
    std::string lines;
    for (const std::string& line : settings) lines += line + "\r\n";
    ASSERT_TRUE(InstallTestTool(folder_.Path(), fileName, lines)) << fileName;
}

std::vector<std::string> PluginFolder::Events(const std::string& fileName) const {
    return ReadLogLines(folder_ / (Stem(fileName) + ".log"));
}

bool PluginFolder::IsLoaded(const std::string& fileName) const {
    return GetModuleHandleA((folder_ / fileName).c_str()) != nullptr;
}
