/*
 * Checks the listing that CSerchFiles builds. Each entry is a name preceded by one tab per level
 * below the root, and folder names also carry a "*". Files can be kept by a space-separated list
 * of exact extensions. The tests cover the filter rules, depth-first order, the cap on depth and
 * roots that give nothing. They also check that the pointer from gFc_GetListFiles points into the
 * object and stays put. Expected lists are either built in the system's own enumeration order or
 * compared after sorting, and the two counters are checked against the entries themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "rummage/serch_files.h"
#include "scratch_folder.h"
#include "tree_fixture.h"

namespace {

// Takes the names by value and returns them sorted, for comparisons that must not depend on
// enumeration order.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Skips the leading tabs and counts an entry as a folder when its first other character is "*":
// "\t*b" counts, "\tmid.txt" does not.
size_t CountFolderEntries(const std::vector<std::string>& entries) {
    return std::count_if(entries.begin(), entries.end(),
                         [](const std::string& e) { return e[e.find_first_not_of('\t')] == '*'; });
}

// The counters must always describe the list itself.
void ExpectCountsMatchList(const CSerchFiles& search) {
    std::vector<std::string> entries = EntriesOf(search);
    size_t folders = CountFolderEntries(entries);
    EXPECT_EQ(search.gFc_GetNumOfDir(), folders);
    // Every entry that is not a folder counts as a file, so the two counters must add up to the
    // length of the list.
    EXPECT_EQ(search.gFc_GetNumOfFile(), entries.size() - folders);
}

}  // namespace

// The program lists its own folder for "dll" files: only the exact lower-case
// extension counts, a name without a dot is its own extension, and folders
// are listed but entered only within the depth limit.
TEST(SerchFilesListing, FiltersByExtensionAndEntersFoldersWithinTheLimit) {
    ScratchFolder root("plugins");
    // b.DLL fails the case-sensitive match, c.txt has another extension, and the dot-less name dll
    // matches as its own extension.
    MakeTree(root.Path(), {"a.dll", "b.DLL", "c.txt", "dll", "sub\\", "sub\\d.dll", "sub\\e.txt"});

    for (uint32_t maxDepth : {0u, 1u}) {
        std::vector<std::string> expected;
        // Walking the root in the system's order gives the exact order the search must reproduce;
        // d.dll is expected right after *sub only when depth 1 lets the search enter sub.
        for (const std::string& name : NamesInEnumerationOrder(root.Path())) {
            if (name == "a.dll" || name == "dll") expected.push_back(name);
            if (name == "sub") {
                expected.push_back("*sub");
                if (maxDepth == 1) expected.push_back("\td.dll");
            }
        }
        CSerchFiles search(root.Path().c_str(), "dll", maxDepth);
        std::vector<std::string> entries = EntriesOf(search);
        EXPECT_EQ(entries, expected) << "maxDepth " << maxDepth << "\n" << Show(entries);
        // sub is counted at both depths, while the file count goes from 2 to 3 once d.dll is
        // reached.
        EXPECT_EQ(search.gFc_GetNumOfDir(), 1u);
        EXPECT_EQ(search.gFc_GetNumOfFile(), maxDepth == 0 ? 2u : 3u);
    }
}

TEST(SerchFilesListing, ExtensionListsKeepTheFilesTheyName) {
    ScratchFolder root("filters");
    // ".profile" has nothing before its dot, yet its extension is still profile; w.tar.gz has the
    // extension gz only.
    MakeTree(root.Path(), {"x.jpeg", "y.gif", "z.JPEG", "gif", "w.tar.gz", ".profile", "v.bmp"});
    const std::vector<std::string> all = {".profile", "gif", "v.bmp", "w.tar.gz", "x.jpeg", "y.gif", "z.JPEG"};

    struct Case {
        const char* extensions;
        std::vector<std::string> kept;
    } cases[] = {
        {"", all},
        {"jpeg gif", {"gif", "x.jpeg", "y.gif"}},
        {"jpeg  gif", {"gif", "x.jpeg", "y.gif"}},
        {"gif", {"gif", "y.gif"}},
        {"JPEG", {"z.JPEG"}},
        {"gz", {"w.tar.gz"}},
        {"tar", {}},
        {"jpe", {}},
        {" gif", {"gif", "y.gif"}},
        // A trailing space is an empty last word, which keeps every file.
        {"dll ", all},
        {"jpeg gif ", all},
        {"png", {}},
        {"profile", {".profile"}},
    };
    // Matching is whole-word and case-sensitive: "jpe" does not match jpeg, "tar" does not match
    // w.tar.gz, and "JPEG" keeps only z.JPEG. A doubled or leading space between words is passed
    // over, while a trailing one keeps everything. Entries are sorted because the search keeps
    // enumeration order.
    for (const Case& c : cases) {
        CSerchFiles search(root.Path().c_str(), c.extensions, 0);
        EXPECT_EQ(Sorted(EntriesOf(search)), c.kept) << "extensions \"" << c.extensions << "\"";
        EXPECT_EQ(search.gFc_GetNumOfFile(), c.kept.size()) << c.extensions;
        // No folder exists in this tree, so every kept entry is a file.
        EXPECT_EQ(search.gFc_GetNumOfDir(), 0u) << c.extensions;
    }
}

TEST(SerchFilesListing, FormWithoutExtensionsKeepsEveryFile) {
    ScratchFolder root("everything");
    MakeTree(root.Path(), {"a.dll", "b.txt", "noext", "sub\\", "sub\\c.bmp"});
    // The form without an extension list, an empty list and a null list are all expected to give
    // the same listing in the same order.
    CSerchFiles withoutList(root.Path().c_str(), 1);
    CSerchFiles emptyList(root.Path().c_str(), "", 1);
    CSerchFiles nullList(root.Path().c_str(), nullptr, 1);
    // Only this comparison sorts; the next two compare the raw lists, so all three searches must
    // walk the tree in the same order.
    EXPECT_EQ(Sorted(EntriesOf(withoutList)), Sorted({"*sub", "\tc.bmp", "a.dll", "b.txt", "noext"}));
    EXPECT_EQ(EntriesOf(emptyList), EntriesOf(withoutList));
    EXPECT_EQ(EntriesOf(nullList), EntriesOf(withoutList));
    EXPECT_EQ(withoutList.gFc_GetNumOfFile(), 4u);
    EXPECT_EQ(withoutList.gFc_GetNumOfDir(), 1u);
}

// A folder's contents follow its entry at once, one level deeper, and the
// next sibling comes only after them.
TEST(SerchFilesListing, ListsDepthFirstWithContentsBeforeTheNextSibling) {
    ScratchFolder root("order");
    // The expected list is *a, a's three entries, *c with \tlow.txt, top.txt and *e: eight in all,
    // with the top-level entries in enumeration order.
    MakeTree(root.Path(), {"a\\", "a\\b\\", "a\\b\\deep.txt", "a\\mid.txt", "c\\", "c\\low.txt", "top.txt", "e\\"});
    CSerchFiles search(root.Path().c_str(), 5);
    std::vector<std::string> entries = EntriesOf(search);

    std::vector<std::string> subtreeOfA = {"\t*b", "\t\tdeep.txt", "\tmid.txt"};
    auto at = [&](const std::string& entry) {
        return std::find(entries.begin(), entries.end(), entry) - entries.begin();
    };
    ASSERT_EQ(entries.size(), 8u) << Show(entries);
    // a's contents come in enumeration order, each subtree kept together.
    std::vector<std::string> inA(entries.begin() + at("*a") + 1, entries.begin() + at("*a") + 4);
    EXPECT_EQ(Sorted(inA), Sorted(subtreeOfA)) << Show(entries);
    // b's file must follow b at once, before mid.txt can appear.
    EXPECT_EQ(entries[at("\t*b") + 1], "\t\tdeep.txt") << Show(entries);
    EXPECT_EQ(entries[at("*c") + 1], "\tlow.txt") << Show(entries);
    // std::find yields the end, index 8, for a missing entry, so this checks that each top-level
    // entry is present.
    for (const char* name : {"*a", "*c", "*e", "top.txt"}) EXPECT_LT(at(name), 8) << name;
    ExpectCountsMatchList(search);
    // a, b, c and the empty e make four folders.
    EXPECT_EQ(search.gFc_GetNumOfDir(), 4u);
}

// The depth limit bounds the recursion at 32 levels below the root.
TEST(SerchFilesListing, DepthLimitAbove32CountsAs32) {
    ScratchFolder root("deep");
    std::string folder = root.Path();
    // Builds a chain of 36 nested folders, all named f, which goes deeper than the cap.
    for (int level = 0; level < 36; ++level) {
        folder += "\\f";
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << level;
    }

    CSerchFiles limited(root.Path().c_str(), 32);
    std::vector<std::string> entries = EntriesOf(limited);
    // Depth 32 lists the top f plus 32 deeper ones, 33 entries in all, with the last indented by
    // 32 tabs.
    ASSERT_EQ(entries.size(), 33u) << Show(entries);
    EXPECT_EQ(entries.back(), std::string(32, '\t') + "*f");
    EXPECT_EQ(limited.gFc_GetNumOfDir(), 33u);
    EXPECT_EQ(limited.gFc_GetNumOfFile(), 0u);

    // 33, 100 and UINT_MAX all give the same list as 32, so larger limits are held at 32.
    for (uint32_t maxDepth : {33u, 100u, UINT_MAX}) {
        CSerchFiles capped(root.Path().c_str(), maxDepth);
        EXPECT_EQ(EntriesOf(capped), entries) << "maxDepth " << maxDepth;
    }
    CSerchFiles shallower(root.Path().c_str(), 31);
    // One level less drops only the deepest entry, leaving 32.
    EXPECT_EQ(EntriesOf(shallower).size(), 32u);
}

TEST(SerchFilesListing, MissingOrEmptyRootGivesAnEmptyList) {
    ScratchFolder empty("empty");
    ScratchFolder holder("holder");
    MakeTree(holder.Path(), {"plain.txt"});
    std::string missing = holder / "missing";
    std::string file = holder / "plain.txt";
    // An empty string, null, a path that does not exist, a plain file and an empty folder all give
    // nothing to list.
    const char* roots[] = {"", nullptr, missing.c_str(), file.c_str(), empty.Path().c_str()};
    for (const char* path : roots) {
        CSerchFiles search(path, 32);
        const char* shown = path ? path : "(null)";
        EXPECT_EQ(search.gFc_GetListFiles()->GetSize(), 0) << shown;
        EXPECT_EQ(search.gFc_GetNumOfDir(), 0u) << shown;
        EXPECT_EQ(search.gFc_GetNumOfFile(), 0u) << shown;
        // Index 0 lies outside an empty list, so the target path is empty.
        EXPECT_STREQ(search.gFc_GetTargetPath(0).c_str(), "") << shown;
    }
}

// Callers read the object's own list in place, for as long as it lives.
TEST(SerchFilesListing, ListIsTheObjectsOwnAndStaysPut) {
    ScratchFolder root("own");
    MakeTree(root.Path(), {"a.txt", "b.txt"});
    CSerchFiles search(root.Path().c_str(), 0);
    const AnsiStringArray* list = search.gFc_GetListFiles();
    const char* bytes = reinterpret_cast<const char*>(&search);
    // The list's address lies inside the object's own bytes, so the list is a member and lives
    // exactly as long as the search.
    EXPECT_GE(reinterpret_cast<const char*>(list), bytes);
    EXPECT_LT(reinterpret_cast<const char*>(list), bytes + sizeof search);
    EXPECT_EQ(search.gFc_GetListFiles(), list);
    const AnsiString* first = list->GetData();
    // Calls to the other getters must not reallocate the list's storage; the data pointer and the
    // size are compared after them.
    search.gFc_GetTargetPath(1);
    search.gFc_GetFileInfo(0);
    EXPECT_EQ(list->GetData(), first);
    EXPECT_EQ(list->GetSize(), 2);
    ExpectCountsMatchList(search);
}
