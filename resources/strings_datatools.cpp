// Strings of the data analysis tools: the curve-fitting page and its data points and outlier
// dialogs, the matrices page and the statistical plotting page. The texts that every tool
// page shares are with the calculus tools' strings.
#include "resources/stringtable.h"

namespace qv::res {

namespace {

const StringEntry entries[] = {
    // Shared by the data tools
    {24924, "There are currently no data points to be saved!"},

    // Data points dialog
    {24915, "The data point coordinate values must be real numbers!"},
    {24917, "There is no insertion point selected, please welect the point where you wish to "
            "insert the new one!"},
    {24929, "Do you really want to delete all of the data points for data set \"%s\"?"},
    {25203, "Would you like to add the new data to the current data set? Choosing no will create "
            "a new data set."},
    {21432, "Data point %s has a y coordinate value, only single values are valid, please correct "
            "this before continuing."},

    // Curve fitting
    {24955, "There were %s outliers found in the data set, clicking OK will remove these points "
            "from the data set.  If you wish to save the current data set before going forward, "
            "click the CANCEL button and save the data using the Save Data button."},
    {24956, "There were %s outliers found in the data set, clicking OK will remove these points "
            "from the data set.  If you wish to save the current data set before going forward, "
            "click the CANCEL button and save the data using the Save Data button.\n\nNOTE: The "
            "accuracy of outlier detection diminishes with point quantities less than 30."},
    {24957, "An error occurred and some of the outliers could not be removed from the data set."},
    {25263, "Curve Fitting Utility"},
    {25264, "You are trying to open a 3D data set, 3D data is NOT supported in the Curve Fitting "
            "Utility."},
    {25265, "The imaginary value %s was found in the data. Imaginary data point values can not be "
            "processed in the Curve Fitting Utility."},
    {25266, "One or more functions could not be loaded from the DeridUzi.dll. The dll may be "
            "currupt. You may need to re-install the software. If the problem persists, please "
            "contact Quarvel, LLC."},
    {25267, "The DeridUzi.dll could not be loaded, The dll may be currupt. You may need to "
            "re-install the software. If the problem persists, please contact Quarvel, LLC."},
    {25268, "The DeridUzi.dll could not be located.  The dll appears to be missing. You may need "
            "to re-install the software. If the problem persists, please contact Quarvel, LLC."},
    {25269, "The DeridUzi.dll could not be initialized. The dll may be currupt. You may need to "
            "re-install the software. If the problem persists, please contact Quarvel, LLC."},
    {25270, "The polynomial needs at least two data points. Click Add/Edit to type them, or "
            "Load Data to read them from a file."},
    {25271, "The polynomial function could not be defined."},
    {25272, "The polynomial has not yet been computed. Click the Compute button to compute the "
            "polynomial after you have added your data points."},
    {25273, "The polynomial function %s has been successfully defined. This function can now be "
            "viewed in the Functions List Window of the Math Editor."},
    {25274, "Would you like to redefine the previously defined polynomial function %s ? selecting "
            "no will create a new function."},
    {25275, "The polynomial is too large to save, should you decide to actually save the .qvd "
            "file.  However, if you define the polynomial as a function, it will be saved as a "
            "part of your file."},
    {25276, "You have changed the number of polynomial coefficients, would you like to recompute "
            "the polynomial before you create the graph?"},
    {25277, "Computing the polynomial coefficients, please wait..."},
    {25279, "You have already removed the outliers and found a new Polynomial based on the "
            "removal of these points."},
    {25280, "There were no data points found beyond %s standard deviations from the mean "
            "values."},
    {25281, "There were no data points found beyond %s standard deviations from the mean values. "
            " However, the accuracy of outlier detection diminishes with points quantities less "
            "than 30."},
    {25282, "You must first close the Outlier Removal Threshold Dialog associated with the Curve "
            "Fitting Utility before quitting."},
    {25283, "Clearing will remove the current data set and associated solution, would you like "
            "to continue?"},
    {25284, "Data point %s has no x or y coordinate values, please correct this before "
            "continuing."},
    {25285, "Data point %s has no x coordinate value, please correct this before continuing."},
    {25286, "Data point %s has no y coordinate value, please correct this before continuing."},
    {25287, "Would you like to copy the complete solution in addition to the best fit polynomial "
            "to the Math Editor."},

    // Matrices
    {21299, "Matrix Utility"},
    {21300, "+ (Add)"},
    {21301, "- (Subtract)"},
    {21302, "* (Multiply)"},
    {21303, "Inverse"},
    {21304, "Transpose"},
    {21305, "Determinant"},
    {21306, "Please select the first matrix from the drop down list."},
    {21307, "Please select the second matrix from the drop down list."},
    {21308, "Please select an operation to perform."},
    {21309, "Definition"},
    {21310, "The matrix value can not be imaginary, it must be a real number."},
    {21311, "The matrices you selected are incompatible.  The number of rows and columns of both "
            "matrices must be equal in order to add them."},
    {21312, "The matrices you selected are incompatible.  The number of rows and columns of both "
            "matrices must be equal in order to subtract them."},
    {21313, "The matrices you selected are incompatible.  The number of columns of the first "
            "matrix must equal the number of rows of the second matrix in order to multiply "
            "them."},
    {21314, "The inverse of the matrix you have selected can not be determined.  The matrix must "
            "be square or the number of rows must equal the number of columns in order to "
            "determine the inverse of a matrix."},
    {21316, "The inverse of the matrix you have selected can not be determined.  The matrix is a "
            "singular matrix."},
    {21317, "Please select the result vector from the drop down list."},
    {21318, "You must first define the result vector. There are currently no vectors defined."},
    {21319, "You must first define a matrix before you can execute an operation."},
    {21320, "Matrix 1 is empty and contains no values."},
    {21321, "Answer Matrix"},
    {21322, "Answer"},
    {21323, "The cofactor of the matrix you have selected can not be determined.  The matrix must "
            "be square or the number of rows must equal the number of columns in order to "
            "determine the matrix of cofactors."},
    {21324, "The adjugate of the matrix you have selected can not be determined.  The matrix must "
            "be square or the number of rows must equal the number of columns in order to "
            "determine the adjugate matrix."},
    {21325, "Cofactor"},
    {21326, "Adjugate"},
    {21327, "The matrix name you selected, %s, is not unique, please use a unique name."},
    {21328, "Are you sure you want to delete the selected matrix?"},
    {21329, "Are you sure you want to delete the selected vector?"},
    {21330, "Please select a matrix or vector to delete."},
    {21331, "The determinant of the matrix you have selected can not be determined.  The matrix "
            "must be square or the number of rows must equal the number of columns in order to "
            "determine the determinant of a matrix."},
    {21332, "The matrix is empty."},
    {21333, "The solution can not be determined.  The Matrix A must be square or the number of "
            "rows must equal the number of columns in order to solve the linear expression Ax=b"},
    {21334, "The solution can not be determined.  The Vector B must have the same number of rows "
            "as Matrix A in order to solve the linear expression Ax=b"},
    {21335, "The linear solution can not be determined.  The matrix A is a singular matrix."},
    {21336, "Trace"},
    {21337, "The trace of the matrix is only defined for square matrices where the number of rows "
            "and columns are equal."},
    {21338, "LU Decomp"},
    {21339, "* (Scalar)"},
    {21340, "Scalar Value"},
    {21341, "Matrix B"},
    {21342, "A scalar value was not entered, please enter the numerical scalar value."},
    {21343, "Rank"},

    // Statistical plotting
    {21430, "Statistical Plotting"},
    {21433, "Computing the frequency distribution, please wait..."},
    {21434, "Would you like to insert the raw data into the Math Editor as well as the Intervals "
            "and Frequencies?"},
};

} // namespace

std::span<const StringEntry> dataToolsStrings() {
    return entries;
}

} // namespace qv::res
