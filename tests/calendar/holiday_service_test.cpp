/*
 * Tests the holiday service's year files inside the fixture's scratch data folder. The behaviours
 * covered are: the default list written when a missing year is first read; use-counted entries,
 * one per year and mode, in a process-wide list; one read position per entry, which
 * ReadHolidayLine advances and IsHoliday searches from and then rewinds; text-mode writes; and
 * damaged files or odd years. Calls go either through the named methods or through Call, which
 * takes an operation code and three integers, with pointers passed as integers through Ptr. Each
 * test closes what it opens, so the fixture's teardown finds the list empty.
 */
#include <atomic>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "holiday_fixture.h"

namespace {

// The ten dates earlier versions wrote into every new year's file, as the
// files of existing users still hold them.
const std::string kTenDates =
    "01_01\r\n02_11\r\n04_29\r\n05_03\r\n05_04\r\n05_05\r\n09_15\r\n11_03\r\n11_23\r\n12_23\r\n";
// Japan's national holidays of 2011.
const std::string k2011Defaults =
    "01_01\r\n01_10\r\n02_11\r\n03_21\r\n04_29\r\n05_03\r\n05_04\r\n05_05\r\n07_18\r\n09_19\r\n09_23\r\n"
    "10_10\r\n11_03\r\n11_23\r\n12_23\r\n";

// Call takes only integers, so text, buffer and folder pointers are cast to intptr_t, and a buffer
// pointer that Call returns can be compared with Ptr(buffer).
intptr_t Ptr(const void* p) { return reinterpret_cast<intptr_t>(p); }

// Every piece ReadHolidayLine hands out for the year, from the shared position on.
std::vector<std::string> ReadPieces(HolidayService& service, int year) {
    std::vector<std::string> pieces;
    // Eight bytes hold a piece of up to seven characters plus its terminator, for example
    // "01_01\n" and its NUL; the damaged-file test checks that no piece is longer than seven.
    char buffer[8];
    while (service.ReadHolidayLine(buffer, year)) pieces.push_back(buffer);
    // The pieces start wherever the shared position stands, so a pass begun by another holder
    // returns only what is left.
    return pieces;
}

using HolidayDefaults = HolidayFolderTest;

// Opening a missing year for reading returns 1 and leaves a file with that year's defaults. From
// 1949 these are the year's national holidays. Before 1949 they are the ten dates, with a date
// that falls on a Sunday moved to the Monday.
TEST_F(HolidayDefaults, FirstReadOfAMissingYearWritesTheDefaultFile) {
    struct Case {
        int year;
        std::string bytes;
    } cases[] = {
        // Every national holiday of the year in date order: substitute days
        // (6 May 2026, 22 March 2027) and the rest day of 22 September 2026.
        {2026, "01_01\r\n01_12\r\n02_11\r\n02_23\r\n03_20\r\n04_29\r\n05_03\r\n05_04\r\n05_05\r\n05_06\r\n"
               "07_20\r\n08_11\r\n09_21\r\n09_22\r\n09_23\r\n10_12\r\n11_03\r\n11_23\r\n"},
        {2027, "01_01\r\n01_11\r\n02_11\r\n02_23\r\n03_21\r\n03_22\r\n04_29\r\n05_03\r\n05_04\r\n05_05\r\n"
               "07_19\r\n08_11\r\n09_20\r\n09_23\r\n10_11\r\n11_03\r\n11_23\r\n"},
        {2011, k2011Defaults},
        {1949, "01_01\r\n01_15\r\n03_21\r\n04_29\r\n05_03\r\n05_05\r\n09_23\r\n11_03\r\n11_23\r\n"},
        // Before the national holidays, the ten dates: one on a Sunday is
        // written as the Monday, except 3 and 4 May. 1 January, 29 April and
        // 23 December 1928 are Sundays; 29 February must be counted for 29
        // April to land on one.
        {1948, kTenDates},
        {1928, "01_02\r\n02_11\r\n04_30\r\n05_03\r\n05_04\r\n05_05\r\n09_15\r\n11_03\r\n11_23\r\n12_24\r\n"},
        // 5 May, 15 September and 3 November 1946 are Sundays.
        {1946, "01_01\r\n02_11\r\n04_29\r\n05_03\r\n05_04\r\n05_06\r\n09_16\r\n11_04\r\n11_23\r\n12_23\r\n"},
        // 4 May and 23 November 1947 are Sundays.
        {1947, "01_01\r\n02_11\r\n04_29\r\n05_03\r\n05_04\r\n05_05\r\n09_15\r\n11_03\r\n11_24\r\n12_23\r\n"},
    };
    for (const Case& c : cases) {
        // The whole file is compared byte for byte, CRLF line ends included, and each year is
        // closed before the next so no entry outlives its case.
        EXPECT_EQ(service.Call(HolidayService::kOpenHolidayFile, c.year, 0, 0), 1);
        EXPECT_EQ(ReadYear(c.year), c.bytes) << c.year;
        service.Call(HolidayService::kCloseHolidayFile, c.year, 0, 0);
    }
}

// Opening 2011 writes its defaults, which are then searched. 15 September is one of the ten dates
// but is not in the 2011 list, so it shows the ten dates were not used. 2012 gives 0 because
// IsHoliday needs an open entry for that year.
TEST_F(HolidayDefaults, TheDefaultsAreReadInTheSameSequence) {
    service.OpenHolidayFile(2011, 0);
    EXPECT_EQ(service.Call(HolidayService::kIsHoliday, 1, 1, 2011), 1);
    EXPECT_EQ(service.Call(HolidayService::kIsHoliday, 3, 21, 2011), 1);
    EXPECT_EQ(service.Call(HolidayService::kIsHoliday, 12, 23, 2011), 1);
    EXPECT_EQ(service.Call(HolidayService::kIsHoliday, 1, 2, 2011), 0);
    EXPECT_EQ(service.Call(HolidayService::kIsHoliday, 9, 15, 2011), 0);
    EXPECT_EQ(service.Call(HolidayService::kIsHoliday, 1, 1, 2012), 0) << "2012 is not open";
    service.CloseHolidayFile(2011, 0);
}

// kWriteDefaultHolidays takes a folder, a year and the weekday of 1 January, where 6 stands for
// Saturday as in 2011. It returns 0 and appends to the file, so a second call doubles the list.
TEST_F(HolidayDefaults, WriteDefaultHolidaysAppends) {
    const std::string folder = data.Path();
    EXPECT_EQ(service.Call(HolidayService::kWriteDefaultHolidays, Ptr(folder.c_str()), 2011, 6), 0);
    EXPECT_EQ(ReadYear(2011), k2011Defaults);
    service.Call(HolidayService::kWriteDefaultHolidays, Ptr(folder.c_str()), 2011, 6);
    EXPECT_EQ(ReadYear(2011), k2011Defaults + k2011Defaults);
    // The weekday of 1 January only moves the Sunday forms of the ten dates
    // before 1949: given as a Sunday, 1 January 1930 is written as 01_02.
    service.Call(HolidayService::kWriteDefaultHolidays, Ptr(folder.c_str()), 1930, 0);
    // Only the first line is compared. With 1 January given as a Sunday, the Monday form 01_02 is
    // written.
    EXPECT_EQ(ReadYear(1930).substr(0, 7), "01_02\r\n");
    // The national holidays follow the real calendar whatever it says.
    service.Call(HolidayService::kWriteDefaultHolidays, Ptr(folder.c_str()), 2014, 0);
    // The second Monday of January 2014 is the 13th by the real calendar, although 0 was passed as
    // the weekday.
    EXPECT_EQ(ReadYear(2014).substr(0, 14), "01_01\r\n01_13\r\n");
}

// A user's year keeps its dates: the national holidays go only into a year
// that has no file yet.
TEST_F(HolidayDefaults, AYearFileOfAnEarlierVersionIsKeptAsItIs) {
    // The ten dates lack 20 March, which is a 2026 national holiday. Not finding it, and the bytes
    // being unchanged afterwards, shows that an existing file is neither replaced nor appended to.
    WriteFileBytes(YearFile(2026), kTenDates);
    service.OpenHolidayFile(2026, 0);
    EXPECT_EQ(service.IsHoliday(12, 23, 2026), 1);
    EXPECT_EQ(service.IsHoliday(3, 20, 2026), 0);
    service.CloseHolidayFile(2026, 0);
    EXPECT_EQ(ReadYear(2026), kTenDates);
}

TEST_F(HolidayDefaults, AnExistingFileIsReadAsItIs) {
    // A leading space in place of the zero still matches month 3, day 21, so a line is read by its
    // numbers rather than by exact text.
    WriteFileBytes(YearFile(2010), " 3_21\r\n");
    service.OpenHolidayFile(2010, 0);
    EXPECT_EQ(service.IsHoliday(3, 21, 2010), 1);
    EXPECT_EQ(service.IsHoliday(1, 1, 2010), 0);
    service.CloseHolidayFile(2010, 0);
    EXPECT_EQ(ReadYear(2010), " 3_21\r\n");
}

using HolidayFileUse = HolidayFolderTest;

// Two opens of the same year and mode share one entry. The first close returns 0 and leaves the
// entry open; the second removes it, after which IsHoliday finds no entry and returns 0.
TEST_F(HolidayFileUse, UseCountsKeepTheFileOpenUntilTheLastClose) {
    WriteFileBytes(YearFile(2010), "01_01\r\n");
    service.OpenHolidayFile(2010, 0);
    service.OpenHolidayFile(2010, 0);
    EXPECT_EQ(OpenHolidayFiles(), 1u) << "one entry per year and mode";
    EXPECT_EQ(service.CloseHolidayFile(2010, 0), 0);
    EXPECT_EQ(service.IsHoliday(1, 1, 2010), 1) << "still open after the first close";
    service.CloseHolidayFile(2010, 0);
    EXPECT_EQ(service.IsHoliday(1, 1, 2010), 0) << "closed with its last user";
    EXPECT_EQ(OpenHolidayFiles(), 0u);
}

// A close for another year, or for the same year in the other mode, matches no entry, returns 0
// and leaves the one reader in place.
TEST_F(HolidayFileUse, ACloseThatMatchesNothingChangesNothing) {
    WriteFileBytes(YearFile(2010), "01_01\r\n");
    service.OpenHolidayFile(2010, 0);
    EXPECT_EQ(service.CloseHolidayFile(2011, 0), 0);
    EXPECT_EQ(service.CloseHolidayFile(2010, 1), 0);
    EXPECT_EQ(OpenHolidayFiles(), 1u);
    EXPECT_EQ(service.IsHoliday(1, 1, 2010), 1);
    service.CloseHolidayFile(2010, 0);
}

TEST_F(HolidayFileUse, HoldersShareOnePositionAndIsHolidayRewinds) {
    WriteFileBytes(YearFile(2010), "01_01\r\n02_11\r\n04_29\r\n");
    service.OpenHolidayFile(2010, 0);
    service.OpenHolidayFile(2010, 0);
    char buffer[8];
    // Through Call, a successful read returns the buffer's own address as an integer.
    ASSERT_EQ(service.Call(HolidayService::kReadHolidayLine, Ptr(buffer), 2010, 0), Ptr(buffer));
    EXPECT_STREQ(buffer, "01_01\n");
    ASSERT_NE(service.ReadHolidayLine(buffer, 2010), nullptr);
    EXPECT_STREQ(buffer, "02_11\n") << "the second holder continues where the first stopped";
    // The search starts at the shared position, so a line already passed is
    // not found; either way the file is rewound afterwards.
    EXPECT_EQ(service.IsHoliday(1, 1, 2010), 0);
    // IsHoliday's rewind puts the shared position back at the first line, so a full pass yields
    // all three lines again, each ending in a bare line feed because the file is read in text
    // mode.
    EXPECT_EQ(ReadPieces(service, 2010), (std::vector<std::string>{"01_01\n", "02_11\n", "04_29\n"}));
    // Call returns 0 at the end of the file, where the method form returns nullptr.
    EXPECT_EQ(service.Call(HolidayService::kReadHolidayLine, Ptr(buffer), 2010, 0), 0) << "at the end";
    // The pass above left the position at the end, so this search finds nothing; its rewind is
    // what lets the identical search on the next line succeed.
    EXPECT_EQ(service.IsHoliday(4, 29, 2010), 0) << "nothing left to search";
    EXPECT_EQ(service.IsHoliday(4, 29, 2010), 1) << "from the first line again";
    EXPECT_EQ(ReadPieces(service, 2010).size(), 3u);
    service.CloseHolidayFile(2010, 0);
    service.CloseHolidayFile(2010, 0);
    // With both holders closed, no entry for 2010 remains, so the read fails.
    EXPECT_EQ(service.ReadHolidayLine(buffer, 2010), nullptr) << "none open";
}

// In text mode each "\n" goes out as "\r\n" and pieces written separately join into one line, with
// " 1_ 1" kept as given. A write for a year with no writer is dropped and creates no file.
TEST_F(HolidayFileUse, WrittenTextGoesOutUnchangedInTextMode) {
    service.OpenHolidayFile(2010, 1);
    EXPECT_EQ(service.Call(HolidayService::kWriteHolidayLine, Ptr(" 1_ 1\n"), 2010, 0), 0);
    service.WriteHolidayLine("5_", 2010);
    service.WriteHolidayLine("5\n", 2010);
    service.WriteHolidayLine("12_24\n", 2011);  // no writer for 2011
    service.CloseHolidayFile(2010, 1);
    EXPECT_EQ(ReadYear(2010), " 1_ 1\r\n5_5\r\n");
    EXPECT_EQ(ReadYear(2011), "<missing>");
}

// Modes 7 and 1 count as two entries and both are writers. Once both are closed, the file holds
// the single line once.
TEST_F(HolidayFileUse, AnyNonZeroModeWritesAndIsAnEntryOfItsOwn) {
    service.OpenHolidayFile(2010, 7);
    service.OpenHolidayFile(2010, 1);
    EXPECT_EQ(OpenHolidayFiles(), 2u);
    service.WriteHolidayLine("03_03\n", 2010);  // the first writer of the year
    service.CloseHolidayFile(2010, 1);
    service.CloseHolidayFile(2010, 7);
    EXPECT_EQ(ReadYear(2010), "03_03\r\n");
}

TEST_F(HolidayFileUse, UnknownOperationsDoNothing) {
    // Codes outside the service's operations, up to the largest 32-bit value, return 0, open
    // nothing and create no file.
    const uint32_t operations[] = {6, 100, 0xFFFFFFFFu};
    for (uint32_t operation : operations) EXPECT_EQ(service.Call(operation, 2010, 0, 0), 0) << operation;
    EXPECT_EQ(OpenHolidayFiles(), 0u);
    EXPECT_EQ(ReadYear(2010), "<missing>");
}

TEST_F(HolidayFileUse, NullTextsAndBuffersAreRefused) {
    service.OpenHolidayFile(2011, 0);
    service.OpenHolidayFile(2011, 1);
    // A null buffer, text or folder passed as 0 returns 0. The reader's open writes the 2011
    // defaults, and the writer's close then replaces them with the nothing it was given, so the
    // file ends empty.
    EXPECT_EQ(service.Call(HolidayService::kReadHolidayLine, 0, 2011, 0), 0);
    EXPECT_EQ(service.Call(HolidayService::kWriteHolidayLine, 0, 2011, 0), 0);
    EXPECT_EQ(service.Call(HolidayService::kWriteDefaultHolidays, 0, 2011, 0), 0);
    service.CloseHolidayFile(2011, 1);
    service.CloseHolidayFile(2011, 0);
    EXPECT_EQ(ReadYear(2011), "") << "the writer wrote nothing";
}

TEST_F(HolidayFileUse, TheDataFolderIsAskedForOnEveryOpen) {
    ScratchFolder other("other");
    CreateDirectoryA((other / "holiday").c_str(), nullptr);
    std::string current = data.Path();
    // This service gets its data folder from a function. Changing `current` between the two opens
    // moves where the second year's file is made, so the folder is fetched on each open rather
    // than kept.
    HolidayService switching(dates, [&current] { return AnsiString(current.c_str()); });
    switching.OpenHolidayFile(2011, 0);
    switching.CloseHolidayFile(2011, 0);
    current = other.Path();
    switching.OpenHolidayFile(2012, 0);
    switching.CloseHolidayFile(2012, 0);
    EXPECT_TRUE(FileExists(YearFile(2011)));
    EXPECT_FALSE(FileExists(YearFile(2012)));
    EXPECT_TRUE(FileExists(other / "holiday\\holiday_2012.dat"));
}

// Files that were not written by the program must not crash it nor make up a
// holiday that is not at the start of a line of its own.
TEST_F(HolidayFileUse, DamagedFilesGiveOnlyTheHolidaysOnTheirOwnLines) {
    struct Date {
        int month, day;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Date> holidays;
        std::vector<Date> notHolidays;
    } cases[] = {
        {"garbage lines", "hello\r\nxx_yy\r\n_\r\n01_01\r\n", {{1, 1}}, {{0, 0}}},
        {"blank lines", "\r\n\r\n05_05\r\n\r\n", {{5, 5}}, {{0, 0}}},
        {"long line hides a date in its second piece", "xxxxxxx01_01\r\n02_11\r\n", {{2, 11}}, {{1, 1}}},
        {"long line starting with a date", "03_03xxxxxxx12_25\r\n", {{3, 3}}, {{12, 25}}},
        {"line of exactly seven characters", " 1_ 1  \r\n02_11\r\n", {{1, 1}, {2, 11}}, {}},
        {"NUL bytes", std::string("01\0_01\r\n0\0" "2_11\r\n04_29\r\n", 21), {{4, 29}}, {{1, 1}, {2, 11}, {0, 2}}},
        {"no final line end", "01_01\r\n02_11", {{1, 1}, {2, 11}}, {}},
        {"bare line feeds", "01_01\n02_11\n", {{1, 1}, {2, 11}}, {}},
        {"impossible dates", "13_45\r\n-3_-7\r\n", {{13, 45}, {-3, -7}}, {{1, 1}}},
        {"empty file", "", {}, {{0, 0}, {1, 1}}},
    };
    // For each case, the file is rewritten and opened afresh. Listed holidays must be found and
    // the others not; a "0_0" entry checks that garbage or blank lines do not read as zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileBytes(YearFile(2010), c.bytes));
        service.OpenHolidayFile(2010, 0);
        // Impossible dates such as 13_45 and -3_-7 are matched as written, so the lookup compares
        // numbers and never checks that they form a real date.
        for (const Date& d : c.holidays) EXPECT_EQ(service.IsHoliday(d.month, d.day, 2010), 1) << d.month << "_" << d.day;
        for (const Date& d : c.notHolidays)
            EXPECT_EQ(service.IsHoliday(d.month, d.day, 2010), 0) << d.month << "_" << d.day;
        // Every piece must fit the eight-byte buffer, whatever the line lengths or NUL bytes in
        // the file.
        for (const std::string& piece : ReadPieces(service, 2010)) EXPECT_LE(piece.size(), 7u);
        service.CloseHolidayFile(2010, 0);
    }
}

