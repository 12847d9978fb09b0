#include "rummage/serch_files.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "extension_filter.h"
#include "find_handle.h"
#include "japan_time.h"
#include "list_entry.h"

namespace {

// The list doubles its room whenever it is full: each growth moves every entry
// listed so far, and a tree of many thousand entries would otherwise be moved
// over and over in small steps.
constexpr int kFirstRoom = 64;

// One allocation per entry: the text is copied once, into the string the
// list keeps.
void Append(AnsiStringArray& list, const std::string& text) {
    int size = list.GetSize();
    list.SetGrowBy(size < kFirstRoom ? kFirstRoom : size);
    list.Add(AnsiString(text.data(), text.size()));
}

}  // namespace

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
    list_.SetGrowBy(0);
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
    FindHandle find(JoinPath(folder, "*.*"), &entry, FindHandle::kWholeFolder);
    if (!find.IsOpen()) return;
    const bool keepsEveryFile = extensions.IsEmpty();
    // Every entry of this folder starts with the same level marks; the text is
    // composed in one buffer that keeps its room from entry to entry.
    const size_t depth = currentDepth_;
    std::string text(depth, kLevelMark);
    do {
        const char* name = entry.cFileName;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        text.resize(depth);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            text += kFolderMark;
            text += name;
            Append(list_, text);
            ++folderCount_;
            ++currentDepth_;
            if (currentDepth_ <= maxDepth) mFc_MakeFileList(folder, extensions, name, maxDepth);
            --currentDepth_;
        } else if (keepsEveryFile || ExtensionListKeeps(extensions, ExtensionOf(name))) {
            text += name;
            Append(list_, text);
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
    FindHandle find(fullPath, &found, FindHandle::kOneEntry);
    if (!find.IsOpen()) return info;
    info.fullPath = fullPath;
    info.title = TitleOf(found.cFileName);
    info.size = found.nFileSizeLow;
    info.lastWriteTime = JapanTimeFromUtc(found.ftLastWriteTime);
    return info;
}
