// The single data file of a tool: safe saves, the copy kept of a file that
// did not read completely, a file another program holds or changed.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>

#include "kit/storage/damaged_copy.h"
#include "kit/storage/data_file.h"
#include "scratch_folder.h"

namespace {

// A small format for the tests: "key=value" lines; a line without "=" is
// damage, and the lines around it are still read.
class KeyValueFormat : public DataFile::Format {
public:
    bool Read(std::string_view bytes, FormatError* error) override {
        values.clear();
        bool whole = true;
        size_t line = 0, start = 0;
        while (start < bytes.size()) {
            size_t end = bytes.find("\r\n", start);
            if (end == std::string_view::npos) end = bytes.size();
            std::string_view text = bytes.substr(start, end - start);
            ++line;
            size_t equals = text.find('=');
            if (equals == std::string_view::npos) {
                if (whole) *error = FormatError{line, "no ="};
                whole = false;
            } else {
                values[std::string(text.substr(0, equals))] = std::string(text.substr(equals + 1));
            }
            start = end + 2;
        }
        return whole;
    }
    void Clear() override { values.clear(); }
    // The map writes keys in sorted order, each line ending in CRLF. That is why a file holding
    // other=program and mine=2 saves as "a=1\r\nmine=2\r\nother=program\r\n".
    std::string Write() const override {
        std::string out;
        for (const auto& [key, value] : values) out += key + "=" + value + "\r\n";
        return out;
    }
    std::map<std::string, std::string> values;
};

std::string Bytes(const std::string& path) {
    std::string bytes;
    ReadFileBytes(path, &bytes);
    return bytes;
}

// Makes a change for Commit that always reports a change; a closure returning false gets
// kNotChanged instead. The format is captured by reference and must outlive the closure; key and
// value are copies.
std::function<bool()> Set(KeyValueFormat& format, const std::string& key, const std::string& value) {
    return [&format, key, value] {
        format.values[key] = value;
        return true;
    };
}

// Attempt 1 adds no suffix and later attempts add "-N". Month, day, hour and minute are
// zero-padded, so 2027-01-02 03:04 gives "20270102-0304".
TEST(DamagedCopyPath, DateTimeAndAttempt) {
    const CopyTime time{2026, 12, 16, 19, 5};
    EXPECT_EQ(DamagedCopyPath("C:\\d\\schedule.ics", time, 1), "C:\\d\\schedule.ics.damaged-20261216-1905");
    EXPECT_EQ(DamagedCopyPath("C:\\d\\schedule.ics", time, 3), "C:\\d\\schedule.ics.damaged-20261216-1905-3");
    EXPECT_EQ(DamagedCopyPath("todo.ics", CopyTime{2027, 1, 2, 3, 4}, 1), "todo.ics.damaged-20270102-0304");
}

TEST(DataFile, MissingFileStartsEmptyAndTheFirstChangeWritesIt) {
    ScratchFolder folder("data");
    const std::string path = folder / "todo.ics";
    KeyValueFormat format;
    DataFile file(format);
    EXPECT_EQ(file.Load(path), DataFile::State::kMissing);
    EXPECT_EQ(file.Commit(Set(format, "a", "1")), DataFile::SaveResult::kSaved);
    EXPECT_EQ(Bytes(path), "a=1\r\n");
    // No ".new" file may be left beside the data file after a save.
    EXPECT_FALSE(FileExists(path + ".new"));
    EXPECT_EQ(file.Commit([] { return false; }), DataFile::SaveResult::kNotChanged);
    EXPECT_FALSE(file.ChangedOutside());
}

TEST(DataFile, ADamagedFileIsCopiedAsideBeforeTheFirstSaveOnly) {
    ScratchFolder folder("data");
    const std::string path = folder / "schedule.ics";
    const std::string damaged = "a=1\r\nbroken line\r\nb=2\r\n";
    ASSERT_TRUE(WriteFileBytes(path, damaged));
    KeyValueFormat format;
    DataFile file(format);
    ASSERT_EQ(file.Load(path), DataFile::State::kDamaged);
    EXPECT_EQ(file.Damage().line, 2u);
    // What could be read is there.
    EXPECT_EQ(format.values.size(), 2u);
    // The message is expected to carry the damaged line number, 2.
    std::string told = DescribeDataFileState(file, "schedule.ics");
    EXPECT_NE(told.find("2"), std::string::npos) << told;
    EXPECT_EQ(Bytes(path), damaged) << "loading writes nothing";

    ASSERT_EQ(file.Commit(Set(format, "c", "3")), DataFile::SaveResult::kSaved);
    const std::string copy = file.DamagedCopy();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.rfind(path + ".damaged-", 0), 0u) << copy;
    EXPECT_EQ(Bytes(copy), damaged);
    EXPECT_EQ(Bytes(path), "a=1\r\nb=2\r\nc=3\r\n");

