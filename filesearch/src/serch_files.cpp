#include "rummage/serch_files.h"

#include <windows.h>

#include <cstring>

#include "extension_filter.h"
#include "find_handle.h"
#include "japan_time.h"
#include "list_entry.h"

CSerchFiles::CSerchFiles(const char* path, uint32_t maxDepth) : CSerchFiles(path, "", maxDepth) {}

CSerchFiles::CSerchFiles(const char* path, const char* extensions, uint32_t maxDepth)
    : folderCount_(0), fileCount_(0), currentDepth_(0), rootPath_(path) {
    if (maxDepth > kDepthLimit) maxDepth = kDepthLimit;
    // No exception leaves the library: running out of memory keeps the
    // entries listed so far.
    try {
        mFc_MakeFileList(rootPath_, AnsiString(extensions), nullptr, maxDepth);
    } catch (...) {
    }
    currentDepth_ = 0;
}

CSerchFiles::~CSerchFiles() = default;

const AnsiStringArray* CSerchFiles::gFc_GetListFiles() const { return &list_; }
uint32_t CSerchFiles::gFc_GetNumOfDir() const { return folderCount_; }
uint32_t CSerchFiles::gFc_GetNumOfFile() const { return fileCount_; }

void CSerchFiles::mFc_MakeFileList(AnsiString path, AnsiString extensions, const char* subfolder,
                                   uint32_t maxDepth) {
    if (path.IsEmpty()) return;
    AnsiString folder = subfolder ? JoinPath(path, subfolder) : path;

    WIN32_FIND_DATAA entry;
    FindHandle find(JoinPath(folder, "*.*"), &entry);
    if (!find.IsOpen()) return;
    do {
        const char* name = entry.cFileName;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        AnsiString line = LevelMarks(currentDepth_);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            line += kFolderMark;
            line += name;
            list_.Add(line);
            ++folderCount_;
            ++currentDepth_;
            if (currentDepth_ <= maxDepth) mFc_MakeFileList(folder, extensions, name, maxDepth);
            --currentDepth_;
        } else if (ExtensionListKeeps(extensions, ExtensionOf(name))) {
            line += name;
            list_.Add(line);
            ++fileCount_;
        }
    } while (find.Next(&entry));
}

// Walks back from the entry to each enclosing folder's entry: in depth-first
// order the nearest earlier entry at a shallower level is the parent.
AnsiString CSerchFiles::gFc_GetTargetPath(int index) const {
    if (index < 0 || index >= list_.GetSize()) return AnsiString();
    unsigned depth = DepthOf(list_[index]);
    AnsiString folders;
    for (int i = index - 1; i >= 0 && depth > 0; --i) {
        const AnsiString& entry = list_[i];
        if (DepthOf(entry) >= depth) continue;
        folders = NameOf(entry) + "\\" + folders;
        --depth;
    }
    if (!EndsWithSeparator(rootPath_)) folders = "\\" + folders;
    return rootPath_ + folders;
}

CFileInfo CSerchFiles::gFc_GetFileInfo(int index) const {
    CFileInfo info;
    info.size = 0;
    info.lastWriteTime = SYSTEMTIME{};
    if (index < 0 || index >= list_.GetSize()) return info;

    AnsiString fullPath = gFc_GetTargetPath(index) + NameOf(list_[index]);
    WIN32_FIND_DATAA found;
    FindHandle find(fullPath, &found);
    if (!find.IsOpen()) return info;
    info.fullPath = fullPath;
    info.title = TitleOf(found.cFileName);
    info.size = found.nFileSizeLow;
    info.lastWriteTime = JapanTimeFromUtc(found.ftLastWriteTime);
    return info;
}
