/*
 * Checks ToolHost's login against an accounts file in a scratch program folder. It covers
 * registering a new user, refusing a wrong password or an unusable data folder, accepting older
 * plain-text records, and writing the entry back hashed when the host is destroyed. Each host
 * lives in its own block so that its destructor runs before the file is checked.
 * MessageBoxAnswerer presses the given button on the message box the login raises and reports its
 * text and caption.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "userdata/password_record.h"
#include "scratch_folder.h"
#include "host/tool_host.h"
#include "window_finder.h"

namespace {
// A low count keeps each derivation fast, and it reaches the host through ToolHostOptions.
constexpr uint32_t kTestIterations = 1000;

// A program folder (for "user.ini") and a documents folder, both scratch.
struct LoginFixture {
    ScratchFolder program{"program"};
    ScratchFolder documents{"documents"};

    ToolHostOptions Options() const {
        return ToolHostOptions{AnsiString((program.Path() + "\\").c_str()), AnsiString(documents.Path().c_str()),
                               kTestIterations};
    }
    // Accounts live in user.ini in the program folder, one section per user name with Password and
    // DataPath keys.
    std::string Accounts() const { return program / "user.ini"; }
    std::string Value(const char* user, const char* key) const {
        char value[300] = "";
        GetPrivateProfileStringA(user, key, "", value, sizeof value, Accounts().c_str());
        return value;
    }
    // Writes an account straight to the file, without the host, so a test can start from any
    // record or folder path.
    void StoreEntry(const char* user, const std::string& record, const std::string& dataPath) const {
        WritePrivateProfileStringA(user, "Password", record.c_str(), Accounts().c_str());
        WritePrivateProfileStringA(user, "DataPath", dataPath.c_str(), Accounts().c_str());
    }
};

const char kNotRegistered[] =
    "未登録のユーザー名です。\n"
    "新規登録する場合は「OK」を選択して下さい。入力されたパスワードでユーザー登録します。\n"
    "新規登録しない場合は「ｷｬﾝｾﾙ」を選択して下さい。ログイン失敗で終了します。";
const char kMissingFolder[] =
    "ユーザーデータフォルダが存在しないか、または削除されています。\nミルネアを起動できませんでした。";
}  // namespace

TEST(ToolHostLogin, NewUserIsRegisteredWithHashedRecordAndFolders) {
    LoginFixture f;
    {
        ToolHost host("山田", f.Options());
        MessageBoxAnswerer answer(IDOK);
        // LogIn returns 1 on success and 0 on failure. An unknown name raises the registration
        // prompt, and OK registers the user with the typed password.
        EXPECT_EQ(host.LogIn("secret"), 1);
        ASSERT_TRUE(answer.Wait());
        EXPECT_EQ(answer.Text(), kNotRegistered);
        EXPECT_EQ(answer.Caption(), "Almanook");
        EXPECT_TRUE(host.LoggedIn());

        // A new user's data folder is made under the documents folder, named after the user, with
        // a holiday subfolder.
        std::string folder = f.documents / "Almanook\\山田";
        EXPECT_EQ(std::string(host.DataFolder().c_str()), folder);
        EXPECT_TRUE(FolderExists(folder + "\\holiday"));
        EXPECT_EQ(f.Value("山田", "DataPath"), folder);
        std::string record = f.Value("山田", "Password");
        EXPECT_TRUE(IsHashedPasswordRecord(record.c_str()));
        EXPECT_TRUE(PasswordMatchesRecord(record.c_str(), "secret"));
        // The stored record must not contain the password's text anywhere.
        EXPECT_EQ(record.find("secret"), std::string::npos);

        // The new settings file holds the user's name and the program's own
        // five tools on the five buttons.
        std::string ini;
        ASSERT_TRUE(ReadFileBytes(folder + "\\Almanook.ini", &ini));
        // The file is compared byte for byte, so the key order and the CRLF line ends matter.
        EXPECT_EQ(ini,
                  "[Main]\r\nユーザー名=山田\r\nPlugin01=17\r\nPlugin02=18\r\nPlugin03=19\r\nPlugin04=22\r\n"
                  "Plugin05=23\r\n");
    }
    // The run's end writes the entry again, still hashed.
    EXPECT_TRUE(PasswordMatchesRecord(f.Value("山田", "Password").c_str(), "secret"));
}

// The slots are the new user's only: a settings file left in the folder
// (an earlier account of that name) keeps every slot it names, even an
// empty one, and an existing user's login writes none.
TEST(ToolHostLogin, RegistrationFillsOnlyTheSlotsTheFolderDoesNotName) {
    LoginFixture f;
    const std::string folder = f.documents / "Almanook\\hanako";
    ASSERT_TRUE(CreateDirectoryA((f.documents / "Almanook").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string ini = folder + "\\Almanook.ini";
    // Profile keys match regardless of case, so the lower-case plugin04 with its empty value
    // counts as named, just like Plugin02 and Plugin05.
    WritePrivateProfileStringA("Main", "Plugin02", "-1", ini.c_str());
    WritePrivateProfileStringA("Main", "plugin04", "", ini.c_str());
    WritePrivateProfileStringA("Main", "Plugin05", "128", ini.c_str());
    auto slots = [&] {
        std::vector<std::string> values;
        for (const char* key : {"Plugin01", "Plugin02", "Plugin03", "Plugin04", "Plugin05"}) {
            char value[32] = "";
            GetPrivateProfileStringA("Main", key, "(missing)", value, sizeof value, ini.c_str());
            values.push_back(value);
        }
        return values;
    };
    {
        ToolHost host("hanako", f.Options());
        MessageBoxAnswerer answer(IDOK);
        ASSERT_EQ(host.LogIn("pw"), 1);
        ASSERT_TRUE(answer.Wait());
        // Only slots 1 and 3 receive defaults; the existing values stay, the empty one included.
        EXPECT_EQ(slots(), (std::vector<std::string>{"17", "-1", "19", "", "128"}));
    }
    // Registered: the next login changes nothing, also after the user
    // removed a slot's key by hand.
    WritePrivateProfileStringA("Main", "Plugin01", nullptr, ini.c_str());
    {
        ToolHost host("hanako", f.Options());
        ASSERT_EQ(host.LogIn("pw"), 1);
        // The removed Plugin01 stays missing, because defaults are written only at registration.
        EXPECT_EQ(slots(), (std::vector<std::string>{"(missing)", "-1", "19", "", "128"}));
    }
}

TEST(ToolHostLogin, DecliningRegistrationWritesNothing) {
    LoginFixture f;
    {
        ToolHost host("taro", f.Options());
        MessageBoxAnswerer answer(IDCANCEL);
        // Cancel fails the login and leaves neither an accounts file nor a data folder behind.
        EXPECT_EQ(host.LogIn("pw"), 0);
        ASSERT_TRUE(answer.Wait());
        EXPECT_FALSE(host.LoggedIn());
    }
    EXPECT_FALSE(FileExists(f.Accounts()));
    EXPECT_FALSE(FolderExists(f.documents / "Almanook\\taro"));
}

TEST(ToolHostLogin, WrongPasswordIsRefusedAndEntryKept) {
    LoginFixture f;
    ScratchFolder data("data");
    AnsiString record = MakePasswordRecord("right", kTestIterations);
    f.StoreEntry("taro", record.c_str(), data.Path());
    std::string before;
    ASSERT_TRUE(ReadFileBytes(f.Accounts(), &before));
    {
        ToolHost host("taro", f.Options());
        MessageBoxAnswerer answer(IDOK);
        EXPECT_EQ(host.LogIn("wrong"), 0);
        ASSERT_TRUE(answer.Wait());
        EXPECT_EQ(answer.Text(), "パスワードが間違えています。");
        EXPECT_EQ(answer.Caption(), "Almanook");
    }
    std::string after;
    ASSERT_TRUE(ReadFileBytes(f.Accounts(), &after));
    // Comparing the whole file shows that a failed login writes nothing back, not even the same
    // password under a new salt.
    EXPECT_EQ(after, before);
}

TEST(ToolHostLogin, PlainRecordStillLogsInAndIsStoredHashedAfterTheRun) {
    LoginFixture f;
    ScratchFolder data("data");
    f.StoreEntry("taro", "Secret", data.Path());
    {
        ToolHost host("taro", f.Options());
        MessageBoxAnswerer answer(IDOK, 1500);
        // A plain record is compared with case, so the lower-case try fails and the stored text
        // stays plain.
        EXPECT_EQ(host.LogIn("secret"), 0);  // case matters
        EXPECT_TRUE(answer.Wait());
    }
    EXPECT_EQ(f.Value("taro", "Password"), "Secret");
    {
        ToolHost host("taro", f.Options());
        EXPECT_EQ(host.LogIn("Secret"), 1);
        EXPECT_EQ(std::string(host.DataFolder().c_str()), data.Path());
        // Password() returns the typed text, not the stored record.
        EXPECT_STREQ(host.Password().c_str(), "Secret");
    }
    std::string record = f.Value("taro", "Password");
    // After the successful run the plain record is replaced by a hashed one and DataPath is kept.
    EXPECT_TRUE(IsHashedPasswordRecord(record.c_str()));
    EXPECT_TRUE(PasswordMatchesRecord(record.c_str(), "Secret"));
    EXPECT_EQ(f.Value("taro", "DataPath"), data.Path());
}

TEST(ToolHostLogin, EmptyPasswordIsAllowed) {
    LoginFixture f;
    {
        ToolHost host("hanako", f.Options());
        MessageBoxAnswerer answer(IDOK);
        EXPECT_EQ(host.LogIn(""), 1);
        answer.Wait();
    }
    ToolHost again("hanako", f.Options());
    // The account already exists, so this login succeeds without the registration prompt.
    EXPECT_EQ(again.LogIn(""), 1);
}

TEST(ToolHostLogin, UnusableDataFolderEndsTheLoginWithoutTouchingAccounts) {
    LoginFixture f;
    ScratchFolder data("data");
    std::string file = data / "not-a-folder";
    ASSERT_TRUE(WriteFileBytes(file, "x"));
    // A folder that does not exist, a path naming a file, and an empty path are all refused the
    // same way.
    const std::string paths[] = {data / "deleted", file, ""};
    for (const std::string& path : paths) {
        f.StoreEntry("taro", MakePasswordRecord("pw", kTestIterations).c_str(), path);
        std::string before;
        ASSERT_TRUE(ReadFileBytes(f.Accounts(), &before));
        {
            ToolHost host("taro", f.Options());
            MessageBoxAnswerer answer(IDOK);
            EXPECT_EQ(host.LogIn("pw"), 0) << path;
            ASSERT_TRUE(answer.Wait()) << path;
            EXPECT_EQ(answer.Text(), kMissingFolder) << path;
            EXPECT_FALSE(host.LoggedIn());
        }
        std::string after;
        ASSERT_TRUE(ReadFileBytes(f.Accounts(), &after));
        // Refusing the folder must not rewrite the account, so the file must match byte for byte.
        EXPECT_EQ(after, before) << path;
    }
}

TEST(ToolHostLogin, ChangedPasswordAndFolderReachTheAccountsAtTheEnd) {
    LoginFixture f;
    ScratchFolder data("data"), moved("moved");
    f.StoreEntry("taro", MakePasswordRecord("old", kTestIterations).c_str(), data.Path());
    {
        ToolHost host("taro", f.Options());
        ASSERT_EQ(host.LogIn("old"), 1);
        host.SetPassword("new");
        // The host keeps these changes and writes them to the accounts file only when it is
        // destroyed.
        host.SetDataFolder(moved.Path().c_str());
    }
    EXPECT_TRUE(PasswordMatchesRecord(f.Value("taro", "Password").c_str(), "new"));
    EXPECT_FALSE(PasswordMatchesRecord(f.Value("taro", "Password").c_str(), "old"));
    EXPECT_EQ(f.Value("taro", "DataPath"), moved.Path());
}

// The launcher saves the entry early at quit and the ToolHost's end saves it
// again: an entry that did not change meanwhile keeps the record written
// first (one slow derivation per quit); a change is written with a new one.
TEST(ToolHostLogin, AnEntrySavedAlreadyIsWrittenAgainOnlyWhenItChanged) {
    struct Case {
        const char* name;
        const char* passwordAfterSave;  // null: unchanged
        bool moveAfterSave;
        bool rewritten;
    };
    const Case cases[] = {
        {"unchanged", nullptr, false, false},
        {"password changed", "new", false, true},
        {"folder moved", nullptr, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoginFixture f;
        ScratchFolder data("data"), moved("moved");
        f.StoreEntry("taro", MakePasswordRecord("old", kTestIterations).c_str(), data.Path());
        std::string early;
        {
            ToolHost host("taro", f.Options());
            ASSERT_EQ(host.LogIn("old"), 1);
            host.SaveEntry();
            early = f.Value("taro", "Password");
            if (c.passwordAfterSave) host.SetPassword(c.passwordAfterSave);
            if (c.moveAfterSave) host.SetDataFolder(moved.Path().c_str());
        }
        const std::string last = f.Value("taro", "Password");
        EXPECT_TRUE(IsHashedPasswordRecord(early.c_str()));
        // Every write uses a fresh salt, so a rewrite changes the record's text; a record equal to
        // the early one shows the end of the run did not write it again.
        EXPECT_EQ(last != early, c.rewritten);
        EXPECT_TRUE(PasswordMatchesRecord(last.c_str(), c.passwordAfterSave ? c.passwordAfterSave : "old"));
        EXPECT_EQ(f.Value("taro", "DataPath"), c.moveAfterSave ? moved.Path() : data.Path());
    }
}
