#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <string>
#include <vector>

#include "rummage/serch_files.h"
#include "scratch_folder.h"
#include "tree_fixture.h"

namespace {

std::string TargetOf(const CSerchFiles& search, const std::string& entry) {
    return search.gFc_GetTargetPath(IndexOf(search, entry)).c_str();
}

}  // namespace

// Whether or not the root ends with "\", exactly one separator follows it.
TEST(SerchFilesTargetPath, NamesTheFolderThatHoldsEachEntry) {
    ScratchFolder folder("targets");
    MakeTree(folder.Path(), {"top.txt", "sub\\", "sub\\d.dll", "sub\\deep\\", "sub\\deep\\e.txt"});
    const std::string root = folder.Path();

    for (const std::string& given : {root, root + "\\"}) {
        CSerchFiles search(given.c_str(), 5);
        EXPECT_EQ(TargetOf(search, "top.txt"), root + "\\") << given;
        EXPECT_EQ(TargetOf(search, "*sub"), root + "\\") << given;
        EXPECT_EQ(TargetOf(search, "\td.dll"), root + "\\sub\\") << given;
        EXPECT_EQ(TargetOf(search, "\t*deep"), root + "\\sub\\") << given;
        EXPECT_EQ(TargetOf(search, "\t\te.txt"), root + "\\sub\\deep\\") << given;
        EXPECT_EQ(search.gFc_GetNumOfDir(), 2u);
    }
}

// Walking back from an entry must skip the deeper contents of earlier
// siblings: every composed path must name the entry on disk.
TEST(SerchFilesTargetPath, EveryEntryOfABranchyTreeIsFoundOnDisk) {
    ScratchFolder folder("branchy");
    MakeTree(folder.Path(), {"a\\", "a\\x.txt", "a\\b\\", "a\\b\\y.txt", "a\\b\\c\\", "a\\b\\c\\v.txt", "a\\z.txt",
                             "d\\", "d\\w.txt", "d\\b\\", "d\\b\\y2.txt", "top.txt", "e\\"});
    CSerchFiles search(folder.Path().c_str(), 32);
    std::vector<std::string> entries = EntriesOf(search);
    ASSERT_EQ(entries.size(), 13u) << Show(entries);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        std::string entry = entries[i];
        size_t start = entry.find_first_not_of('\t');
        bool isFolder = entry[start] == '*';
        std::string name = entry.substr(start + (isFolder ? 1 : 0));
        std::string path = search.gFc_GetTargetPath(i).c_str() + name;
        DWORD attributes = GetFileAttributesA(path.c_str());
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path;
        EXPECT_EQ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, isFolder) << path;
    }
    EXPECT_EQ(TargetOf(search, "\t\ty2.txt"), folder.Path() + "\\d\\b\\");
    EXPECT_EQ(TargetOf(search, "\t\t\tv.txt"), folder.Path() + "\\a\\b\\c\\");
}

TEST(SerchFilesTargetPath, IndexOutsideTheListGivesAnEmptyPath) {
    ScratchFolder folder("range");
    MakeTree(folder.Path(), {"a.txt", "b.txt"});
    CSerchFiles search(folder.Path().c_str(), 0);
    for (int index : {-1, 2, 3, INT_MIN, INT_MAX}) {
        EXPECT_STREQ(search.gFc_GetTargetPath(index).c_str(), "") << index;
    }
    EXPECT_EQ(std::string(search.gFc_GetTargetPath(1).c_str()), folder.Path() + "\\");
}

// "ソ" is 0x83 0x5C in Shift-JIS: a root ending in it does not end with a
// separator, so one must still be added.
TEST(SerchFilesTargetPath, RootEndingInADoubleByteCharacterStillGetsASeparator) {
    ScratchFolder folder("dbcs");
    const std::string root = folder / "\x83\x5C";
    ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
    MakeTree(root, {"in.txt", "sub\\", "sub\\deeper.txt"});

    CSerchFiles search(root.c_str(), 1);
    EXPECT_EQ(TargetOf(search, "in.txt"), root + "\\");
    EXPECT_EQ(TargetOf(search, "\tdeeper.txt"), root + "\\sub\\");
    CFileInfo info = search.gFc_GetFileInfo(IndexOf(search, "\tdeeper.txt"));
    EXPECT_EQ(std::string(info.fullPath.c_str()), root + "\\sub\\deeper.txt");
}

// Leading spaces are part of a name: paths built from the list keep them, so
// they name the real file.
TEST(SerchFilesTargetPath, NamesBeginningWithSpacesKeepThem) {
    ScratchFolder folder("spaces");
    MakeTree(folder.Path(), {"  lead\\", "  lead\\  x.txt"});
    CSerchFiles search(folder.Path().c_str(), 1);
    ASSERT_EQ(EntriesOf(search), (std::vector<std::string>{"*  lead", "\t  x.txt"}));

    EXPECT_EQ(TargetOf(search, "\t  x.txt"), folder.Path() + "\\  lead\\");
    CFileInfo info = search.gFc_GetFileInfo(1);
    EXPECT_EQ(std::string(info.fullPath.c_str()), folder.Path() + "\\  lead\\  x.txt");
    EXPECT_STREQ(info.title.c_str(), "  x");
    EXPECT_EQ(info.size, 4u);
}
