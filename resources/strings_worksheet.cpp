// Strings of the worksheet documents: the document window, the math editor, line
// evaluation, the calculator keys and memory and the list panes. (The document file shows
// its own messages.)
#include "resources/stringtable.h"

namespace qv::res {

namespace {

const StringEntry entries[] = {
    // Document frame and window
    {24495, "Choose Font"},
    {24496, "Sorry, Colored Text Is Not Supported In This Version Of Quarvel. The Default "
            "Color Is Black."},

    // Math editor and document file
    {21802, "There is no expression to compute!"},
    {21804, "Save File"},
    {21806, "Attributes in the ' %s ' file have changed!\n\n Do you wish to save the changes?"},
    {21807, "Attributes in the file have changed!\n\n Do you wish to save the changes?"},
    {21814, "File Open"},
    {21815, "There has been an error creating a temporary file required to save your changes, "
            "you may not be able to save your changes. Please contact vender."},

    // Calculator keys and memory
    {21818, "All trignometric angle computations will now be made using angles measured in "
            "radians."},
    {21819, "All trignometric angle computations will now be made using angles measured in "
            "degrees."},
    {21820, "You must select the text or place the cursor on the line that you would like to "
            "save in the Math Editor."},
    {21821, "You must first save the text you would like to recall using the memory save "
            "button MS."},
    {21822, "The mathematical text string \"%s\" has been saved into memory."},
    {21823, "The mathematical text string \"%s\" has been removed from the currently saved "
            "string."},
    {21824, "The memory has been cleared."},
    {21825, "Calculator"},
    {21831, "You must first compute an expression in the Math Editor before you can recall it."},
    {21832, "There is currently no items saved into memory to delete, use the MS button to save "
            "an item into memory."},

    // Variables and functions
    {30500, "Function Manager"},
    {30545, "Are you sure that you want to delete '%s'?"},
    {30546, "Are you sure that you want to delete all the functions?"},
    {31500, "Variables Manager"},
    {31535, "Are you sure that you want to delete '%s'?"},
    {31536, "Are you sure that you want to delete all the variables?"},
    {31537, "Variable ' %s ' is used in the function body of ' %s ',\ndo you still want to "
            "delete this variable?"},
};

} // namespace

std::span<const StringEntry> worksheetStrings() {
    return entries;
}

} // namespace qv::res
