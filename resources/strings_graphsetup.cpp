// Strings of the Graph Setup sheet and its pages.
#include "resources/stringtable.h"

namespace qv::res {

namespace {

const StringEntry entries[] = {
    {24608, "You must first enter the name of your graph before you can add it!"},
    {24609, "You must first choose a graph name!"},
    {24610, "This graph name has been defined already, use a unique graph name!"},
    {24611, "Are you sure that you want to delete \"%s\"?"},
    {24612, "\"%s\" has changed do you wish to save your changes?"},
    {24613, "Function \"%s\" is dependent on variable ' %s ' which has not yet been defined, you "
            "must either define this variable and give it a value or select the variable as "
            "either the X or Z axis variable and define upper and lower limits for the "
            "variable. Would you like to assign this variable a constant value?"},
    {24615, "There have been no variables selected to be graphed! Would you like to use default "
            "values?"},
    {24616, "The number of points to be graphed have not been identifed for the X axis "
            "variable!"},
    {24617, "The number Of points to be graphed have not been identifed for the Z axis "
            "variable!"},
    {24618, "The maximum number of points for a pie chart is %d and has been exceeded!"},
    {24629, "You must select a function to add from the \"Defined Functions\" list box!"},
    {24630, "You must select a function to remove from the \"Functions To Graph\" list box!"},
    {24631, "There are currently no functions to be graphed so there is nothing to remove!"},
    {24632, "You have already added this function to the list to be graphed!"},
    {24633, "There are no functions to Graph, you must first define some functions!"},
    {24634, "There are currently no graphs defined, you must define a graph first!"},
    {24637, "The function \"%s = %s\" is no longer defined and will be removed from \"%s\"!"},
    {24640, "You must graph either a function or data points. You can select a function from "
            "the list of defined functions.  If there are no defined functions you can define "
            "one using the \"Edit Function\" button, or select one from the \"Function "
            "Library\"."},
    {24641, "There have been no functions selected or data points defined to be graphed. you "
            "must graph either a function or data points. Press the \"Graph Data Points\" or "
            "the \"Graph Functions\" buttons to graph either data points or functions."},
    {24662, "The lower And upper range limits can not be equal!"},
    {24663, "The number of points must be an integer value!"},
    {24667, "The upper and lower range limits must be real numbers!"},
    {24668, "The number of points must be greater than zero!"},
    {24669, "The lower/upper limits, and the number of points must all be specified!"},
    {24690, "There are no common variables between your equations!"},
    {24801, "A minimum of 2 data sets or equations are required for a \"HiLo Graph\", you have "
            "only defined one!"},
    {24802, "A minimum of 4 data sets or equations are required for a \"HiLo Open Close "
            "Graph\", you have only defined %d!"},
    {24803, "The data identified for the selected graph appears to have no problems and is ready "
            "to be graphed!"},
    {24804, "You must graph 2 or more points for the X axis variable!"},
    {24805, "You must graph 2 or more points for the Z axis variable!"},
    {24806, "The X axis upper and lower range limits can not be equal!"},
    {24807, "The Z axis upper and lower range limits can not be equal!"},
    {24808, "The number of points to be graphed on the X axis must be an integer greater than or "
            "equal to 2!"},
    {24809, "The number of points to be graphed on the Z axis must be an integer greater than or "
            "equal to 2!"},
    {24810, "A minimum of 4 data sets 0r equations are required for a \"Candle Graph\", you have "
            "only defined %d!"},
    {24813, "To change the name of the currently selected graph, just modify the graph name and "
            "then click the edit button."},
    {24815, "There are no common variables between the function %s and the current list of "
            "functions to be graphed. You can only graph functions with common variables. You "
            "can modify the variables in this function, would you like to do this now?"},
    {24816, "There are no common variables between the library function %s and the current "
            "list of functions to be graphed. You can only graph functions with common "
            "variables. You can redefine this function to use common variables using the "
            "Function Manager if you wish."},
    {24817, "You must assign the variable ' %s ' a constant value in order to continue."},
    {24818, "Based on your selected functions you are building a 2D graph, function \"%s\" is "
            "dependent on variable ' %s ' which has not yet been defined, you must define this "
            "variable and give it a value. Would you like to assign this variable a value now?"},
    {24821, "You currently have a *.g2d or *.g3d file loaded which is a read-only file format. "
            "You can not currenly modify a graph that has been opened in this format."},
    {24823, "The %s graph type you have selected is not available for the data you are trying "
            "to graph.  In order to use this graph type, all x-axis coordinate values must be "
            "equivalent for all data sets and functions.  You must modify your x-axis "
            "coordinate values in your data sets and/or functions so they are equal. "
            "Alternatively, you can choose another type of graph such as a Plot, Line, Area, "
            "Scatter or Polar graph."},
    {24907, "You can not graph both equations and data points in 3-dimensions, you must remove "
            "the equation or the data points!"},
    {24908, "You can not graph more than one equation in 3-dimensions!"},
    {24911, "Warning, you have choosen to graph an exceptionally large number of points, it is "
            "recommended that you reduce this quantity. Proceeding can cause unpredictable "
            "results in the graphic display due to the extremely high resolution. Do you wish "
            "to continue?"},
    {24642, "You must graph either a function or data points to continue.  currently you do "
            "not have any functions or data sets defined."},
    {24643, "All your graph axes must have a label."},
    {24819, "You have entered a Z Value, do you want to keep this value?  Keeping this value "
            "asserts that you are building a 3D plot and requires that unique Z Values be "
            "entered in ALL subsquent datasets."},
    {24825, "Next"},
    {24826, "Finish"},
    {24893, "You must enter a valid set name in the \"Set Name\" drop down box!"},
    {24894, "The data set defined by the name \"%s\" has not been defined and therefore, the data "
            "set could not be deleted!"},
    {24895, "Do you really want to delete data set \"%s\", you will loose all of your data "
            "points?"},
    {24896, "There are no data sets to delete!"},
    {24897, "There have not been any data points defined for data set \"%s\"!"},
    {24898, "There have been no Y or Z values for the data point coordinates defined for data "
            "set \"%s\"!"},
    {24899, "There have been no X or Z values for the data point coordinates defined for data "
            "set \"%s\"!"},
    {24900, "There have been no X or Y values for the data point coordinates defined for data "
            "set \"%s\"!"},
    {24901, "The quantity of X and Y coordinate value pairs must be equal in data set \"%s\"! "
            "You are missing an X or Y coordinate value."},
    {24902, "The quantity of Y and Z coordinate value pairs must be equal in data set \"%s\"! "
            "You are missing a Y or Z coordinate value."},
    {24903, "The quantity of X and Z coordinate value pairs must be equal in data set \"%s\"! "
            "You are missing an X or Z coordinate value."},
    {24904, "The quantity of X, Y And Z coordinate values must be equal in cata set \"%s\"! You "
            "are missing an X, Y or Z coordinate value."},
    {24905, "Incomplete coordinate values have been detected in data set \"%s\"!"},
    {24909, "You must have more than one data set to graph a 3-dimensional surface!"},
    {24913, "The Z data point values for data sets \"%s\" and \"%s\" are equal. Each data set "
            "must have a unique set of X data point values for a 3-dimensional graph."},
    {24914, "The X data point values for data sets \"%s\" and \"%s\" are not equal. Each data set "
            "must have a common set of Z data point values for a 3-dimensional graph."},
    {24916, "There are currently no data sets defined, you must first define a data set!"},
    {24920, "Warning, You are adding 2D data points to a 3D graph, do you wish to continue?"},
    {24921, "Warning, You are adding 3D data points to a 2D graph, do you wish to Continue?"},
    {24922, "You can not graph an equation and data points in 3-dimensions, you must remove the "
            "equation before you can add the data points!"},
    {24923, "No data was found in the selected file!"},
    {24925, "Imaginary coordinate values have been detected in data set \"%s\"!  The selected "
            "graph type does not support graphing of imaginary coordinate values!"},
    {24926, "The data that you are loading contains Z coordinate values which are different "
            "from the current data set, the Z coordinate values for the current data set will "
            "be used!"},
    {24928, "The new data set will add additional points not currently in the other data sets, "
            "matching X coordinate values will be added to each of the other data sets, you will "
            "have to fill in the Y coordinate values!"},
    {24952, "The currently defined default color configuration will be lost, do you wish to "
            "continue?"},
    {24953, "The current color configuration will be replaced by the default color "
            "configuration, co you wish to continue?"},
    {25200, "An invalid progression of X values has veen detected in data set \"%s\"!  Each "
            "successive value of X must be greater than the previous value in order to plot the "
            "data in a 3D graph. In other words, 3D graphs are not allowed to \"fold over\" on "
            "itself."},
    {25201, "You can not graph data points together with a 3D function. To graph data points, "
            "remove the function from the graph or create a new graph."},
    {25202, "Data set %s has already been used, Please select another data set name."},
    {25204, "Inconsistent Z data point values have been found in the new data, only a single Z "
            "data point value can be used, the first Z data value of %s will be used."},
    {25207, "Data point %s has no x or y coordinate values in data set %s, please correct this "
            "before continuing."},
    {25208, "Data point %s has no x coordinate value in data set %s, please correct this before "
            "continuing."},
    {25209, "Data point %s has no y coordinate value in data set %s, please correct this before "
            "continuing."},
    {25210, "The data set name can not be empty, please enter a name for the data set."},
};

} // namespace

std::span<const StringEntry> graphSetupStrings() {
    return entries;
}

} // namespace qv::res
