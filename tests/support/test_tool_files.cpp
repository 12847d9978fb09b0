/*
 * Finds files built beside the test executable and installs copies of testtool.dll, each with a
 * [Tool] settings file named after the copy. It also splits the logs those copies write into
 * lines.
 */
#include "test_tool_files.h"

#include <windows.h>

#include "scratch_folder.h"

std::string BuiltOutputPath(const std::string& fileName) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string full = path;
    return full.substr(0, full.rfind('\\') + 1) + fileName;
}

bool InstallTestTool(const std::string& folder, const std::string& fileName, const std::string& settings) {
    // The .ini takes the copy's stem, so memo.dll gets memo.ini beside it.
    std::string stem = fileName.substr(0, fileName.rfind('.'));
    return CopyFileA(BuiltOutputPath("testtool.dll").c_str(), (folder + "\\" + fileName).c_str(), FALSE) &&
           WriteFileBytes(folder + "\\" + stem + ".ini", "[Tool]\r\n" + settings);
}

std::vector<std::string> ReadLogLines(const std::string& path) {
    std::string bytes;
    std::vector<std::string> lines;
    if (!ReadFileBytes(path, &bytes)) return lines;
    size_t start = 0;
    // A trailing piece without CR LF is dropped, so "a\r\nb" gives {"a"}.
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}
