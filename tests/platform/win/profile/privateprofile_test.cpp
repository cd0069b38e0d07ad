#include "platform/win/profile/filestore.h"
#include "platform/win/profile/inidocument.h"
#include "platform/win/profile/inifilecache.h"
#include "platform/win/profile/privateprofile.h"
#include "platform/win/profile/registry.h"
#include "platform/win/profile/winerror.h"

#include "tests/support/encodedfiles.h"
#include "tests/support/filestate.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// A document file: worksheet text in front of the sections, a comment, a blank line and
// a duplicated section.
const std::string documentText = "x = 5\r\n"
                                 "y = x*2 = 10\r\n"
                                 "[Colors]\r\n"
                                 "; the user's choice\r\n"
                                 "  Background = 64,128,128  \r\n"
                                 "Foreground=\r\n"
                                 "Bare line\r\n"
                                 "\r\n"
                                 "[OPTIONS]\r\n"
                                 "Sound=0\r\n"
                                 "Count=12abc\r\n"
                                 "Negative=-1\r\n"
                                 "Word=abc\r\n"
                                 "[colors]\r\n"
                                 "Background=1,2,3\r\n";

std::string read(const std::string& file, const char* section, const char* key,
                 const char* fallback = "default") {
    char buffer[64];
    GetPrivateProfileString(section, key, fallback, buffer, sizeof buffer, file.c_str());
    return buffer;
}

TEST(PrivateProfile, ReadsValuesLikeTheSystemServices) {
    ScratchFolder folder;
    folder.write("doc.qvd", documentText);
    const std::string file = folder.path("doc.qvd");

    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    };
    const Case cases[] = {
        {"Colors", "Background", "64,128,128"},       // trimmed; the first section of a name wins
        {"COLORS", "background", "64,128,128"},       // names compare without regard to case
        {"Colors", "Foreground", ""},                 // present but empty: no default
        {"Colors", "Bare line", ""},                  // a line without "=" is a key
        {"Colors", "; the user's choice", "default"}, // comments are not keys
        {"Colors", "Sound", "default"},               // keys belong to their own section
        {"x", "x", "default"},                        // the worksheet text is no section
        {"Missing", "Sound", "default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(file, c.section, c.key), c.expected) << c.section << "/" << c.key;

    struct IntCase {
        const char* key;
        int expected;
    };
    // A value that is no whole number gives the default, not the digits it starts with.
    const IntCase integers[] = {
        {"Sound", 0}, {"Count", 77}, {"Negative", -1}, {"Word", 77}, {"Missing", 77}};
    for (const IntCase& c : integers)
        EXPECT_EQ(GetPrivateProfileInt("OPTIONS", c.key, 77, file.c_str()), c.expected) << c.key;
    EXPECT_EQ(GetPrivateProfileInt("Colors", "Foreground", 77, file.c_str()), 77);
}

TEST(PrivateProfile, AWholeNumberIsReadOnlyWhenTheValueIsOneThatIntHolds) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"12", 12},
        {" 12\t", 12},
        {"+5", 5},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"4294957296", std::nullopt}, // not -10000 wrapped around
        {"99999999999999999999", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(qv::win::profileInteger(text), expected) << "\"" << text << "\"";
}

TEST(PrivateProfile, ListsEverySectionWithItsEntriesInOnePass) {
    const std::vector<qv::win::IniSection> sections = qv::win::IniDocument(documentText).sections();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].name, "Colors");
    ASSERT_EQ(sections[0].entries.size(), 3u);
    EXPECT_EQ(sections[0].entries[0].key, "Background");
    EXPECT_EQ(sections[0].entries[0].value, "64,128,128");
    EXPECT_EQ(sections[0].entries[2].key, "Bare line");
    EXPECT_EQ(sections[1].entries.size(), 4u);
    EXPECT_EQ(sections[2].name, "colors") << "a second section of a name is listed on its own";
    EXPECT_EQ(sections[2].entries[0].value, "1,2,3");
}

