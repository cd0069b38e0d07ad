// Names of the help topics that the commands of the menus and the tool bar open (the
// third argument of EV_COMMAND_HELP), each named after its command. A topic that two
// commands share has one number and a second name for the other command.
#pragma once

namespace qv::help {

inline constexpr int FileNew = 19410;
inline constexpr int FileOpen = 19411;
inline constexpr int EditCut = 19413;
inline constexpr int EditCopy = 19414;
inline constexpr int EditPaste = 19415;
inline constexpr int EditUndo = 19416;
inline constexpr int EditClear = 19417;
inline constexpr int EditFind = 19418;
inline constexpr int EditFindNext = 19419;
inline constexpr int VariablesList = 19420;
inline constexpr int FunctionsList = 19421;
inline constexpr int ListsToTheTop = 19424;
inline constexpr int ListsToTheRight = 19425;
inline constexpr int FilePrintPreview = 19427;
inline constexpr int FileClose = 19428;
inline constexpr int FilePrintSetup = 19430;
inline constexpr int Options = 19431;
inline constexpr int EditDelete = 19432;
inline constexpr int EditReplace = 19433;
inline constexpr int PrecisionFormat = 19435;
inline constexpr int CascadeChildren = 19437;
inline constexpr int TileChildren = 19438;
inline constexpr int ArrangeIcons = 19439;
inline constexpr int FunctionManager = 19444;
inline constexpr int GraphSetup = 19445;
inline constexpr int ClearAllVariables = GraphSetup;
inline constexpr int ClearAllFunctions = 19446;
inline constexpr int ShowIncrementals = 19449;
inline constexpr int PrintFunctions = 19450;
inline constexpr int PrintVariables = 19451;
inline constexpr int OpenGraphFile = 19452;
inline constexpr int SaveGraphFile = 19453;
inline constexpr int RemoveAllPointLabels = 19454;
inline constexpr int PointLabels = 19455;
inline constexpr int CopyGraph = 19456;
inline constexpr int ShowToolBar = 19463;
inline constexpr int ShowGraphWindow = 19465;
inline constexpr int ShowMathWindow = 19466;
inline constexpr int PrintGraph = 19467;
inline constexpr int ShowHints = 19468;
inline constexpr int Examples = 19474;
inline constexpr int FunctionSolver = 19477;
inline constexpr int CalculusUtility = 19487;
inline constexpr int TipOfTheDay = 19488;
inline constexpr int Calculator = 19489;
inline constexpr int Tutorials = 19500;
inline constexpr int MathToolsUtility = 19501;
inline constexpr int QuickGraphUtility = 19504;
inline constexpr int Fractions = 19513;
inline constexpr int RecallLastValue = 19514;
inline constexpr int CheckVersion = 19515;

} // namespace qv::help
