/*
 * Checks SettingsStore, which maps a section number to a section of the settings file in the data
 * folder, and ReadMainSettings with LeadingNumber, which turn the stored text into tool slots and
 * flags. Sections 0, 1 and 2 have fixed names; other numbers are tool ids resolved to the tool's
 * name. The data folder is asked for again on every call.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "userdata/main_settings.h"
#include "scratch_folder.h"
#include "userdata/settings_store.h"

namespace {
// A store on a scratch data folder with two registered tools: 20 "Memo" and
// 31 "Memo" (two tools of one name share a section) and 40 without a name.
struct StoreFixture {
    ScratchFolder folder{"store"};
    // The first callback gives the data folder. The second resolves a tool id to its section name
    // and returns false for any other id, 40 included.
    SettingsStore store{[this] { return AnsiString(folder.Path().c_str()); },
                        [](int32_t id, AnsiString* name) {
                            if (id != 20 && id != 31) return false;
                            *name = "Memo";
                            return true;
                        }};
    std::string File() const { return folder / "Almanook.ini"; }
    std::string Read(int32_t section, const char* key) const {
        char buffer[kSettingsValueBuffer];
        // Filling the buffer with 'x' first shows that Read writes a terminated value; a Read that
        // left it alone would return a run of x's.
        std::memset(buffer, 'x', sizeof buffer);
        buffer[kSettingsValueBuffer - 1] = '\0';
        store.Read(section, key, buffer);
        return buffer;
    }
};
}  // namespace

TEST(SettingsStore, SectionsByNumberAndByToolName) {
    StoreFixture f;
    struct Case {
        int32_t section;
        const char* iniSection;
    } cases[] = {{0, "Main"}, {1, "Acc"}, {2, "GrepItem"}, {20, "Memo"}};
    for (const Case& c : cases) {
        f.store.Write(c.section, "Key", "value");
        char raw[64] = "";
        GetPrivateProfileStringA(c.iniSection, "Key", "", raw, sizeof raw, f.File().c_str());
        EXPECT_STREQ(raw, "value") << c.iniSection;
        EXPECT_EQ(f.Read(c.section, "Key"), "value") << c.iniSection;
    }
    // A second tool with the same name shares the section.
    EXPECT_EQ(f.Read(31, "Key"), "value");
    f.store.Write(31, "Key", "shared");
    EXPECT_EQ(f.Read(20, "Key"), "shared");
}

TEST(SettingsStore, UnknownToolLeavesBufferAndFileAlone) {
    StoreFixture f;
    // Neither an unknown id nor a tool without a name creates the file, and a Read that finds no
    // section leaves the caller's buffer as it was.
    f.store.Write(99, "Key", "value");
    f.store.Write(40, "Key", "value");
    EXPECT_FALSE(FileExists(f.File()));
    char buffer[kSettingsValueBuffer] = "old contents";
    f.store.Read(99, "Key", buffer);
    EXPECT_STREQ(buffer, "old contents");
}

TEST(SettingsStore, MissingValuesReadEmptyAndLongValuesAreCut) {
    StoreFixture f;
    EXPECT_EQ(f.Read(0, "Nothing"), "");  // no file at all
    std::string longValue(300, 'a');
    longValue[0] = 'b';
    f.store.Write(0, "Long", longValue.c_str());
    // A 300-character value reads back as its first 259 characters, and the leading 'b' shows that
    // the cut falls at the end.
    EXPECT_EQ(f.Read(0, "Long"), longValue.substr(0, 259));
    EXPECT_EQ(f.Read(0, "Missing"), "");
    // Section 1 has no such key, so one section's values do not show in another.
    EXPECT_EQ(f.Read(1, "Long"), "");
    // Japanese keys and values survive as Shift-JIS.
    f.store.Write(0, "ユーザー名", "山田 太郎");
    EXPECT_EQ(f.Read(0, "ユーザー名"), "山田 太郎");
}

TEST(SettingsStore, DataFolderIsTakenAnewForEveryCall) {
    ScratchFolder first("first"), second("second");
    std::string current = first.Path();
    // The lambda captures current by reference, so changing it between writes moves the file. The
    // null name resolver is never reached because only section 0 is used.
    SettingsStore store([&] { return AnsiString(current.c_str()); }, nullptr);
    store.Write(0, "Key", "one");
    current = second.Path();
    store.Write(0, "Key", "two");
    char raw[16] = "";
    GetPrivateProfileStringA("Main", "Key", "", raw, sizeof raw, (first / "Almanook.ini").c_str());
    EXPECT_STREQ(raw, "one");
    GetPrivateProfileStringA("Main", "Key", "", raw, sizeof raw, (second / "Almanook.ini").c_str());
    EXPECT_STREQ(raw, "two");
}

TEST(MainSettings, DefaultsWhenNothingIsStored) {
    StoreFixture f;
    MainSettings settings;
    // Preset values must be overwritten, so a missing key resets a slot to -1 and a flag to false.
    settings.toolIds[0] = 77;
    settings.noTray = true;
    ReadMainSettings(f.store, &settings);
    for (int32_t id : settings.toolIds) EXPECT_EQ(id, -1);
    EXPECT_EQ(settings.skin, 0);
    EXPECT_FALSE(settings.powerOff);
    EXPECT_FALSE(settings.closeQuits);
    EXPECT_FALSE(settings.noTray);
}

TEST(MainSettings, SlotsAndFlagsFromText) {
    StoreFixture f;
    f.store.Write(0, "Plugin01", "17");
    f.store.Write(0, "Plugin02", "-1");
    // Plugin03 missing
    f.store.Write(0, "Plugin04", "0");
    f.store.Write(0, "Plugin05", "20abc");
    f.store.Write(0, "WallPaper", "12");
    f.store.Write(0, "FixedWindow", "1");
    f.store.Write(0, "CloseBtnEnd", "no");
    f.store.Write(0, "SysTrayOut", "-3");
    MainSettings settings;
    ReadMainSettings(f.store, &settings);
    // The missing Plugin03 reads as -1, an explicit 0 stays 0, and "20abc" keeps its leading 20.
    const int32_t expected[] = {17, -1, -1, 0, 20};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(settings.toolIds[i], expected[i]) << "slot " << i + 1;
    EXPECT_EQ(settings.skin, 12);  // left for the launcher to treat
    // Any non-zero number sets a flag, so "1" and "-3" set theirs and "no", which reads as 0,
    // clears closeQuits.
    EXPECT_TRUE(settings.powerOff);
    EXPECT_FALSE(settings.closeQuits);  // not a number: 0
    EXPECT_TRUE(settings.noTray);
}

TEST(MainSettings, LeadingNumber) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {{"42", 42},          {"-7", -7},         {"+5", 5},          {"  3", 3},
                 {"12abc", 12},       {"abc", 0},         {"-", 0},           {"", 0},
                 {"2147483647", INT32_MAX}, {"99999999999999", INT32_MAX}, {"-99999999999999", INT32_MIN}};
    // Leading spaces and one sign are accepted and parsing stops at the first non-digit. Text
    // without digits gives 0, and values beyond 32 bits clamp to INT32_MAX or INT32_MIN.
    for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}
