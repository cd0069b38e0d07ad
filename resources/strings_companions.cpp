// Strings of a document's companion dialogs: the variables and functions managers, the
// function library with the built-in categories and their blocks of names, the function
// solver and the data column dialog.
#include "resources/stringids.h"
#include "resources/stringtable.h"

namespace qv::res {

namespace {

// Within a name block the ids rise by one without a gap, because the block is read upward from its
// first id; a new name takes the next number, such as 11437 after RMS. Room is limited where two
// blocks share a hundred: the logical names end at 11603 and the Six Sigma names go on to 11618,
// and the random deviates end at 11712 with BETAPDF already at 11731. Blocks do not follow the
// category order: continuous distributions are category 11005 and random deviates 11006, yet the
// deviates' block comes first. A name can stand in several blocks, as ROUND does at 11106, 11207
// and 12302, so a renaming must reach each copy.
const StringEntry entries[] = {
    // Built-in categories of the function library, read from 11000 upward.
    {qv::str::FunctionCategoryNames, "ALL"},
    {11001, "COMMON"},
    {11002, "GENERAL MATH"},
    {11003, "TRIGONOMETRIC"},
    {11004, "STATISTICAL"},
    {11005, "CONT. DISTRIBUTIONS"},
    {11006, "RANDOM DEVIATES"},
    {11007, "COMPLEX"},
    {11008, "LOGICAL"},
    {11009, "ELECTRICAL"},
    {11010, "TRUNC&ROUND"},
    {11011, "CONSTANTS"},

    // The names of each category, read from its block's first id upward.
    {qv::str::CommonFunctionNames, "SQRT"},
    {11101, "LN"},
    {11102, "LOG10"},
    {11103, "EXP"},
    {11104, "POW"},
    {11105, "ABS"},
    {11106, "ROUND"},
    {11107, "TRUNC"},
    {11108, "MEAN"},
    {11109, "REM"},
    {11110, "CUBERT"},

    {qv::str::GeneralMathFunctionNames, "SQRT"},
    {11201, "LN"},
    {11202, "LOG10"},
    {11203, "LOG"},
    {11204, "EXP"},
    {11205, "POW"},
    {11206, "ABS"},
    {11207, "ROUND"},
    {11208, "TRUNC"},
    {11209, "MEAN"},
    {11210, "REM"},
    {11211, "FLOOR"},
    {11212, "CEIL"},
    {11213, "GCD"},
    {11214, "LCM"},
    {11215, "RTOP"},
    {11216, "PTOR"},
    {11217, "BASECON"},
    {11218, "CUBERT"},

    {qv::str::TrigonometricFunctionNames, "DEG"},
    {11301, "RAD"},
    {11302, "SIN"},
    {11303, "COS"},
    {11304, "TAN"},
    {11305, "SINH"},
    {11306, "COSH"},
    {11307, "TANH"},
    {11308, "ASIN"},
    {11309, "ACOS"},
    {11310, "ATAN"},
    {11311, "ASINH"},
    {11312, "ACOSH"},
    {11313, "ATANH"},
    {11314, "HYPOT"},

    {qv::str::StatisticalFunctionNames, "MEAN"},
    {11401, "GMEAN"},
    {11402, "HMEAN"},
    {11403, "QMEAN"},
    {11404, "MEDIAN"},
    {11405, "MODE"},
    {11406, "MIN"},
    {11407, "MAX"},
    {11408, "SUMX"},
    {11409, "SUMXSQ"},
    {11410, "SUMDEV"},
    {11411, "AVGDEV"},
    {11412, "SUMDEVSQ"},
    {11413, "RANGE"},
    {11414, "COUNT"},
    {11415, "RANK"},
    {11416, "SVAR"},
    {11417, "PVAR"},
    {11418, "SSTDEV"},
    {11419, "PSTDEV"},
    {11420, "STSTDEV"},
    {11421, "NORDIST"},
    {11422, "NORPROB"},
    {11423, "NORMX"},
    {11424, "ZSCORE"},
    {11425, "SKEW"},
    {11426, "KURT"},
    {11427, "PRCTLE"},
    {11428, "LQRTLE"},
    {11429, "UQRTLE"},
    {11430, "COMB"},
    {11431, "PERM"},
    {11432, "WSNORM"},
    {11433, "RAND"},
    {11434, "ERF"},
    {11435, "ERFC"},
    {11436, "RMS"},

    {qv::str::ComplexFunctionNames, "REAL"},
    {11501, "IMAG"},
    {11502, "NORM"},
    {11503, "CMAG"},
    {11504, "CANGLE"},
    {11505, "PTOC"},
    {11506, "CONJ"},

    {qv::str::LogicalFunctionNames, "AND"},
    {11601, "OR"},
    {11602, "NOT"},
    {11603, "IF"},

    {qv::str::SixSigmaFunctionNames, "CP"},
    {11611, "CPL"},
    {11612, "CPU"},
    {11613, "CPK"},
    {11614, "CPM"},
    {11615, "PP"},
    {11616, "PPL"},
    {11617, "PPU"},
    {11618, "PPK"},

    {qv::str::RandomDeviateFunctionNames, "NORDEV"},
    {11701, "EXPDEV"},
    {11702, "RAYDEV"},
    {11703, "BERDEV"},
    {11704, "BETADEV"},
    {11705, "BNLDEV"},
    {11706, "CAUDEV"},
    {11707, "CHIDEV"},
    {11708, "DEXPDEV"},
    {11709, "FDEV"},
    {11710, "GAMDEV"},
    {11711, "LOGDEV"},
    {11712, "NCHIDEV"},

    {qv::str::ContinuousDistributionFunctionNames, "BETACDF"},
    {11731, "BETAPDF"},
    {11732, "BETAX"},
    {11733, "CAUCHYCDF"},
    {11734, "CAUCHYPDF"},
    {11735, "CAUCHYX"},
    {11736, "DBLEXPCDF"},
    {11737, "DBLEXPPDF"},
    {11738, "DBLEXPX"},
    {11739, "EXPCDF"},
    {11740, "EXPPDF"},
    {11741, "EXPX"},
    {11742, "GAMMACDF"},
    {11743, "GAMMAPDF"},
    {11744, "GAMMAX"},
    {11745, "LOGISTICCDF"},
    {11746, "LOGISTICPDF"},
    {11747, "LOGISTICX"},
    {11748, "LOGNORMCDF"},
    {11749, "LOGNORMPDF"},
    {11750, "LOGNORMX"},
    {11751, "RAYLEIGHCDF"},
    {11752, "RAYLEIGHPDF"},
    {11753, "RAYLEIGHX"},
    {11754, "UNIFORMCDF"},
    {11755, "UNIFORMPDF"},
    {11756, "UNIFORMX"},
    {11757, "WEIBULLCDF"},
    {11758, "WEIBULLPDF"},
    {11759, "WEIBULLX"},
    {11760, "CHISQCDF"},
    {11761, "CHISQPDF"},
    {11762, "CHISQX"},
    {11763, "FRATIOCDF"},
    {11764, "FRATIOPDF"},
    {11765, "FRATIOX"},
    {11766, "NORMALCDF"},
    {11767, "NORMALPDF"},
    {11768, "NORMALX"},
    {11769, "STUDTCDF"},
    {11770, "STUDTPDF"},
    {11771, "STUDTX"},

    {qv::str::ElectricalFunctionNames, "SRESIST"},
    {12201, "PRESIST"},

    {qv::str::TruncRoundFunctionNames, "CEIL"},
    {12301, "FLOOR"},
    {12302, "ROUND"},
    {12303, "TRUNC"},

    {qv::str::ConstantNames, "PI"},
    {12701, "e"},
    {12702, "PLANK"},
    {12703, "BOLTZMANN"},
    {12704, "AVAGADRO"},
    {12705, "FARADAY"},
    {12706, "GAS"},
    {12707, "GRAVCON"},
    {12708, "GRAVITY"},
    {12709, "LIGHT"},
    {12710, "SOUND"},
    {12711, "ABSTEMP"},
    {12712, "PERMITIVITY"},
    {12713, "EULER"},
    {12714, "TRUE"},
    {12715, "FALSE"},

    // Function library
    {qv::str::FunctionLibrary, "Function Library"},
    {qv::str::FunctionLibraryFileCould,
     "The Quarvel Function Library file \" %s \" could not be opened! If the file "
     "exist's, check your system level access privilages."},
    {qv::str::ConstantNotGraphedChoose,
     "The constant \"%s\" can not be graphed, please choose a function from the "
     "Function Library."},
    {qv::str::FunctionTooManyParameters, "Function \"%s\" has too many parameters to be graphed."},
    {qv::str::SolutionFunctionNotInserted,
     "The solution to function \"%s\" can not be inserted as a function to graph, use "
     "Insert F[x] to add the function to the graph's functions."},
    {qv::str::ConstantsNotEvaluatedFunction,
     "Constants can not be evaluated in the Function Solver."},

    // Function solver
    {qv::str::FunctionSolver, "Function Solver"},
    {qv::str::RequiredParameterMissingFunction,
     "A required parameter is missing.  The function can not be evaluated without an "
     "entry for all the parameters."},
    {qv::str::ThereNoParametersProvided,
     "There are no parameters provided.  The function can not be evaluated without any "
     "parameters."},
    {qv::str::WouldLikeAddNewDataValues,
     "Would you like to add the new data values to the current data values?"},
    {qv::str::ImaginaryNumbersExpressionsEvaluate,
     "Imaginary numbers or expressions that evaluate to imaginary numbers are not "
     "allowed."},
    {qv::str::ModifiedCreatedListData,
     "You have modified or created a list of data points in the Function Solver.\n\n"
     "Would you like to save your data?"},
    {qv::str::OnlyFunctionsMaximim6,
     "Only functions with a maximim of 6 parameters are supported in the Functions "
     "Solver."},
    {qv::str::MustFirstResolveError, "You must first resolve your error before you can proceed."},
    {qv::str::MustFirstCloseColumn,
     "You must first close the Column Selection Dialog associated with the Function "
     "Solver Utility before quitting."},
    {qv::str::MustFirstCloseFile,
     "You must first close the File Selection Dialog associated with the Function Solver "
     "Utility before quitting."},

    // Functions manager
    {qv::str::MustEnterValidFunction, "You must enter a valid function Name!"},
    {qv::str::FirstCharacterFunctionNot, "The first character of a function can not be a number!"},
    {qv::str::FunctionNameInvalid, "The function name is invalid!"},
    {qv::str::NoSpacesAllowedFunctions, "No spaces are allowed in the functions name!"},
    {qv::str::NoSpacesAllowedBetweenDigitsFunctions,
     "No spaces are allowed between digits in the functions value!"},
    {qv::str::FunctionNameListCould,
     "The Function Name List could not be loaded into the dialog box!"},
    {qv::str::BracketsTypeUsedDefine,
     "Brackets of type [ and ] or ( or ) are used to define a function but could not be "
     "found! These brackets must contain the parameter list."},
    {qv::str::BracketTypeCouldNot,
     "A bracket of type [ or ] or ( or ) could not be found! These brackets must contain "
     "the parameter list."},
    {qv::str::ThereNoDefinedFunctions,
     "There are no defined functions, you must first define a function before it can be "
     "solved!"},
    {qv::str::ThereNoFunctionsSelectedMust,
     "There are no functions selected, you must first select a function before it can "
     "be solved!"},
    {qv::str::FunctionNameAlreadyDefined,
     "The function name is already defined in the function library, please use a "
     "different function name."},
    {qv::str::FunctionValueNotEntered, "You have not entered a value for '%s'!"},
    {qv::str::FunctionValueNotChanged, "You have not changed the value of '%s'!"},
    {qv::str::FunctionNotEdited, "'%s' could not be edited!"},
    {qv::str::NotRegisteredFunctionTherefore,
     "'%s' is not a registered function and therefore can not be deleted!"},
    {qv::str::NotRegisteredFunctionDo,
     "'%s' is not a registered function, do you still want to copy it to the Math "
     "Editor?"},
    {qv::str::FunctionNameCharacterInvalid,
     "'%c' is not a legitimate character for a function's name!"},
    {qv::str::FunctionValueCharacterInvalid,
     "'%c' is not a legitimate character for a mathematical expression or value!"},
    {qv::str::FunctionsDefinedUniqueName,
     "Functions are defined by a unique name followed with a parameter list in brackets, "
     "such as f[x,y] or f(x,y), and a value that is an expression of the parameters, "
     "such as x^2+y. Type a name and a value and press Add/Edit to define or redefine "
     "a function; choose a name to see its value, Delete to remove it, Insert to copy "
     "its name into the Math Editor and Solve to evaluate it."},
    {qv::str::FunctionAdded, "Function \"%s\" has been added."},
    {qv::str::FunctionEdited, "Function \"%s\" has been edited."},
    {qv::str::FunctionLockedNotDeleted,
     "Function \"%s\" is used by another running process and can not be deleted until it "
     "has completed."},
    {qv::str::OnlyFunction1Variable,
     "\"%s\" is only a function of 1 variable, it must be a function of 2 variables to "
     "build a 3D graph."},

    // Variables manager
    {qv::str::MustEnterValidVariable, "You must enter a valid variable name!"},
    {qv::str::FirstCharacterVariableNot, "The first character of a variable can not be a number!"},
    {qv::str::NoSpacesAllowedVariables, "No spaces are allowed in the variables name!"},
    {qv::str::NoSpacesAllowedBetweenDigitsVariables,
     "No spaces are allowed between digits in the variables value!"},
    {qv::str::VariableNameListCould, "Variable name list could not be loaded into dialog!"},
    {qv::str::NotEnteredValueVariable, "You have not entered a value for the variable!"},
    {qv::str::VariableValueNotEntered, "You have not entered a value for '%s'!"},
    {qv::str::VariableValueNotChanged, "You have not changed the value of '%s'!"},
    {qv::str::VariableNotEdited, "'%s' could not be edited!"},
    {qv::str::NotDefinedVariableTherefore,
     "'%s' is not a defined variable and therefore can not be deleted!"},
    {qv::str::NotDefinedVariableDo,
     "'%s' is not a defined variable, do you still want to copy it to the Math Editor?"},
    {qv::str::VariableNameCharacterInvalid,
     "'%c' is not a legitimate character for a variable's name!"},
    {qv::str::VariableValueCharacterInvalid,
     "'%c' is not a legitimate character for mathematical expression or value!"},
    {qv::str::VariablesDefinedUniqueName,
     "Variables are defined by a unique name which can consist of alphanumeric "
     "characters and must not begin with a digit, and a value that is a number or an "
     "expression. Type a name and a value and press Add/Edit to define or redefine a "
     "variable; choose a name to see its value, Delete to remove it and Insert to copy "
     "its name into the Math Editor."},
    {qv::str::VariableAdded, "Variable \"%s\" has been added."},
    {qv::str::VariableEdited, "Variable \"%s\" has been edited."},
    {qv::str::VariableLockedNotChanged,
     "Variable \"%s\" has been temporarily locked by another process and can not be "
     "edited."},
    {qv::str::VariableLockedNotDeleted,
     "Variable \"%s\" has been temporarily locked by another process and can not be "
     "deleted."},
};

} // namespace

// The view mixes category names, function names and dialog messages, and an entry's position is
// not its id minus a base. The twelve categories fill positions 0 to 11, the eleven common names
// 12 to 22, and the general math block starts at 23, so id 11201 is found at position 24. A name
// block therefore has to be read by looking up successive ids, not by indexing the span. In the
// messages, '%c' takes one character, the one that was refused, while '%s' takes a whole text such
// as a name; the argument passed must match.
std::span<const StringEntry> companionsStrings() {
    // The name entries here means this file's own table. The other string files use the same name
    // for theirs, and the unnamed namespace around each gives it internal linkage, so the tables
    // do not clash when the program is linked. Without that namespace the shared name would be
    // safe only as long as each array stayed const, since const objects at namespace scope are
    // internal by default.
    return entries;
}

} // namespace qv::res
