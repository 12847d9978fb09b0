/*
 * Reads the test tool's settings from section [Tool] of an .ini file into a TestToolConfig,
 * starting from the struct's defaults and overwriting only what the file sets. IniReader wraps the
 * profile-string call so that a missing key can be told from an empty one, and builds numbers and
 * flags on top of it. SplitAtBars turns bar-separated values into lists, and FileBesideLibrary
 * gives the .ini path from the loaded library's own file name.
 */
#include "tools/testtool/test_tool_config.h"

#include <windows.h>

#include <cstdlib>

namespace {

constexpr char kSection[] = "Tool";
// The default no ordinary setting holds, so Read can tell a missing key from one that is present
// but empty.
constexpr char kMissing[] = "\x01missing";

struct IniReader {
    const std::string& path;

    bool Read(const char* key, std::string* value) const {
        // Longer values are cut by the profile function to 4095 characters.
        char buffer[4096];
        GetPrivateProfileStringA(kSection, key, kMissing, buffer, sizeof(buffer), path.c_str());
        if (std::string(buffer) == kMissing) return false;
        *value = buffer;
        return true;
    }
    long long Number(const char* key, long long fallback) const {
        std::string text;
        // A missing or empty key keeps the fallback; other text goes through strtoll, so "12x"
        // gives 12 and "abc" gives 0.
        if (!Read(key, &text) || text.empty()) return fallback;
        return std::strtoll(text.c_str(), nullptr, 10);
    }
    // Any nonzero number sets the flag: "1" and "-3" are true, while "0", "yes" and a missing key
    // are false.
    bool Flag(const char* key) const { return Number(key, 0) != 0; }
};

// Splits at every '|' and keeps empty pieces: "a||b" gives "a", "", "b" and "a|" gives "a", "".
// Empty text gives no pieces, not one empty piece.
std::vector<std::string> SplitAtBars(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

}  // namespace

std::string FileBesideLibrary(const char* extension) {
    HMODULE module = nullptr;
    // Asks for the module holding this function's code, so the path is the library's and not the
    // host executable's, without adding a reference to it.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&FileBesideLibrary), &module);
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(module, path, sizeof(path));
    // A path that filled the whole buffer may be cut, so it is dropped and the result is the
    // extension alone.
    std::string file(path, length < sizeof(path) ? length : 0);
    size_t dot = file.find_last_of('.');
    size_t slash = file.find_last_of('\\');
    // Only a dot after the last backslash starts an extension: "C:\x\memo.dll" becomes
    // "C:\x\memo", while "C:\a.b\memo" stays whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) file.resize(dot);
    return file + extension;
}

TestToolConfig ReadTestToolConfig(const std::string& iniPath) {
    IniReader ini{iniPath};
    TestToolConfig config;
    // The struct's defaults are the fallbacks, so a missing ToolId keeps 100.
    config.id = static_cast<ToolId>(ini.Number("ToolId", config.id));
    ini.Read("Name", &config.name);
    // A missing Name key keeps "TestTool" and so a name; only Name= with no value or NullName=1
    // clears hasName.
    config.hasName = !config.name.empty() && !ini.Flag("NullName");
    // A DisplayName= with no value counts as present and stays empty instead of taking the name.
    if (!ini.Read("DisplayName", &config.displayName)) config.displayName = config.name;
    config.nullDisplayName = ini.Flag("NullDisplayName");
    config.versionMajor = static_cast<uint32_t>(ini.Number("VersionMajor", config.versionMajor));
    config.versionMinor = static_cast<uint32_t>(ini.Number("VersionMinor", config.versionMinor));
    config.busy = ini.Flag("Busy");
    config.searchCapability = static_cast<ContractValue>(ini.Number("SearchCapability", 0));
    std::string text;
    if (ini.Read("Hits", &text)) config.hits = SplitAtBars(text);
    if (ini.Read("ReleaseNotes", &text)) config.releaseNotes = SplitAtBars(text);
    // Any other Window value, like a missing key, leaves kNone.
    if (ini.Read("Window", &text)) {
        if (text == "start") config.window = TestWindowMode::kStart;
        if (text == "never") config.window = TestWindowMode::kNever;
    }
    config.ignoreQuit = ini.Flag("IgnoreQuit");
    config.nullFactory = ini.Flag("NullFactory");
    config.buttonImage = ini.Flag("ButtonImage");
    config.exitInDestructor = ini.Flag("ExitInDestructor");
    // SealResult= with no value counts as absent and offers no seals.
    if (ini.Read("SealResult", &text) && !text.empty()) {
        config.offersSeals = true;
        config.sealResult = static_cast<ContractValue>(std::strtoll(text.c_str(), nullptr, 10));
    }
    // Either key turns seals on; when both are set each fills its own field.
    if (ini.Read("SealResults", &text) && !text.empty()) {
        config.offersSeals = true;
        for (const std::string& part : SplitAtBars(text))
            config.sealResults.push_back(static_cast<ContractValue>(std::strtoll(part.c_str(), nullptr, 10)));
    }
    config.hitDelayMs = static_cast<int>(ini.Number("HitDelayMs", 0));
    config.blockUntilStop = ini.Flag("BlockUntilStop");
    config.generatedHits = static_cast<int>(ini.Number("GeneratedHits", 0));
    ini.Read("FinalHit", &config.finalHit);
    config.stopDelayMs = static_cast<int>(ini.Number("StopDelayMs", 0));
    config.factoryDelayMs = static_cast<int>(ini.Number("FactoryDelayMs", 0));
    config.windowDelayMs = static_cast<int>(ini.Number("WindowDelayMs", 0));
    config.settingsCloseAfterMs = static_cast<int>(ini.Number("SettingsCloseAfterMs", 0));
    return config;
}
