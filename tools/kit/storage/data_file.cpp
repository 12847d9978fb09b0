/*
 * Keeps the tool's data and its file in step. Load reads and classifies the file, and the stamp it
 * takes before reading lets ChangedOutside notice other writers. Commit reads again when needed,
 * applies the change and calls Save. Save copies a damaged file aside before its first write.
 */
#include "kit/storage/data_file.h"

#include "almanook_sdk/text_codec.h"
#include "almanook_sdk/tool_files.h"
#include "kit/storage/damaged_copy.h"

DataFile::DataFile(Format& format) : format_(format) {}

DataFile::State DataFile::Load(const std::string& path) {
    path_ = path;
    damage_ = FormatError{};
    // A copy kept of an earlier damaged read stays on disk; this read decides
    // afresh whether another is needed.
    damagedCopy_.clear();
    stamp_ = StampOf(path);
    if (!stamp_.exists) {
        format_.Clear();
        state_ = State::kMissing;
        return state_;
    }
    std::string bytes;
    // An existing file that cannot be read leaves the data empty and blocks every save until a
    // later Load reads it.
    if (!ReadTextFile(path, &bytes)) {
        format_.Clear();
        state_ = State::kUnreadable;
        return state_;
    }
    // The stamp of what was read: a change made while reading is seen next
    // time.
    state_ = format_.Read(bytes, &damage_) ? State::kRead : State::kDamaged;
    return state_;
}

bool DataFile::ChangedOutside() const { return !path_.empty() && StampOf(path_) != stamp_; }

bool DataFile::ReloadIfChangedOutside() {
    if (!ChangedOutside()) return false;
    Load(path_);
    return true;
}

DataFile::SaveResult DataFile::Commit(const std::function<bool()>& change) {
    // Reloading replaces the data, so `change` always works on what is on disk now.
    ReloadIfChangedOutside();
    if (state_ == State::kUnreadable) {
        // Perhaps it can be read now.
        Load(path_);
        if (state_ == State::kUnreadable) return SaveResult::kUnreadable;
    }
    if (!change()) return SaveResult::kNotChanged;
    return Save();
}

DataFile::SaveResult DataFile::Save() {
    if (state_ == State::kUnreadable) return SaveResult::kUnreadable;
    // Only the first save after a damaged read makes a copy. Load clears damagedCopy_, so a later
    // damaged read gets a copy of its own.
    if (state_ == State::kDamaged && damagedCopy_.empty()) {
        damagedCopy_ = KeepDamagedCopy(path_);
        if (damagedCopy_.empty()) return SaveResult::kCopyFailed;
    }
    if (!WriteTextFileSafely(path_, format_.Write())) return SaveResult::kWriteFailed;
    // Taking the new stamp keeps the tool's own write from counting as a change made outside.
    stamp_ = StampOf(path_);
    // What is on disk now is whole again; the copy stays for the user.
    if (state_ != State::kRead) state_ = State::kRead;
    damage_ = FormatError{};
    return SaveResult::kSaved;
}

std::string DescribeDataFileState(const DataFile& file, const std::string& fileName) {
    switch (file.CurrentState()) {
    case DataFile::State::kDamaged:
        // The damage text comes as UTF-8 and is converted so that the whole message is in the same
        // code page.
        return "「" + fileName + "」を最後まで読めませんでした。\n" + Utf8ToAnsi(DescribeFormatError(file.Damage())) +
               "\n\n読めた分だけを表示しています。次に保存する前に、元のファイルを同じフォルダーに「" +
               fileName + ".damaged-日付-時刻」として残します。";
    case DataFile::State::kUnreadable:
        return "「" + fileName +
               "」を読めませんでした。ほかのプログラムが使っているかもしれません。\n読めるまで、このファイルには保存しません。";
    default:
        return "";
    }
}

std::string DescribeSaveFailure(DataFile::SaveResult result, const std::string& fileName) {
    switch (result) {
    case DataFile::SaveResult::kUnreadable:
        return "「" + fileName + "」を読めないため、変更を保存しませんでした。";
    case DataFile::SaveResult::kCopyFailed:
        return "「" + fileName + "」の控えを作れなかったため、壊れたファイルに上書きせず、変更を保存しませんでした。";
    case DataFile::SaveResult::kWriteFailed:
        return "「" + fileName + "」に保存できませんでした。ディスクの空きや書き込みの権限を確かめてください。";
    default:
        return "";
    }
}
