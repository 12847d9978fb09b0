#pragma once
// The test plug-in as the tests use it: copies of the built testtool.dll
// under names of a test's choosing, each with its settings file and the log
// it writes beside it.
#include <string>
#include <vector>

// Path of a file built into the program folder beside this test program.
std::string BuiltOutputPath(const std::string& fileName);

// Copies the test plug-in into `folder` as `fileName` (e.g. "memo.dll") and
// writes "<stem>.ini" with `settings` as the body of its [Tool] section
// ("Key=Value" lines, each ended by CR LF). False when a file could not be
// written.
bool InstallTestTool(const std::string& folder, const std::string& fileName, const std::string& settings);

// The complete (CR LF ended) lines of a log file; none when it is missing.
std::vector<std::string> ReadLogLines(const std::string& path);
