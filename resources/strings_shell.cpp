// Strings of the application shell: start-up, services, frame and client.
#include "resources/stringids.h"
#include "resources/stringtable.h"

namespace qv::res {

namespace {

// The bytes \xC2\xAE are the UTF-8 form of the registered sign, U+00AE: the low bits 0x02 of the
// first byte shifted left by 6 give 0x80, and 0x2E from the second makes 0xAE. A hex escape takes
// in every hex digit that follows it, so the blank after \xAE matters; a letter from a to f
// directly behind it would become part of the escape, unless the literal were split there. A few
// rows use a bare number as the id, so searching for a named constant will not lead to them.
const StringEntry entries[] = {
    // Start-up and shut-down
    {13304, "Sorry, Quarvel\xC2\xAE is not compatible with your current version of Windows!"},
    {qv::str::RegistryTestFailedComputer,
     "Registry test failed on your computer, please report this problem to "
     "Quarvel\xC2\xAE so that we can resolve this problem!"},
    {qv::str::ProgramName, "Quarvel"},
    {qv::str::FindFile, "Find File"},
    {qv::str::FileCouldNotFound, "The file \"%s\" could not be found!"},
    {qv::str::WouldLikeWatchBrief,
     "Would you like to watch a brief introduction video?  If you select NO, you can "
     "watch this video at a later time by selecting \"Tutorials...\" from the Help Menu "
     "and selecting TUTORIAL_0-OPEN_TUTORIALS_EXAMPLES_AND_FIND_HELP.wmv from the list "
     "of tutorials."},
    {qv::str::EndedUnexpectedlyLastTime,
     "Quarvel ended unexpectedly the last time it ran, and wrote a crash report to "
     "\"%s\".\n\nWould you like to see the report now?"},
    {qv::str::FolderBelongsInstallationWhose,
     "\"%s\"\nThis folder belongs to the Quarvel installation, whose files are kept as "
     "shipped. Please save the document in a folder of your own."},
    {qv::str::FileAccess, "File Access"},
    // The second "%s" is the reason, after a blank, or nothing.
    {qv::str::SettingsFileCouldNotRead,
     "The settings file \"%s\" could not be read.%s Quarvel starts with its default settings."},
    {qv::str::RegistryFileCouldNotRead,
     "The registry file \"%s\" could not be read.%s Quarvel starts without the values it keeps "
     "there, and leaves the file as it is."},
    {qv::str::RunningProgramDidNotAnswer,
     "Quarvel is already running but did not answer. Try again when it has finished its work."},
    {qv::str::RunningProgramDidNotAnswerFile,
     "Quarvel is already running but did not answer, so \"%s\" was not opened. Try again when "
     "it has finished its work."},
    {qv::str::NameTooLongHandOver,
     "Quarvel is already running, but the name \"%s\" is too long to hand over to it (or holds "
     "a line break), so the file was not opened. Open it from the running Quarvel."},
    {qv::str::WouldLikeCheckPeriodically,
     "Would you like Quarvel to check periodically for a newer version?  This needs an "
     "unrestricted internet connection.  You can change this choice later in the "
     "Options dialog of the Setup menu."},

    // Application services
    {qv::str::HelpCaption, "Quarvel Help"},
    {24251, "The context sensitive help component could not be initialized, please notify "
            "Quarvel."},
    {24252, "The help viewer could not be started, help will not be available."},
    {24253, "The help viewer is incomplete, help will not be available."},
    {qv::str::HelpFolderCouldNot,
     "The help folder \"%s\" could not be found, help will not be available."},
    {qv::str::HelpSystemCurrentlyNot,
     "The help system is currently not available, if this issue persists, please "
     "notify Quarvel using the contact page on our website."},
    {qv::str::ResourceStringNumberCould,
     "Resource String Number %d Could Not Be Displayed Because The Format Specifier "
     "Could Not Be Found In The String, Please Notify Quarvel!"},
    {qv::str::ComputationError, "Computation Error"},

    // MDI client
    {21800, "Print"},
    {21801, "There is not enough memory to print the document."},
    {qv::str::ClientWindowManager, "Quarvel Client Window Manager"},
    {qv::str::ReachedMathEditorWindowLimit, "You have reached the Math Editor window limit!"},
    {qv::str::PlayTutorialMediaFile, "Play Tutorial Media File"},
    {qv::str::DefaultMediaPlayerCouldNotOpened,
     "The default media player could not be opened.  Would you like to find a "
     "compatible Media Player to open the tutorial?"},
    {qv::str::MediaPlayerSelectedCould,
     "The media player you selected could not open the tutorial, the player may not "
     "be compatible with wmv file formats."},
    {qv::str::NoTutorialVideosInstalled,
     "No tutorial videos are installed: this edition of Quarvel ships none (the "
     "README lists what it leaves out).\n\nTo get started, open an example document "
     "with Examples... in the File menu, or read the help with Contents in the Help "
     "menu."},
    {qv::str::OpenFile, "Open Quarvel File"},
    {qv::str::FileNotFoundMake,
     "\"%s\"\nThis file can not be found. Make sure you have selected the correct path "
     "and file name."},
    {qv::str::FileAlreadyOpenFile,
     "\"%s\"\nThis file is already open. A file can not be opened more than once "
     "inside the Math Editor."},
    {qv::str::AndMore, "... and %d more"},
    {qv::str::TheseFilesNotFound,
     "These files can not be found. Make sure you have selected the correct paths and "
     "file names."},
    {qv::str::TheseFilesAlreadyOpen,
     "These files are already open. A file can not be opened more than once inside "
     "the Math Editor."},
    {qv::str::ReachedMathEditorWindowLimitThese,
     "You have reached the Math Editor window limit! These files were not opened."},
    {qv::str::TheseFilesCouldNot,
     "These files could not be opened: each is a folder, a device, a pipe, or larger "
     "than the largest file Quarvel reads."},

    // File editor window
    {qv::str::MathEditor, "Math Editor"},
    {qv::str::UnableReadFile, "Unable to read file %s."},
    {qv::str::UnableWriteFile, "Unable to write file %s."},
    {qv::str::TextFileChangedDo,
     "The text in the %s file has changed.\n\nDo you want to save the changes?"},
    {qv::str::CannotFind, "Cannot find \"%s\"."},
    {qv::str::ReplaceAll, "Replace All"},
    {qv::str::ReplacingWith, "Replacing \"%s\" with \"%s\"."},
    {qv::str::WaitUntilReplaced, "Wait until the replacements are made, or press Cancel."},
    {qv::str::ReplaceAllStopped,
     "Replace All was stopped: %s of the %s replacements were made. Undo takes them back."},
    {qv::str::ReplaceAllStoppedAtOnce,
     "Replace All was stopped before it made a replacement: the text is as it was."},

    // Save dialogs
    {qv::str::FileExistsReplace, "%s already exists.\nDo you want to replace it?"},
    {qv::str::FileOpenInDocument,
     "\"%s\"\nThis file is open in the Math Editor. Close it there first, or choose "
     "another name."},
};

} // namespace

// Several messages come in variants that need different arguments. RunningProgramDidNotAnswer
// takes none, but RunningProgramDidNotAnswerFile takes the file name. FileNotFoundMake and
// FileAlreadyOpenFile begin with one quoted path, while the "These files..." rows have no
// placeholder, so the names must be shown by other means than formatting the text. AndMore takes
// an integer: 3 gives "... and 3 more". ReplaceAllStopped takes two counts as text, those made and
// then the total, such as "12 of the 40"; ReplaceAllStoppedAtOnce covers a stop before the first
// replacement, when there is nothing to undo.
std::span<const StringEntry> shellStrings() {
    // The group comments in the table are for the reader only: the view is one flat run of rows,
    // and a row's group cannot be told from it. Moving a row to another group therefore changes
    // its position in the view, but neither its id nor its text.
    return entries;
}

} // namespace qv::res