TEST(PrivateProfile, AMissingFileGivesTheDefaults) {
    ScratchFolder folder;
    const std::string file = folder.path("none.ini");
    EXPECT_EQ(read(file, "OPTIONS", "Sound", "1"), "1");
    EXPECT_EQ(GetPrivateProfileInt("OPTIONS", "Sound", 1, file.c_str()), 1);
    EXPECT_TRUE(qv::win::readProfileKeys(file, "OPTIONS").empty());
    EXPECT_FALSE(folder.exists("none.ini"));
}

TEST(PrivateProfile, ListsKeysAndSectionsWithANullName) {
    ScratchFolder folder;
    folder.write("doc.qvd", documentText);
    const std::string file = folder.path("doc.qvd");

    char buffer[64];
    DWORD count =
        GetPrivateProfileString("OPTIONS", nullptr, "", buffer, sizeof buffer, file.c_str());
    EXPECT_EQ(std::string(buffer, count + 1), std::string("Sound\0Count\0Negative\0Word\0", 27));
    EXPECT_EQ(buffer[count], '\0');

    count = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, file.c_str());
    EXPECT_EQ(std::string(buffer, count + 1), std::string("Colors\0OPTIONS\0colors\0\0", 23));

    // A list that does not fit is cut and still ends with two terminators.
    count = GetPrivateProfileString("OPTIONS", nullptr, "", buffer, 9, file.c_str());
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(std::string(buffer, 9), std::string("Sound\0C\0\0", 9));
}

TEST(PrivateProfile, CutsAValueToTheBuffer) {
    ScratchFolder folder;
    folder.write("doc.qvd", documentText);
    char buffer[6];
    EXPECT_EQ(GetPrivateProfileString("Colors", "Background", "", buffer, sizeof buffer,
                                      folder.path("doc.qvd").c_str()),
              5u);
    EXPECT_STREQ(buffer, "64,12");
}