    // The next save finds a whole file: no second copy.
    ASSERT_EQ(file.Commit(Set(format, "d", "4")), DataFile::SaveResult::kSaved);
    // The search returns the first match itself, so the count starts at 1 and each further match
    // adds one.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + ".damaged-*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    int copies = 1;
    while (FindNextFileA(search, &found)) ++copies;
    FindClose(search);
    EXPECT_EQ(copies, 1);

    // Damaged again (by hand) in the same minute: the next copy gets "-2".
    ASSERT_TRUE(WriteFileBytes(path, "x\r\n"));
    ASSERT_EQ(file.Load(path), DataFile::State::kDamaged);
    ASSERT_EQ(file.Save(), DataFile::SaveResult::kSaved);
    EXPECT_NE(file.DamagedCopy(), copy);
    EXPECT_EQ(Bytes(file.DamagedCopy()), "x\r\n");
}

TEST(DataFile, AFileHeldByAnotherProgramIsNeverSavedOver) {
    ScratchFolder folder("data");
    const std::string path = folder / "address.vcf";
    ASSERT_TRUE(WriteFileBytes(path, "a=1\r\n"));
    // Share mode 0 keeps other opens out, so Load cannot read the file.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    KeyValueFormat format;
    DataFile file(format);
    EXPECT_EQ(file.Load(path), DataFile::State::kUnreadable);
    EXPECT_FALSE(DescribeDataFileState(file, "address.vcf").empty());
    EXPECT_EQ(file.Commit(Set(format, "b", "2")), DataFile::SaveResult::kUnreadable);
    EXPECT_FALSE(DescribeSaveFailure(DataFile::SaveResult::kUnreadable, "address.vcf").empty());
    CloseHandle(held);
    EXPECT_EQ(Bytes(path), "a=1\r\n");

    // Once it can be read, the change goes onto what it holds.
    EXPECT_EQ(file.Commit(Set(format, "b", "2")), DataFile::SaveResult::kSaved);
    EXPECT_EQ(Bytes(path), "a=1\r\nb=2\r\n");
}

TEST(DataFile, AChangeGoesOntoWhatAnotherProgramWrote) {
    ScratchFolder folder("data");
    const std::string path = folder / "pocketmoney.csv";
    ASSERT_TRUE(WriteFileBytes(path, "a=1\r\n"));
    KeyValueFormat format;
    DataFile file(format);
    ASSERT_EQ(file.Load(path), DataFile::State::kRead);
    EXPECT_FALSE(file.ChangedOutside());

    ASSERT_TRUE(WriteFileBytes(path, "a=1\r\nother=program\r\n"));
    EXPECT_TRUE(file.ChangedOutside());
    EXPECT_EQ(file.Commit(Set(format, "mine", "2")), DataFile::SaveResult::kSaved);
    EXPECT_EQ(Bytes(path), "a=1\r\nmine=2\r\nother=program\r\n");

    // Read again on activation: only when it changed.
    EXPECT_FALSE(file.ReloadIfChangedOutside());
    ASSERT_TRUE(WriteFileBytes(path, "z=9\r\n"));
    EXPECT_TRUE(file.ReloadIfChangedOutside());
    // A reload replaces the values entirely and does not merge them with the old ones.
    EXPECT_EQ(format.values, (std::map<std::string, std::string>{{"z", "9"}}));
    // Removed by another program: an empty book, written anew by a change.
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    EXPECT_TRUE(file.ReloadIfChangedOutside());
    EXPECT_EQ(file.CurrentState(), DataFile::State::kMissing);
}

TEST(DataFile, ADamagedFileThatCannotBeCopiedIsNotSaved) {
    ScratchFolder folder("data");
    const std::string path = folder / "todo.ics";
    ASSERT_TRUE(WriteFileBytes(path, "broken\r\n"));
    KeyValueFormat format;
    DataFile file(format);
    ASSERT_EQ(file.Load(path), DataFile::State::kDamaged);
    // Held without sharing from here: neither copied nor replaced.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    format.values["a"] = "1";
    // With no copy of the damaged file, Save refuses and the file keeps its bytes.
    EXPECT_EQ(file.Save(), DataFile::SaveResult::kCopyFailed);
    CloseHandle(held);
    EXPECT_EQ(Bytes(path), "broken\r\n");
}

}  // namespace
