// Strings of the graph window and of the document's graph services: building and showing
// graphs, graph files, notes and point labels, and the view options.
#include "resources/stringids.h"
#include "resources/stringtable.h"

namespace qv::res {

namespace {

// Each row pairs a string id with its text. Adjacent literals are joined with nothing between
// them, so a piece that breaks off between words must keep its trailing blank or two words run
// together. Placeholders are filled in the order they stand: ErrorAtValue takes a name, a value
// and a reason, so "X", "0" and "overflow" give "An error occurred at X = 0 : overflow", while
// ErrorAtTwoValues takes two such pairs before the reason. In NotAGraphFile the second text lands
// inside parentheses, so an empty reason would leave "()".
const StringEntry entries[] = {
    {qv::str::GraphingUtility, "Graphing Utility"},
    {qv::str::FunctionNoLongerDefinedGraph,
     "The function \"%s = %s\" is no longer defined for graph \"%s\", do you wish to "
     "redefine this function?"},
    {qv::str::ErrorsOccurredWhileCalculating,
     "Errors occurred while calculating the data for the graph \"%s\", see the \"Graph "
     "Errors\" list for details."},
    {qv::str::WarningThereWereNegative,
     "Warning, there were negative values encountered which can not be graphed in s Pie "
     "Chart, these values were ignored!"},
    {qv::str::ErrorAtValue, "An error occurred at %s = %s : %s"},
    {qv::str::ErrorAtTwoValues, "An error occurred at %s = %s and %s = %s : %s"},
    {qv::str::TwoSolutionsWereFound,
     "Two solutions were found for one or more expressions, would you like to graph both "
     "solutions?"},
    {qv::str::SelectedFileTypeWhich,
     "You have selected a file type which is not compatible with the graphing utility, "
     "please choose riles with eExtensions of \".g2d\" or \".g3d\"."},
    {qv::str::CouldNotMappedGraph, "\"%s\" could not be mapped. Graph could not be created!"},
    {qv::str::CouldNotFoundGraph, "\"%s\" could not be found. The graph could not be created!"},
    {qv::str::GraphWindow, "Graph Window"},
    {qv::str::CurrentRotationInclinationMargins,
     "The current rotation, inclination and margins have been saved as the default "
     "orientation."},
    {qv::str::CurrentXYZ, "The current x,y,z rotation has been saved as the default orientation."},
    {qv::str::MustSelectValidGraph,
     "You must select a valid Quarvel graph file with extension of \".g2d\" or \".g3d\"."},
    {qv::str::OpenGraphFileError, "Open Graph File Error"},
    {qv::str::NotAGraphFile,
     "The file \"%s\" is not a Quarvel graph file, or it is damaged (%s): it was not opened, "
     "and the graph shown stays as it was."},
    {qv::str::LogrithmicXAxisOnly,
     "Logrithmic X-Axis is only supported for \"Plot\", \"Area\", \"Scatter\", \"HiLo\", "
     "\"HiLoOpenClose\", and \"Candle\" graph types"},
    {qv::str::LogrithmicYAxisOnly,
     "Logrithmic Y-Axis is only supported for \"Plot\", \"Area\", \"Bar\", \"Stacking "
     "Bar\", \"Scatter\", \"HiLo\", \"HiLoOpenClose\", and \"Candle\" graph types"},
    {qv::str::CurrentMarginsSavedDefault, "The current margins have been saved as the default"},
    {qv::str::CurrentlyBuildingGraphMust,
     "You are currently building a graph, you must first stop the computation process "
     "before closing the window?"},
    {qv::str::PipeCharacterNotUsed,
     "The pipe character | can not be used in a note, please remove the character from "
     "your note and try adding your note again."},
    {qv::str::WouldLikeDeleteNote,
     "Would you like to delete this note?\n\nTo move the note click the \"No\" button, or "
     "click \"Cancel\" to quit."},
    {qv::str::DeleteNote, "Delete Note"},
    {qv::str::SureWantDeleteAllNotes,
     "Are you sure you want to delete ALL of your notes? click \"Yes\" to "
     "continue.\n\nNote: You can also click on the upper left corner of a single note to "
     "delete it."},
    {qv::str::DeleteNotes, "Delete Notes"},
    {qv::str::FunctionRequiredOneMore,
     "Function \"%s\" is required for one or more defined graphs, do you still want to "
     "delete the function?"},
};

} // namespace

// Gives code outside this file its way to the table, whose own name is local to this file. The
// array has static storage duration, so the returned view stays valid until the program ends and
// nobody has to free it. The wording ties callers down as well: WouldLikeDeleteNote explains a
// "No" and a "Cancel" button, so its message box must offer both beside "Yes".
std::span<const StringEntry> graphsStrings() {
    // The span takes its length from the array type, so a row added above is included without a
    // count to update here.
    return entries;
}

} // namespace qv::res
