/*
 * Makes sure a user function library is in place at start and tells the caller which folder to
 * load it from. PrepareUserLibrary prefers an existing file, then an older copy that it moves, and
 * only then writes a new file with the text from UserLibraryInstructions. An existing user file is
 * left untouched.
 */
#include "qvcommon/userlibrary.h"

#include "platform/win/profile/filestore.h"
#include "qvcommon/commontools.h"

#include <initializer_list>

namespace {

constexpr const char* userLibraryName = "QuarvelUser.lib";

// The ten paragraphs of a new user library, each a list of lines.
const std::initializer_list<std::initializer_list<const char*>> instructionParagraphs = {
    {"", "******************** INSTRUCTIONS FOR EDITING THE USER FUNCTION LIBRARY "
         "************************"},
    {"Function categories are identified between two brackets [ ]. All functions listed below a",
     "category name (and before the next category name) are considered a part of that category.",
     "Every defined function must be identified with a function category."},
    {"Functions are defined by their names followed by a set of brackets [ ] enclosing all "
     "function",
     "arguments separated by commas.  The function's value follows an equal sign after the right",
     "bracket. There should be no spaces in the function definitions. The function description "
     "begins",
     "with the function's name followed by a brief description of how it is implemented. The",
     "description must be on a sigle line of text."},
    {"Below is an example of a category called FINANCIAL with two functions called CPOUND and "
     "PVALUE.",
     "The category and functions are preceded by a semicolon identifying that they are not to be",
     "acknowledged by Quarvel as they are only examples for you to follow. DO NOT PRECEDE YOUR",
     "FUNCTIONS AND CATEGORIES BY A SEMICOLON UNLESS YOU DO NOT WANT THE FUNCTIONS ADDED TO THE",
     "FUNCTION LIBRARY."},
    {"******************************* EXAMPLE ****************************"},
    {";[FINANCIAL]"},
    {";CPOUND[P,I,N]=P(POW[1+I,N])",
     ";CPOUND=Returns the future sum of money or compound amount. P is the principle value, I is "
     "the interest rate per interest period defined as a decimal (that is, 5% interest is 0.05), "
     "and N is the number of interest periods.",
     ";PVALUE[F,I,N]=F(POW[1+I,-N])",
     ";PVALUE=Returns the present value or present worth. F is the future sum of money N interest "
     "periods from the present, I is the interest rate per interest period defined as a decimal "
     "(that is, 5% interest is 0.05), and N is the number of interest periods."},
    {"****************************** END EXAMPLE **************************"},
    {"Just follow this same format. In addition, you may look at the Quarvel.lib file which is",
     "located in the \"library\" subdirectory, but do NOT change the Quarvel.lib file.  Be sure to",
     "test your functions in the Math Editor and the Function Library once you have completed "
     "them."},
    {"********************* ADD FUNCTIONS AND CATEGORIES BELOW THIS POINT "
     "****************************"},
};

} // namespace

std::string UserLibraryInstructions() {
    std::string text;
    for (const auto& paragraph : instructionParagraphs) {
        // The separator is empty before the first line of a paragraph and CR LF before the later
        // ones, so a paragraph does not end in a line break of its own. The first paragraph starts
        // with an empty line, so the file begins with CR LF.
        const char* separator = "";
        for (const char* line : paragraph) {
            text += separator;
            text += line;
            separator = "\r\n";
        }
        // The first CR LF ends the paragraph's last line, the second leaves a blank line after it.
        text += "\r\n\r\n";
    }
    return text;
}

std::string PrepareUserLibrary(const std::string& libraryFolder,
                               const std::string& userDataFolder) {
    const std::string userFile = userDataFolder + userLibraryName;
    // When the user data folder is missing, nothing is moved or written, yet its path is still
    // returned.
    if (!DoesFileExist(userFile) && DoesDirectoryExist(userDataFolder)) {
        const std::string olderCopy = libraryFolder + userLibraryName;
        // The move is tried only when an older copy exists. If it fails, the function returns
        // before a new file is written, so the user's own functions stay in use instead of being
        // hidden by an empty library.
        if (DoesFileExist(olderCopy) && !MoveFileTo(olderCopy, userFile))
            return libraryFolder;
        // This second test is needed because a successful move has just put the file there;
        // without it the instructions would overwrite the user's functions.
        if (!DoesFileExist(userFile))
            qv::win::replaceFileContent(userFile, UserLibraryInstructions());
    }
    return userDataFolder;
}
