/*
 * Checks the common helpers on real files and processes: version comparison, text trimming, paths
 * and folder listings, starting programs and reporting system errors. Text and version cases run
 * from tables, with the input printed on failure. File tests work inside a ScratchFolder, and
 * tests that may raise a message create a RecordingSink first, then compare what it collected. The
 * error tests also rely on the last error code, which has to survive from the failing call to the
 * later checks.
 */
#include "qvcommon/commontools.h"

#include "tests/support/recordingsink.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(VersionComparison, ComparesPartByPartAsNumbers) {
    struct Case {
        const char* current;
        const char* other;
        // True when other is the newer one, so equal versions give false whichever way round they
        // are passed.
        bool newer;
    };
    // Comparing as text would put "10" before "5"; as numbers 10 > 5, so 1.10 is newer than
    // 1.5.0.3.
    const Case cases[] = {
        {"1.5.0.3", "1.5.0.3", false},
        {"1.5.0.3", "1.10", true},  // numbers, not texts
        {"1.5.0.3", "1.5.1", true}, // decided at the third part
        {"1.5.0.3", "1.4.9.9", false},
        {"1.2", "1.2.0.0", false}, // missing parts count 0
        {"1.2.0.0", "1.2", false},
        {"1.5", "1.5.0.3", true},
        {"1.5.0.3", "1.5.0.4 beta", true}, // text behind the fourth part's digits is ignored
        {"1.5.0.3", "1.5.0.3.9", false},   // the fourth part runs to the end of the text
        {"1.x.0.0", "1.1", true},          // a part without digits counts 0
        {"", "0.0.0.1", true},
        {"2.0.0.0", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(c.current, c.other), c.newer) << c.current << " / " << c.other;
}

TEST(TextTools, TrimBlanksAndSlashes) {
    struct Case {
        void (*tool)(std::string&);
        const char* name;
        const char* text;
        const char* expected;
    };
    // RemoveTrailingSpaces returns a value, so its address does not fit the void pointer in Case;
    // this captureless lambda converts to one and drops the result.
    auto trailing = [](std::string& text) { RemoveTrailingSpaces(text); };
    // RemoveTrailingSlash drops the blanks at the end first and then a single slash, so "//  "
    // leaves "/".
    const Case cases[] = {
        {trailing, "RemoveTrailingSpaces", " a b \t\r\n", " a b"},
        {RemovePreceedingSpaces, "RemovePreceedingSpaces", " \t a b ", "a b "},
        {RemoveSpaces, "RemoveSpaces", " 1 + 2\t= 3 ", "1+2=3"},
        {CheckTrailingSlash, "CheckTrailingSlash", "/opt/quarvel", "/opt/quarvel/"},
        {CheckTrailingSlash, "CheckTrailingSlash", "/opt/quarvel/", "/opt/quarvel/"},
        {RemoveTrailingSlash, "RemoveTrailingSlash", "/opt/quarvel//  ", "/opt/quarvel/"},
        {RemoveTrailingSlash, "RemoveTrailingSlash", "/opt/quarvel", "/opt/quarvel"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        c.tool(text);
        EXPECT_EQ(text, c.expected) << c.name << "(\"" << c.text << "\")";
    }
    std::string text = "abc   ";
    // The result is the length that remains: six characters less three blanks.
    EXPECT_EQ(RemoveTrailingSpaces(text), 3u);
}

TEST(TextTools, ConvertsWideTextByItsLowBytes) {
    const char16_t wide[] = u"Error \u0141x";
    // U+0141 keeps only its low byte 0x41, which is "A", so the text becomes "Error Ax".
    EXPECT_EQ(ConvertBSTRtoTCHAR(wide, 64), std::string("Error \x41x"));
    // The size counts the terminating null, so 4 leaves room for three characters.
    EXPECT_EQ(ConvertBSTRtoTCHAR(wide, 4), "Err");
    EXPECT_EQ(ConvertBSTRtoTCHAR(nullptr, 4), "");
}

TEST(FileTools, CreateAndFindFoldersAndFiles) {
    ScratchFolder folder;
    EXPECT_TRUE(CreatePath(folder.path("a/b/c")));
    // Making a path that already exists succeeds, with or without the slash at its end.
    EXPECT_TRUE(CreatePath(folder.path("a/b/c/")));
    folder.write("a/file.txt", "x");
    folder.write("a/blank ", "x");                         // a name that ends in a blank
    EXPECT_FALSE(CreatePath(folder.path("a/file.txt/d"))); // a file stands in the way
    EXPECT_FALSE(CreatePath("relative/path"));
    EXPECT_FALSE(CreatePath("/"));

    struct Case {
        std::string path;
        bool exists;
    };
    // Blanks behind a path are ignored unless an entry really bears that name: "a/file.txt " finds
    // file.txt, but "a/blank" does not find "blank ".
    const Case cases[] = {
        {folder.path("a/b/c"), true},
        {folder.path("a/b/c/  "), true},
        {folder.path("a/file.txt "), true},
        {folder.path("a/blank "), true},
        {folder.path("a/blank"), false},
        {folder.path("a/missing"), false},
        {"/", true},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DoesFileExist(c.path), c.exists) << '"' << c.path << '"';
        // Both functions must agree on every row, so DoesDirectoryExist is also true for a plain
        // file.
        EXPECT_EQ(DoesDirectoryExist(c.path), c.exists) << '"' << c.path << '"';
    }
}

