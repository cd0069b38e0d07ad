// Strings of the worksheet documents: the document window, the math editor, line
// evaluation, the calculator keys and memory and the list panes. (The document file shows
// its own messages.)
#include "resources/stringids.h"
#include "resources/stringtable.h"

namespace qv::res {

namespace {

// A "%s" marks a place that FillTexts fills from left to right, so the order of the texts passed
// must follow the order in the sentence. VariableUsedFunctionBody has two: with "x" and "f" it
// reads "Variable ' x ' is used in the function body of ' f '", and swapping the arguments would
// swap their roles. FormatText fills one place only, so that row needs FillTexts with two texts.
// Other printf marks are not understood and would be shown as they stand.
const StringEntry entries[] = {
    // Document frame and window
    {qv::str::ChooseFont, "Choose Font"},
    {qv::str::ColoredTextNotSupported,
     "Sorry, Colored Text Is Not Supported In This Version Of Quarvel. The Default "
     "Color Is Black."},

    // Math editor and document file
    {qv::str::ThereNoExpressionCompute, "There is no expression to compute!"},
    {qv::str::SaveFile, "Save File"},
    {qv::str::AttributesChangedSaveNamedFile,
     "Attributes in the ' %s ' file have changed!\n\n Do you wish to save the changes?"},
    {qv::str::AttributesChangedSaveFile,
     "Attributes in the file have changed!\n\n Do you wish to save the changes?"},
    {qv::str::FileOpen, "File Open"},
    {qv::str::ThereErrorCreatingTemporary,
     "There has been an error creating a temporary file required to save your changes, "
     "you may not be able to save your changes. Please contact vender."},
    {qv::str::DocumentStillOpeningNotSaved,
     "The document is still being opened and is not saved. Its file stays as it is."},
    {qv::str::WindowsWaitUntilOpen, "Wait until the file is open, or press Cancel."},
    {qv::str::WindowsWaitUntilSaved, "Wait until the file is saved, or press Cancel."},

    // Calculator keys and memory
    {qv::str::AnglesNowInRadians,
     "All trignometric angle computations will now be made using angles measured in "
     "radians."},
    {qv::str::AnglesNowInDegrees,
     "All trignometric angle computations will now be made using angles measured in "
     "degrees."},
    {qv::str::MustSelectTextPlace,
     "You must select the text or place the cursor on the line that you would like to "
     "save in the Math Editor."},
    {qv::str::MustFirstSaveText,
     "You must first save the text you would like to recall using the memory save "
     "button MS."},
    {qv::str::MathematicalTextStringSaved,
     "The mathematical text string \"%s\" has been saved into memory."},
    {qv::str::MathematicalTextStringRemoved,
     "The mathematical text string \"%s\" has been removed from the currently saved "
     "string."},
    {qv::str::MemoryCleared, "The memory has been cleared."},
    {qv::str::Calculator, "Calculator"},
    {qv::str::MustFirstComputeExpression,
     "You must first compute an expression in the Math Editor before you can recall it."},
    {qv::str::ThereCurrentlyNoItems,
     "There is currently no items saved into memory to delete, use the MS button to save "
     "an item into memory."},

    // Variables and functions
    {qv::str::FunctionManager, "Function Manager"},
    {qv::str::SureDeleteFunction, "Are you sure that you want to delete '%s'?"},
    {qv::str::SureWantDeleteAllFunctions,
     "Are you sure that you want to delete all the functions?"},
    {qv::str::VariablesManager, "Variables Manager"},
    {qv::str::SureDeleteVariable, "Are you sure that you want to delete '%s'?"},
    {qv::str::SureWantDeleteAllVariables,
     "Are you sure that you want to delete all the variables?"},
    {qv::str::VariableUsedFunctionBody,
     "Variable ' %s ' is used in the function body of ' %s ',\ndo you still want to "
     "delete this variable?"},
};

} // namespace

// Second in the merge list of stringtable.cpp, right after the shell's strings, so these rows win
// over a row with the same number in any table but that one. The delete questions for a function
// and for a variable are separate rows with equal wording; changing one leaves the other as it is.
std::span<const StringEntry> worksheetStrings() {
    // Converts the array to a span with its length deduced, so rows can be added or removed
    // without keeping a count. Nothing is copied here; the merge copies the ids and pointers, and
    // the literals stay where they are.
    return entries;
}

} // namespace qv::res
