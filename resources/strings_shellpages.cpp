// Strings of the shell's dialogs: the Options pages, the update check, the About box, the
// tip of the day and the hyperlink control.
#include "resources/stringtable.h"

namespace qv::res {

namespace {

const StringEntry entries[] = {
    // Hyperlink control
    {105, "Properties"},
    {32771, "Copy this shortcut to the clipboard"},
    {32773, "Show the properties of this item"},
    {32774, "Add this shortcut to your Favorites"},
    {32775, "Add this shortcut to the Desktop"},
    {32776, "Opens this shortcut"},

    // About box
    {13203, "The License Aggrement could not be loaded!"},
    {13204, "View License"},

    // Update check
    {13261, "Download Quarvel"},
    {13262, "The download page could not be opened automatically, the settings of your web "
            "browser may be the cause.  Please visit the Quarvel website to download the "
            "latest version."},
    {13263, "The Quarvel Auto-Installation program could not be located, your current "
            "installation could be currupted.  Click the Download Now button to download the "
            "installer directly from our website."},
    {31748, "The Relquery.dll could not be located, therefore, the latest version of Quarvel "
            "obtained from the server. You may have a currupt installation. If the problem "
            "persists, please contact Quarvel, LLC. using the contact page on our website."},
    {31749, "Check Latest Version"},
    {31750, "Checking with the server for newer version, please wait a moment..."},
    {31751, "Quarvel Version Check"},
    {31752, "You currently have the latest version of Quarvel."},

    // Options: Precision/Format
    {24200, "Precision/Format"},
    {24234, "Please provide an entry for the zero precision!"},
    {24235, "Would you like to apply your latest changes to the current file in focus?"},
    {24236, "Would you like to apply your latest changes to all currently open files?"},
    {24237, "Would you like to apply your latest changes to the currently defined variables?"},
    {24238, "Would you like to apply your latest changes to the Math Editor?"},

    // Options: Mathematical
    {24300, "Math Options"},
    {24301, "You can not change the Trigonometric Options while computing an integral in the "
            "Calculus Utility, please wait for this process to end before making this change."},
    {24302, "You can not change the Trigonometric Options while computing a differential in "
            "the Calculus Utility, please wait for this process to end before making this "
            "change."},
    {24303, "You can not change the Trigonometric Options while searching for roots in the "
            "Root Finder Utility, please wait for this process to end before making this "
            "change."},
    {24304, "You can not change the Trigonometric Options while computing in the Quick Calc "
            "Utility, please wait for this process to end before making this change."},
    {24305, "You can not change the Trigonometric Options while computing in the Quick Graph "
            "Utility, please wait for this process to end before making this change."},
    {24306, "You can not change the Trigonometric Options while building a Graph, please wait "
            "for this process to end before making this change."},

    // Options: Media Player
    {30600, "Media Player"},
    {30601, "The default media player could not be found, you will need to locate the media "
            "player executable file manually."},
    {30602, "Continuing will change the current media player, do you want to procede?"},

    // Tip of the day: a title, "|" and the text, or the text alone.
    {18039, "Did you know..."},
    {18050, "Tip for first time users...|Watch the tutorials to get started quickly: click the "
            "Tutorials button below to choose a tutorial video."},
    // The first tip while no tutorial video is installed.
    {18049, "Tip for first time users...|No tutorial videos are installed with this edition "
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

std::span<const StringEntry> shellPageStrings() {
    return entries;
}

} // namespace qv::res
