/*
 * Tests where the host puts a new user's data folder, and the userlists.ini record that a data
 * folder keeps of the user.ini files registered into it. Each test works in fresh scratch program
 * and documents folders. Register logs a user in through ToolHost and answers its message box with
 * OK. The cases cover the portable marker file, two copies sharing the documents folder, a
 * repeated list in other capitals, and the 99-entry limit.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/tool_host.h"
#include "scratch_folder.h"
#include "userdata/data_folder_place.h"
#include "window_finder.h"

namespace {
constexpr uint32_t kTestIterations = 1000;

// A program folder (for "user.ini" and the marker) and a documents folder.
struct CopyFixture {
    ScratchFolder program{"program"};
    ScratchFolder documents{"documents"};

    // The program folder is passed with a trailing backslash.
    AnsiString ProgramFolder() const { return AnsiString((program.Path() + "\\").c_str()); }
    ToolHostOptions Options() const {
        return ToolHostOptions{ProgramFolder(), AnsiString(documents.Path().c_str()), kTestIterations};
    }
    std::string Accounts() const { return program / "user.ini"; }
};

std::string IniText(const std::string& file, const char* section, const char* key) {
    // GetPrivateProfileStringA cuts values longer than the buffer. A missing key gives the empty
    // default.
    char value[MAX_PATH * 2] = "";
    GetPrivateProfileStringA(section, key, "", value, sizeof value, file.c_str());
    return value;
}

std::vector<std::string> RecordedUserLists(const std::string& dataFolder) {
    std::vector<std::string> lists;
    // Reads File01, File02 and so on, up to File99, stopping at the first missing key, so a gap
    // hides any later entries.
    for (int number = 1; number < 100; ++number) {
        char key[8];
        wsprintfA(key, "File%02d", number);
        std::string list = IniText(dataFolder + "\\userlists.ini", "UserLists", key);
        if (list.empty()) break;
        lists.push_back(list);
    }
    return lists;
}

// Registers the user through the host, answering its question with OK.
std::string Register(const CopyFixture& copy, const char* user) {
    // The host is destroyed on return, so its data folder is copied into a std::string first.
    ToolHost host(user, copy.Options());
    // The answerer clicks OK on the message box that LogIn raises. LogIn must return 1 and the box
    // must have appeared.
    MessageBoxAnswerer answer(IDOK);
    EXPECT_EQ(host.LogIn("secret"), 1);
    EXPECT_TRUE(answer.Wait());
    return host.DataFolder().c_str();
}
}  // namespace

// The marker file in the program folder puts new users' data folders beside
// the program; a folder of that name is no marker.
TEST(NewUserDataFolder, GoesIntoTheProgramFolderOnlyWhenTheCopyIsPortable) {
    enum class Marker { None, File, FolderOfThatName };
    struct MarkerCase {
        const char* what;
        Marker marker;
        bool portable;
    };
    // No marker puts the folder under documents\Almanook. A marker file puts it under the
    // program's UserData folder. A folder with the marker's name counts as no marker.
    const MarkerCase cases[] = {
        {"no marker", Marker::None, false},
        {"marker file", Marker::File, true},
        {"folder named as the marker", Marker::FolderOfThatName, false},
    };
    for (const MarkerCase& c : cases) {
        // New scratch folders for each case, so an earlier registration cannot affect the next.
        CopyFixture copy;
        const std::string marker = copy.program / "portable.txt";
        if (c.marker == Marker::File) {
            ASSERT_TRUE(WriteFileBytes(marker, "portable\r\n"));
        } else if (c.marker == Marker::FolderOfThatName) {
            ASSERT_TRUE(CreateDirectoryA(marker.c_str(), nullptr));
        }
        EXPECT_EQ(IsPortableCopy(copy.ProgramFolder()), c.portable) << c.what;

        const std::string expected =
            c.portable ? copy.program / "UserData\\花子" : copy.documents / "Almanook\\花子";
        const std::string unexpected =
            c.portable ? copy.documents / "Almanook" : copy.program / "UserData";
        EXPECT_EQ(Register(copy, "花子"), expected) << c.what;
        // Registration creates the holiday subfolder, writes DataPath into the copy's user.ini and
        // the user name into Almanook.ini, and records only this copy's user list.
        EXPECT_TRUE(FolderExists(expected + "\\holiday")) << c.what;
        EXPECT_EQ(IniText(copy.Accounts(), "花子", "DataPath"), expected) << c.what;
        EXPECT_EQ(IniText(expected + "\\Almanook.ini", "Main", "ユーザー名"), "花子") << c.what;
        EXPECT_EQ(RecordedUserLists(expected), std::vector<std::string>{copy.Accounts()}) << c.what;
        // The other place is not even created.
        EXPECT_FALSE(FolderExists(unexpected)) << c.what;
    }
}

// Two copies that are not portable share the documents folder: the same
// name registered in both shares one data folder, and its record names both
// user lists, each once.
TEST(UserListRecord, NamesEveryUserListThatRegisteredIntoTheFolderOnce) {
    CopyFixture first;
    ScratchFolder secondProgram("program");
    // The second copy shares the first one's documents folder and has its own program folder.
    ToolHostOptions secondOptions = first.Options();
    secondOptions.programFolder = AnsiString((secondProgram.Path() + "\\").c_str());

    const std::string folder = Register(first, "taro");
    {
        ToolHost host("taro", secondOptions);
        MessageBoxAnswerer answer(IDOK);
        // The same name with another password still logs in, and the second copy lands in the
        // folder the first one made.
        EXPECT_EQ(host.LogIn("other"), 1);
        EXPECT_TRUE(answer.Wait());
        EXPECT_EQ(std::string(host.DataFolder().c_str()), folder);
    }
    // The lists are recorded in registration order, each once.
    const std::vector<std::string> both = {first.Accounts(), secondProgram / "user.ini"};
    EXPECT_EQ(RecordedUserLists(folder), both);

    // Recording a list again, in other capitals, adds nothing.
    std::string again = first.Accounts();
    // Upper-cases the path in place. Recording it counts as the list already present: it returns
    // true and adds no entry.
    CharUpperA(again.data());
    EXPECT_TRUE(RecordUserList(AnsiString(folder.c_str()), AnsiString(again.c_str())));
    EXPECT_EQ(RecordedUserLists(folder), both);
}

TEST(UserListRecord, AFullRecordTakesNoMoreAndSaysSo) {
    ScratchFolder data("data");
    const AnsiString folder(data.Path().c_str());
    // 99 distinct lists fill File01 to File99.
    for (int number = 1; number <= 99; ++number) {
        std::string list = data / ("copy" + std::to_string(number) + "\\user.ini");
        ASSERT_TRUE(RecordUserList(folder, AnsiString(list.c_str()))) << number;
    }
    // A hundredth list is refused with false.
    EXPECT_FALSE(RecordUserList(folder, AnsiString((data / "copy100\\user.ini").c_str())));
    // One already listed is still found.
    EXPECT_TRUE(RecordUserList(folder, AnsiString((data / "copy99\\user.ini").c_str())));
    EXPECT_EQ(RecordedUserLists(data.Path()).size(), 99u);
}
