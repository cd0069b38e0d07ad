// Strings of the data analysis tools: the curve-fitting page and its data points and outlier
// dialogs, the matrices page and the statistical plotting page. The texts that every tool
// page shares are with the calculus tools' strings.
#include "resources/stringids.h"
#include "resources/stringtable.h"

namespace qv::res {

namespace {

// Some messages come in pairs or sets, and the caller must choose the right one. The two FewPoints
// texts repeat their partners and add a warning for fewer than 30 points: 12 points call for the
// warning, 30 do not. In the texts about outliers found, %s is how many there are; in those about
// none found, it is the threshold in standard deviations. Missing coordinates have one text for
// both, one for x and one for y. The four DeridUzi.dll texts separate a missing file, a failed
// load, a failed initialization and missing functions. The limit 30 and the file name are written
// out in each text, so a change must be made in all of them.
const StringEntry entries[] = {
    // Shared by the data tools
    {qv::str::ThereCurrentlyNoDataPoints, "There are currently no data points to be saved!"},

    // Data points dialog
    {qv::str::DataPointCoordinateValues, "The data point coordinate values must be real numbers!"},
    {qv::str::ThereNoInsertionPoint,
     "There is no insertion point selected, please welect the point where you wish to "
     "insert the new one!"},
    {qv::str::DoReallyWantDeleteAll,
     "Do you really want to delete all of the data points for data set \"%s\"?"},
    {qv::str::WouldLikeAddNewDataCurrent,
     "Would you like to add the new data to the current data set? Choosing no will create "
     "a new data set."},
    {qv::str::DataPointYCoordinate,
     "Data point %s has a y coordinate value, only single values are valid, please correct "
     "this before continuing."},

    // Curve fitting
    {qv::str::OutliersFoundRemove,
     "There were %s outliers found in the data set, clicking OK will remove these points "
     "from the data set.  If you wish to save the current data set before going forward, "
     "click the CANCEL button and save the data using the Save Data button."},
    {qv::str::OutliersFoundRemoveFewPoints,
     "There were %s outliers found in the data set, clicking OK will remove these points "
     "from the data set.  If you wish to save the current data set before going forward, "
     "click the CANCEL button and save the data using the Save Data button.\n\nNOTE: The "
     "accuracy of outlier detection diminishes with point quantities less than 30."},
    {qv::str::ErrorOccurredSomeOutliers,
     "An error occurred and some of the outliers could not be removed from the data set."},
    {qv::str::CurveFittingUtility, "Curve Fitting Utility"},
    {qv::str::TryingOpen3dData,
     "You are trying to open a 3D data set, 3D data is NOT supported in the Curve Fitting "
     "Utility."},
    {qv::str::ImaginaryValueFoundData,
     "The imaginary value %s was found in the data. Imaginary data point values can not be "
     "processed in the Curve Fitting Utility."},
    {qv::str::OneMoreFunctionsCould,
     "One or more functions could not be loaded from the DeridUzi.dll. The dll may be "
     "currupt. You may need to re-install the software. If the problem persists, please "
     "contact Quarvel, LLC."},
    {qv::str::DeridUziDllCouldNotLoaded,
     "The DeridUzi.dll could not be loaded, The dll may be currupt. You may need to "
     "re-install the software. If the problem persists, please contact Quarvel, LLC."},
    {qv::str::DeridUziDllCouldNotLocated,
     "The DeridUzi.dll could not be located.  The dll appears to be missing. You may need "
     "to re-install the software. If the problem persists, please contact Quarvel, LLC."},
    {qv::str::DeridUziDllCouldNotInitialized,
     "The DeridUzi.dll could not be initialized. The dll may be currupt. You may need to "
     "re-install the software. If the problem persists, please contact Quarvel, LLC."},
    {qv::str::PolynomialNeedsLeastTwo,
     "The polynomial needs at least two data points. Click Add/Edit to type them, or "
     "Load Data to read them from a file."},
    {qv::str::PolynomialFunctionCouldNot, "The polynomial function could not be defined."},
    {qv::str::PolynomialNotYetComputed,
     "The polynomial has not yet been computed. Click the Compute button to compute the "
     "polynomial after you have added your data points."},
    {qv::str::PolynomialFunctionSuccessfullyDefined,
     "The polynomial function %s has been successfully defined. This function can now be "
     "viewed in the Functions List Window of the Math Editor."},
    {qv::str::WouldLikeRedefinePreviously,
     "Would you like to redefine the previously defined polynomial function %s ? selecting "
     "no will create a new function."},
    {qv::str::PolynomialTooLargeSave,
     "The polynomial is too large to save, should you decide to actually save the .qvd "
     "file.  However, if you define the polynomial as a function, it will be saved as a "
     "part of your file."},
    {qv::str::ChangedNumberPolynomialCoefficients,
     "You have changed the number of polynomial coefficients, would you like to recompute "
     "the polynomial before you create the graph?"},
    {qv::str::ComputingPolynomialCoefficientsWait,
     "Computing the polynomial coefficients, please wait..."},
    {qv::str::AlreadyRemovedOutliersFound,
     "You have already removed the outliers and found a new Polynomial based on the "
     "removal of these points."},
    {qv::str::NoOutliersFound,
     "There were no data points found beyond %s standard deviations from the mean "
     "values."},
    {qv::str::NoOutliersFoundFewPoints,
     "There were no data points found beyond %s standard deviations from the mean values. "
     " However, the accuracy of outlier detection diminishes with points quantities less "
     "than 30."},
    {qv::str::MustFirstCloseOutlier,
     "You must first close the Outlier Removal Threshold Dialog associated with the Curve "
     "Fitting Utility before quitting."},
    {qv::str::ClearingRemoveCurrentData,
     "Clearing will remove the current data set and associated solution, would you like "
     "to continue?"},
    {qv::str::PointNoXYValues,
     "Data point %s has no x or y coordinate values, please correct this before "
     "continuing."},
    {qv::str::PointNoXValue,
     "Data point %s has no x coordinate value, please correct this before continuing."},
    {qv::str::PointNoYValue,
     "Data point %s has no y coordinate value, please correct this before continuing."},
    {qv::str::WouldLikeCopyComplete,
     "Would you like to copy the complete solution in addition to the best fit polynomial "
     "to the Math Editor."},

    // Matrices
    {qv::str::MatrixUtility, "Matrix Utility"},
    {qv::str::MatrixAdd, "+ (Add)"},
    {qv::str::MatrixSubtract, "- (Subtract)"},
    {qv::str::MatrixMultiply, "* (Multiply)"},
    {qv::str::MatrixInverse, "Inverse"},
    {qv::str::MatrixTranspose, "Transpose"},
    {qv::str::MatrixDeterminant, "Determinant"},
    {qv::str::SelectFirstMatrixDrop, "Please select the first matrix from the drop down list."},
    {qv::str::SelectSecondMatrixDrop, "Please select the second matrix from the drop down list."},
    {qv::str::SelectOperationPerform, "Please select an operation to perform."},
    {qv::str::MatrixDefinition, "Definition"},
    {qv::str::MatrixValueNotImaginary,
     "The matrix value can not be imaginary, it must be a real number."},
    {qv::str::MatricesIncompatibleToAdd,
     "The matrices you selected are incompatible.  The number of rows and columns of both "
     "matrices must be equal in order to add them."},
    {qv::str::MatricesIncompatibleToSubtract,
     "The matrices you selected are incompatible.  The number of rows and columns of both "
     "matrices must be equal in order to subtract them."},
    {qv::str::MatricesSelectedIncompatibleNumberColumns,
     "The matrices you selected are incompatible.  The number of columns of the first "
     "matrix must equal the number of rows of the second matrix in order to multiply "
     "them."},
    {qv::str::InverseNeedsSquareMatrix,
     "The inverse of the matrix you have selected can not be determined.  The matrix must "
     "be square or the number of rows must equal the number of columns in order to "
     "determine the inverse of a matrix."},
    {qv::str::InverseOfSingularMatrix,
     "The inverse of the matrix you have selected can not be determined.  The matrix is a "
     "singular matrix."},
    {qv::str::SelectResultVectorDrop, "Please select the result vector from the drop down list."},
    {qv::str::MustFirstDefineResult,
     "You must first define the result vector. There are currently no vectors defined."},
    {qv::str::MustFirstDefineMatrix,
     "You must first define a matrix before you can execute an operation."},
    {qv::str::Matrix1EmptyContains, "Matrix 1 is empty and contains no values."},
    {qv::str::AnswerMatrixLabel, "Answer Matrix"},
    {qv::str::AnswerLabel, "Answer"},
    {qv::str::CofactorMatrixSelectedNot,
     "The cofactor of the matrix you have selected can not be determined.  The matrix must "
     "be square or the number of rows must equal the number of columns in order to "
     "determine the matrix of cofactors."},
    {qv::str::AdjugateMatrixSelectedNot,
     "The adjugate of the matrix you have selected can not be determined.  The matrix must "
     "be square or the number of rows must equal the number of columns in order to "
     "determine the adjugate matrix."},
    {qv::str::MatrixCofactor, "Cofactor"},
    {qv::str::MatrixAdjugate, "Adjugate"},
    {qv::str::MatrixNameSelectedNot,
     "The matrix name you selected, %s, is not unique, please use a unique name."},
    {qv::str::SureWantDeleteSelectedMatrix, "Are you sure you want to delete the selected matrix?"},
    {qv::str::SureWantDeleteSelectedVector, "Are you sure you want to delete the selected vector?"},
    {qv::str::SelectMatrixVectorDelete, "Please select a matrix or vector to delete."},
    {qv::str::DeterminantMatrixSelectedNot,
     "The determinant of the matrix you have selected can not be determined.  The matrix "
     "must be square or the number of rows must equal the number of columns in order to "
     "determine the determinant of a matrix."},
    {qv::str::MatrixEmpty, "The matrix is empty."},
    {qv::str::SolutionNotDeterminedMatrix,
     "The solution can not be determined.  The Matrix A must be square or the number of "
     "rows must equal the number of columns in order to solve the linear expression Ax=b"},
    {qv::str::SolutionNotDeterminedVector,
     "The solution can not be determined.  The Vector B must have the same number of rows "
     "as Matrix A in order to solve the linear expression Ax=b"},
    {qv::str::LinearSolutionNotDetermined,
     "The linear solution can not be determined.  The matrix A is a singular matrix."},
    {qv::str::MatrixTrace, "Trace"},
    {qv::str::TraceMatrixOnlyDefined,
     "The trace of the matrix is only defined for square matrices where the number of rows "
     "and columns are equal."},
    {qv::str::MatrixLuDecomposition, "LU Decomp"},
    {qv::str::MatrixScalar, "* (Scalar)"},
    {qv::str::ScalarValue, "Scalar Value"},
    {qv::str::MatrixB, "Matrix B"},
    {qv::str::ScalarValueNotEntered,
     "A scalar value was not entered, please enter the numerical scalar value."},
    {qv::str::MatrixRank, "Rank"},

    // Statistical plotting
    {qv::str::StatisticalPlotting, "Statistical Plotting"},
    {qv::str::ComputingFrequencyDistributionWait,
     "Computing the frequency distribution, please wait..."},
    {qv::str::WouldLikeInsertRaw,
     "Would you like to insert the raw data into the Math Editor as well as the Intervals "
     "and Frequencies?"},
};

} // namespace

// The matrix texts in this view state the size rules that the operations depend on. Adding and
// subtracting need equal rows and columns in both matrices. Multiplying needs the first matrix's
// columns to equal the second's rows, so a 2 by 3 matrix can be multiplied by a 3 by 4 one but not
// by another 2 by 3. Inverse, determinant, cofactor, adjugate and trace need a square matrix, and
// Ax=b also needs b to have as many rows as A. A singular matrix has separate texts for the
// inverse and for the linear solution, because it can pass the size rule and still have no answer.
std::span<const StringEntry> dataToolsStrings() {
    // The span covers the whole table in the order written, and that order does not group the
    // matrix operation labels: Add to Determinant stand together, but Cofactor, Adjugate, Trace,
    // LU Decomp, Scalar and Rank are spread among the error messages. Code that builds a list of
    // operations therefore has to name each id, as a slice of this span would bring messages in
    // with the labels. The elements are const, so a caller can not change a text for the others
    // through the view.
    return entries;
}

} // namespace qv::res
