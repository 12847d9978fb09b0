#include "plugin_folder.h"

#include <gtest/gtest.h>

namespace {
std::string BuiltTestTool() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string full = path;
    return full.substr(0, full.rfind('\\')) + "\\testtool.dll";
}
}  // namespace

PluginFolder::PluginFolder() = default;

std::string PluginFolder::Stem(const std::string& fileName) { return fileName.substr(0, fileName.rfind('.')); }

void PluginFolder::AddTool(const std::string& fileName, const std::vector<std::string>& settings) {
    ASSERT_TRUE(CopyFileA(BuiltTestTool().c_str(), (folder_ / fileName).c_str(), FALSE)) << fileName;
    std::string ini = "[Tool]\r\n";
    for (const std::string& line : settings) ini += line + "\r\n";
    ASSERT_TRUE(WriteFileBytes(folder_ / (Stem(fileName) + ".ini"), ini));
}

std::vector<std::string> PluginFolder::Events(const std::string& fileName) const {
    std::string bytes;
    std::vector<std::string> lines;
    if (!ReadFileBytes(folder_ / (Stem(fileName) + ".log"), &bytes)) return lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool PluginFolder::IsLoaded(const std::string& fileName) const {
    return GetModuleHandleA((folder_ / fileName).c_str()) != nullptr;
}
