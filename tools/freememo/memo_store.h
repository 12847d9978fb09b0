#pragma once
// The free memo's data: every "*.txt" file of the "freememo" folder in the
// user's data folder is one memo, named by a stable id
// ("memo-20261216-190512.txt") so that editing the first line renames
// nothing; files the user puts there show up as memos. Which memos are
// pinned is kept in "pinned.lst" there (one file name a line).
//
// The store is shared by the tool thread and the search's worker thread:
// every operation takes its lock.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "kit/storage/file_stamp.h"
#include "freememo/memo_encoding.h"

struct Memo {
    std::string fileName;
    std::string text;  // UTF-8
    MemoEncoding encoding = MemoEncoding::kUtf8;
    bool pinned = false;
    uint64_t changed = 0;   // FILETIME of the last change
    FileStamp stamp;        // of the file as last read or written here
    bool unsaved = false;   // typed, not written yet
    size_t damagedLine = 0; // the file did not read completely (first bad line)
    bool damagedCopied = false;
};

class MemoStore {
public:
    enum class SaveResult {
        kSaved,
        kNothingToSave,
        kSavedAsNewMemo,  // the file changed outside meanwhile: the user's text became a new memo
        kCopyFailed,      // a damaged file could not be copied aside: not saved
        kWriteFailed,
    };

    // The folder of the memos ("<data folder>\freememo"); form it anew each
    // time the window opens.
    void SetFolder(const std::string& folder);
    const std::string& Folder() const { return folder_; }

    // Reads what changed in the folder since the last look: new files, files
    // changed or removed by another program (memos with unsaved typing are
    // left as they are). Returns whether anything changed.
    bool Scan();
    // Scans once when never scanned (for a search before the window opened).
    void EnsureScanned();

    // Copies, for the window and the search.
    std::vector<Memo> Memos() const;
    bool Find(const std::string& fileName, Memo* memo) const;

    // A new, empty memo (not on disk until it has text); its file name.
    std::string Create();
    // The user's text for the memo; marks it unsaved when it differs.
    void SetText(const std::string& fileName, const std::string& text);
    // Writes the memo when it has unsaved text. A new memo left empty is
    // not written. *newMemo receives the file name of a memo made by
    // kSavedAsNewMemo.
    SaveResult Save(const std::string& fileName, std::string* newMemo = nullptr);
    // Forgets a memo that never got text (not on disk); true when it did.
    bool DropIfEmptyNew(const std::string& fileName);

    // Moves the memo's file to the recycle bin and forgets the memo; false
    // (nothing changed) when the file could not be moved. *removed receives
    // the memo with the file's bytes, for undo.
    bool Delete(const std::string& fileName, Memo* removed, std::string* bytes);
    // Writes a removed memo back (under its own name, or a new one when that
    // is taken); its file name, or "" when it could not be written.
    std::string Restore(const Memo& removed, const std::string& bytes);

    // A new memo with the text, written at once; its file name or "".
    std::string Add(const std::string& text, MemoEncoding encoding);
    // The file name of a memo whose text is exactly this, or "".
    std::string FindByText(const std::string& text) const;

    // Pins or unpins; false when the pin list could not be written.
    bool SetPinned(const std::string& fileName, bool pinned);

    // The memo's bytes as its file holds them (its text encoded).
    std::string BytesOf(const std::string& fileName) const;
    std::string PathOf(const std::string& fileName) const;

private:
    Memo* FindLocked(const std::string& fileName);
    std::string NewFileNameLocked() const;
    bool EnsureFolder() const;
    bool WritePinsLocked();
    void ReadPinsLocked();
    void ReadFileLocked(Memo& memo, const std::string& path, const FileStamp& stamp);
    std::string AddLocked(const std::string& text, MemoEncoding encoding);

    mutable std::mutex lock_;
    std::string folder_;
    bool scanned_ = false;
    std::vector<Memo> memos_;
};