TEST(PrivateProfile, WritesInPlaceAppendsAndKeepsEveryOtherLine) {
    ScratchFolder folder;
    folder.write("doc.qvd", documentText);
    const std::string file = folder.path("doc.qvd").c_str();

    ASSERT_TRUE(WritePrivateProfileString("options", "SOUND", "1", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("Colors", "Header", "0,0,0", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileString("New Section", "Key", "value", file.c_str()));

    EXPECT_EQ(folder.read("doc.qvd"), "x = 5\r\n"
                                      "y = x*2 = 10\r\n"
                                      "[Colors]\r\n"
                                      "; the user's choice\r\n"
                                      "  Background = 64,128,128  \r\n"
                                      "Foreground=\r\n"
                                      "Bare line\r\n"
                                      "Header=0,0,0\r\n"
                                      "\r\n"
                                      "[OPTIONS]\r\n"
                                      "Sound=1\r\n"
                                      "Count=12abc\r\n"
                                      "Negative=-1\r\n"
                                      "Word=abc\r\n"
                                      "[colors]\r\n"
                                      "Background=1,2,3\r\n"
                                      "[New Section]\r\n"
                                      "Key=value\r\n");
}

// A settings file that another editor saved in UTF-16 (with or without its byte-order
// mark) or in the Western set is read as its text, and a write replaces the whole file in
// UTF-8, never appending UTF-8 lines to the other encoding's bytes. Null characters in a
// value are left out and the entry kept.
// A settings file that another editor saved, in any encoding and with any line ends, is
// read whole, and the first write replaces it whole in UTF-8 with CR LF: nothing the user
// had is lost, and the file written reads back the same.
TEST(PrivateProfile, ASettingsFileInAnotherEncodingIsReadAndRewrittenWhole) {
    const std::string western = "[OPTIONS]\nSound=1\nFolder=C:\\\xc3\xa4\n";
    const std::string wider = western + "Emoji=\xf0\x9f\x98\x80 \xe2\x88\x9a\n";
    auto withCrLf = [](const std::string& text) {
        std::string result;
        for (char c : text)
            result += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return result;
    };
    struct Case {
        std::string what;
        std::string bytes;
        std::string settings; // as written back, before the key added
    };
    std::vector<Case> cases;
    for (const encodedfiles::Form& form : encodedfiles::AllForms()) {
        const std::string& text =
            form.encoding == encodedfiles::Encoding::western ? western : wider;
        cases.push_back({form.name, encodedfiles::Encoded(text, form), withCrLf(text)});
    }
    cases.push_back({"nulls in the last line",
                     std::string("[OPTIONS]\r\nSound=1\r\nFolder=C:\\\xc3\xa4\0\0\0", 33),
                     withCrLf(western)});
    // A line appended in UTF-16 without a mark, by a tool of another system: the settings
    // in front are read as they were written, not the whole file as UTF-16.
    const std::string appended = encodedfiles::Encoded(
        "Emoji=\xf0\x9f\x98\x80 \xe2\x88\x9a\n",
        {encodedfiles::Encoding::utf16LeMarked, encodedfiles::LineEnd::crLf, ""});
    cases.push_back({"a line appended in UTF-16", western + appended.substr(2), withCrLf(wider)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        folder.write("Quarvel.ini", c.bytes);
        const std::string file = folder.path("Quarvel.ini");
        EXPECT_EQ(read(file, "OPTIONS", "Sound"), "1");
        EXPECT_EQ(read(file, "OPTIONS", "Folder"), "C:\\\xc3\xa4");
        if (c.settings.find("Emoji") != std::string::npos) {
            EXPECT_EQ(read(file, "OPTIONS", "Emoji"), "\xf0\x9f\x98\x80 \xe2\x88\x9a");
        }
        ASSERT_TRUE(WritePrivateProfileString("MDI", "Width", "200", file.c_str()));
        EXPECT_EQ(folder.read("Quarvel.ini"), c.settings + "[MDI]\r\nWidth=200\r\n");
        EXPECT_EQ(read(file, "OPTIONS", "Sound"), "1");
    }
}

// A large file (a graph file of many points) is read, decoded, split into lines and
// indexed in pieces, `stop` asked between them: an answer of stop at any of them ends the
// reading with ECANCELED and keeps nothing, so the next reader reads the whole file.
TEST(PrivateProfile, AStopEndsTheReadingOfALargeFileAtEveryStep) {
    std::string text = "QuarvelChartData 2\r\n";
    for (int i = 0; text.size() < 2 * qv::win::bytesBetweenStopAsks + 1000; ++i)
        text += std::to_string(i) + " " + std::to_string(i % 7) + "\r\n";
    text += "[Large]\r\nType=1\r\n";
    ScratchFolder folder;
    folder.write("large.g2d", text);
    const std::string file = folder.path("large.g2d");
    int asked = 0;
    std::shared_ptr<const qv::win::IniDocument> whole =
        qv::win::readIniFile(file, [&asked] { return ++asked < 0; });
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->value("Large", "Type"), "1");
    EXPECT_GE(asked, 4 * 2) << "reading, decoding, splitting and indexing, each in pieces";
    // Each on a file of its own, which no reading has kept yet.
    for (int stopAt = 1; stopAt <= asked; ++stopAt) {
        SCOPED_TRACE(stopAt);
        const std::string name = "large" + std::to_string(stopAt) + ".g2d";
        folder.write(name, text);
        int count = 0;
        errno = 0;
        EXPECT_EQ(qv::win::readIniFile(folder.path(name), [&] { return ++count == stopAt; }),
                  nullptr);
        EXPECT_EQ(errno, ECANCELED);
        EXPECT_EQ(count, stopAt);
        EXPECT_EQ(read(folder.path(name), "Large", "Type"), "1");
    }
}

TEST(PrivateProfile, CreatesTheFileAndEndsAnUnfinishedLastLine) {
    ScratchFolder folder;
    ASSERT_TRUE(WritePrivateProfileString("OPTIONS", "Sound", "1", folder.path("a.ini").c_str()));
    EXPECT_EQ(folder.read("a.ini"), "[OPTIONS]\r\nSound=1\r\n");

    // A worksheet text without a final line end, written with LF only.
    folder.write("b.qvd", "a = 1\nb = 2");
    ASSERT_TRUE(WritePrivateProfileString("SETUP", "AngleType", "0", folder.path("b.qvd").c_str()));
    EXPECT_EQ(folder.read("b.qvd"), "a = 1\r\nb = 2\r\n[SETUP]\r\nAngleType=0\r\n");
}

TEST(PrivateProfile, DeletesAKeyWithANullValueAndASectionWithANullKey) {
    ScratchFolder folder;
    folder.write("doc.qvd", documentText);
    const std::string file = folder.path("doc.qvd");

    ASSERT_TRUE(WritePrivateProfileString("OPTIONS", "Count", nullptr, file.c_str()));
    EXPECT_EQ(read(file, "OPTIONS", "Count"), "default");
    EXPECT_EQ(read(file, "OPTIONS", "Word"), "abc");

    ASSERT_TRUE(WritePrivateProfileString("Colors", nullptr, nullptr, file.c_str()));
    // The first "Colors" section is gone; the second one of that name now answers.
    EXPECT_EQ(read(file, "Colors", "Background"), "1,2,3");
    EXPECT_EQ(folder.read("doc.qvd").substr(0, 30), "x = 5\r\ny = x*2 = 10\r\n[OPTIONS]");

    // Deleting what is not there succeeds and creates no file.
    EXPECT_TRUE(WritePrivateProfileString("S", "K", nullptr, folder.path("none.ini").c_str()));
    EXPECT_FALSE(folder.exists("none.ini"));
}

TEST(PrivateProfile, AValueWithLineBreaksCannotAddLinesToTheFile) {
    ScratchFolder folder;
    const std::string file = folder.path("Quarvel.ini");
    ASSERT_TRUE(WritePrivateProfileString("AUTOCHECK", "VersionInfo",
                                          "New!\r\n[OPTIONS]\r\nMediaPlayerPath=/bin/evil",
                                          file.c_str()));
    EXPECT_EQ(read(file, "OPTIONS", "MediaPlayerPath"), "default");
    EXPECT_EQ(qv::win::readProfileSections(file), std::vector<std::string>{"AUTOCHECK"});
}

// A settings file marked read only is left as it is by every write, for every user (root
// too, who may write anything): the write fails with access denied, as the system's does,
// and the file keeps its bytes, its inode and its mark. The registry store writes its files
// the same way and keeps them alike.
TEST(PrivateProfile, AFileMarkedReadOnlyIsLeftAsItIs) {
    ScratchFolder folder;
    folder.becomeHome();
    const std::string settings = folder.path("Quarvel.ini");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quarvel", 0, nullptr,
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::string registry = qv::win::registryFileOf(HKEY_CURRENT_USER);
    const DWORD number = 7;
    struct Case {
        const char* name;
        const std::string& file;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"a value", settings,
         [&] { return WritePrivateProfileString("OPTIONS", "Sound", "0", settings.c_str()); }},
        {"a new section", settings,
         [&] { return WritePrivateProfileString("New", "Key", "1", settings.c_str()); }},
        {"a key deleted", settings,
         [&] { return WritePrivateProfileString("OPTIONS", "Sound", nullptr, settings.c_str()); }},
        {"a section deleted", settings,
         [&] { return WritePrivateProfileString("OPTIONS", nullptr, nullptr, settings.c_str()); }},
        {"keys in one replace", settings,
         [&] {
             return qv::win::writeProfileValues(settings, "OPTIONS", {{"Sound", "0"}});
         }},
        {"a registry value", registry,
         [&] {
             return RegSetValueEx(key, "RegTest", 0, REG_DWORD,
                                  reinterpret_cast<const BYTE*>(&number),
                                  sizeof number) == ERROR_SUCCESS;
         }},
    };
    folder.write("Quarvel.ini", "[OPTIONS]\r\nSound=1\r\n");
    for (const std::string& file : {settings, registry})
        ASSERT_EQ(chmod(file.c_str(), 0444), 0) << file;
    for (const Case& c : cases) {
        const FileState before = fileStateOf(c.file);
        SetLastError(0);
        EXPECT_FALSE(c.write()) << c.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << c.name;
        EXPECT_EQ(fileStateOf(c.file), before) << c.name;
    }
    EXPECT_EQ(GetPrivateProfileInt("OPTIONS", "Sound", 7, settings.c_str()), 1);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << "no temporary file may stay behind";
    RegCloseKey(key);
}

// A settings or registry file that this user may not write although it is not marked read
// only (one of another owner in the user's own folder, left by a run as root with the user's
// home) is replaced by a file of the user's that holds the change, as the folder allows; only
// the mark keeps a file. Each write runs in a child: run as root, the child becomes another
// user, for whom root's file is one it may not write; run as anyone else, the file is the
// user's own with write permission for its group only.
TEST(PrivateProfile, AFileTheUserMayNotWriteButNotMarkedReadOnlyIsReplacedByTheUsersOwn) {
    constexpr uid_t nobody = 65534;
    const bool asRoot = geteuid() == 0;
    const uid_t writer = asRoot ? nobody : geteuid();
    const mode_t mode = asRoot ? 0644 : 0464;
    ScratchFolder folder;
    folder.becomeHome();
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quarvel", 0, nullptr,
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::string registry = qv::win::registryFileOf(HKEY_CURRENT_USER);
    const std::string settings = folder.path("config/Quarvel/Quarvel.ini");
    folder.write("config/Quarvel/Quarvel.ini", "[OPTIONS]\r\nSound=1\r\n");
    // The user's own folders, which the user may change; the way to them is open to all.
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    for (const std::string& file : {settings, registry})
        ASSERT_EQ(chown(std::filesystem::path(file).parent_path().c_str(), writer,
                        static_cast<gid_t>(-1)),
                  0);
    const DWORD number = 7;
    struct Case {
        const char* name;
        const std::string& file;
        std::function<bool()> write;
        std::function<bool()> holdsTheChange;
    };
    const Case cases[] = {
        {"a value", settings,
         [&] { return WritePrivateProfileString("OPTIONS", "Sound", "0", settings.c_str()); },
         [&] { return GetPrivateProfileInt("OPTIONS", "Sound", 7, settings.c_str()) == 0; }},
        {"keys in one replace", settings,
         [&] {
             return qv::win::writeProfileValues(settings, "New", {{"Key", "1"}});
         },
         [&] { return GetPrivateProfileInt("New", "Key", 7, settings.c_str()) == 1; }},
        {"a registry value", registry,
         [&] {
             return RegSetValueEx(key, "RegTest", 0, REG_DWORD,
                                  reinterpret_cast<const BYTE*>(&number),
                                  sizeof number) == ERROR_SUCCESS;
         },
         [&] {
             DWORD read = 0;
             DWORD size = sizeof read;
             return RegQueryValueEx(key, "RegTest", nullptr, nullptr,
                                    reinterpret_cast<BYTE*>(&read), &size) == ERROR_SUCCESS &&
                    read == number;
         }},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(chown(c.file.c_str(), geteuid(), static_cast<gid_t>(-1)), 0) << c.name;
        ASSERT_EQ(chmod(c.file.c_str(), mode), 0) << c.name;
        const FileState before = fileStateOf(c.file);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (asRoot && (setgid(nobody) != 0 || setuid(nobody) != 0))
                _exit(2);
            _exit(c.write() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        ASSERT_NE(WEXITSTATUS(status), 2) << "the child could not become another user";
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.name << ": the write failed";
        struct stat after {};
        ASSERT_EQ(stat(c.file.c_str(), &after), 0) << c.name;
        EXPECT_NE(after.st_ino, before.inode) << c.name << ": the file was not replaced";
        EXPECT_EQ(after.st_uid, writer) << c.name;
        EXPECT_EQ(after.st_mode & 07777, mode) << c.name;
        EXPECT_TRUE(c.holdsTheChange()) << c.name;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << "no temporary file may stay behind";
    RegCloseKey(key);
}

// A file that the user opened (a graph file) is rewritten from its own reading only when
// that reading is one the program may write over: a file read by a guess, in two forms, as
// a mixture or with bytes left out is refused with the reason and left as it is, while the
// program's own settings file is rewritten from such a reading as before.
TEST(PrivateProfile, AUserFileIsRewrittenOnlyFromATrustedReading) {
    const std::string graph = "[Line]\nType=1\nDefaultScale=1.0\n";
    const auto utf16 = encodedfiles::Utf16LeCrLf;
    const struct Case {
        const char* what;
        std::string bytes;
        int refusal;
    } cases[] = {
        {"UTF-8", graph, 0},
        {"UTF-16 with its mark", utf16(graph, true), 0},
        {"the Western set throughout",
         graph + "Header=Fl\xe4"
                 "che\n",
         0},
        {"UTF-16 without a mark", utf16(graph, false), qv::win::kGuessedReading},
        {"two forms", graph + utf16("Header=x\n", false), qv::win::kTwoFormsReading},
        {"UTF-8 mixed with a Western byte",
         graph + "Header=Fl\xc3\xa4"
                 "che \xb0\n",
         qv::win::kMixedReading},
        {"a null character", graph + std::string("Header=a\0b\n", 11), qv::win::kIncompleteReading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        folder.write("line.g2d", c.bytes);
        const std::string file = folder.path("line.g2d");
        EXPECT_EQ(qv::win::writeUserProfileValues(file, "Line", {{"DefaultScale", "2.0"}}),
                  c.refusal);
        if (c.refusal != 0) {
            EXPECT_EQ(folder.read("line.g2d"), c.bytes);
            EXPECT_EQ(qv::win::writeFailureReason(c.refusal).find("The system reported"),
                      std::string::npos);
            // The settings' writer rewrites such a file from its reading.
            EXPECT_TRUE(qv::win::writeProfileValues(file, "Line", {{"DefaultScale", "2.0"}}));
        }
        EXPECT_EQ(read(file, "Line", "DefaultScale"), "2.0");
        EXPECT_EQ(read(file, "Line", "Type"), "1");
    }
    ScratchFolder folder;
    EXPECT_EQ(qv::win::writeUserProfileValues(folder.path("new.g2d"), "Line", {{"Type", "1"}}), 0)
        << "a missing file is created";
}

class InterruptedProfileWrite : public testing::TestWithParam<qv::win::FileWriteStep> {
protected:
    void TearDown() override { qv::win::failFileWritesAt(qv::win::FileWriteStep::none); }
};

TEST_P(InterruptedProfileWrite, LeavesTheOldContent) {
    ScratchFolder folder;
    folder.write("Quarvel.ini", documentText);
    const std::string file = folder.path("Quarvel.ini");

    qv::win::failFileWritesAt(GetParam());
    EXPECT_FALSE(WritePrivateProfileString("OPTIONS", "Sound", "1", file.c_str()));
    EXPECT_NE(GetLastError(), 0u);
    EXPECT_FALSE(WritePrivateProfileString("Other", "Key", "v", file.c_str()));

    EXPECT_EQ(folder.read("Quarvel.ini"), documentText);
    EXPECT_EQ(folder.entryCount(), 1u) << "no temporary file may stay behind";

    qv::win::failFileWritesAt(qv::win::FileWriteStep::none);
    EXPECT_TRUE(WritePrivateProfileString("OPTIONS", "Sound", "1", file.c_str()));
    EXPECT_EQ(GetPrivateProfileInt("OPTIONS", "Sound", 0, file.c_str()), 1);
}

INSTANTIATE_TEST_SUITE_P(AtEveryStep, InterruptedProfileWrite,
                         testing::Values(qv::win::FileWriteStep::create,
                                         qv::win::FileWriteStep::write,
                                         qv::win::FileWriteStep::sync,
                                         qv::win::FileWriteStep::rename));

TEST(PrivateProfile, WritingThroughALinkReplacesTheLinkedFile) {
    ScratchFolder folder;
    folder.write("real/Quarvel.ini", "[OPTIONS]\r\nSound=0\r\n");
    std::filesystem::create_symlink(folder.path("real/Quarvel.ini"), folder.path("link.ini"));

    ASSERT_TRUE(
        WritePrivateProfileString("OPTIONS", "Sound", "1", folder.path("link.ini").c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("link.ini")));
    EXPECT_EQ(folder.read("real/Quarvel.ini"), "[OPTIONS]\r\nSound=1\r\n");
}

TEST(PrivateProfile, ProcessesWritingTheSameFileKeepEachOthersKeys) {
    ScratchFolder folder;
    const std::string file = folder.path("Quarvel.ini");
    constexpr int writers = 4;
    constexpr int keysEach = 25;

    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            for (int k = 0; k < keysEach; ++k) {
                std::string key = "W" + std::to_string(writer) + "K" + std::to_string(k);
                ok = WritePrivateProfileString("KEYS", key.c_str(), "1", file.c_str()) && ok;
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(qv::win::readProfileKeys(file, "KEYS").size(),
              static_cast<std::size_t>(writers * keysEach));
}

// Sets the file's times a minute back, as of a file written at an earlier start.
void ageFile(const std::string& file) {
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 60;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(PrivateProfile, AFileIsReadOnceUntilItChangesOnDisk) {
    ScratchFolder folder;
    const std::string file = folder.path("Quarvel.ini");
    const std::string longValue(4 << 20, 'x');
    folder.write("Quarvel.ini", "[OPTIONS]\r\nSound=1\r\n[Notes]\r\nLong=" + longValue + "\r\n");
    ageFile(file);
    const std::uint64_t before = qv::win::wholeFileReadCount();
    auto reads = [&] { return qv::win::wholeFileReadCount() - before; };

    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(GetPrivateProfileInt("OPTIONS", "Sound", 7, file.c_str()), 1);
    EXPECT_EQ(qv::win::readProfileValue(file, "Notes", "Long"), longValue);
    EXPECT_EQ(qv::win::readProfileSections(file).size(), 2u);
    EXPECT_EQ(reads(), 1u);

    // A write replaces the file and keeps what it wrote: neither it nor the reads after it
    // read the file again.
    ASSERT_TRUE(WritePrivateProfileString("OPTIONS", "Sound", "0", file.c_str()));
    EXPECT_EQ(GetPrivateProfileInt("OPTIONS", "Sound", 7, file.c_str()), 0);
    EXPECT_EQ(reads(), 1u);
    EXPECT_EQ(qv::win::readProfileValue(file, "Notes", "Long"), longValue);

    // Another program changes the file: it is read once more.
    folder.write("Quarvel.ini", "[OPTIONS]\r\nSound=5\r\n");
    ageFile(file);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(GetPrivateProfileInt("OPTIONS", "Sound", 7, file.c_str()), 5);
    EXPECT_EQ(reads(), 2u);

    // Changes in place within one tick of the file system's clock, of the same size: each
    // read sees the last.
    for (char digit : {'2', '3', '4'}) {
        folder.write("Quarvel.ini", std::string("[OPTIONS]\r\nSound=") + digit + "\r\n");
        EXPECT_EQ(GetPrivateProfileInt("OPTIONS", "Sound", 7, file.c_str()), digit - '0');
    }
}

} // namespace
