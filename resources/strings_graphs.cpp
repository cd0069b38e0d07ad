// Strings of the graph window and of the document's graph services: building and showing
// graphs, graph files, notes and point labels, and the view options.
#include "resources/stringtable.h"

namespace qv::res {

namespace {

const StringEntry entries[] = {
    {24628, "Graphing Utility"},
    {24635, "The function \"%s = %s\" is no longer defined for graph \"%s\", do you wish to "
            "redefine this function?"},
    {24638, "Errors occurred while calculating the data for the graph \"%s\", see the \"Graph "
            "Errors\" list for details."},
    {24800, "Warning, there were negative values encountered which can not be graphed in s Pie "
            "Chart, these values were ignored!"},
    {24811, "An error occurred at %s = %s : %s"},
    {24812, "An error occurred at %s = %s and %s = %s : %s"},
    {24824, "Two solutions were found for one or more expressions, would you like to graph both "
            "solutions?"},
    {24910, "You have selected a file type which is not compatible with the graphing utility, "
            "please choose riles with eExtensions of \".g2d\" or \".g3d\"."},
    {24950, "\"%s\" could not be mapped. Graph could not be created!"},
    {24951, "\"%s\" could not be found. The graph could not be created!"},
    {25101, "Graph Window"},
    {25102, "The current rotation, inclination and margins have been saved as the default "
            "orientation."},
    {25103, "The current x,y,z rotation has been saved as the default orientation."},
    {25104, "You must select a valid Quarvel graph file with extension of \".g2d\" or \".g3d\"."},
    {25105, "Open Graph File Error"},
    {25106, "Logrithmic X-Axis is only supported for \"Plot\", \"Area\", \"Scatter\", \"HiLo\", "
            "\"HiLoOpenClose\", and \"Candle\" graph types"},
    {25107, "Logrithmic Y-Axis is only supported for \"Plot\", \"Area\", \"Bar\", \"Stacking "
            "Bar\", \"Scatter\", \"HiLo\", \"HiLoOpenClose\", and \"Candle\" graph types"},
    {25108, "The current margins have been saved as the default"},
    {25109, "You are currently building a graph, you must first stop the computation process "
            "before closing the window?"},
    {25110, "The pipe character | can not be used in a note, please remove the character from "
            "your note and try adding your note again."},
    {25111, "Would you like to delete this note?\n\nTo move the note click the \"No\" button, or "
            "click \"Cancel\" to quit."},
    {25112, "Delete Note"},
    {25113, "Are you sure you want to delete ALL of your notes? click \"Yes\" to "
            "continue.\n\nNote: You can also click on the upper left corner of a single note to "
            "delete it."},
    {25114, "Delete Notes"},
    {30548, "Function \"%s\" is required for one or more defined graphs, do you still want to "
            "delete the function?"},
};

} // namespace

std::span<const StringEntry> graphsStrings() {
    return entries;
}

} // namespace qv::res
