#pragma once
// The command line of almanook-toolrun.exe.
#include <cstdint>
#include <string>

struct RunOptions {
    std::string library;       // the plug-in, any path
    std::string dataFolder;    // the user's data folder; empty: a scratch folder, removed at the end
    std::string user = "toolrun";
    bool open = false;         // open the tool's window
    int closeAfterMs = -1;     // close it after that long; -1: wait until the user closes it
    bool search = false;
    std::string searchText;
    uint16_t searchTarget = 0;  // 0 keyword, 1 phone number, 2 seal
    int stopAfterHits = 0;     // ask the tool to stop after that many hits; 0: never
    bool settings = false;     // the settings menu's button: TM_OPENSETTINGS to the open window
};

// False (with a message in *error) when the command line is not usable.
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error);

inline constexpr char kUsage[] =
    "usage: almanook-toolrun.exe PLUGIN.dll [options]\n"
    "  --data FOLDER      use FOLDER as the user's data folder (kept); default: a scratch folder\n"
    "  --user NAME        the user name the tool sees (default toolrun)\n"
    "  --open             open the tool's window and wait until it is closed\n"
    "  --close-after MS   with --open: close the window after MS milliseconds\n"
    "  --settings         with --open: the settings menu's button for the tool (TM_OPENSETTINGS,\n"
    "                     only while the window is open; a busy tool is brought to the front)\n"
    "  --search TEXT      search the tool's data for TEXT (trimmed as the search window trims it)\n"
    "                     and print the hits\n"
    "  --target N         search target: 0 keyword (default), 1 phone number, 2 seal\n"
    "  --stop-after N     ask the tool to stop after N hits\n"
    "The tool is then shut down as the program shuts it down. Exit code: 0 when the\n"
    "tool kept the contract, 1 when an error was reported, 2 for a usage error.\n";
