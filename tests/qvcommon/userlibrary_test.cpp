/*
 * Checks how PrepareUserLibrary provides QuarvelUser.lib in the user data folder: it keeps a file
 * already there, else moves one from the program's library folder, else writes the instructions as
 * a new file. SetUp creates both folders, since the function does not create the user data folder
 * itself. The returned folder is the same in each case, so the tests look at the files to tell the
 * cases apart.
 */
#include "qvcommon/functionfiles.h"
#include "qvcommon/userlibrary.h"

#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

namespace {

class UserLibrary : public testing::Test {
protected:
    ScratchFolder folder;
    // Both paths end in a slash because file names are appended to them directly.
    std::string library = folder.path("program/Library") + "/";
    std::string userData = folder.path("config/Quarvel/Quarvel") + "/";

    void SetUp() override {
        std::filesystem::create_directories(library);
        std::filesystem::create_directories(userData);
    }
};

TEST_F(UserLibrary, IsCreatedWithTheInstructionsAndACommentedExample) {
    EXPECT_EQ(PrepareUserLibrary(library, userData), userData);
    const std::string text = folder.read("config/Quarvel/Quarvel/QuarvelUser.lib");
    EXPECT_EQ(text, UserLibraryInstructions());
    EXPECT_EQ(text.substr(0, 20), "\r\n******************");
    EXPECT_NE(text.find("\r\n\r\n;[FINANCIAL]\r\n\r\n;CPOUND[P,I,N]=P(POW[1+I,N])\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("located in the \"library\" subdirectory, but do NOT change the "
                        "Quarvel.lib file.  Be sure to\r\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 7), "***\r\n\r\n");
    EXPECT_EQ(text.find('\n', 0), 1u);
    // A line ended by "\n" alone would make the two counts differ.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              std::count(text.begin(), text.end(), '\r'));

    // The example is commented out: the new library defines nothing.
    VarFunIniFile file(userData + "QuarvelUser.lib");
    EXPECT_TRUE(file.GetFunctionCatagories().empty());
}

TEST_F(UserLibrary, KeepsAnExistingFileAndMovesAnOlderCopy) {
    folder.write("config/Quarvel/Quarvel/QuarvelUser.lib", "[MINE]\r\n");
    folder.write("program/Library/QuarvelUser.lib", "[OLD]\r\n");
    EXPECT_EQ(PrepareUserLibrary(library, userData), userData);
    EXPECT_EQ(folder.read("config/Quarvel/Quarvel/QuarvelUser.lib"), "[MINE]\r\n");
    // The older copy is left alone while the user's own file exists; only once that is removed
    // does the copy move over.
    EXPECT_TRUE(folder.exists("program/Library/QuarvelUser.lib"));

    std::filesystem::remove(userData + "QuarvelUser.lib");
    EXPECT_EQ(PrepareUserLibrary(library, userData), userData);
    EXPECT_EQ(folder.read("config/Quarvel/Quarvel/QuarvelUser.lib"), "[OLD]\r\n");
    EXPECT_FALSE(folder.exists("program/Library/QuarvelUser.lib"));
}

// The folder's path comes back even though nothing was created, so the result does not prove that
// the library exists.
TEST_F(UserLibrary, NeedsTheUserDataFolder) {
    std::filesystem::remove_all(userData);
    EXPECT_EQ(PrepareUserLibrary(library, userData), userData);
    EXPECT_FALSE(folder.exists("config/Quarvel/Quarvel"));
}

} // namespace
