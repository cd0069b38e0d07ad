// Strings of the calculus and root-finding tools: the integration, differentiation and
// root finder pages, with the texts that every tool page shares.
#include "resources/stringtable.h"

namespace qv::res {

namespace {

#define QV_REFUSED_CHARACTERS "!+-<>*/%^=()[]{},;:#$@&?~`'\"|\\."

const StringEntry entries[] = {
    // Shared by the tool pages
    {13006, "A function can not be inserted into the \"Graph Window\" directly. However, it can "
            "be graphed by going to the \"Functions\" tab in the \"Graph Setup\" dialog box and "
            "selecting a function from the Function Library. You can also switch from the "
            "\"Graph Window\" back to the Math Editor and insert the function into the Math "
            "Editor."},
    {13008, "You have not selected a solution value to copy to the Math Editor, would you like "
            "to copy the entire solution set?"},
    {13157, "%s%s"},
    {24628, "Graphing Utility"},
    {24638, "Errors occurred while calculating the data for the graph \"%s\", see the \"Graph "
            "Errors\" list for details."},
    {24906, "The x-axis coordinate values must be equivalent for all data sets and functions to "
            "use any graph type other than Plot, Line, Area, Scatter and Polar types. Try using "
            "one of these 5 types. Alternatively, you can modify your x-axis coordinate values "
            "in your data sets and/or functions so they are equal."},

    // Integration
    {13100, "Integration Utility"},
    {13101, "The upper and lower Dx limits can not be equal."},
    {13102, "The upper and lower Dy limits can not be equal."},
    {13103, "The upper and lower Dz limits can not be equal."},
    {13104, "The integration limits CAN NOT be imaginary number, they must be real numbers."},
    {13106, "Variable %s could not be defined!"},
    {13107, "An Integration limit is missing."},
    {13108, "The integration limit can not be a function of %s."},
    {13109, "You must stop the integration process before closing this utility."},
    {13110, "You are missing or have not selected an integration parameter."},
    {13111, "The integration parameter you entered is invalid. The parameter %s must be an "
            "arithmetic variable and can not contain any of the following "
            "characters " QV_REFUSED_CHARACTERS},
    {13112, " You may either integrate with respect to this variable, or you must assign this "
            "variable a value."},
    {13113, "You have not identified the variable with which you would like to integrate with "
            "respect to."},
    {13114, "%s is not a function of %s and can not be integrated with respect to it."},
    {13115, "You are currently computing an integral, you must first stop the computation "
            "process before closing the window?"},
    {13118, "Variable \"%s\" could not be deleted."},
    {13119, "You are currently computing an integral, please wait until the process is "
            "completed before modifying the integration expression."},
    {13120, "The integral could not be computed to the accuracy asked for. The estimate reached "
            "is %s, with an estimated error of %s; it is shown with the digits that error "
            "allows."},

    // Differentiation
    {13150, "Differentiation Utility"},
    {13151, "A differentiation limit is missing."},
    {13152, "The differentiation limits CAN NOT be imaginary number, they must be real "
            "numbers."},
    {13153, "The upper and lower differentiation limits can not be equal."},
    {13154, "The differentiation variable you entered is invalid. The parameter %s must be an "
            "arithmetic variable and can not contain any of the following "
            "characters " QV_REFUSED_CHARACTERS},
    {13156, "%s is not a function of %s and can not be differentiated with respect to it."},
    {13158, " You may either differentiate with respect to this variable, or you must assign "
            "this variable a value."},
    {13159, "You have not identified the variable with which you would like to differentiate "
            "with respect to."},
    {13160, "You must stop the differentiation process before closing this utility."},
    {13162, "You are currently computing a derivative, you must first stop the computation "
            "process before closing the window?"},
    {13163, "The number of differentiation steps must be greater than zero."},
    {13164, "Computation of the specified function at %s = %s has resulted in an complex result "
            "containing an imaginary number which is not allowed in the Differentiation Utility "
            "results set."},
    {13166, "You can not differentiate the trigonometric function %s while in degrees mode, you "
            "must change to radians to differentiate this function.  Use the Mathematical "
            "Options dialog to change this setting."},
    {13167, "An error occurred while computing the function at %s = %s : %s"},
    {13168, "An error occurred while computing the first differential at %s = %s : %s"},
    {13169, "An error occurred while computing the second differential at %s = %s : %s"},
    {13170, "An error occurred while computing the third differential at %s = %s : %s"},
    {13171, "Variable \"%s\" is temporarily locked by another process, use a different variable "
            "or wait until the other process has completed."},
    {13172, "You are currently computing a differential, please wait until the process is "
            "completed before modifying the differentation expression."},
    {13173, "Some derivatives could not be computed to the accuracy of the method; each is "
            "shown with the digits its own error estimate allows."},

    // Root finder
    {14201, "Root Finder Utility"},
    {14202, "A computation limit is missing."},
    {14203, "The computation limits CAN NOT be imaginary number, they must be real numbers."},
    {14204, "The upper and lower computation limits can not be equal."},
    {14207, "%s is not a function of %s and can not be computed with respect to it."},
    {14208, "%s%s"},
    {14210, "You have not identified the primary variable with which you would like to compute "
            "with respect to. Your function must be a function of the variable you choose."},
    {14211, "You must stop the computation process before closing this utility."},
    {14213, "You are currently searching for roots, you must first stop the computation process "
            "before closing the window?"},
    {14214, "The number of computation steps must be greater than zero."},
    {14218, "An error occurred while computing the function at %s = %s : %s"},
    {14219, "Variable \"%s\" is temporarily locked by another process, use a different variable "
            "or wait until the other process has completed."},
    {14220, "You have not yet defined a function or expression."},
    {14221, "It is recommended that a minimum of 101 steps be used, a smaller number of "
            "increments could result in inaccurate results.  Would you like to continue?"},
    {14223, "There are no polynomial coefficients defined, you must first enter the polynomial "
            "coefficients."},
    {14224, "You are currently searching for roots, please wait until the process is completed "
            "before modifying the expression."},
    {14225, "Parser Error"},
    {14226, "Only %s of the %s roots of the polynomial could be found; they are listed."},
    {14307, "Computation of the specified function has resulted in complex results containing "
            "imaginary components which can not currently be graphed. Would you like to graph "
            "only the real components?"},
    {14308, "Computation of the specified function has resulted in complex results containing "
            "relatively small imaginary components which might be a result of internal round-off "
            "errors. If this is the case, you can cancel the computation and increase the "
            "zero-threshold using the \"Precision/Format\" tab of the \"Options\" dialog "
            "available from the \"Setup\" menu, or you can continue to graph only the real "
            "components by clicking \"Ok\"."},
    {14310, " You may either compute with respect to this variable, or you must assign this "
            "variable a value. Would you like to assign this variable a value now?"},
};

#undef QV_REFUSED_CHARACTERS

} // namespace

std::span<const StringEntry> calculusStrings() {
    return entries;
}

} // namespace qv::res
