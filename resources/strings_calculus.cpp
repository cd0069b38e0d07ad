// Strings of the calculus and root-finding tools: the integration, differentiation and
// root finder pages, with the texts that every tool page shares.
#include "resources/stringids.h"
#include "resources/stringtable.h"

namespace qv::res {

namespace {

#define QV_REFUSED_CHARACTERS "!+-<>*/%^=()[]{},;:#$@&?~`'\"|\\."

// Arguments fill the placeholders by position, so a rewording must keep their number and order:
// "at %s = %s : %s" takes the variable, its value and the error, as in "at x = 2 : ...".
// IntegralCouldNotComputed takes the estimate and then its error, while IntegralSupportsNoDigit
// takes the error alone, since no estimate is shown. Literal pieces are joined without a gap, so
// each piece carries its own space at the break. The texts that start with " You may either" keep
// a leading space so that they can follow another sentence. Ids 13168 to 13170 rise with the order
// of the differential: first, second, third.
const StringEntry entries[] = {
    // Shared by the tool pages
    {qv::str::FunctionNotInsertedInto,
     "A function can not be inserted into the \"Graph Window\" directly. However, it can "
     "be graphed by going to the \"Functions\" tab in the \"Graph Setup\" dialog box and "
     "selecting a function from the Function Library. You can also switch from the "
     "\"Graph Window\" back to the Math Editor and insert the function into the Math "
     "Editor."},
    {qv::str::NotSelectedSolutionValue,
     "You have not selected a solution value to copy to the Math Editor, would you like "
     "to copy the entire solution set?"},
    {qv::str::DifferentiationUnknownName, "%s%s"},
    {qv::str::GraphingUtility, "Graphing Utility"},
    {qv::str::ErrorsOccurredWhileCalculating,
     "Errors occurred while calculating the data for the graph \"%s\", see the \"Graph "
     "Errors\" list for details."},
    {qv::str::XAxisCoordinateValues,
     "The x-axis coordinate values must be equivalent for all data sets and functions to "
     "use any graph type other than Plot, Line, Area, Scatter and Polar types. Try using "
     "one of these 5 types. Alternatively, you can modify your x-axis coordinate values "
     "in your data sets and/or functions so they are equal."},

    // Integration
    {qv::str::IntegrationUtility, "Integration Utility"},
    {qv::str::UpperLowerDxLimits, "The upper and lower Dx limits can not be equal."},
    {qv::str::UpperLowerDyLimits, "The upper and lower Dy limits can not be equal."},
    {qv::str::UpperLowerDzLimits, "The upper and lower Dz limits can not be equal."},
    {qv::str::IntegrationLimitsNotImaginary,
     "The integration limits CAN NOT be imaginary number, they must be real numbers."},
    {qv::str::VariableCouldNotDefined, "Variable %s could not be defined!"},
    {qv::str::IntegrationLimitMissing, "An Integration limit is missing."},
    {qv::str::IntegrationLimitNotFunction, "The integration limit can not be a function of %s."},
    {qv::str::MustStopIntegrationProcess,
     "You must stop the integration process before closing this utility."},
    {qv::str::MissingNotSelectedIntegration,
     "You are missing or have not selected an integration parameter."},
    {qv::str::IntegrationParameterEnteredInvalid,
     "The integration parameter you entered is invalid. The parameter %s must be an "
     "arithmetic variable and can not contain any of the following "
     "characters " QV_REFUSED_CHARACTERS},
    {qv::str::MayEitherIntegrateRespect,
     " You may either integrate with respect to this variable, or you must assign this "
     "variable a value."},
    {qv::str::NotIdentifiedVariableWhich,
     "You have not identified the variable with which you would like to integrate with "
     "respect to."},
    {qv::str::NotFunctionNotIntegrated,
     "%s is not a function of %s and can not be integrated with respect to it."},
    {qv::str::CurrentlyComputingIntegralMust,
     "You are currently computing an integral, you must first stop the computation "
     "process before closing the window?"},
    {qv::str::VariableCouldNotDeleted, "Variable \"%s\" could not be deleted."},
    {qv::str::CurrentlyComputingIntegralWait,
     "You are currently computing an integral, please wait until the process is "
     "completed before modifying the integration expression."},
    {qv::str::IntegralCouldNotComputed,
     "The integral could not be computed to the accuracy asked for. The estimate reached "
     "is %s, with an estimated error of %s; it is shown with the digits that error "
     "allows."},
    {qv::str::IntegralSupportsNoDigit,
     "The integral could not be computed to the accuracy asked for. Its estimated error, %s, "
     "is as large as the estimate itself: no digit of an answer is certain, so none is "
     "shown."},

    // Differentiation
    {qv::str::DifferentiationUtility, "Differentiation Utility"},
    {qv::str::DifferentiationLimitMissing, "A differentiation limit is missing."},
    {qv::str::DifferentiationLimitsNotImaginary,
     "The differentiation limits CAN NOT be imaginary number, they must be real "
     "numbers."},
    {qv::str::UpperLowerDifferentiationLimits,
     "The upper and lower differentiation limits can not be equal."},
    {qv::str::DifferentiationVariableEnteredInvalid,
     "The differentiation variable you entered is invalid. The parameter %s must be an "
     "arithmetic variable and can not contain any of the following "
     "characters " QV_REFUSED_CHARACTERS},
    {qv::str::NotFunctionNotDifferentiated,
     "%s is not a function of %s and can not be differentiated with respect to it."},
    {qv::str::MayEitherDifferentiateRespect,
     " You may either differentiate with respect to this variable, or you must assign "
     "this variable a value."},
    {13159, "You have not identified the variable with which you would like to differentiate "
            "with respect to."},
    {qv::str::MustStopDifferentiationProcess,
     "You must stop the differentiation process before closing this utility."},
    {qv::str::CurrentlyComputingDerivativeMust,
     "You are currently computing a derivative, you must first stop the computation "
     "process before closing the window?"},
    {qv::str::NumberDifferentiationStepsMust,
     "The number of differentiation steps must be greater than zero."},
    {qv::str::DerivativeResultComplex,
     "Computation of the specified function at %s = %s has resulted in an complex result "
     "containing an imaginary number which is not allowed in the Differentiation Utility "
     "results set."},
    {qv::str::NotDifferentiateTrigonometricFunction,
     "You can not differentiate the trigonometric function %s while in degrees mode, you "
     "must change to radians to differentiate this function.  Use the Mathematical "
     "Options dialog to change this setting."},
    {qv::str::DifferentiationFunctionError,
     "An error occurred while computing the function at %s = %s : %s"},
    {13168, "An error occurred while computing the first differential at %s = %s : %s"},
    {13169, "An error occurred while computing the second differential at %s = %s : %s"},
    {13170, "An error occurred while computing the third differential at %s = %s : %s"},
    {qv::str::DifferentiationVariableLocked,
     "Variable \"%s\" is temporarily locked by another process, use a different variable "
     "or wait until the other process has completed."},
    {qv::str::CurrentlyComputingDifferentialWait,
     "You are currently computing a differential, please wait until the process is "
     "completed before modifying the differentation expression."},

    // Root finder
    {qv::str::RootFinderUtility, "Root Finder Utility"},
    {qv::str::ComputationLimitMissing, "A computation limit is missing."},
    {qv::str::ComputationLimitsNotImaginary,
     "The computation limits CAN NOT be imaginary number, they must be real numbers."},
    {qv::str::UpperLowerComputationLimits,
     "The upper and lower computation limits can not be equal."},
    {qv::str::NotFunctionNotComputed,
     "%s is not a function of %s and can not be computed with respect to it."},
    {qv::str::ComputationUnknownName, "%s%s"},
    {qv::str::NotIdentifiedPrimaryVariable,
     "You have not identified the primary variable with which you would like to compute "
     "with respect to. Your function must be a function of the variable you choose."},
    {qv::str::MustStopComputationProcess,
     "You must stop the computation process before closing this utility."},
    {qv::str::CurrentlySearchingRootsMust,
     "You are currently searching for roots, you must first stop the computation process "
     "before closing the window?"},
    {qv::str::NumberComputationStepsMust,
     "The number of computation steps must be greater than zero."},
    {qv::str::ComputationFunctionError,
     "An error occurred while computing the function at %s = %s : %s"},
    {qv::str::ComputationVariableLocked,
     "Variable \"%s\" is temporarily locked by another process, use a different variable "
     "or wait until the other process has completed."},
    {qv::str::NotYetDefinedFunction, "You have not yet defined a function or expression."},
    {qv::str::RecommendedMinimum101Steps,
     "It is recommended that a minimum of 101 steps be used, a smaller number of "
     "increments could result in inaccurate results.  Would you like to continue?"},
    {qv::str::ThereNoPolynomialCoefficients,
     "There are no polynomial coefficients defined, you must first enter the polynomial "
     "coefficients."},
    {qv::str::CurrentlySearchingRootsWait,
     "You are currently searching for roots, please wait until the process is completed "
     "before modifying the expression."},
    {qv::str::ParserError, "Parser Error"},
    {qv::str::OnlyRootsPolynomialCould,
     "Only %s of the %s roots of the polynomial could be found; they are listed."},
    {qv::str::ComplexResultsImaginary,
     "Computation of the specified function has resulted in complex results containing "
     "imaginary components which can not currently be graphed. Would you like to graph "
     "only the real components?"},
    {qv::str::ComplexResultsSmallImaginary,
     "Computation of the specified function has resulted in complex results containing "
     "relatively small imaginary components which might be a result of internal round-off "
     "errors. If this is the case, you can cancel the computation and increase the "
     "zero-threshold using the \"Precision/Format\" tab of the \"Options\" dialog "
     "available from the \"Setup\" menu, or you can continue to graph only the real "
     "components by clicking \"Ok\"."},
    {qv::str::MayEitherComputeRespect,
     " You may either compute with respect to this variable, or you must assign this "
     "variable a value. Would you like to assign this variable a value now?"},
};

#undef QV_REFUSED_CHARACTERS

} // namespace

// Gives other files their way to the table, whose own name is hidden by the unnamed namespace. The
// result is a read-only view that covers the shared tool texts as well as those of the three
// pages, so a caller that wants a single text has to pick it out by id. Nothing is formatted here:
// the placeholders are still in the texts, and filling them is left to the code that shows the
// message.
std::span<const StringEntry> calculusStrings() {
    // The array converts to a span that takes its length from the array's type, so a new entry is
    // included without a count to update. The span only points at the table and copies no entry.
    // That is sound because the table has static storage and outlives each call; if it were moved
    // into this function as an ordinary local, the caller would be left with a dangling view.
    return entries;
}

} // namespace qv::res
