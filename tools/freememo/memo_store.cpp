/*
 * Keeps the memos of one folder in memory, guarded by one mutex, in step with the .txt files there
 * and with a pin list file. Scan adds, rereads and drops entries to match the disk. SetText only
 * marks a memo unsaved, and Save writes it later, keeping the user's text as a new memo when
 * another program has changed the file. Methods ending in Locked expect lock_ to be held, so
 * public calls take it once and then call them. Delete hands back the memo and its bytes, and
 * Restore takes them to undo the deletion.
 */
#include "freememo/memo_store.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "almanook_sdk/tool_files.h"
#include "kit/shell/shell_calls.h"
#include "kit/storage/damaged_copy.h"

namespace {

constexpr char kPinsFile[] = "pinned.lst";

// The system time as one 64-bit FILETIME count, the same value `changed` takes from file stamps.
uint64_t Now() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// The search pattern is checked again here: names must end in .txt in any case and have a stem, so
// a bare ".txt" is rejected.
bool IsMemoFileName(const std::string& name) {
    return name.size() > 4 && lstrcmpiA(name.c_str() + name.size() - 4, ".txt") == 0;
}

}  // namespace

void MemoStore::SetFolder(const std::string& folder) {
    std::lock_guard<std::mutex> guard(lock_);
    if (folder == folder_) return;
    folder_ = folder;
    memos_.clear();
    // Clearing `scanned_` makes the next EnsureScanned read the new folder.
    scanned_ = false;
}

std::string MemoStore::PathOf(const std::string& fileName) const { return folder_ + "\\" + fileName; }

bool MemoStore::EnsureFolder() const {
    if (folder_.empty()) return false;
    DWORD attributes = GetFileAttributesA(folder_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
    return CreateDirectoryA(folder_.c_str(), nullptr) != 0;
}

// Compares case-insensitively, as Windows file names do; the caller holds lock_.
Memo* MemoStore::FindLocked(const std::string& fileName) {
    for (Memo& memo : memos_)
        if (lstrcmpiA(memo.fileName.c_str(), fileName.c_str()) == 0) return &memo;
    return nullptr;
}

void MemoStore::ReadFileLocked(Memo& memo, const std::string& path, const FileStamp& stamp) {
    std::string bytes;
    memo.stamp = stamp;
    memo.changed = stamp.writeTime;
    memo.unsaved = false;
    // A fresh read needs its own damaged copy before its first save.
    memo.damagedCopied = false;
    if (!ReadTextFile(path, &bytes)) {
        // Held by another program: nothing of it is shown, and it is never
        // saved over without a copy.
        memo.text.clear();
        memo.damagedLine = 1;
        return;
    }
    DecodedMemo decoded = DecodeMemoBytes(bytes);
    memo.text = std::move(decoded.text);
    memo.encoding = decoded.encoding;
    memo.damagedLine = decoded.damagedLine;
}

bool MemoStore::Scan() {
    std::lock_guard<std::mutex> guard(lock_);
    scanned_ = true;
    if (folder_.empty()) return false;
    bool changed = false;
    std::set<std::string> seen;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder_ + "\\*.txt").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsMemoFileName(name)) continue;
            const std::string path = PathOf(name);
            FileStamp stamp = StampOf(path);
            if (!stamp.exists) continue;
            Memo* memo = FindLocked(name);
            if (!memo) {
                Memo added;
                added.fileName = name;
                ReadFileLocked(added, path, stamp);
                memos_.push_back(std::move(added));
                changed = true;
            } else if (memo->stamp != stamp && !memo->unsaved) {
                ReadFileLocked(*memo, path, stamp);
                changed = true;
            }
            // Names are kept lowercase in `seen`, so a memo whose stored name differs only in case
            // still counts as found.
            CharLowerA(name.data());
            seen.insert(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    for (auto memo = memos_.begin(); memo != memos_.end();) {
        std::string key = memo->fileName;
        CharLowerA(key.data());
        // Memos whose stamp never existed were created here and not yet written, so they stay.
        if (seen.count(key) || !memo->stamp.exists) {
            ++memo;
            continue;
        }
        if (memo->unsaved) {
            // Removed by another program while the user typed: written anew.
            memo->stamp = FileStamp{};
            ++memo;
            continue;
        }
        memo = memos_.erase(memo);
        changed = true;
    }
    std::vector<bool> pinnedBefore;
    for (const Memo& memo : memos_) pinnedBefore.push_back(memo.pinned);
    ReadPinsLocked();
    // Indexes still line up because ReadPinsLocked changes only flags, not order; a pin changed by
    // another program also reports a change.
    for (size_t i = 0; i < memos_.size(); ++i) changed = changed || pinnedBefore[i] != memos_[i].pinned;
    return changed;
}

