// Strings of the quick calculation page and the quick 2-D and 3-D graph pages.
#include "resources/stringids.h"
#include "resources/stringtable.h"

namespace qv::res {

namespace {

// The explanation of the three answers, shared by two questions in the table. It has to be a macro
// that expands to string literals, because only literals are joined to the one before them at
// compile time; a pointer constant could not be appended this way. The leading "\n\n" sets the
// list apart as its own paragraph. A message box that shows it must offer Yes, No and Cancel with
// the meanings given here, and changing what an answer does means changing this text too.
#define QV_PLACEMENT_CHOICES                                                                       \
    "\n\nYES - Create a new graph\nNO - Add function to current graph\nCANCEL - Stop and do "      \
    "nothing"

// Only GraphFunctionChangedGraph and WouldLikeGraphData append the choices, so "graph?" is
// followed by a blank line and the YES, NO and CANCEL lines. GraphVariableChangedIts and
// GraphVariableChangedNot ask just about a new graph, since their texts say the variable does not
// fit the current one. GraphVariableChangedIts takes three texts: the original variable, the
// current one and the one the function should use. The secondary variable's range of 1 to 10
// points is spelled out over two rows, so a new upper limit must be written into
// NumberPointsSecondaryVariableNot.
const StringEntry entries[] = {
    {qv::str::VariableEnteredInvalidParameter,
     "The variable you entered is invalid. The parameter %s must be an arithmetic "
     "variable and can not contain any of the following "
     "characters !+-<>*/%^=()[]{},;:#$@&?~`'\"|\\."},
    {qv::str::QuickGraphUtility, "Quick Graph Utility"},
    {qv::str::QuickCalcUtility, "Quick Calc Utility"},
    {qv::str::GraphFunctionChangedGraph,
     "The graph function has changed, you can graph the new function on the current "
     "graph or you can create a new graph.\n\nWould you like to create a new "
     "graph?" QV_PLACEMENT_CHOICES},
    {qv::str::GraphVariableChangedIts,
     "The graph variable has changed from it's original value of \"%s\" and is not "
     "consistant with the current value of \"%s\". To continue, you must create a new "
     "graph or modify your function to use \"%s\" as the dependent variable. Would you "
     "like to create a new graph?"},
    {qv::str::GraphVariableChangedNot,
     "The graph variable has changed and is not consistant with the current graph "
     "variable \"%s\", would you like to create a new graph?"},
    {qv::str::CurrentGraphFocusFocus,
     "The current graph in focus is %s, the focus must be changed back to your Quick "
     "Graph in order to proceed, would you like to change the focus?"},
    {qv::str::StopComputingBeforeClosing,
     "You are currently computing, you must first stop the computation process before "
     "closing the window?"},
    {qv::str::CurrentlyComputingGraphingExpression,
     "You are currently computing or graphing this expression, please wait until the "
     "process is completed before modifying the expression."},
    {qv::str::NumberPointsSecondaryVariableNot,
     "The number of points for the secondary variable can NOT be greater than 10."},
    {qv::str::NumberPointsSecondaryVariableMust,
     "The number of points for the secondary variable must be greater than zero."},
    {qv::str::PrimarySecondaryVariablesEqual,
     "The primary and secondary variables are equal, you must use unique variables."},
    {qv::str::Create3dGraphMust,
     "To create a 3D graph, you must first define a function of 2 variables, would you "
     "like to do this now?"},
    {qv::str::NotIdentifiedSelectedX, "You have not identified or selected the x-axis variable."},
    {qv::str::NotIdentifiedSelectedZ, "You have not identified or selected the z-axis variable."},
    {qv::str::WouldLikeGraphData,
     "Would you like to graph this data or function on the current graph or create a new "
     "graph?" QV_PLACEMENT_CHOICES},
    {qv::str::SelectFunctionGraphDrop,
     "Please select a function to graph from the drop down list of available functions."},
    {qv::str::TwoSolutionsExpressionExist,
     "Two solutions to this expression exist, would you like to compute both solutions?"},
    {qv::str::RunGraphicSimulationMust,
     "To run a graphic simulation, you must first build a graph with a family of curves. "
     "You need to use an expression or function of two variables, a primary and "
     "secondary variable. Enter the start and end values for each variable and the "
     "number of points and curves, then build the Graph. For more information, click the "
     "Help button."},
    {qv::str::SimulationNotReadyRun,
     "The simulation is not ready to run, you must first successfully build a graph with "
     "a family of curves, then you can run a graphic simulation."},
    {qv::str::CurrentGraphFocusChanged,
     "The current graph in focus has changed. To run the simulation again, you must "
     "recreate the simulation data by rebuilding the graph."},
    {qv::str::SimulationFailedStartIf,
     "The simulation failed to start. If you have modified or changed the graph since "
     "last running the simulation, you must re-prepare the simulation by clicking the "
     "Graph F(x) button."},
    {qv::str::GraphWindowNotCurrently,
     "The Graph Window is not currently in focus, you will need to bring this window "
     "back into view before you can run the simulation."},
    {qv::str::NewGraphCreatedNext, "A new graph will be created for your next plot."},
    {qv::str::SimulationInputAppearsEntered,
     "The simulation input appears to have been entered into all required fields, "
     "however, you must first build the graph to pre-compute the simulation data points.  "
     "Click the Graph F(x) button then click the Simulate button to start the "
     "simulation."},
    {qv::str::QuickHiLoOpenCloseNeedsFourSets,
     "A minimum of 4 data sets or equations are required for a HiLo Open Close graph, "
     "you have only defined %s!"},
    {qv::str::QuickCandleNeedsFourSets,
     "A minimum of 4 data sets 0r equations are required for a Candle graph, you have "
     "only defined %s!"},
};

#undef QV_PLACEMENT_CHOICES

} // namespace

// QuickHiLoOpenCloseNeedsFourSets and QuickCandleNeedsFourSets take the number of sets as text,
// while their counterparts in the Graph Setup table take an integer. The ids are therefore not
// interchangeable at a call: the argument has to change with the id. The minimum of 4 is part of
// the wording in both tables and must be kept the same in both.
std::span<const StringEntry> quickStrings() {
    // The macro is already undefined here, but its text lives on inside the joined literals, so
    // the rows do not depend on it any more. Macros ignore namespaces, and the #undef keeps the
    // name from reaching the code below the table.
    return entries;
}

} // namespace qv::res
