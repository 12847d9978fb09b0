#pragma once
// Lists a folder tree once, in the constructor, and answers questions about
// the entries afterwards. Each list entry starts with one tab per level below
// the root; a folder's entry then has "*" before its name. Entries are in
// depth-first order: a folder is followed by its contents, then its sibling.
//
// The object's layout (table pointer, folder count, file count, scan depth,
// root path, list) is part of the library's binary interface.
#include <cstddef>
#include <cstdint>

#include "platform/ansi_string.h"
#include "platform/ansi_string_array.h"
#include "rummage/file_info.h"
#include "rummage/rummage_api.h"

class RUMMAGE_API CSerchFiles {
public:
    // Deepest level the scan enters; larger limits count as this one.
    static constexpr uint32_t kDepthLimit = 32;

    // Lists every file below path, entering subfolders while their level is
    // at most maxDepth (0: only path's own entries).
    CSerchFiles(const char* path, uint32_t maxDepth);
    // As above, keeping only files whose extension is one of the
    // space-separated words of extensions (case-sensitive, no dots).
    CSerchFiles(const char* path, const char* extensions, uint32_t maxDepth);
    virtual ~CSerchFiles();

    CSerchFiles(const CSerchFiles&) = delete;
    CSerchFiles& operator=(const CSerchFiles&) = delete;

    // The object's own list, valid until the object is destroyed.
    const AnsiStringArray* gFc_GetListFiles() const;
    uint32_t gFc_GetNumOfDir() const;
    uint32_t gFc_GetNumOfFile() const;
    // Folder holding entry index, ending with "\"; "" for an index outside
    // the list.
    AnsiString gFc_GetTargetPath(int index) const;
    // Path, title, size and last-write time of entry index, read from disk
    // now; an empty record (zero numbers) when the index is outside the list
    // or the entry is no longer there.
    CFileInfo gFc_GetFileInfo(int index) const;

private:
    void mFc_MakeFileList(AnsiString path, AnsiString extensions, const char* subfolder, uint32_t maxDepth);

    uint32_t folderCount_;
    uint32_t fileCount_;
    uint32_t currentDepth_;
    AnsiString rootPath_;
    AnsiStringArray list_;

    friend struct SerchFilesLayoutCheck;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct SerchFilesLayoutCheck {
#if defined(__i386__)
    static_assert(offsetof(CSerchFiles, folderCount_) == 4);
    static_assert(offsetof(CSerchFiles, fileCount_) == 8);
    static_assert(offsetof(CSerchFiles, currentDepth_) == 12);
    static_assert(offsetof(CSerchFiles, rootPath_) == 16);
    static_assert(offsetof(CSerchFiles, list_) == 20);
    static_assert(sizeof(CSerchFiles) == 40);
#else
    static_assert(offsetof(CSerchFiles, folderCount_) == 8);
    static_assert(offsetof(CSerchFiles, fileCount_) == 12);
    static_assert(offsetof(CSerchFiles, currentDepth_) == 16);
    static_assert(offsetof(CSerchFiles, rootPath_) == 24);
    static_assert(offsetof(CSerchFiles, list_) == 32);
    static_assert(sizeof(CSerchFiles) == 72);
#endif
};
#pragma GCC diagnostic pop