void MemoStore::EnsureScanned() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The lock is released before Scan, because Scan takes the same non-recursive mutex.
        if (scanned_) return;
    }
    Scan();
}

std::vector<Memo> MemoStore::Memos() const {
    std::lock_guard<std::mutex> guard(lock_);
    return memos_;
}

bool MemoStore::Find(const std::string& fileName, Memo* memo) const {
    std::lock_guard<std::mutex> guard(lock_);
    Memo* found = const_cast<MemoStore*>(this)->FindLocked(fileName);
    if (!found) return false;
    *memo = *found;
    return true;
}

std::string MemoStore::NewFileNameLocked() const {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stem[40];
    // The stem is "memo-" followed by the local date and time, to the second; a second name made
    // in the same second gets "-2", then "-3" and so on.
    std::snprintf(stem, sizeof stem, "memo-%04d%02d%02d-%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    for (int attempt = 1;; ++attempt) {
        std::string name = stem;
        if (attempt > 1) {
            name += '-';
            name += std::to_string(attempt);
        }
        name += ".txt";
        // Both the list and the disk are checked, so a new memo not yet written is never given the
        // same name.
        if (!const_cast<MemoStore*>(this)->FindLocked(name) &&
            GetFileAttributesA(PathOf(name).c_str()) == INVALID_FILE_ATTRIBUTES)
            return name;
    }
}

std::string MemoStore::Create() {
    std::lock_guard<std::mutex> guard(lock_);
    Memo memo;
    memo.fileName = NewFileNameLocked();
    memo.changed = Now();
    // The memo exists only in memory, with no stamp, until a save writes it.
    memos_.push_back(memo);
    return memo.fileName;
}

void MemoStore::SetText(const std::string& fileName, const std::string& text) {
    std::lock_guard<std::mutex> guard(lock_);
    Memo* memo = FindLocked(fileName);
    // Setting the same text leaves `unsaved` and `changed` as they were.
    if (!memo || memo->text == text) return;
    memo->text = text;
    memo->unsaved = true;
    memo->changed = Now();
}

MemoStore::SaveResult MemoStore::Save(const std::string& fileName, std::string* newMemo) {
    std::lock_guard<std::mutex> guard(lock_);
    Memo* memo = FindLocked(fileName);
    if (!memo || !memo->unsaved) return SaveResult::kNothingToSave;
    // A new memo that is still empty writes no file.
    if (!memo->stamp.exists && memo->text.empty()) {
        memo->unsaved = false;
        return SaveResult::kNothingToSave;
    }
    if (!EnsureFolder()) return SaveResult::kWriteFailed;
    const std::string path = PathOf(memo->fileName);
    const FileStamp onDisk = StampOf(path);
    // The stamp on disk no longer matches the one read here.
    if (onDisk.exists && onDisk != memo->stamp) {
        // Another program changed the file since it was read here: both
        // versions stay, the user's as a new memo.
        const std::string text = memo->text;
        std::string added = AddLocked(text, MemoEncoding::kUtf8);
        if (added.empty()) return SaveResult::kWriteFailed;
        // AddLocked's push_back can move the vector's elements, so the pointer is looked up again
        // before the memo is reread from disk.
        memo = FindLocked(fileName);
        ReadFileLocked(*memo, path, onDisk);
        if (newMemo) *newMemo = added;
        return SaveResult::kSavedAsNewMemo;
    }
    // A damaged or unreadable file is copied once before its first overwrite; an empty result from
    // the copy stops the save.
    if (memo->damagedLine && onDisk.exists && !memo->damagedCopied) {
        if (KeepDamagedCopy(path).empty()) return SaveResult::kCopyFailed;
        memo->damagedCopied = true;
    }
    // Shift-JIS text with characters Shift-JIS lacks switches the stored encoding here.
    std::string bytes = EncodeMemoText(memo->text, &memo->encoding);
    if (!WriteTextFileSafely(path, bytes)) return SaveResult::kWriteFailed;
    memo->stamp = StampOf(path);
    memo->changed = memo->stamp.writeTime;
    memo->unsaved = false;
    memo->damagedLine = 0;
    return SaveResult::kSaved;
}

bool MemoStore::DropIfEmptyNew(const std::string& fileName) {
    std::lock_guard<std::mutex> guard(lock_);
    for (auto memo = memos_.begin(); memo != memos_.end(); ++memo) {
        if (memo->fileName != fileName) continue;
        // Only a memo that was never written and has no text is removed; the name must match
        // exactly.
        if (memo->stamp.exists || !memo->text.empty()) return false;
        memos_.erase(memo);
        return true;
    }
    return false;
}

