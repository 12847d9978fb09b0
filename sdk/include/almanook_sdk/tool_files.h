#pragma once
// A tool's own files in the user's data folder, and whole text files read
// and written so that a crash or a full disk never leaves half a file.
#include <string>
#include <string_view>

#include "host/tool_contract.h"

class ToolSite;

// The folder of the tool's own files: "<data folder>\Tool_XX" with XX the
// ToolId in upper-case hex (at least two digits), created when missing.
// No trailing "\". "" when the host gives no data folder or the folder
// cannot be created. Call it whenever the path is needed rather than
// keeping it: the user may move the data folder while the tool runs.
std::string ToolDataFolder(ToolHostObject* host, ToolId id);
std::string ToolDataFolder(const ToolSite& site);

// One file in that folder. `fileName` must be a plain name ("memo.txt"): a
// name with "\", "/", ":" or one that is "." or "..", or an empty one,
// gives "" so that no text from outside can point the tool elsewhere.
std::string ToolDataFile(ToolHostObject* host, ToolId id, std::string_view fileName);
std::string ToolDataFile(const ToolSite& site, std::string_view fileName);

// A file directly in the user's data folder, beside Almanook.ini: for data
// in a standard format that the user looks for by its name
// ("schedule.ics", "address.vcf") and opens in other programs. The same
// plain-name rule as ToolDataFile; the program's own "Almanook.ini" and
// "holiday" (in any case) give "" too. Nothing is created. "" when the host
// gives no data folder. Form it each time, as ToolDataFile.
std::string UserDataFile(ToolHostObject* host, std::string_view fileName);
std::string UserDataFile(const ToolSite& site, std::string_view fileName);

// Reads the whole file, bytes unchanged. False (and *text emptied) when it
// does not exist or cannot be read.
bool ReadTextFile(const std::string& path, std::string* text);

// Writes the bytes to "<path>.new", flushes them to disk and only then puts
// that file in the place of `path`. False when anything failed; the old
// file is then untouched and the temporary file removed.
bool WriteTextFileSafely(const std::string& path, std::string_view text);
