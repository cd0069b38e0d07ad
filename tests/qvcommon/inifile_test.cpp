#include "platform/win/profile/filestore.h"
#include "platform/win/profile/privateprofile.h"
#include "qvcommon/inifile.h"
#include "qvcommon/settingsfile.h"

#include "tests/support/savedtexts.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

namespace {

class SettingsFile : public testing::Test {
protected:
    ScratchFolder folder;
    IniFile settings{folder.path("Quarvel.ini")};
};

TEST_F(SettingsFile, AMissingFileGivesTheDefaultsAndTheFirstWriteCreatesIt) {
    EXPECT_EQ(settings.GetInt("OPTIONS", "AutoCheckVersion", -1), -1);
    EXPECT_EQ(settings.GetString("OPTIONS", "MediaPlayerPath", ""), "");
    EXPECT_FALSE(folder.exists("Quarvel.ini"));

    ASSERT_TRUE(settings.WriteInt("OPTIONS", "AutoCheckVersion", 0));
    ASSERT_TRUE(settings.WriteString("OPTIONS", "MediaPlayerPath", "/usr/bin/mpv"));
    ASSERT_TRUE(settings.WriteInt("TipOfTheDay", "Pos", -1));
    // A second object on the same file sees every write at once.
    IniFile other(folder.path("Quarvel.ini"));
    EXPECT_EQ(other.GetInt("options", "autocheckversion", -1), 0);
    EXPECT_EQ(other.GetString("OPTIONS", "MediaPlayerPath", ""), "/usr/bin/mpv");
    EXPECT_EQ(other.GetInt("TipOfTheDay", "Pos", 5), -1);
    EXPECT_EQ(other.GetString("OPTIONS", "MediaPlayerPath", "", 5), "/usr");
    EXPECT_EQ(folder.read("Quarvel.ini"),
              "[OPTIONS]\r\nAutoCheckVersion=0\r\nMediaPlayerPath=/usr/bin/mpv\r\n"
              "[TipOfTheDay]\r\nPos=-1\r\n");
}

TEST_F(SettingsFile, AnEqualsSignInAKeyIsStoredAsABar) {
    ASSERT_TRUE(settings.WriteString("Graph1", "x=y", "1"));
    EXPECT_EQ(settings.GetString("Graph1", "x=y", ""), "1");
    EXPECT_EQ(settings.GetString("Graph1", "x|y", ""), "1");
    EXPECT_EQ(settings.GetKeyNames("Graph1"), std::vector<std::string>{"x|y"});

    std::string key = "a=b=c";
    IniFile::ReplaceChar(key, '=');
    EXPECT_EQ(key, "a|b|c");
}

TEST_F(SettingsFile, ReadsColors) {
    const COLORREF fallback = RGB(1, 2, 3);
    struct Case {
        const char* value; // null: the key is missing
        COLORREF expected;
        bool complete;
    };
    const Case cases[] = {
        {"255,128,0", RGB(255, 128, 0), true},
        {" 7, 8 ,9 ", RGB(7, 8, 9), true},
        {"10,20,                     30", RGB(10, 20, 30), true},
        // Damage gives the default: parts beyond 0 to 255, too few or too many parts,
        // parts that are no whole numbers.
        {"300,0,0", fallback, false},
        {"-1,0,0", fallback, false},
        {"12,34", fallback, false},
        {"", fallback, false},
        {nullptr, fallback, false},
        {"1,2,3,4", fallback, false},
        {" 7, 8 ,9x", fallback, false},
        {"-1,abc,64", fallback, false},
        {"1.5,2,3", fallback, false},
        {"1,,3", fallback, false},
    };
    for (const Case& c : cases) {
        if (c.value) {
            ASSERT_TRUE(settings.WriteString("Custom Colors", "CustColor1", c.value));
        }
        COLORREF color = 0;
        EXPECT_EQ(
            settings.GetColor("Custom Colors", c.value ? "CustColor1" : "Missing", fallback, color),
            c.complete)
            << (c.value ? c.value : "missing");
        EXPECT_EQ(color, c.expected) << (c.value ? c.value : "missing");
    }
}

TEST_F(SettingsFile, ReadsPoints) {
    struct Case {
        const char* value;
        std::size_t size;
        std::string x, y, z;
        bool found;
    };
    const Case cases[] = {
        {" 1, 2 ,3", 64, "1", "2 ", "3", true}, // leading blanks skipped, trailing ones kept
        {"5", 64, "5", "", "", true},
        {",,7", 64, "", "", "7", true},
        {", , ", 64, "", "", "", false},
        {"", 64, "", "", "", false},
        {"123,456,789", 6, "123", "4", "", true}, // at most size - 1 characters are read
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(settings.WriteString("Graph1", "Point", c.value));
        std::string x = "old", y = "old", z = "old";
        EXPECT_EQ(settings.GetPoint("Graph1", "Point", x, y, z, c.size), c.found) << c.value;
        EXPECT_EQ(x, c.x) << c.value;
        EXPECT_EQ(y, c.y) << c.value;
        EXPECT_EQ(z, c.z) << c.value;
    }
}

// Values of every kind written to the settings file read back as they were: texts with
// blanks at their ends or in quotes, with "[", ";", "=", "#" and the rest, and the three
// texts of a point whose parts hold commas, quotes and blanks.
TEST_F(SettingsFile, EveryValueWrittenReadsBackFieldByField) {
    SavedTexts texts;
    for (int round = 0; round < 300; ++round) {
        const std::string value = texts.Text(30);
        const std::string x = texts.Text(12), y = texts.Text(12), z = texts.Text(12);
        const std::string key = "Key" + std::to_string(round);
        ASSERT_TRUE(settings.WriteString("OPTIONS", key, value));
        ASSERT_TRUE(settings.WriteString("Graph1", key, IniFile::PointText(x, y, z)));
        EXPECT_EQ(settings.GetString("OPTIONS", key, "missing"), value) << round;
        std::string rx, ry, rz;
        settings.GetPoint("Graph1", key, rx, ry, rz, 1024);
        // A point part's leading blanks are read as nothing unless the part was quoted;
        // the writer quotes such parts.
        EXPECT_EQ(rx, x) << round << " [" << IniFile::PointText(x, y, z) << "]";
        EXPECT_EQ(ry, y) << round;
        EXPECT_EQ(rz, z) << round;
    }
}

// A settings file of any bytes, read key by key and written again, reads back the same
// and writes the same bytes a second time: a fixed point after one save.
TEST_F(SettingsFile, AnyFileReadAndWrittenAgainIsAFixedPoint) {
    SavedTexts texts(7);
    for (int round = 0; round < 100; ++round) {
        std::string bytes;
        for (int line = 0; line < 12; ++line) {
            const std::size_t kind = texts.Below(4);
            bytes += kind == 0   ? "[" + texts.Text(8) + "]"
                     : kind == 3 ? texts.Text(20)
                                 : texts.Text(6) + "=" + texts.Text(20);
            const char* const lineEnds[] = {"\r\n", "\n", "\r"};
            bytes += lineEnds[texts.Below(3)];
        }
        ScratchFolder scratch;
        auto copy = [&](const std::string& from, const std::string& to) {
            IniFile source(from), target(to);
            for (const std::string& section : qv::win::readProfileSections(from))
                for (const std::string& key : source.GetKeyNames(section))
                    target.WriteString(section, key, source.GetString(section, key, ""));
        };
        const std::string in = scratch.path("in.ini");
        ASSERT_EQ(qv::win::replaceFileContent(in, bytes), 0);
        copy(in, scratch.path("first.ini"));
        copy(scratch.path("first.ini"), scratch.path("second.ini"));
        EXPECT_EQ(qv::win::readWholeFile(scratch.path("second.ini")),
                  qv::win::readWholeFile(scratch.path("first.ini")))
            << round;
    }
}

// The settings file's place, from the state of its two possible places.
TEST(SettingsFilePlace, MovesOrRemovesTheCopyBesideTheProgram) {
    struct Case {
        const char* name;
        bool atNewPlace;
        bool besideProgram;
        bool blockUserFolder; // a file stands where the user data folder belongs
        const char* expectedPlace;
        bool besideProgramAfter;
    };
    const Case cases[] = {
        {"both", true, true, false, "config/Quarvel/Quarvel/Quarvel.ini", false},
        {"only beside the program", false, true, false, "config/Quarvel/Quarvel/Quarvel.ini",
         false},
        {"none", false, false, false, "config/Quarvel/Quarvel/Quarvel.ini", false},
        {"move fails", false, true, true, "program/Quarvel.ini", true},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const std::string userData = folder.path("config/Quarvel/Quarvel") + "/";
        const std::string program = folder.path("program") + "/";
        folder.write("program/Quarvel.exe", "");
        if (c.atNewPlace)
            folder.write("config/Quarvel/Quarvel/Quarvel.ini", "[OPTIONS]\r\nSound=1\r\n");
        if (c.besideProgram)
            folder.write("program/Quarvel.ini", "[OPTIONS]\r\nSound=0\r\n");
        if (c.blockUserFolder)
            folder.write("config/Quarvel", "not a folder");

        EXPECT_EQ(LocateSettingsFile(userData, program), folder.path(c.expectedPlace)) << c.name;
        EXPECT_EQ(folder.exists("program/Quarvel.ini"), c.besideProgramAfter) << c.name;
        if (!c.blockUserFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(userData)) << c.name;
        }
        if (c.besideProgram && !c.atNewPlace && !c.blockUserFolder) {
            EXPECT_EQ(folder.read(c.expectedPlace), "[OPTIONS]\r\nSound=0\r\n") << c.name;
        }
    }
}

TEST(SettingsFilePlace, LiesInTheUsersConfigurationFolder) {
    ScratchFolder folder;
    folder.becomeHome();
    EXPECT_EQ(GetAppDataDir(), folder.path("config/Quarvel/Quarvel/"));
    EXPECT_EQ(GetIniFilePath(), folder.path("config/Quarvel/Quarvel/Quarvel.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("config/Quarvel/Quarvel")));
}

} // namespace