bool MemoStore::Delete(const std::string& fileName, Memo* removed, std::string* bytes) {
    std::lock_guard<std::mutex> guard(lock_);
    Memo* memo = FindLocked(fileName);
    if (!memo) return false;
    const std::string path = PathOf(memo->fileName);
    bytes->clear();
    // The undo bytes are the unsaved text, or the stored text when the file cannot be read,
    // encoded with a copy of the encoding so the memo is not changed.
    if (memo->unsaved || !ReadTextFile(path, bytes)) {
        MemoEncoding encoding = memo->encoding;
        *bytes = EncodeMemoText(memo->text, &encoding);
    }
    // A memo never written has no file to recycle. When the move to the recycle bin fails, the
    // memo stays listed.
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES && !MoveToRecycleBin(path)) return false;
    *removed = *memo;
    const bool wasPinned = memo->pinned;
    memos_.erase(memos_.begin() + (memo - memos_.data()));
    if (wasPinned) WritePinsLocked();
    return true;
}

std::string MemoStore::Restore(const Memo& removed, const std::string& bytes) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!EnsureFolder()) return "";
    std::string name = removed.fileName;
    // When the old name is taken in the list or on disk, a fresh one is made; the returned name is
    // the one used, and "" means failure.
    if (FindLocked(name) || GetFileAttributesA(PathOf(name).c_str()) != INVALID_FILE_ATTRIBUTES)
        name = NewFileNameLocked();
    if (!WriteTextFileSafely(PathOf(name), bytes)) return "";
    Memo memo = removed;
    memo.fileName = name;
    memo.stamp = StampOf(PathOf(name));
    memo.changed = memo.stamp.writeTime;
    memo.unsaved = false;
    memos_.push_back(memo);
    if (memo.pinned) WritePinsLocked();
    return name;
}

std::string MemoStore::AddLocked(const std::string& text, MemoEncoding encoding) {
    if (!EnsureFolder()) return "";
    Memo memo;
    memo.fileName = NewFileNameLocked();
    memo.text = text;
    memo.encoding = encoding;
    const std::string path = PathOf(memo.fileName);
    // The memo is written at once, and its encoding may switch as in Save.
    if (!WriteTextFileSafely(path, EncodeMemoText(memo.text, &memo.encoding))) return "";
    memo.stamp = StampOf(path);
    memo.changed = memo.stamp.writeTime;
    memos_.push_back(memo);
    return memo.fileName;
}

std::string MemoStore::Add(const std::string& text, MemoEncoding encoding) {
    std::lock_guard<std::mutex> guard(lock_);
    return AddLocked(text, encoding);
}

std::string MemoStore::FindByText(const std::string& text) const {
    std::lock_guard<std::mutex> guard(lock_);
    for (const Memo& memo : memos_)
        if (memo.text == text) return memo.fileName;
    return "";
}

bool MemoStore::SetPinned(const std::string& fileName, bool pinned) {
    std::lock_guard<std::mutex> guard(lock_);
    Memo* memo = FindLocked(fileName);
    if (!memo) return false;
    memo->pinned = pinned;
    if (WritePinsLocked()) return true;
    // When the pin list cannot be written, the flag goes back, so memory matches the file.
    FindLocked(fileName)->pinned = !pinned;
    return false;
}

bool MemoStore::WritePinsLocked() {
    std::string lines;
    for (const Memo& memo : memos_)
        if (memo.pinned) lines += memo.fileName + "\r\n";
    const std::string path = PathOf(kPinsFile);
    // With no pins and no file yet, nothing is written, so the folder is not created only for an
    // empty list.
    if (lines.empty() && GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
    return EnsureFolder() && WriteTextFileSafely(path, lines);
}

void MemoStore::ReadPinsLocked() {
    std::string lines;
    ReadTextFile(PathOf(kPinsFile), &lines);
    std::set<std::string> pinned;
    size_t start = 0;
    while (start < lines.size()) {
        // Splits on CR or LF alike; the empty piece between CR and LF is skipped.
        size_t end = lines.find_first_of("\r\n", start);
        if (end == std::string::npos) end = lines.size();
        std::string name = lines.substr(start, end - start);
        CharLowerA(name.data());
        if (!name.empty()) pinned.insert(name);
        start = end + 1;
    }
    for (Memo& memo : memos_) {
        std::string key = memo.fileName;
        CharLowerA(key.data());
        // Pin names are matched in lowercase; names of memos that are gone are left out on the
        // next write.
        memo.pinned = pinned.count(key) != 0;
    }
}

std::string MemoStore::BytesOf(const std::string& fileName) const {
    std::lock_guard<std::mutex> guard(lock_);
    Memo* memo = const_cast<MemoStore*>(this)->FindLocked(fileName);
    if (!memo) return "";
    MemoEncoding encoding = memo->encoding;
    // Encodes with a copy of the encoding, so a Shift-JIS memo is not switched by only reading its
    // bytes.
    return EncodeMemoText(memo->text, &encoding);
}