TEST(FileTools, CountAndListMatchingEntries) {
    ScratchFolder folder;
    for (const char* name : {"Qvd1A.TMP", "qvd2b.tmp", "QVD3.tmp.bak", "other.tmp", "Tutorial.WMV"})
        folder.write(name, "");
    std::filesystem::create_directory(folder.path("qvdfolder.tmp"));

    // Folders count too: Qvd1A.TMP, qvd2b.tmp and qvdfolder.tmp match, while QVD3.tmp.bak does not
    // end in .tmp.
    EXPECT_EQ(GetNumFilesInPath(folder.path(), "qvd*.tmp"), 3);
    EXPECT_EQ(GetNumFilesInPath(folder.path("qvd*.tmp")), 3);          // the folder is the pattern
    // Of the three matches, two hold the lower-case "qvd"; the 1 that is counted is Qvd1A.TMP,
    // which does not.
    EXPECT_EQ(GetNumFilesInPath(folder.path(), "qvd*.tmp", "qvd"), 1); // names hold "qvd" with case
    EXPECT_EQ(GetNumFilesInPath(folder.path(), "*.wmv"), 1);
    EXPECT_EQ(GetNumFilesInPath(folder.path(), "*.*"), 6);
    EXPECT_EQ(GetNumFilesInPath(folder.path("missing"), "*"), 0);

    std::vector<std::string> names{"kept"};
    // Matches are appended behind what the vector holds, and the result counts only the new ones.
    // They come in byte order, upper case before lower.
    EXPECT_EQ(GetFilesInPath(folder.path(), "QVD*", names), 4);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "QVD3.tmp.bak", "Qvd1A.TMP", "qvd2b.tmp",
                                               "qvdfolder.tmp"}));
}

TEST(FileTools, TheUsersApplicationDataFolderIsMadeWhenMissing) {
    ScratchFolder folder;
    folder.becomeHome();
    std::string appData;
    EXPECT_TRUE(GetUserAppDataDir(appData));
    EXPECT_EQ(appData, folder.path("config"));
    EXPECT_TRUE(std::filesystem::is_directory(appData));
    EXPECT_EQ(GetExecDir(),
              std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/");
}

TEST(Processes, StartAProgramWithItsArgumentsAsTheyAre) {
    ScratchFolder folder;
    RecordingSink sink;
    // Characters a shell would act on reach the program untouched.
    const std::string name = folder.path("a b; touch injected $(x) 'q'");
    // The nonzero wait lets touch finish before the file is looked for.
    ASSERT_TRUE(ExecuteProcess("/usr/bin/touch", {name}, 10));
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_FALSE(folder.exists("injected"));
    // A name split at its blanks would have left several entries, or one under another name.
    EXPECT_EQ(folder.entryCount(), 1u);

    // Without waiting the call returns at once; the program goes on by itself.
    EXPECT_TRUE(ExecuteProcess("/bin/sleep", {"1"}, 0));
    EXPECT_TRUE(sink.messages.empty());
}

TEST(Processes, AMissingProgramIsRefusedQuietlyAndAFailedStartIsReported) {
    ScratchFolder folder;
    RecordingSink sink;
    EXPECT_FALSE(ExecuteProcess(folder.path("missing"), {}, 0));
    EXPECT_FALSE(ExecuteProcess("", {}, 0));
    EXPECT_TRUE(sink.messages.empty());

    folder.write("notes.txt", "not a program");
    // Without an execute bit the file exists but can not be started, which takes the reported path
    // instead of the quiet one for a missing program.
    chmod(folder.path("notes.txt").c_str(), 0644);
    EXPECT_FALSE(ExecuteProcess(folder.path("notes.txt"), {}, 0));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].caption, "WinAPI Error");
    EXPECT_EQ(sink.messages[0].flags, qv::MB_TASKMODAL | qv::MB_ICONEXCLAMATION);
    EXPECT_EQ(sink.messages[0].text, qv::win::systemMessageText(GetLastError()));
    EXPECT_NE(GetLastError(), 0u);
}

TEST(SystemErrors, TheLastErrorIsShownUnderItsCaptionUnlessSilent) {
    RecordingSink sink;
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(GetLastWinApiError(true), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(sink.messages.empty());
    // The silent call left the code in place, so the same error is read again and now gives the
    // single message.
    EXPECT_EQ(GetLastWinApiError(false), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(sink.messages,
              (std::vector<RecordedMessage>{{"Access is denied.", "WinAPI Error",
                                             qv::MB_TASKMODAL | qv::MB_ICONEXCLAMATION}}));
}

} // namespace
