// A save must never leave the user with a half-written or empty holiday list.
#include <cstdlib>
#include <string>

#include "holiday_fixture.h"

namespace {

const std::string kOldList = "01_01\r\n02_11\r\n";

class HolidaySave : public HolidayFolderTest {
protected:
    void SetUp() override {
        HolidayFolderTest::SetUp();
        ASSERT_TRUE(WriteFileBytes(YearFile(2010), kOldList));
    }

    int TemporaryFiles() const {
        int count = 0;
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((HolidayFolder() + "\\*.tmp").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) return 0;
        do ++count;
        while (FindNextFileA(find, &found));
        FindClose(find);
        return count;
    }

    void Save(const char* line) {
        service.OpenHolidayFile(2010, 1);
        service.WriteHolidayLine(line, 2010);
        service.CloseHolidayFile(2010, 1);
    }
};

TEST_F(HolidaySave, TheOldListStaysUntilTheLastWriterCloses) {
    service.OpenHolidayFile(2010, 1);
    service.OpenHolidayFile(2010, 1);
    service.WriteHolidayLine("03_03\n", 2010);
    EXPECT_EQ(ReadYear(2010), kOldList) << "opening for writing does not empty the file";

    service.OpenHolidayFile(2010, 0);
    EXPECT_EQ(service.IsHoliday(1, 1, 2010), 1) << "a reader sees the old list meanwhile";
    EXPECT_EQ(service.IsHoliday(3, 3, 2010), 0);

    service.CloseHolidayFile(2010, 1);
    EXPECT_EQ(ReadYear(2010), kOldList) << "one writer is still open";
    service.CloseHolidayFile(2010, 1);
    EXPECT_EQ(ReadYear(2010), "03_03\r\n");
    EXPECT_EQ(TemporaryFiles(), 0);

    EXPECT_EQ(service.IsHoliday(3, 3, 2010), 1) << "the open reader sees the new list at once";
    EXPECT_EQ(service.IsHoliday(1, 1, 2010), 0);
    service.CloseHolidayFile(2010, 0);
}

TEST_F(HolidaySave, AReaderInTheMiddleOfAPassFinishesItOnTheOldList) {
    service.OpenHolidayFile(2010, 0);
    char buffer[8];
    ASSERT_NE(service.ReadHolidayLine(buffer, 2010), nullptr);
    EXPECT_STREQ(buffer, "01_01\n");
    Save("03_03\n");
    ASSERT_NE(service.ReadHolidayLine(buffer, 2010), nullptr);
    EXPECT_STREQ(buffer, "02_11\n");
    EXPECT_EQ(service.ReadHolidayLine(buffer, 2010), nullptr);
    EXPECT_EQ(service.IsHoliday(3, 3, 2010), 0) << "searched from the end of the old pass";
    EXPECT_EQ(service.IsHoliday(3, 3, 2010), 1) << "the rewind took in the new list";
    service.CloseHolidayFile(2010, 0);
}

TEST_F(HolidaySave, AFileHeldByAnotherProgramIsKeptAndTheNextSaveCleansUp) {
    HANDLE holder = CreateFileA(YearFile(2010).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    Save("03_03\n");
    EXPECT_EQ(ReadYear(2010), kOldList);
    EXPECT_EQ(TemporaryFiles(), 1) << "the new list waits beside the old one";
    CloseHandle(holder);

    Save("04_04\n");
    EXPECT_EQ(ReadYear(2010), "04_04\r\n");
    EXPECT_EQ(TemporaryFiles(), 0);
}

// When the new list cannot be started beside the year's file (here a folder
// stands where it would go; a folder without the right to create files does
// the same), the year's file is written itself, as it always could be, and the
// user's list never gets the defaults appended to it.
TEST_F(HolidaySave, ANewListThatCannotStartBesideTheOldOneIsWrittenInPlace) {
    const std::string blocker = YearFile(2010) + ".1.tmp";
    ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), nullptr));
    Save("03_03\n");
    EXPECT_EQ(ReadYear(2010), "03_03\r\n");
    RemoveDirectoryA(blocker.c_str());
}

// A data folder so deep that the year's file just fits in MAX_PATH while a
// name beside it for the new list would not: the save still replaces the
// list, and the user's list never gets the defaults appended to it.
TEST(HolidaySaveDeep, AYearFileThatJustFitsIsSavedAsItIs) {
    ScratchFolder root("deep");
    std::string folder = root.Path();
    const size_t yearFileLength = std::string("\\holiday\\holiday_2010.dat").size();
    while (folder.size() + yearFileLength < MAX_PATH - 5) {
        folder += "\\d";
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    }
    ASSERT_TRUE(CreateDirectoryA((folder + "\\holiday").c_str(), nullptr));
    const std::string yearFile = folder + "\\holiday\\holiday_2010.dat";
    ASSERT_LT(yearFile.size(), static_cast<size_t>(MAX_PATH));
    ASSERT_TRUE(WriteFileBytes(yearFile, kOldList));

    DateService dates(FixedToday());
    HolidayService service(dates, folder.c_str());
    service.OpenHolidayFile(2010, 1);
    service.WriteHolidayLine("03_03\n", 2010);
    service.CloseHolidayFile(2010, 1);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(yearFile, &bytes));
    EXPECT_EQ(bytes, "03_03\r\n");
    EXPECT_EQ(OpenHolidayFiles(), 0u);
}

// The child half of the next test: writes part of a list and dies before the
// close, as a crash or a killed program would.
TEST(HolidayCrashChild, DISABLED_DiesWhileWriting) {
    const char* folder = std::getenv("HOLIDAY_CRASH_FOLDER");
    ASSERT_NE(folder, nullptr);
    DateService dates(FixedToday());
    HolidayService service(dates, folder);
    service.OpenHolidayFile(2010, 1);
    service.WriteHolidayLine("03_03\n", 2010);
    service.WriteHolidayLine("04_", 2010);
    TerminateProcess(GetCurrentProcess(), 7);
}

TEST_F(HolidaySave, AWriterThatDiesBeforeTheCloseLeavesTheOldList) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string command = std::string("\"") + exe +
                          "\" --gtest_filter=HolidayCrashChild.DISABLED_DiesWhileWriting --gtest_also_run_disabled_tests";
    SetEnvironmentVariableA("HOLIDAY_CRASH_FOLDER", data.Path().c_str());
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    SetEnvironmentVariableA("HOLIDAY_CRASH_FOLDER", nullptr);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(exitCode, 7u) << "the child died where it was meant to";

    EXPECT_EQ(ReadYear(2010), kOldList);
    service.OpenHolidayFile(2010, 0);
    EXPECT_EQ(service.IsHoliday(2, 11, 2010), 1);
    EXPECT_EQ(service.IsHoliday(3, 3, 2010), 0);
    service.CloseHolidayFile(2010, 0);

    Save("05_05\n");
    EXPECT_EQ(ReadYear(2010), "05_05\r\n") << "the next save is not hindered by the leftover";
    EXPECT_EQ(TemporaryFiles(), 0);
}

}  // namespace
