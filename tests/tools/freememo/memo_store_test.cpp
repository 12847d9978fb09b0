// The free memo's folder: the user's own text files as memos, memos made
// and saved under stable names in their own encoding, another program's
// changes, damaged files, the recycle bin and the pins.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/formats/format_error.h"
#include "scratch_folder.h"
#include "tools/freememo/memo_store.h"

namespace {

std::string U8(const char8_t* text) { return Utf8Literal(text); }

std::string Bytes(const std::string& path) {
    std::string bytes;
    ReadFileBytes(path, &bytes);
    return bytes;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

class MemoStoreTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = data_ / "freememo";
        CreateDirectoryA(folder_.c_str(), nullptr);
        store_.SetFolder(folder_);
    }
    std::string Path(const std::string& name) const { return folder_ + "\\" + name; }
    Memo Get(const std::string& name) {
        Memo memo;
        EXPECT_TRUE(store_.Find(name, &memo)) << name;
        return memo;
    }

    ScratchFolder data_{"memodata"};
    std::string folder_;
    MemoStore store_;
};

TEST_F(MemoStoreTest, TextFilesTheUserPutsThereAreMemos) {
    ASSERT_TRUE(WriteFileBytes(Path("utf8.txt"), U8(u8"UTF-8 のメモ\r\n本文")));
    ASSERT_TRUE(WriteFileBytes(Path("bom.txt"), "\xEF\xBB\xBF" + U8(u8"BOM つき")));
    ASSERT_TRUE(WriteFileBytes(Path("sjis.TXT"), "\x83\x56\x83\x74\x83\x67JIS"));  // シフトJIS
    ASSERT_TRUE(WriteFileBytes(Path("picture.png"), "not a memo"));
    ASSERT_TRUE(WriteFileBytes(Path("notes.txt.bak"), "not a memo"));
    CreateDirectoryA(Path("folder.txt").c_str(), nullptr);

    EXPECT_TRUE(store_.Scan());
    std::vector<Memo> memos = store_.Memos();
    ASSERT_EQ(memos.size(), 3u);
    EXPECT_EQ(Get("utf8.txt").text, U8(u8"UTF-8 のメモ\r\n本文"));
    EXPECT_EQ(Get("bom.txt").encoding, MemoEncoding::kUtf8WithBom);
    EXPECT_EQ(Get("sjis.TXT").text, U8(u8"シフトJIS"));
    EXPECT_EQ(Get("sjis.TXT").encoding, MemoEncoding::kShiftJis);
    EXPECT_FALSE(store_.Scan()) << "nothing changed since";
}

TEST_F(MemoStoreTest, AMemoKeepsItsNameAndItsFilesEncoding) {
    const std::string name = store_.Create();
    EXPECT_EQ(name.rfind("memo-", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("memo-20261216-190512.txt").size()) << name;
    // Nothing on disk while it is empty.
    EXPECT_EQ(store_.Save(name), MemoStore::SaveResult::kNothingToSave);
    EXPECT_FALSE(FileExists(Path(name)));

    store_.SetText(name, U8(u8"最初の題\r\n本文"));
    ASSERT_EQ(store_.Save(name), MemoStore::SaveResult::kSaved);
    EXPECT_EQ(Bytes(Path(name)), U8(u8"最初の題\r\n本文"));
    store_.SetText(name, U8(u8"題を変えた\r\n本文"));
    ASSERT_EQ(store_.Save(name), MemoStore::SaveResult::kSaved);
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{name}) << "a new title renames nothing";
    EXPECT_EQ(Bytes(Path(name)), U8(u8"題を変えた\r\n本文"));

    // The user's Shift-JIS file stays Shift-JIS ...
    ASSERT_TRUE(WriteFileBytes(Path("old.txt"), "\x83\x81\x83\x82"));
    store_.Scan();
    store_.SetText("old.txt", U8(u8"メモ2"));
    ASSERT_EQ(store_.Save("old.txt"), MemoStore::SaveResult::kSaved);
    EXPECT_EQ(Bytes(Path("old.txt")), "\x83\x81\x83\x82\x32");
    // ... until it holds what Shift-JIS cannot.
    const std::string withEmoji = U8(u8"メモ😀");
    store_.SetText("old.txt", withEmoji);
    ASSERT_EQ(store_.Save("old.txt"), MemoStore::SaveResult::kSaved);
    EXPECT_EQ(Bytes(Path("old.txt")), "\xEF\xBB\xBF" + withEmoji);

    // A new memo that got no text is forgotten.
    const std::string empty = store_.Create();
    EXPECT_TRUE(store_.DropIfEmptyNew(empty));
    EXPECT_FALSE(store_.DropIfEmptyNew(name));
}

TEST_F(MemoStoreTest, AnotherProgramsChangesAreReadAndNeverLost) {
    ASSERT_TRUE(WriteFileBytes(Path("a.txt"), "one"));
    ASSERT_TRUE(WriteFileBytes(Path("b.txt"), "two"));
    store_.Scan();

    // Changed, added and removed outside: read on the next look.
    ASSERT_TRUE(WriteFileBytes(Path("a.txt"), "one, changed"));
    ASSERT_TRUE(WriteFileBytes(Path("c.txt"), "three"));
    ASSERT_TRUE(DeleteFileA(Path("b.txt").c_str()));
    EXPECT_TRUE(store_.Scan());
    EXPECT_EQ(Get("a.txt").text, "one, changed");
    EXPECT_EQ(store_.Memos().size(), 2u);
    Memo gone;
    EXPECT_FALSE(store_.Find("b.txt", &gone));

    // The user typed while another program wrote the same file: the file
    // keeps the other program's text, the user's becomes a new memo.
    store_.SetText("a.txt", "mine");
    ASSERT_TRUE(WriteFileBytes(Path("a.txt"), "theirs!"));
    store_.Scan();
    EXPECT_EQ(Get("a.txt").text, "mine") << "typing is not thrown away by a look at the folder";
    std::string added;
    ASSERT_EQ(store_.Save("a.txt", &added), MemoStore::SaveResult::kSavedAsNewMemo);
    EXPECT_EQ(Bytes(Path("a.txt")), "theirs!");
    EXPECT_EQ(Get("a.txt").text, "theirs!");
    EXPECT_EQ(Bytes(Path(added)), "mine");

    // Removed outside while the user typed: written anew.
    store_.SetText("c.txt", "three, typed");
    ASSERT_TRUE(DeleteFileA(Path("c.txt").c_str()));
    store_.Scan();
    ASSERT_EQ(store_.Save("c.txt"), MemoStore::SaveResult::kSaved);
    EXPECT_EQ(Bytes(Path("c.txt")), "three, typed");
}

