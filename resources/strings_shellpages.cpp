// Strings of the shell's dialogs: the Options pages, the update check, the About box, the
// tip of the day and the hyperlink control.
#include "resources/stringids.h"
#include "resources/stringtable.h"

namespace qv::res {

namespace {

// Each row pairs a resource number with its text, and the numbers come partly from named constants
// and partly from literals. Row order has no effect on lookup, because stringtable.cpp sorts the
// merged rows by id. The numbers must be unique across all the tables, though: of two rows with
// one id, only the row merged first is found. Adjacent literals join with nothing between them, so
// a text continued on the next row needs its space inside the quotes. In a tip, the first "|" ends
// the title, so 18051 has the title "Examples..." while 18052 is text alone.
const StringEntry entries[] = {
    // Hyperlink control
    {qv::str::PropertiesCaption, "Properties"},
    {32771, "Copy this shortcut to the clipboard"},
    {32773, "Show the properties of this item"},
    {32774, "Add this shortcut to your Favorites"},
    {32775, "Add this shortcut to the Desktop"},
    {32776, "Opens this shortcut"},

    // About box
    {qv::str::LicenseAggrementCouldNot, "The License Aggrement could not be loaded!"},
    {qv::str::ViewLicense, "View License"},

    // Update check
    {qv::str::Download, "Download Quarvel"},
    {qv::str::DownloadPageCouldNot,
     "The download page could not be opened automatically, the settings of your web "
     "browser may be the cause.  Please visit the Quarvel website to download the "
     "latest version."},
    {qv::str::AutoInstallationProgramCould,
     "The Quarvel Auto-Installation program could not be located, your current "
     "installation could be currupted.  Click the Download Now button to download the "
     "installer directly from our website."},
    {qv::str::RelqueryDllCouldNot,
     "The Relquery.dll could not be located, therefore, the latest version of Quarvel "
     "obtained from the server. You may have a currupt installation. If the problem "
     "persists, please contact Quarvel, LLC. using the contact page on our website."},
    {qv::str::CheckLatestVersion, "Check Latest Version"},
    {qv::str::CheckingServerNewerVersion,
     "Checking with the server for newer version, please wait a moment..."},
    {qv::str::VersionCheck, "Quarvel Version Check"},
    {qv::str::CurrentlyLatestVersion, "You currently have the latest version of Quarvel."},

    // Options: Precision/Format
    {qv::str::PrecisionFormat, "Precision/Format"},
    {qv::str::ProvideEntryZeroPrecision, "Please provide an entry for the zero precision!"},
    {qv::str::WouldLikeApplyLatestChangesCurrent,
     "Would you like to apply your latest changes to the current file in focus?"},
    {qv::str::WouldLikeApplyLatestChangesAll,
     "Would you like to apply your latest changes to all currently open files?"},
    {qv::str::WouldLikeApplyLatestChangesCurrently,
     "Would you like to apply your latest changes to the currently defined variables?"},
    {qv::str::WouldLikeApplyLatestChangesMath,
     "Would you like to apply your latest changes to the Math Editor?"},

    // Options: Mathematical
    {qv::str::MathOptions, "Math Options"},
    {qv::str::TrigonometryBusyIntegral,
     "You can not change the Trigonometric Options while computing an integral in the "
     "Calculus Utility, please wait for this process to end before making this change."},
    {qv::str::TrigonometryBusyDifferential,
     "You can not change the Trigonometric Options while computing a differential in "
     "the Calculus Utility, please wait for this process to end before making this "
     "change."},
    {qv::str::TrigonometryBusyRoots,
     "You can not change the Trigonometric Options while searching for roots in the "
     "Root Finder Utility, please wait for this process to end before making this "
     "change."},
    {qv::str::TrigonometryBusyQuickCalc,
     "You can not change the Trigonometric Options while computing in the Quick Calc "
     "Utility, please wait for this process to end before making this change."},
    {qv::str::TrigonometryBusyQuickGraph,
     "You can not change the Trigonometric Options while computing in the Quick Graph "
     "Utility, please wait for this process to end before making this change."},
    {qv::str::TrigonometryBusyGraph,
     "You can not change the Trigonometric Options while building a Graph, please wait "
     "for this process to end before making this change."},

    // Options: Media Player
    {qv::str::MediaPlayer, "Media Player"},
    {qv::str::DefaultMediaPlayerCouldNotFound,
     "The default media player could not be found, you will need to locate the media "
     "player executable file manually."},
    {qv::str::ContinuingChangeCurrentMedia,
     "Continuing will change the current media player, do you want to procede?"},

    // Tip of the day: a title, "|" and the text, or the text alone.
    {qv::str::DidKnow, "Did you know..."},
    {qv::str::FirstTip,
     "Tip for first time users...|Watch the tutorials to get started quickly: click the "
     "Tutorials button below to choose a tutorial video."},
    // The first tip while no tutorial video is installed.
    {qv::str::FirstTipWithoutTutorials,
     "Tip for first time users...|No tutorial videos are installed with this edition "
     "(the README lists what it leaves out). The examples get you started quickly: "
     "click the Examples button below to open one."},
    {18051, "Examples...|The examples show worksheets, graphs and tools at work: click the "
            "Examples button below to open one."},
    {18052, "To evaluate a line in the Math Editor, place the cursor on it and press the "
            "calculation key; the answer is written after the expression."},
    {18053, "You can choose which key calculates a line (Enter, Shift+Enter or the equals key) "
            "on the Mathematical page of Options in the Setup menu."},
    {18054, "Start a line with // to make it a comment: it is kept but never evaluated."},
    {18055, "Several expressions can share one line when you separate them with semicolons."},
    {18056, "Double click a variable or a function in its list to open the Variables Manager or "
            "the Function Manager with it."},
    {18057, "You can add your own functions to the function library file QuarvelUser.lib; they "
            "appear in the Function Library dialog."},
    {18058, "Hold Shift and drag a 3-D graph with the mouse to rotate it; hold Ctrl and drag "
            "it to move it."},
    {18059, "Hold Shift and Ctrl and drag a 3-D graph up or down to zoom it in or out."},
    {18060, "Right click the graph window for its context menu with the graph commands."},
    {18061, "Right click the variables list for its context menu: delete, insert, manage and "
            "print the variables."},
    {18062, "Right click the functions list for its context menu: the solver, the utilities "
            "and printing of the functions."},
    {18063, "Right click the Math Editor for its context menu with the editing commands."},
    {18064, "Click on a curve of a 2-D graph to read the coordinates of its points."},
    {18065, "Press Shift+F1 and click a command or a window to see its help topic."},
    {18066, "A graph can show the points of a text file: one point a line, \"x, y\" or "
            "\"x, y, z\"."},
    {18067, "Most windows offer their commands on the right mouse button."},
    {18068, "Save your worksheets often: Ctrl+S saves the document in focus."},
    {18069, "Ctrl+Z undoes the last change in the Math Editor."},
    {18070, "Point labels mark chosen points of a graph with their coordinates."},
    {18071, "The Calculus utility integrates functions numerically by Romberg's method."},
    {18072, "The Function Solver evaluates a function for values you type, one after the other."},
    {18073, "Statistical functions take data lists in braces, or the name of a file of "
            "comma-separated numbers."},
    {18074, "The Calculus utility also builds tables of derivatives of your functions."},
    {18075, "Quarvel can check for a newer version at start-up; set this on the Version Check "
            "page of Options."},
    {18076, "Quick Calc computes a table of a function over a range of values."},
    {18077, "Select a value in the Math Editor and click a calculator function to apply the "
            "function to it."},
    {18078, "The Root Finder finds the roots of polynomials and of your functions."},
    {18079, "Quick Graph draws 2-D and 3-D graphs of an expression without defining a graph "
            "first."},
    {18080, "Curve Fitting finds the polynomial that best fits your data points."},
    {18081, "Right click a graph to insert a note; remove all notes from the Graph menu."},
    {18082, "Simulations step a variable of a graph and draw each frame in turn."},
    {18083, "The Matrices page adds, multiplies, inverts and decomposes matrices."},
    {18084, "The linear solver of the Matrices page solves systems of up to 10 equations."},
    {18085, "Press the Fractions button to see answers as fractions where they can be."},
    {18086, "Recall Last Computed Value (Tools menu) inserts the last answer at the cursor."},
    {18087, "The Stat Plotting page draws histograms and Pareto charts of your data."},
    {18088, "Use F11 and F12 to show or hide the variables and functions lists."},
    {18089, "F9 switches between the Math Editor and the graph window."},
    {18090, "Precision/Format in the Setup menu sets how many digits answers show."},
    {18091, "Angles are taken in degrees or radians as the Mathematical page of Options says."},
    {18092, "Print Preview in the File menu shows the pages before you print them."},
};

} // namespace

// Gives the merge in stringtable.cpp a view of the rows without copying them. This table stands
// seventh in the merge list, after the graph set-up strings and before the companions' strings, so
// a number also used by one of the six tables before it resolves to that table's text. Both the
// array and the literals it points to have static storage, so the pointers that LoadString returns
// for these rows stay valid for the whole run.
std::span<const StringEntry> shellPageStrings() {
    // The span takes its length from the array type, so a row added above is counted without any
    // other change. The array has internal linkage through the unnamed namespace, which is why
    // other table files can use the name `entries` for their own rows; this function is the way to
    // reach it from outside.
    return entries;
}

} // namespace qv::res
