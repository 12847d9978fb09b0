/*
 * Decides where a user's data folder would go and moves it there with the shell.
 * PlanDataFolderMove checks the chosen folder, builds the destination from it and the user name,
 * and classifies that destination. MoveDataFolder asks the shell to move the old folder and then
 * judges the outcome by what is on disk. Path comparisons go through FullPath,
 * WithoutTrailingSeparators and FoldCase, which all step over double-byte characters, so a
 * trailing byte is never taken for a separator or a letter.
 */
#include "dialogs/data_folder_move.h"

#include <shellapi.h>

#include <string>

#include "userdata/user_accounts.h"

namespace {

const char kProgressTitle[] = "データを移動中・・・";

bool IsFolder(const AnsiString& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const AnsiString& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsPlainFile(const AnsiString& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The path without trailing separators, double-byte characters respected
// ("C:\" becomes "C:").
AnsiString WithoutTrailingSeparators(const AnsiString& path) {
    const char* text = path.c_str();
    size_t keep = 0;
    for (size_t i = 0; text[i];) {
        size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[i])) && text[i + 1] ? 2 : 1;
        // Only a one-byte separator is dropped, and keep moves past every other character: for
        // "D:\data\" the loop stops keeping after the "a", giving "D:\data".
        if (!(step == 1 && (text[i] == '\\' || text[i] == '/'))) keep = i + step;
        i += step;
    }
    return path.Left(keep);
}

AnsiString FullPath(const AnsiString& path) {
    char full[MAX_PATH * 2] = "";
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // A failed call returns 0 and a buffer that is too small makes it return the size it needs, so
    // both cases fall back to the path as given.
    if (length == 0 || length >= sizeof full) return WithoutTrailingSeparators(path);
    return WithoutTrailingSeparators(AnsiString(full));
}

// Upper-cases ASCII letters only, leaving both bytes of double-byte
// characters as they are.
std::string FoldCase(const AnsiString& text) {
    std::string folded = text.c_str();
    for (size_t i = 0; i < folded.size(); ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(folded[i])) && i + 1 < folded.size()) {
            ++i;
            continue;
        }
        if (folded[i] >= 'a' && folded[i] <= 'z') folded[i] = static_cast<char>(folded[i] - 'a' + 'A');
        // Forward slashes become backslashes as well, so "c:/Data" and "C:\DATA" fold to the same
        // text.
        if (folded[i] == '/') folded[i] = '\\';
    }
    return folded;
}

// A drive path ("C:\...") or a network path ("\\server\share..."); a
// relative path would name a different place for every current folder.
bool IsAbsolutePath(const char* path) {
    const bool drive = ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':' &&
                       (path[2] == '\\' || path[2] == '/');
    const bool network = path[0] == '\\' && path[1] == '\\';
    return drive || network;
}

// A list of one path ended by two zero characters, as the shell wants it.
std::string PathList(const AnsiString& path) { return std::string(path.c_str()) + '\0' + '\0'; }

}  // namespace

AnsiString CutAtCharacter(const char* text, size_t maxBytes) {
    size_t keep = 0;
    for (size_t i = 0; text[i];) {
        size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[i])) && text[i + 1] ? 2 : 1;
        // A character that would pass maxBytes ends the cut: with maxBytes 3, "ab" followed by a
        // double-byte character gives "ab".
        if (i + step > maxBytes) break;
        i += step;
        keep = i;
    }
    return AnsiString(text, keep);
}

bool PathIsSameOrInside(const AnsiString& inner, const AnsiString& outer) {
    std::string in = FoldCase(FullPath(inner)), out = FoldCase(FullPath(outer));
    if (out.empty()) return false;
    if (in == out) return true;
    // The appended backslash keeps a sibling from matching: "C:\DATA\BOB" starts with "C:\DATA\",
    // but "C:\DATABASE" does not.
    if (out.back() != '\\') out += '\\';
    return in.compare(0, out.size(), out) == 0;
}

DataFolderPlan PlanDataFolderMove(const AnsiString& currentFolder, const AnsiString& chosenFolder,
                                  const AnsiString& userName) {
    DataFolderPlan plan{DataFolderTarget::Unusable, AnsiString()};
    if (!IsAbsolutePath(chosenFolder.c_str()) || !IsFolder(chosenFolder)) return plan;
    DWORD attributes = GetFileAttributesA(chosenFolder.c_str());
    // A read-only chosen folder, or one that CheckDataFolder does not call Usable, leaves the plan
    // Unusable with no destination.
    if ((attributes & FILE_ATTRIBUTE_READONLY) || CheckDataFolder(chosenFolder.c_str()) != DataFolderState::Usable)
        return plan;

    plan.destination = WithoutTrailingSeparators(chosenFolder) + "\\" + userName;
    // The order of the checks matters: length comes first, then the overlap with the current
    // folder, so an existing destination inside it is reported as InsideCurrent, not
    // HoldsUserData.
    if (plan.destination.Length() > kMaxDataFolderLength) {
        plan.target = DataFolderTarget::TooLong;
    } else if (PathIsSameOrInside(plan.destination, currentFolder)) {
        plan.target = DataFolderTarget::InsideCurrent;
    } else if (!Exists(plan.destination)) {
        plan.target = DataFolderTarget::Movable;
    } else if (IsFolder(plan.destination) && IsPlainFile(plan.destination + "\\" + kUserDataMarker)) {
        plan.target = DataFolderTarget::HoldsUserData;
    } else {
        plan.target = DataFolderTarget::Occupied;
    }
    return plan;
}

DataMoveResult MoveDataFolder(HWND owner, const AnsiString& from, const AnsiString& to) {
    std::string source = PathList(from), destination = PathList(to);
    SHFILEOPSTRUCTA operation{};
    operation.hwnd = owner;
    operation.wFunc = FO_MOVE;
    operation.pFrom = source.c_str();
    operation.pTo = destination.c_str();
    operation.fFlags = FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR;
    operation.lpszProgressTitle = kProgressTitle;
    int status = SHFileOperationA(&operation);

    // The result rests on the disk, not on the shell's status: the destination must be a folder
    // and the source must be gone, or the result is NotMoved whatever the status was.
    bool arrived = IsFolder(to) && !Exists(from);
    if (!arrived) return DataMoveResult::NotMoved;
    return status == 0 && !operation.fAnyOperationsAborted ? DataMoveResult::Moved : DataMoveResult::MovedWithError;
}
