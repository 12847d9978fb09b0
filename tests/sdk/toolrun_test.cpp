// almanook-toolrun.exe run on plug-ins that keep the contract and on ones
// that break it: its exit code and the lines it prints.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "scratch_folder.h"
#include "test_tool_files.h"

namespace {

// exitCode starts at 999 so a run whose output file or process could not be created differs from
// every real exit code. 998 marks a runner that was killed after the timeout.
struct ToolrunResult {
    DWORD exitCode = 999;
    std::string output;
};

// Runs the tool runner with `arguments`, its output into a file.
ToolrunResult RunToolrun(const ScratchFolder& folder, const std::string& arguments) {
    ToolrunResult result;
    // The output file lives in the scratch folder, which is also the runner's working directory
    // below.
    const std::string outputPath = folder / "output.txt";
    // The handle must be inheritable because the child uses it as stdout and stderr.
    // bInheritHandles is TRUE in CreateProcessA for the same reason.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) return result;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // The runner is taken from beside the test program. Its path is quoted in the command line so
    // a folder with spaces still forms one argument.
    std::string exe = BuiltOutputPath("almanook-toolrun.exe");
    std::string commandLine = "\"" + exe + "\" " + arguments;
    PROCESS_INFORMATION process = {};
    // CreateProcessA may write into its command-line buffer, hence commandLine.data() rather than
    // c_str().
    if (CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.Path().c_str(),
                       &startup, &process)) {
        // A runner still alive after 60 s is killed with code 998, so GetExitCodeProcess reads 998
        // and not STILL_ACTIVE.
        if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 998);
        GetExitCodeProcess(process.hProcess, &result.exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    // Closed on every path, including a failed CreateProcessA, before the file is read back.
    CloseHandle(output);
    std::string bytes;
    ReadFileBytes(outputPath, &bytes);
    // The runner's output is text: lines end with CR LF.
    for (char c : bytes)
        if (c != '\r') result.output += c;
    return result;
}

// Which file a row puts in the scratch folder: the test tool with its settings, the fixture
// library, a library that is not a plug-in, or nothing at all.
enum class Plugin { kTestTool, kFixture, kOtherLibrary, kMissing };

// arguments follow the quoted library path. The log is always read from memo.log, which every
// test-tool row matches by using memo.dll. Other rows write no such log, so ReadLogLines gives no
// lines and their toolLog stays empty.
struct ToolrunCase {
    const char* name;
    Plugin plugin;
    const char* fileName;
    const char* settings;  // the test tool's [Tool] lines
    const char* arguments;
    DWORD exitCode;
    std::vector<std::string> expected;  // lines, in this order
    std::vector<std::string> absent;
    std::vector<std::string> toolLog = {};  // line ends of the test tool's log, in this order
};

class ToolrunTest : public testing::TestWithParam<ToolrunCase> {};

TEST_P(ToolrunTest, ReportsWhatThePluginDoes) {
    const ToolrunCase& c = GetParam();
    ScratchFolder folder("toolrun");
    switch (c.plugin) {
    case Plugin::kTestTool:
        ASSERT_TRUE(InstallTestTool(folder.Path(), c.fileName, c.settings));
        break;
    case Plugin::kFixture:
        // The same fixture binary is copied as leak.dll, fixture.dll, nothread.dll and noslot.dll
        // with no settings file. The rows expect different results for each, so what it does
        // depends on the name it is loaded under.
        ASSERT_TRUE(CopyFileA(BuiltOutputPath("contract_fixture.dll").c_str(), (folder / c.fileName).c_str(), FALSE));
        break;
    case Plugin::kOtherLibrary:
        ASSERT_TRUE(CopyFileA(BuiltOutputPath("Rummage.dll").c_str(), (folder / c.fileName).c_str(), FALSE));
        break;
    // Nothing is copied, so the runner gets the path of a file that was never written.
    case Plugin::kMissing:
        break;
    }
    // The quoted library path always comes first, before the row's own options.
    std::string arguments = "\"";
    arguments += folder / c.fileName;
    arguments += "\" ";
    arguments += c.arguments;
    ToolrunResult result = RunToolrun(folder, arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
    // Each expected text starts a line; they come in this order.
    const std::string output = "\n" + result.output;
    size_t from = 0;
    for (const std::string& line : c.expected) {
        size_t at = output.find("\n" + line, from);
        EXPECT_NE(at, std::string::npos) << "missing in order: " << line << "\n" << result.output;
        // The search for the next text resumes just past this match, which enforces the order.
        // Example: output "\na\nb\n" with expected {"b"} finds "\nb" at 2, then from = 2 + 1 + 1 =
        // 4, past "b".
        if (at != std::string::npos) from = at + 1 + line.size();
    }
    // Absent texts are searched anywhere in the output, not only at line starts. For example,
    // "error:" must not appear at all in the Search row.
    for (const std::string& line : c.absent)
        EXPECT_EQ(result.output.find(line), std::string::npos) << line << "\n" << result.output;
    // What the tool itself saw: each expected text ends a line of its log.
    const std::vector<std::string> log = ReadLogLines(folder / "memo.log");
    // next walks the log once. Each ending is looked for from the line after the previous match,
    // so order is enforced and no log line serves twice.
    size_t next = 0;
    for (const std::string& end : c.toolLog) {
        while (next < log.size() && !log[next].ends_with(end)) ++next;
        EXPECT_LT(next, log.size()) << "missing in the tool's log, in order: " << end << "\n"
                                    << testing::PrintToString(log);
        ++next;
    }
}

// Rows exiting with 0 expect a clean run and a final "0 error(s), 0 warning(s)" where listed. Rows
// exiting with 1 each break one rule of the contract and check the error line the runner prints
// for it, word for word from the start of the line.
const ToolrunCase kToolrunCases[] = {
    {"Search", Plugin::kTestTool, "memo.dll", "ToolId=20\r\nName=Memo\r\nHits=first|second|third\r\n",
     "--search key", 0,
     {"ToolId: 20 (0x14)", "name: Memo", "about box: [ID = 0x14] : Memo --- Ver. 0001.0000", "search capability: 0 (keywords only)",
      "search text: \"key\"", "hit: first", "hit: second", "hit: third", "hits: 3", "tool deleted, library freed",
      "0 error(s), 0 warning(s)"},
     {"error:"},
     {"key=[key]"}},
    // The text as the search window hands it on: trimmed of white space
    // around it; an empty text searches nothing, only spaces an empty key.
    {"SearchTextTrimmed", Plugin::kTestTool, "memo.dll", "ToolId=20\r\nHits=a\r\n", "--search \" \t山田 太郎  \"", 0,
     {"search text: \"山田 太郎\"", "hits: 1", "0 error(s), 0 warning(s)"}, {}, {"key=[山田 太郎]"}},
    {"OnlySpacesSearchAnEmptyKey", Plugin::kTestTool, "memo.dll", "ToolId=20\r\nHits=a\r\n", "--search \"   \"", 0,
     {"search text: \"\"", "hits: 1"}, {}, {"key=[]"}},
    {"EmptyTextSearchesNothing", Plugin::kTestTool, "memo.dll", "ToolId=20\r\nHits=a\r\n", "--search \"\"", 0,
     {"search: the text is empty, so the search window starts no search", "0 error(s), 0 warning(s)"}, {"hits:"},
     {}},
    {"StopInTheMiddle", Plugin::kTestTool, "memo.dll", "ToolId=20\r\nHits=a|b|c|d\r\n", "--search x --stop-after 2",
     0, {"hit: a", "hit: b", "stop requested after 2 hits", "hits: 2", "0 error(s), 0 warning(s)"}, {"hit: c"}},
    // The window comes to the front and reports so before it is taken as
    // open, as under the program.
    {"WindowOpenedAndClosed", Plugin::kTestTool, "memo.dll", "ToolId=20\r\nName=Memo\r\n",
     "--open --close-after 0", 0,
     {"message: HM_TOOLACTIVATED 20", "window opened: \"Memo\"", "message: HM_TOOLCLOSED 20", "window closed",
      "tool deleted, library freed", "0 error(s), 0 warning(s)"},
     {}},
    // The settings menu's button: offered once the window reported itself
    // active; the tool is busy while its settings show.
    {"SettingsOfTheOpenWindow", Plugin::kTestTool, "memo.dll",
     "ToolId=20\r\nName=Memo\r\nDisplayName=メモ\r\nSettingsCloseAfterMs=300\r\n", "--open --close-after 1500 --settings", 0,
     {"message: HM_TOOLACTIVATED 20", "window opened", "settings menu: \"メモの設定\"",
      "settings: busy flag set while they are open", "window closed", "0 error(s), 0 warning(s)"},
     {},
     {"settings", "settings-closed 1", "window-destroyed"}},
    {"NoWindow", Plugin::kTestTool, "memo.dll", "ToolId=20\r\nWindow=never\r\n", "--open --close-after 0", 1,
     {"error: OpenToolWindow (slot 56) made no window within 5000 ms (the window handle at 0x1C stayed 0)"}, {}},
    {"NullName", Plugin::kTestTool, "memo.dll", "ToolId=20\r\nNullName=1\r\n", "", 1,
     {"error: the name (0x84) is null: the program names the tool's settings section after it", "name: (null)",
      "1 error(s), 0 warning(s)"},
     {}},
    {"ReservedToolId", Plugin::kTestTool, "memo.dll", "ToolId=1\r\n", "", 1,
     {"error: ToolId (0x80) is 1: -1 marks an empty slot and 0, 1, 2 are the program's own sections"}, {}},
    {"BusyAtStart", Plugin::kTestTool, "memo.dll", "ToolId=20\r\nBusy=1\r\n", "", 1,
     {"error: the busy flag (0x98) is set right after the factory: the program could not quit"}, {}},
    {"NullFactory", Plugin::kTestTool, "memo.dll", "NullFactory=1\r\n", "", 1,
     {"error: NewAlmanookTool returned no tool"}, {}},
    {"DestructorKeepsTheObject", Plugin::kFixture, "leak.dll", "", "", 1,
     {"ToolId: 144 (0x90)", "shutting down", "error: the destructor (slot 1, flags 1) did not free the tool object"},
     {}},
    {"DestructorFrees", Plugin::kFixture, "fixture.dll", "", "", 0,
     {"tool deleted, library freed", "0 error(s), 0 warning(s)"}, {}},
    {"NoThreadObject", Plugin::kFixture, "nothread.dll", "", "", 1,
     {"error: the thread object (0x78) is null: the program cannot wait for the tool's thread",
      "the tool is left alone: it cannot be used or shut down safely"},
     {"shutting down"}},
    {"MissingSlot", Plugin::kFixture, "noslot.dll", "", "", 1, {"error: slot 53 (Query) is not the address of code"},
     {"search capability"}},
    {"NotAPlugin", Plugin::kOtherLibrary, "other.dll", "", "", 1,
     {"error: the library exports no NewAlmanookTool (an undecorated extern \"C\" function)"}, {}},
    {"MissingFile", Plugin::kMissing, "none.dll", "", "", 1, {"error: cannot load"}, {}},
};
// Each row is named by its name field, e.g. Plugins/ToolrunTest.ReportsWhatThePluginDoes/Search.
INSTANTIATE_TEST_SUITE_P(Plugins, ToolrunTest, testing::ValuesIn(kToolrunCases),
                         [](const testing::TestParamInfo<ToolrunCase>& info) { return info.param.name; });

// Each command line here is one the runner must reject: it has to exit with 2 and print its usage
// line. a.dll is never created in the folder.
TEST(ToolrunUsageTest, BadCommandLinesExitWithTwo) {
    ScratchFolder folder("toolrun");
    for (const char* arguments : {"", "a.dll --target 3", "a.dll --close-after 10", "a.dll b.dll", "a.dll --bogus",
                                  "a.dll --search"}) {
        ToolrunResult result = RunToolrun(folder, arguments);
        EXPECT_EQ(result.exitCode, 2u) << arguments << "\n" << result.output;
        EXPECT_NE(result.output.find("usage: almanook-toolrun.exe"), std::string::npos) << arguments;
    }
}

}  // namespace