// A twelve-character line comes out as its first seven characters with no line end. The rest, up
// to the line end, is dropped, so the next piece is the following line; this is why a date hidden
// there is never found.
TEST_F(HolidayFileUse, ALongLineIsHandedOutAsItsFirstPieceOnly) {
    WriteFileBytes(YearFile(2010), "xxxxxxx01_01\r\n02_11\r\n");
    service.OpenHolidayFile(2010, 0);
    EXPECT_EQ(ReadPieces(service, 2010), (std::vector<std::string>{"xxxxxxx", "02_11\n"}));
    service.CloseHolidayFile(2010, 0);
}

TEST_F(HolidayFileUse, OddYearsStayInsideTheHolidayFolder) {
    const int years[] = {0, 1, 9999, 10000, -1, -2000000000, INT_MIN, INT_MAX};
    // Each year, including zero, negative years and the int extremes, gets a default list on the
    // reader's open; the writer then replaces it with one line.
    for (int year : years) {
        SCOPED_TRACE(year);
        service.OpenHolidayFile(year, 0);
        EXPECT_EQ(service.IsHoliday(5, 3, year), 1) << "3 May is never moved";
        service.CloseHolidayFile(year, 0);
        service.OpenHolidayFile(year, 1);
        service.WriteHolidayLine("07_07\n", year);
        service.CloseHolidayFile(year, 1);
        EXPECT_EQ(ReadYear(year), "07_07\r\n");
    }
    // Nothing but the year files, and nothing beside the holiday folder.
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((data / "*").c_str(), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    do names.push_back(found.cFileName);
    while (FindNextFileA(find, &found));
    FindClose(find);
    // Only ".", ".." and the holiday folder may sit in the data folder, so no year's name reaches
    // outside the holiday folder.
    EXPECT_EQ(names.size(), 3u) << ". .. holiday";
    names.clear();
    find = FindFirstFileA((HolidayFolder() + "\\*").c_str(), &found);
    do names.push_back(found.cFileName);
    while (FindNextFileA(find, &found));
    FindClose(find);
    // Two dot entries plus one file per year, ten in all: each of the eight years, INT_MIN and
    // INT_MAX included, has a distinct name, and no temporary files are left.
    EXPECT_EQ(names.size(), 2u + std::size(years));
}

TEST(HolidayNoFolder, AMissingHolidayFolderGivesNoHolidaysAndNoError) {
    ScratchFolder data("nofolder");
    DateService dates(FixedToday());
    HolidayService service(dates, data.Path().c_str());
    // With no holiday folder, the open still returns 1. Lookups and reads find nothing, the write
    // is lost, and both entries are still removed on close.
    EXPECT_EQ(service.OpenHolidayFile(2010, 0), 1);
    EXPECT_EQ(service.IsHoliday(1, 1, 2010), 0);
    char buffer[8];
    EXPECT_EQ(service.ReadHolidayLine(buffer, 2010), nullptr);
    service.CloseHolidayFile(2010, 0);
    EXPECT_EQ(service.OpenHolidayFile(2010, 1), 1);
    service.WriteHolidayLine("01_01\n", 2010);
    service.CloseHolidayFile(2010, 1);
    EXPECT_EQ(OpenHolidayFiles(), 0u);
    EXPECT_FALSE(FolderExists(data / "holiday")) << "the folder is never created here";
}

TEST(HolidayNoFolder, APathTooLongForTheSystemIsNotShortened) {
    // A data folder so deep that "holiday_2010.dat" no longer fits in
    // MAX_PATH: a shortened path would create some other file.
    ScratchFolder root("deep");
    std::string folder = root.Path();
    // The holiday folder itself still fits (CreateDirectory takes up to 247).
    while (folder.size() < MAX_PATH - 24) {
        folder += "\\d";
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    }
    const std::string holiday = folder + "\\holiday";
    ASSERT_TRUE(CreateDirectoryA(holiday.c_str(), nullptr));
    DateService dates(FixedToday());
    HolidayService service(dates, folder.c_str());
    // The open still returns 1 although the year's file cannot be made. The empty folder checked
    // below shows no shortened name was created instead.
    EXPECT_EQ(service.OpenHolidayFile(2010, 0), 1);
    EXPECT_EQ(service.IsHoliday(1, 1, 2010), 0);
    service.CloseHolidayFile(2010, 0);
    EXPECT_EQ(OpenHolidayFiles(), 0u);
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((holiday + "\\*").c_str(), &found);
    int entries = 0;
    if (find != INVALID_HANDLE_VALUE) {
        do ++entries;
        while (FindNextFileA(find, &found));
        FindClose(find);
    }
    EXPECT_EQ(entries, 2) << "only . and ..";
}

// Four readers each open, check two of the ten dates and close, 150 times. Meanwhile one writer
// rewrites the whole list 50 times and yields midway with Sleep(0). A reader missing 1 January or
// 23 December would have seen a partial list.
TEST_F(HolidayFileUse, ConcurrentReadersAndWritersAlwaysSeeAWholeList) {
    WriteFileBytes(YearFile(2010), kTenDates);
    constexpr int kRounds = 150;
    std::atomic<int> misses{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                service.OpenHolidayFile(2010, 0);
                if (!service.IsHoliday(1, 1, 2010) || !service.IsHoliday(12, 23, 2010)) ++misses;
                service.CloseHolidayFile(2010, 0);
            }
        });
    }
    // One writer: writers of one process share the year's entry and its lines.
    threads.emplace_back([&] {
        const char* lines[] = {"01_01\n", "02_11\n", "04_29\n", "05_03\n", "05_04\n",
                               "05_05\n", "09_15\n", "11_03\n", "11_23\n", "12_23\n"};
        for (int i = 0; i < kRounds / 3; ++i) {
            service.OpenHolidayFile(2010, 1);
            for (int line = 0; line < 10; ++line) {
                // Odd rounds write the lines in reverse, so both orders are saved; either order
                // holds both dates the readers check.
                service.WriteHolidayLine(lines[i % 2 ? 9 - line : line], 2010);
                if (line == 5) Sleep(0);
            }
            service.CloseHolidayFile(2010, 1);
        }
    });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(misses.load(), 0);
    std::string bytes = ReadYear(2010);
    // The final size equals one list, so each round replaced the file rather than appending to it.
    EXPECT_EQ(bytes.size(), kTenDates.size());
}

}  // namespace
