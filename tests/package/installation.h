#pragma once
// The installed program as the package tests see it from inside the Wine
// prefix: where the installer puts things, running the installer and the
// uninstaller, and reading what they leave (files, shortcuts, registry).
#include <windows.h>

#include <string>
#include <vector>

// A Linux path that the environment variable names, as the Z: drive shows
// it; "" when the variable is not set.
std::string HostPathVariable(const char* variable);

// The release's packages: the folder the test was given and its files.
std::string PackageFolder();
std::string InstallerPath();
// The portable zip, unpacked by the test's wrapper.
std::string PortableFolder();

// The user's shell folders.
std::string ShellFolder(int csidl);
std::string DefaultInstallFolder();
std::string StartMenuFolder();
std::string DesktopShortcut();
std::string StartupShortcut();

constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Almanook";

// The path in double quotes, as command lines and uninstall entries hold it.
std::string Quoted(const std::string& path);

// Runs a command line and waits for it; the exit code, or -1 when it could
// not start or did not end within the time.
int RunAndWait(const std::string& commandLine, DWORD timeoutMs = 120000);
int RunInstaller(const std::string& options);
// Runs a copy of the installed uninstaller (so it can remove itself) and
// waits for it.
int RunUninstaller(const std::string& installFolder, const std::string& options);

// Undoes whatever an earlier test installed: the program folder, the
// shortcuts, the uninstall entry, the default data folders, and the portable
// copy's users.
void ForgetInstallation();

struct Shortcut {
    bool read = false;
    std::string target;
    std::string workingFolder;
};
Shortcut ReadShortcut(const std::string& path);

// A text value from HKEY_CURRENT_USER; `found` tells whether it exists.
std::string RegistryText(const char* key, const char* value, bool* found = nullptr);
bool RegistryKeyExists(const char* key);

// Paths of every file below a folder, relative to it, sorted.
std::vector<std::string> FilesBelow(const std::string& folder);

// The FileVersion text of a file's version resource ("" when it has none).
std::string FileVersionText(const std::string& path);
