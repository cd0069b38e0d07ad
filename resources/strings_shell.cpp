// Strings of the application shell: start-up, services, frame and client.
#include "resources/stringtable.h"

namespace qv::res {

namespace {

const StringEntry entries[] = {
    // Start-up and shut-down
    {13304, "Sorry, Quarvel\xC2\xAE is not compatible with your current version of Windows!"},
    {13307, "Registry test failed on your computer, please report this problem to "
            "Quarvel\xC2\xAE so that we can resolve this problem!"},
    {24407, "Quarvel"},
    {31740, "Find File"},
    {31741, "The file \"%s\" could not be found!"},
    {31746, "Would you like to watch a brief introduction video?  If you select NO, you can "
            "watch this video at a later time by selecting \"Tutorials...\" from the Help Menu "
            "and selecting TUTORIAL_0-OPEN_TUTORIALS_EXAMPLES_AND_FIND_HELP.wmv from the list "
            "of tutorials."},
    {31754, "Quarvel ended unexpectedly the last time it ran, and wrote a crash report to "
            "\"%s\".\n\nWould you like to see the report now?"},
    {31760, "\"%s\"\nThis folder belongs to the Quarvel installation, whose files are kept as "
            "shipped. Please save the document in a folder of your own."},
    {31747, "Would you like Quarvel to check periodically for a newer version?  This needs an "
            "unrestricted internet connection.  You can change this choice later in the "
            "Options dialog of the Setup menu."},

    // Application services
    {24250, "Quarvel Help"},
    {24251, "The context sensitive help component could not be initialized, please notify "
            "Quarvel."},
    {24252, "The help viewer could not be started, help will not be available."},
    {24253, "The help viewer is incomplete, help will not be available."},
    {24254, "The help folder \"%s\" could not be found, help will not be available."},
    {24255, "The help system is currently not available, if this issue persists, please "
            "notify Quarvel using the contact page on our website."},
    {31600, "Resource String Number %d Could Not Be Displayed Because The Format Specifier "
            "Could Not Be Found In The String, Please Notify Quarvel!"},
    {31753, "Computation Error"},

    // MDI client
    {21800, "Print"},
    {21801, "There is not enough memory to print the document."},
    {24400, "Quarvel Client Window Manager"},
    {24401, "You have reached the Math Editor window limit!"},
    {24402, "Play Tutorial Media File"},
    {24403, "The default media player could not be opened.  Would you like to find a "
            "compatible Media Player to open the tutorial?"},
    {24404, "The media player you selected could not open the tutorial, the player may not "
            "be compatible with wmv file formats."},
    {24406, "No tutorial videos are installed: this edition of Quarvel ships none (the "
            "README lists what it leaves out).\n\nTo get started, open an example document "
            "with Examples... in the File menu, or read the help with Contents in the Help "
            "menu."},
    {31742, "Open Quarvel File"},
    {31743, "\"%s\"\nThis file can not be found. Make sure you have selected the correct path "
            "and file name."},
    {31745, "\"%s\"\nThis file is already open. A file can not be opened more than once "
            "inside the Math Editor."},
    {31761, "... and %d more"},
    {31762, "These files can not be found. Make sure you have selected the correct paths and "
            "file names."},
    {31763, "These files are already open. A file can not be opened more than once inside "
            "the Math Editor."},
    {31764, "You have reached the Math Editor window limit! These files were not opened."},
    {31765, "These files could not be opened: each is a folder, a device, a pipe, or larger "
            "than the largest file Quarvel reads."},

    // File editor window
    {32550, "Math Editor"},
    {32551, "Unable to read file %s."},
    {32552, "Unable to write file %s."},
    {32553, "The text in the %s file has changed.\n\nDo you want to save the changes?"},
    {32554, "Cannot find \"%s\"."},
};

} // namespace

std::span<const StringEntry> shellStrings() {
    return entries;
}

} // namespace qv::res