TEST_F(MemoStoreTest, ADamagedFileIsCopiedAsideBeforeItIsSavedOver) {
    const std::string damaged = "\x83\x81\r\n\x83";  // a lead byte alone on line 2
    ASSERT_TRUE(WriteFileBytes(Path("broken.txt"), damaged));
    store_.Scan();
    EXPECT_EQ(Get("broken.txt").damagedLine, 2u);
    store_.SetText("broken.txt", U8(u8"メ\r\n直した"));
    ASSERT_EQ(store_.Save("broken.txt"), MemoStore::SaveResult::kSaved);
    std::vector<std::string> files = FilesIn(folder_);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "broken.txt");
    EXPECT_EQ(files[1].rfind("broken.txt.damaged-", 0), 0u) << files[1];
    EXPECT_EQ(Bytes(Path(files[1])), damaged);
    EXPECT_EQ(Get("broken.txt").damagedLine, 0u);
    // The copy is no memo.
    store_.Scan();
    EXPECT_EQ(store_.Memos().size(), 1u);
}

// Wine's recycle bin is the desktop's trash folder in the (scratch) home
// folder, which Wine names in WINEHOMEDIR; when that folder is missing Wine
// removes the file outright, so the test makes it.
std::string WineTrashFiles() {
    const char* home = getenv("WINEHOMEDIR");
    if (!home || std::string(home).rfind("\\??\\", 0) != 0) return "";
    std::string folder = home + 4;
    for (const char* part : {"\\.local", "\\share", "\\Trash"}) {
        folder += part;
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    CreateDirectoryA((folder + "\\info").c_str(), nullptr);
    folder += "\\files";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// Wine looks for the trash folder once, at the first deletion of the
// process: it must be there before any test deletes.
class TrashFolder : public testing::Environment {
public:
    void SetUp() override { WineTrashFiles(); }
};
const testing::Environment* const kTrashFolder = testing::AddGlobalTestEnvironment(new TrashFolder);

TEST_F(MemoStoreTest, DeletedMemosGoToTheRecycleBinAndComeBack) {
    const std::string trash = WineTrashFiles();
    ASSERT_TRUE(WriteFileBytes(Path("keep.txt"), "keep"));
    ASSERT_TRUE(WriteFileBytes(Path("gone.txt"), "\x83\x81\x83\x82 bytes as they were"));
    store_.Scan();
    ASSERT_TRUE(store_.SetPinned("gone.txt", true));
    Memo removed;
    std::string bytes;
    ASSERT_TRUE(store_.Delete("gone.txt", &removed, &bytes));
    EXPECT_FALSE(FileExists(Path("gone.txt"))) << "the file left the folder";
    if (!trash.empty()) {
        // Wine adds "-<number>" to a name the bin holds already.
        bool inBin = false;
        for (const std::string& name : FilesIn(trash)) {
            if (name.rfind("gone.txt", 0) != 0) continue;
            inBin = inBin || Bytes(trash + "\\" + name) == "\x83\x81\x83\x82 bytes as they were";
            DeleteFileA((trash + "\\" + name).c_str());
        }
        EXPECT_TRUE(inBin) << "in the recycle bin " << trash;
    }
    EXPECT_EQ(store_.Memos().size(), 1u);
    EXPECT_EQ(Bytes(Path("pinned.lst")), "");

    const std::string back = store_.Restore(removed, bytes);
    EXPECT_EQ(back, "gone.txt");
    EXPECT_EQ(Bytes(Path("gone.txt")), "\x83\x81\x83\x82 bytes as they were");
    EXPECT_TRUE(Get("gone.txt").pinned);
    EXPECT_EQ(Bytes(Path("pinned.lst")), "gone.txt\r\n");
}

TEST_F(MemoStoreTest, PinsAreKeptInTheFolder) {
    ASSERT_TRUE(WriteFileBytes(Path("a.txt"), "a"));
    ASSERT_TRUE(WriteFileBytes(Path("b.txt"), "b"));
    store_.Scan();
    EXPECT_FALSE(FileExists(Path("pinned.lst")));
    ASSERT_TRUE(store_.SetPinned("b.txt", true));
    EXPECT_EQ(Bytes(Path("pinned.lst")), "b.txt\r\n");

    MemoStore again;
    again.SetFolder(folder_);
    again.Scan();
    Memo memo;
    ASSERT_TRUE(again.Find("b.txt", &memo));
    EXPECT_TRUE(memo.pinned);
    ASSERT_TRUE(again.Find("a.txt", &memo));
    EXPECT_FALSE(memo.pinned);
    // A pin set by another copy shows at the next look.
    ASSERT_TRUE(again.SetPinned("a.txt", true));
    EXPECT_TRUE(store_.Scan());
    EXPECT_TRUE(Get("a.txt").pinned);
}

}  // namespace
