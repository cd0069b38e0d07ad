// Strings of the Graph Setup sheet and its pages.
#include "resources/stringids.h"
#include "resources/stringtable.h"

namespace qv::res {

namespace {

// Some limits are written into the text and others are passed in. The minimum of 2 points stands
// in MustGraph2MorePointsX, MustGraph2MorePointsZ, NumberPointsGraphedX and NumberPointsGraphedZ,
// so a change to that rule means editing all four. The upper limits are placeholders:
// MaximumNumberPointsPie takes an integer, but the three "Most..." rows take text, so the number
// must be formatted first. MostGridPointsGraphed speaks of a product: 200 points on X and 300 on Z
// count as 60000 against its limit.
const StringEntry entries[] = {
    {qv::str::MustFirstEnterName,
     "You must first enter the name of your graph before you can add it!"},
    {qv::str::MustFirstChooseGraph, "You must first choose a graph name!"},
    {qv::str::GraphNameDefinedAlready,
     "This graph name has been defined already, use a unique graph name!"},
    {qv::str::SureDeleteGraph, "Are you sure that you want to delete \"%s\"?"},
    {qv::str::GraphBuildingNotDeleted,
     "A graph is being built: \"%s\" can be deleted once the build has finished or has been "
     "stopped."},
    {qv::str::ChangedDoWishSave, "\"%s\" has changed do you wish to save your changes?"},
    {qv::str::FunctionDependentVariableWhich,
     "Function \"%s\" is dependent on variable ' %s ' which has not yet been defined, you "
     "must either define this variable and give it a value or select the variable as "
     "either the X or Z axis variable and define upper and lower limits for the "
     "variable. Would you like to assign this variable a constant value?"},
    {qv::str::ThereNoVariablesSelected,
     "There have been no variables selected to be graphed! Would you like to use default "
     "values?"},
    {qv::str::PointCountMissingX,
     "The number of points to be graphed have not been identifed for the X axis "
     "variable!"},
    {qv::str::PointCountMissingZ,
     "The number Of points to be graphed have not been identifed for the Z axis "
     "variable!"},
    {qv::str::MaximumNumberPointsPie,
     "The maximum number of points for a pie chart is %d and has been exceeded!"},
    {qv::str::MustSelectFunctionAdd,
     "You must select a function to add from the \"Defined Functions\" list box!"},
    {qv::str::MustSelectFunctionRemove,
     "You must select a function to remove from the \"Functions To Graph\" list box!"},
    {qv::str::ThereCurrentlyNoFunctions,
     "There are currently no functions to be graphed so there is nothing to remove!"},
    {qv::str::AlreadyAddedFunctionList,
     "You have already added this function to the list to be graphed!"},
    {qv::str::ThereNoFunctionsGraph,
     "There are no functions to Graph, you must first define some functions!"},
    {qv::str::ThereCurrentlyNoGraphs,
     "There are currently no graphs defined, you must define a graph first!"},
    {qv::str::FunctionNoLongerDefinedRemoved,
     "The function \"%s = %s\" is no longer defined and will be removed from \"%s\"!"},
    {qv::str::GraphFunctionOrPointsSelect,
     "You must graph either a function or data points. You can select a function from "
     "the list of defined functions.  If there are no defined functions you can define "
     "one using the \"Edit Function\" button, or select one from the \"Function "
     "Library\"."},
    {qv::str::ThereNoFunctionsSelectedData,
     "There have been no functions selected or data points defined to be graphed. you "
     "must graph either a function or data points. Press the \"Graph Data Points\" or "
     "the \"Graph Functions\" buttons to graph either data points or functions."},
    {qv::str::LowerUpperRangeLimits, "The lower And upper range limits can not be equal!"},
    {qv::str::NumberPointsMustInteger, "The number of points must be an integer value!"},
    {qv::str::UpperLowerRangeLimits, "The upper and lower range limits must be real numbers!"},
    {qv::str::NumberPointsMustGreater, "The number of points must be greater than zero!"},
    {qv::str::LowerUpperLimitsNumber,
     "The lower/upper limits, and the number of points must all be specified!"},
    {qv::str::ThereNoCommonVariablesBetweenEquations,
     "There are no common variables between your equations!"},
    {qv::str::Minimum2DataSets,
     "A minimum of 2 data sets or equations are required for a \"HiLo Graph\", you have "
     "only defined one!"},
    {qv::str::HiLoOpenCloseNeedsFourSets,
     "A minimum of 4 data sets or equations are required for a \"HiLo Open Close "
     "Graph\", you have only defined %d!"},
    {qv::str::DataIdentifiedSelectedGraph,
     "The data identified for the selected graph appears to have no problems and is ready "
     "to be graphed!"},
    {qv::str::MustGraph2MorePointsX, "You must graph 2 or more points for the X axis variable!"},
    {qv::str::MustGraph2MorePointsZ, "You must graph 2 or more points for the Z axis variable!"},
    {qv::str::XAxisUpperLower, "The X axis upper and lower range limits can not be equal!"},
    {qv::str::ZAxisUpperLower, "The Z axis upper and lower range limits can not be equal!"},
    {qv::str::NumberPointsGraphedX,
     "The number of points to be graphed on the X axis must be an integer greater than or "
     "equal to 2!"},
    {qv::str::NumberPointsGraphedZ,
     "The number of points to be graphed on the Z axis must be an integer greater than or "
     "equal to 2!"},
    {qv::str::MostPointsGraphedX,
     "The number of points to be graphed on the X axis can not be greater than %s!"},
    {qv::str::MostPointsGraphedZ,
     "The number of points to be graphed on the Z axis can not be greater than %s!"},
    {qv::str::MostGridPointsGraphed,
     "The number of points to be graphed on the X axis times the number on the Z axis can "
     "not be greater than %s!"},
    {qv::str::CandleNeedsFourSets,
     "A minimum of 4 data sets 0r equations are required for a \"Candle Graph\", you have "
     "only defined %d!"},
    {qv::str::ChangeNameCurrentlySelected,
     "To change the name of the currently selected graph, just modify the graph name and "
     "then click the edit button."},
    {qv::str::ThereNoCommonVariablesBetweenFunction,
     "There are no common variables between the function %s and the current list of "
     "functions to be graphed. You can only graph functions with common variables. You "
     "can modify the variables in this function, would you like to do this now?"},
    {qv::str::ThereNoCommonVariablesBetweenLibrary,
     "There are no common variables between the library function %s and the current "
     "list of functions to be graphed. You can only graph functions with common "
     "variables. You can redefine this function to use common variables using the "
     "Function Manager if you wish."},
    {qv::str::MustAssignVariableConstant,
     "You must assign the variable ' %s ' a constant value in order to continue."},
    {qv::str::BasedSelectedFunctionsBuilding,
     "Based on your selected functions you are building a 2D graph, function \"%s\" is "
     "dependent on variable ' %s ' which has not yet been defined, you must define this "
     "variable and give it a value. Would you like to assign this variable a value now?"},
    {qv::str::CurrentlyG2dG3dFile,
     "You currently have a *.g2d or *.g3d file loaded which is a read-only file format. "
     "You can not currenly modify a graph that has been opened in this format."},
    {qv::str::GraphTypeSelectedNot,
     "The %s graph type you have selected is not available for the data you are trying "
     "to graph.  In order to use this graph type, all x-axis coordinate values must be "
     "equivalent for all data sets and functions.  You must modify your x-axis "
     "coordinate values in your data sets and/or functions so they are equal. "
     "Alternatively, you can choose another type of graph such as a Plot, Line, Area, "
     "Scatter or Polar graph."},
    {qv::str::NotGraphBothEquations,
     "You can not graph both equations and data points in 3-dimensions, you must remove "
     "the equation or the data points!"},
    {qv::str::NotGraphMoreThan, "You can not graph more than one equation in 3-dimensions!"},
    {qv::str::WarningChoosenGraphExceptionally,
     "Warning, you have choosen to graph an exceptionally large number of points, it is "
     "recommended that you reduce this quantity. Proceeding can cause unpredictable "
     "results in the graphic display due to the extremely high resolution. Do you wish "
     "to continue?"},
    {qv::str::GraphFunctionOrPointsContinue,
     "You must graph either a function or data points to continue.  currently you do "
     "not have any functions or data sets defined."},
    {qv::str::AllGraphAxesMust, "All your graph axes must have a label."},
    {qv::str::EnteredZValueDo,
     "You have entered a Z Value, do you want to keep this value?  Keeping this value "
     "asserts that you are building a 3D plot and requires that unique Z Values be "
     "entered in ALL subsquent datasets."},
    {qv::str::NextButton, "Next"},
    {qv::str::FinishButton, "Finish"},
    {qv::str::MustEnterValidSet,
     "You must enter a valid set name in the \"Set Name\" drop down box!"},
    {qv::str::DataSetDefinedName,
     "The data set defined by the name \"%s\" has not been defined and therefore, the data "
     "set could not be deleted!"},
    {qv::str::DoReallyWantDeleteData,
     "Do you really want to delete data set \"%s\", you will loose all of your data "
     "points?"},
    {qv::str::ThereNoDataSets, "There are no data sets to delete!"},
    {qv::str::ThereNotAnyData, "There have not been any data points defined for data set \"%s\"!"},
    {qv::str::ThereNoYZ,
     "There have been no Y or Z values for the data point coordinates defined for data "
     "set \"%s\"!"},
    {qv::str::ThereNoXZ,
     "There have been no X or Z values for the data point coordinates defined for data "
     "set \"%s\"!"},
    {qv::str::ThereNoXY,
     "There have been no X or Y values for the data point coordinates defined for data "
     "set \"%s\"!"},
    {qv::str::QuantityXYCoordinate,
     "The quantity of X and Y coordinate value pairs must be equal in data set \"%s\"! "
     "You are missing an X or Y coordinate value."},
    {qv::str::QuantityYZCoordinate,
     "The quantity of Y and Z coordinate value pairs must be equal in data set \"%s\"! "
     "You are missing a Y or Z coordinate value."},
    {qv::str::QuantityXZCoordinate,
     "The quantity of X and Z coordinate value pairs must be equal in data set \"%s\"! "
     "You are missing an X or Z coordinate value."},
    {qv::str::QuantityXYZ,
     "The quantity of X, Y And Z coordinate values must be equal in cata set \"%s\"! You "
     "are missing an X, Y or Z coordinate value."},
    {qv::str::IncompleteCoordinateValuesDetected,
     "Incomplete coordinate values have been detected in data set \"%s\"!"},
    {qv::str::MustMoreThanOne,
     "You must have more than one data set to graph a 3-dimensional surface!"},
    {qv::str::ZDataPointValues,
     "The Z data point values for data sets \"%s\" and \"%s\" are equal. Each data set "
     "must have a unique set of X data point values for a 3-dimensional graph."},
    {qv::str::XDataPointValues,
     "The X data point values for data sets \"%s\" and \"%s\" are not equal. Each data set "
     "must have a common set of Z data point values for a 3-dimensional graph."},
    {qv::str::ThereCurrentlyNoDataSets,
     "There are currently no data sets defined, you must first define a data set!"},
    {qv::str::WarningAdding2dData,
     "Warning, You are adding 2D data points to a 3D graph, do you wish to continue?"},
    {qv::str::WarningAdding3dData,
     "Warning, You are adding 3D data points to a 2D graph, do you wish to Continue?"},
    {qv::str::NotGraphEquationData,
     "You can not graph an equation and data points in 3-dimensions, you must remove the "
     "equation before you can add the data points!"},
    {qv::str::NoDataFoundSelected, "No data was found in the selected file!"},
    {qv::str::ImaginaryCoordinateValuesDetected,
     "Imaginary coordinate values have been detected in data set \"%s\"!  The selected "
     "graph type does not support graphing of imaginary coordinate values!"},
    {qv::str::DataLoadingContainsZ,
     "The data that you are loading contains Z coordinate values which are different "
     "from the current data set, the Z coordinate values for the current data set will "
     "be used!"},
    {qv::str::NewDataSetAdd,
     "The new data set will add additional points not currently in the other data sets, "
     "matching X coordinate values will be added to each of the other data sets, you will "
     "have to fill in the Y coordinate values!"},
    {qv::str::CurrentlyDefinedDefaultColor,
     "The currently defined default color configuration will be lost, do you wish to "
     "continue?"},
    {qv::str::CurrentColorConfigurationReplaced,
     "The current color configuration will be replaced by the default color "
     "configuration, co you wish to continue?"},
    {qv::str::InvalidProgressionXValues,
     "An invalid progression of X values has veen detected in data set \"%s\"!  Each "
     "successive value of X must be greater than the previous value in order to plot the "
     "data in a 3D graph. In other words, 3D graphs are not allowed to \"fold over\" on "
     "itself."},
    {qv::str::NotGraphDataPoints,
     "You can not graph data points together with a 3D function. To graph data points, "
     "remove the function from the graph or create a new graph."},
    {qv::str::DataSetAlreadyUsed,
     "Data set %s has already been used, Please select another data set name."},
    {qv::str::InconsistentZDataPoint,
     "Inconsistent Z data point values have been found in the new data, only a single Z "
     "data point value can be used, the first Z data value of %s will be used."},
    {qv::str::SetPointNoXYValues,
     "Data point %s has no x or y coordinate values in data set %s, please correct this "
     "before continuing."},
    {qv::str::SetPointNoXValue,
     "Data point %s has no x coordinate value in data set %s, please correct this before "
     "continuing."},
    {qv::str::SetPointNoYValue,
     "Data point %s has no y coordinate value in data set %s, please correct this before "
     "continuing."},
    {qv::str::DataSetNameNot,
     "The data set name can not be empty, please enter a name for the data set."},
};

} // namespace

// Callers have to match the placeholders row by row, since similar messages differ. The SetPoint
// rows take the data point first and the data set second; swapped arguments would still format,
// but name the wrong things. FunctionNoLongerDefinedRemoved takes both sides of the function and
// then the graph name, and it only announces the removal, so it leaves the user no choice to
// answer. HiLoOpenCloseNeedsFourSets and CandleNeedsFourSets take the count as an integer, so 3
// gives "only defined 3!", whereas Minimum2DataSets has "one" in its wording and takes no
// argument.
std::span<const StringEntry> graphSetupStrings() {
    // The view refers to the rows in place and keeps the order written above. Its elements are
    // const, so a caller that wants to fill in a placeholder must format into a buffer of its own.
    return entries;
}

} // namespace qv::res
