/*
 * Locates, runs and inspects the installed program for the package tests through Win32 calls.
 * Paths come either from environment variables, turned into Z: drive paths by HostPathVariable, or
 * from the user's shell folders through ShellFolder. The installer and the uninstaller run through
 * RunAndWait, which bounds each run with a timeout. ForgetInstallation removes what the other
 * helpers locate, so each test can start from nothing. The readers (ReadShortcut, RegistryText,
 * FilesBelow, FileVersionText) return empty results rather than failing when something is absent.
 */
#include "installation.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstdlib>

#include "scratch_folder.h"

// Maps an absolute host path onto the Z: drive, so "/tmp/pkg" becomes "Z:\tmp\pkg"; an unset or
// empty variable gives "" rather than a bare "Z:".
std::string HostPathVariable(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return "";
    std::string path = std::string("Z:") + value;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

namespace {
// Walks the tree depth first and appends paths relative to root; relative is "" for the root
// itself, so no path starts with a separator. A folder that cannot be searched adds nothing.
void CollectFiles(const std::string& root, const std::string& relative, std::vector<std::string>* files) {
    WIN32_FIND_DATAA found;
    std::string folder = relative.empty() ? root : root + "\\" + relative;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        // The self and parent entries are skipped; following them would recurse without end.
        if (name == "." || name == "..") continue;
        std::string path = relative.empty() ? name : relative + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CollectFiles(root, path, files);
        else
            files->push_back(path);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}
}  // namespace

std::string PackageFolder() { return HostPathVariable("ALMANOOK_PACKAGE_DIR"); }
std::string PortableFolder() { return HostPathVariable("ALMANOOK_PORTABLE_DIR"); }

std::string InstallerPath() {
    // PACKAGE_VERSION must expand to a string literal, because it is joined to the neighbouring
    // literals at compile time.
    return PackageFolder() + "\\Almanook-" PACKAGE_VERSION "-x86_64-setup.exe";
}

std::string ShellFolder(int csidl) {
    char path[MAX_PATH] = "";
    // CSIDL_FLAG_CREATE makes the folder exist before its path is returned.
    SHGetFolderPathA(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

std::string DefaultInstallFolder() { return ShellFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\Almanook"; }
std::string StartMenuFolder() { return ShellFolder(CSIDL_PROGRAMS) + "\\Almanook"; }
std::string DesktopShortcut() { return ShellFolder(CSIDL_DESKTOPDIRECTORY) + "\\Almanook.lnk"; }
std::string StartupShortcut() { return ShellFolder(CSIDL_STARTUP) + "\\Almanook.lnk"; }

std::string Quoted(const std::string& path) {
    std::string quoted;
    quoted.reserve(path.size() + 2);
    quoted.push_back('"');
    quoted.append(path);
    quoted.push_back('"');
    return quoted;
}

int RunAndWait(const std::string& commandLine, DWORD timeoutMs) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string line = commandLine;
    // CreateProcessA may write into the command-line buffer, so it gets a modifiable copy rather
    // than the caller's string.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    // The exit code stays -1 on a timeout, when the process is killed instead, so the caller sees
    // the same value as for a failed start.
    DWORD exitCode = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else
        TerminateProcess(process.hProcess, 1);
    // Both handles that CreateProcessA returned are closed on every path after a successful start.
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return static_cast<int>(exitCode);
}

int RunInstaller(const std::string& options) {
    return RunAndWait(Quoted(InstallerPath()) + " /S " + options);
}

int RunUninstaller(const std::string& installFolder, const std::string& options) {
    // The uninstaller runs from a copy in a scratch folder, not from the install folder it
    // deletes. A failed copy returns -1, the same value RunAndWait gives for a failed start.
    ScratchFolder temporary("uninstaller");
    std::string copy = temporary / "uninstall.exe";
    if (!CopyFileA((installFolder + "\\uninstall.exe").c_str(), copy.c_str(), FALSE)) return -1;
    // "_?=" keeps the uninstaller in this process and names the folder; it
    // must come last.
    return RunAndWait(Quoted(copy) + " /S " + options + " _?=" + installFolder);
}

// No step's result is checked, so this can run whether or not anything was installed;
// Installer::SetUp and TearDown both call it.
void ForgetInstallation() {
    RemoveTree(DefaultInstallFolder());
    RemoveTree(StartMenuFolder());
    DeleteFileA(DesktopShortcut().c_str());
    DeleteFileA(StartupShortcut().c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, kUninstallKey);
    RemoveTree(ShellFolder(CSIDL_PERSONAL) + "\\Almanook");
    // What the portable copy's users left beside it.
    const std::string portable = PortableFolder() + "\\Almanook\\";
    RemoveTree(portable + "UserData");
    DeleteFileA((portable + "user.ini").c_str());
    DeleteFileA((portable + "lastuser.mem").c_str());
}

Shortcut ReadShortcut(const std::string& path) {
    Shortcut result;
    // COM is initialised and uninitialised around each call, so callers need no COM set-up of
    // their own.
    CoInitialize(nullptr);
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            wchar_t widePath[MAX_PATH];
            MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath, MAX_PATH);
            // read becomes true once the file loads as a shortcut, even if the target or the
            // working folder cannot be fetched; those then stay empty.
            if (SUCCEEDED(file->Load(widePath, STGM_READ))) {
                char text[MAX_PATH] = "";
                result.read = true;
                // SLGP_RAWPATH gives the stored target without expanding environment variables.
                if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) result.target = text;
                // The buffer is cleared so that the target text cannot pass for the working
                // folder.
                text[0] = 0;
                if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH))) result.workingFolder = text;
            }
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return result;
}

std::string RegistryText(const char* key, const char* value, bool* found) {
    char text[1024] = "";
    DWORD size = sizeof text;
    // RRF_RT_REG_SZ limits the read to string values. A value too long for the 1024-byte buffer
    // also fails, which gives "" and sets found to false.
    LSTATUS status = RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_REG_SZ, nullptr, text, &size);
    if (found) *found = status == ERROR_SUCCESS;
    return status == ERROR_SUCCESS ? text : "";
}

bool RegistryKeyExists(const char* key) {
    HKEY opened;
    // Only existence matters, so the key is opened for reading and closed at once.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    CollectFiles(folder, "", &files);
    // The result is sorted so that comparing it with an expected list does not depend on the order
    // in which the file system lists entries.
    std::sort(files.begin(), files.end());
    return files;
}

std::string FileVersionText(const std::string& path) {
    DWORD ignored = 0;
    // A size of 0 means the file has no version resource or could not be read.
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0) return "";
    std::string block(size, '\0');
    if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data())) return "";
    char* text = nullptr;
    UINT length = 0;
    // FileVersion is read from one fixed language and code-page block only; a resource whose
    // strings sit under another block gives "".
    if (!VerQueryValueA(block.data(), "\\StringFileInfo\\041104B0\\FileVersion", reinterpret_cast<void**>(&text),
                        &length) ||
        length == 0)
        return "";
    // text points into block, so it is copied into the returned string before block is freed.
    return text;
}
