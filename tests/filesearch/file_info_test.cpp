/*
 * Checks what CSerchFiles::gFc_GetFileInfo reports for an entry of its listing: the full path, the
 * name without its last extension as title, the low 32 bits of the size, and the last-write time
 * shifted to UTC plus nine hours. Entries are picked by their listing form through IndexOf, which
 * puts one tab before the name per level and a "*" before folder names. An entry deleted after the
 * search was built, or an index outside the list, gives a record with empty strings and all-zero
 * numbers. The helpers set a file's time through the Win32 API and print SYSTEMTIME values so that
 * mismatches read as times.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "rummage/serch_files.h"
#include "scratch_folder.h"
#include "tree_fixture.h"

namespace {

// Sets only the last-write time of a file or folder from a UTC SYSTEMTIME, and returns false if
// the time does not convert or the path cannot be opened.
bool SetLastWriteUtc(const std::string& path, const SYSTEMTIME& utc) {
    FILETIME time;
    // SystemTimeToFileTime ignores wDayOfWeek, so the cases may leave the UTC weekday at 0.
    if (!SystemTimeToFileTime(&utc, &time)) return false;
    // FILE_WRITE_ATTRIBUTES is all SetFileTime needs, and FILE_FLAG_BACKUP_SEMANTICS lets the same
    // call open a folder as well as a file.
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // The null creation and access times leave those two times as they are.
    BOOL ok = SetFileTime(file, nullptr, nullptr, &time);
    // The handle is closed before the result is returned, whether SetFileTime succeeded or not.
    CloseHandle(file);
    return ok != FALSE;
}

// Prints all eight fields, weekday and milliseconds included, so two times compare equal only when
// every field does and a failure shows which field differs.
std::string Show(const SYSTEMTIME& t) {
    char text[80];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u (weekday %u) %02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay,
                  t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

// An empty record has an empty path and title, size 0 and a SYSTEMTIME with every field zero; the
// time is compared through Show so that every field counts.
void ExpectEmptyRecord(const CFileInfo& info, const std::string& context) {
    EXPECT_STREQ(info.fullPath.c_str(), "") << context;
    EXPECT_STREQ(info.title.c_str(), "") << context;
    EXPECT_EQ(info.size, 0u) << context;
    EXPECT_EQ(Show(info.lastWriteTime), Show(SYSTEMTIME{})) << context;
}

}  // namespace

TEST(SerchFilesFileInfo, ReportsPathTitleAndSizeOfFilesAndFolders) {
    ScratchFolder folder("info");
    // MakeTree gives README four bytes; the two files below are then rewritten with sizes of their
    // own.
    MakeTree(folder.Path(), {"sub\\", "sub\\deep.bin", "README"});
    ASSERT_TRUE(WriteFileBytes(folder / "report.final.txt", std::string(1234, 'r')));
    // 70000 bytes does not fit in 16 bits, so the reported size must come through wider than a
    // word.
    ASSERT_TRUE(WriteFileBytes(folder / "sub\\deep.bin", std::string(70000, 'd')));
    // Depth 1 lets the search enter sub, so deep.bin is listed one tab deep.
    CSerchFiles search(folder.Path().c_str(), 1);

    struct Case {
        const char* entry;
        std::string fullPath;
        const char* title;
        uint32_t size;  // 0 for folders, whose size is not checked
    } cases[] = {
        {"report.final.txt", folder / "report.final.txt", "report.final", 1234},
        {"README", folder / "README", "README", 4},
        {"\tdeep.bin", folder / "sub\\deep.bin", "deep", 70000},
        {"*sub", folder / "sub", "sub", 0},
    };
    for (const Case& c : cases) {
        // Only the last extension is cut from the title: report.final.txt gives report.final, and
        // README, which has no dot, keeps its whole name.
        CFileInfo info = search.gFc_GetFileInfo(IndexOf(search, c.entry));
        EXPECT_EQ(std::string(info.fullPath.c_str()), c.fullPath) << c.entry;
        EXPECT_STREQ(info.title.c_str(), c.title) << c.entry;
        if (c.size) {
            EXPECT_EQ(info.size, c.size) << c.entry;
        }
        // The exact time is whatever the file system stamped when the file was written; a year of
        // 2020 or later only shows that the field was filled in from the file.
        EXPECT_GE(info.lastWriteTime.wYear, 2020) << c.entry;
    }
}

// Times are the file system's UTC fields moved forward nine hours. Past
// midnight the date steps by the library's own month lengths (February has 29
// days in every year divisible by 4, 2100 included), and the weekday steps on
// from the one of the UTC date.
TEST(SerchFilesFileInfo, LastWriteTimeIsUtcPlusNineHours) {
    ScratchFolder folder("times");
    MakeTree(folder.Path(), {"stamp.txt"});
    const std::string file = folder / "stamp.txt";

    struct Case {
        SYSTEMTIME utc;  // year, month, weekday (ignored), day, h, m, s, ms
        SYSTEMTIME japan;
    } cases[] = {
        // Same day, up to the last millisecond before midnight.
        {{2011, 7, 0, 4, 3, 4, 5, 6}, {2011, 7, 1, 4, 12, 4, 5, 6}},
        {{2011, 4, 0, 30, 14, 59, 59, 999}, {2011, 4, 6, 30, 23, 59, 59, 999}},
        // Next day within the month, and at the end of 28, 29, 30 and
        // 31-day months; Saturday is followed by Sunday.
        {{2011, 1, 0, 30, 20, 0, 0, 0}, {2011, 1, 1, 31, 5, 0, 0, 0}},
        {{2011, 1, 0, 31, 20, 0, 0, 0}, {2011, 2, 2, 1, 5, 0, 0, 0}},
        {{2011, 2, 0, 28, 20, 30, 0, 0}, {2011, 3, 2, 1, 5, 30, 0, 0}},
        {{2012, 2, 0, 28, 20, 30, 0, 0}, {2012, 2, 3, 29, 5, 30, 0, 0}},
        {{2012, 2, 0, 29, 15, 0, 0, 0}, {2012, 3, 4, 1, 0, 0, 0, 0}},
        {{2011, 4, 0, 30, 15, 0, 0, 0}, {2011, 5, 0, 1, 0, 0, 0, 0}},
        {{2011, 11, 0, 30, 15, 0, 0, 0}, {2011, 12, 4, 1, 0, 0, 0, 0}},
        {{2010, 12, 0, 31, 15, 0, 0, 250}, {2011, 1, 6, 1, 0, 0, 0, 250}},
        // 2100 is divisible by 4, so 28 February 2100 (a Sunday) is followed
        // by a 29 February, a Monday.
        {{2100, 2, 0, 28, 20, 30, 0, 0}, {2100, 2, 1, 29, 5, 30, 0, 0}},
    };
    // A new search is built for each case after its time is set, and stamp.txt is its only entry,
    // hence index 0. For example, January 31 20:00 UTC plus nine hours passes midnight and gives
    // February 1 05:00, with weekday 2 expected.
    for (const Case& c : cases) {
        ASSERT_TRUE(SetLastWriteUtc(file, c.utc)) << Show(c.utc);
        CSerchFiles search(folder.Path().c_str(), 0);
        CFileInfo info = search.gFc_GetFileInfo(0);
        EXPECT_EQ(Show(info.lastWriteTime), Show(c.japan)) << "UTC " << Show(c.utc);
    }
}

// The indices are taken while all three entries exist, and the file and folder are removed only
// afterwards, so the list still holds names that are no longer on disk.
TEST(SerchFilesFileInfo, EntryGoneFromDiskOrIndexOutsideGivesAnEmptyRecord) {
    ScratchFolder folder("gone");
    MakeTree(folder.Path(), {"kept.txt", "gone.txt", "gonedir\\"});
    CSerchFiles search(folder.Path().c_str(), 0);
    int kept = IndexOf(search, "kept.txt");
    int gone = IndexOf(search, "gone.txt");
    int goneFolder = IndexOf(search, "*gonedir");
    ASSERT_TRUE(DeleteFileA((folder / "gone.txt").c_str()));
    ASSERT_TRUE(RemoveDirectoryA((folder / "gonedir").c_str()));

    ExpectEmptyRecord(search.gFc_GetFileInfo(gone), "vanished file");
    ExpectEmptyRecord(search.gFc_GetFileInfo(goneFolder), "vanished folder");
    // With three entries, 3 is one past the end; -1 and the two int extremes probe both sides of
    // the range.
    for (int index : {-1, 3, INT_MIN, INT_MAX}) ExpectEmptyRecord(search.gFc_GetFileInfo(index), std::to_string(index));
    // The entry still on disk is reported as usual after the failed lookups.
    EXPECT_STREQ(search.gFc_GetFileInfo(kept).title.c_str(), "kept");
}

TEST(SerchFilesFileInfo, SizeIsTheLow32BitsOfLargeFiles) {
    ScratchFolder folder("large");
    const std::string path = folder / "huge.bin";
    // The file is created fresh and opened without sharing, and the handle is closed before the
    // search is built.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end;
    end.QuadPart = 0x100000000LL + 7;  // a sparse file just past 4 GiB
    // Moving the file pointer and then calling SetEndOfFile gives the file its length without
    // writing any data; both calls must succeed.
    BOOL sized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    ASSERT_TRUE(sized);

    CSerchFiles search(folder.Path().c_str(), 0);
    // A size of 0x100000000 + 7 keeps only its low 32 bits, which is 7.
    EXPECT_EQ(search.gFc_GetFileInfo(0).size, 7u);
}

TEST(SerchFilesFileInfo, CopiesCarryEveryField) {
    ScratchFolder folder("copy");
    MakeTree(folder.Path(), {"one.txt"});
    CSerchFiles search(folder.Path().c_str(), 0);
    // The record is returned by value; it serves as the source for both a copy-constructed record
    // and an assigned one.
    const CFileInfo original = search.gFc_GetFileInfo(0);
    ASSERT_STREQ(original.title.c_str(), "one");

    CFileInfo copied(original);
    CFileInfo assigned;
    assigned = original;
    for (const CFileInfo* info : {&copied, &assigned}) {
        EXPECT_STREQ(info->fullPath.c_str(), original.fullPath.c_str());
        // Different c_str addresses show that each copy holds its own string buffer.
        EXPECT_NE(info->fullPath.c_str(), original.fullPath.c_str()) << "strings are copied, not shared";
        EXPECT_STREQ(info->title.c_str(), "one");
        EXPECT_EQ(info->size, 4u);
        // memcmp compares every byte of the SYSTEMTIME, so copying may not drop any field.
        EXPECT_EQ(std::memcmp(&info->lastWriteTime, &original.lastWriteTime, sizeof(SYSTEMTIME)), 0);
    }
    // A default-constructed record starts with empty strings.
    CFileInfo fresh;
    EXPECT_STREQ(fresh.fullPath.c_str(), "");
    EXPECT_STREQ(fresh.title.c_str(), "");
}
