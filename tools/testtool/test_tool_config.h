#pragma once
// The test tool's settings: section [Tool] of the .ini beside the library,
// named after it (memo.dll reads memo.ini). Every key is optional.
#include <cstdint>
#include <string>
#include <vector>

#include "host/tool_contract.h"

enum class TestWindowMode {
    kNone,   // no window until OpenToolWindow
    kStart,  // the window is made with the tool
    kNever,  // OpenToolWindow does nothing
};

struct TestToolConfig {
    ToolId id = 100;
    bool hasName = true;          // Name= empty or NullName=1: null name field
    std::string name = "TestTool";
    std::string displayName;      // GetToolName; defaults to the name
    bool nullDisplayName = false; // NullDisplayName=1: GetToolName answers null
    uint32_t versionMajor = 1;
    uint32_t versionMinor = 0;
    bool busy = false;
    ContractValue searchCapability = 0;
    std::vector<std::string> hits;          // Hits=a|b|c
    std::vector<std::string> releaseNotes;  // ReleaseNotes=a|b
    TestWindowMode window = TestWindowMode::kNone;
    bool ignoreQuit = false;
    bool nullFactory = false;
    bool buttonImage = false;       // ButtonImage=1: a 32 x 32 launcher picture and its mask
    bool exitInDestructor = false;  // ExitInDestructor=1: the destructor ends the process (a crash at quit)
    bool offersSeals = false;  // SealResult present
    ContractValue sealResult = 0;
    // SealResults=a|b: each seal dialog run answers the next, the last one
    // again once all are used (offers seals like SealResult).
    std::vector<ContractValue> sealResults;
    int hitDelayMs = 0;          // HitDelayMs: pause before each hit
    bool blockUntilStop = false; // BlockUntilStop=1: after the hits, wait for stop
    int generatedHits = 0;       // GeneratedHits=N: N more hits "hit 00001" ...
    std::string finalHit;        // FinalHit: one more hit sent on seeing the stop flag
    int stopDelayMs = 0;         // StopDelayMs: a slow tool goes on this long after the stop flag
    int factoryDelayMs = 0;      // FactoryDelayMs: a slow factory takes this long to make the tool
    int windowDelayMs = 0;       // WindowDelayMs: a slow window takes this long to be made
    int settingsCloseAfterMs = 0;  // SettingsCloseAfterMs: the settings box answers OK by itself after that long
};

// The library's own path with its extension replaced by `extension`.
std::string FileBesideLibrary(const char* extension);

TestToolConfig ReadTestToolConfig(const std::string& iniPath);
