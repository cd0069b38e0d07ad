// Command ids of the menus and the tool bar. They are resource numbers: a menu item, a
// tool-bar button and the response-table entry that handles it share one id.
#pragma once

namespace qv::cmd {

// File
inline constexpr int FileNew = 24331;
inline constexpr int FileOpen = 24332;
inline constexpr int FileSave = 24333;
inline constexpr int FileSaveAs = 24334;
inline constexpr int FilePrint = 24337;
inline constexpr int FilePrintSetup = 24338;
inline constexpr int FileClose = 24339;
inline constexpr int FilePrintPreview = 24340;
inline constexpr int Exit = 32199;
inline constexpr int Examples = 24394;
inline constexpr int Tutorials = 24395;

// Edit
inline constexpr int EditUndo = 24321;
inline constexpr int EditCut = 24322;
inline constexpr int EditCopy = 24323;
inline constexpr int EditPaste = 24324;
inline constexpr int EditDelete = 24325;
inline constexpr int EditClear = 24326;
inline constexpr int EditFind = 24351;
inline constexpr int EditReplace = 24352;
inline constexpr int EditFindNext = 24353;

// View and tools of the current document
inline constexpr int VariablesList = 31581;
inline constexpr int FunctionsList = 30581;
inline constexpr int ListsToTheRight = 24369;
inline constexpr int ListsToTheTop = 24368;
inline constexpr int ShowMathWindow = 24371;
inline constexpr int ShowGraphWindow = 24370;
inline constexpr int GraphReturnButton = 21181;
inline constexpr int Calculator = 21817;
inline constexpr int VariableManager = 31589;
inline constexpr int FunctionManager = 30589;
inline constexpr int FunctionLibrary = 21553;
inline constexpr int CalculusUtility = 25130;
inline constexpr int MathToolsUtility = 25179;
inline constexpr int QuickGraphUtility = 25192;
inline constexpr int Fractions = 24490;
inline constexpr int RecallLastValue = 24491;

// Graph
inline constexpr int GraphSetup = 20600;
inline constexpr int PrintGraph = 20617;
inline constexpr int SaveGraphFile = 20618;
inline constexpr int OpenGraphFile = 20619;
inline constexpr int RemoveAllPointLabels = 20622;
inline constexpr int PointLabels = 20625;
inline constexpr int CopyGraph = 20630;
inline constexpr int InsertNote = 24396;
inline constexpr int RemoveAllNotes = 24397;
// The graph's view: orientation, axis settings and margins.
inline constexpr int SetDefaultOrientation = 20631;
inline constexpr int SaveAsDefaultOrientation = 20632;
inline constexpr int Set2DPerspective = 20633;
inline constexpr int XAxisLogarithmic = 20634;
inline constexpr int YAxisLogarithmic = 20635;
inline constexpr int ShowGridLines = 20636;
inline constexpr int IncreaseMargins = 20637;
inline constexpr int DecreaseMargins = 20639;
inline constexpr int SetDefaultMargins = 20640;
inline constexpr int SaveAsDefaultMargins = 20641;
inline constexpr int PrintVariables = 24376;
inline constexpr int PrintFunctions = 24390;

// The variables and functions lists
inline constexpr int DeleteVariable = 31584;
inline constexpr int ClearAllVariables = 31588;
inline constexpr int InsertVariable = 31579;
inline constexpr int ShowIncrementals = 24375;
inline constexpr int DeleteFunction = 30584;
inline constexpr int ClearAllFunctions = 30588;
inline constexpr int InsertFunction = 30591;
inline constexpr int FunctionSolver = 30590;

// The calculator buttons: one command for each of its 100 buttons, "=" the last.
inline constexpr int CalculatorFirst = 24099;
inline constexpr int CalculatorLast = 24198;

// Setup
inline constexpr int Options = 24383;
inline constexpr int PrecisionFormat = 24199;
inline constexpr int ChooseFont = 24384;
inline constexpr int ShowToolBar = 24381;
inline constexpr int Sound = 24382;
inline constexpr int ShowHints = 24385;
inline constexpr int CheckVersion = 24441;

// Help
inline constexpr int HelpContents = 24386;
inline constexpr int HelpIndex = 24387;
inline constexpr int HelpKey = 24388;
inline constexpr int HelpUsing = 24389;
inline constexpr int HelpMathFunctions = 24391;
inline constexpr int HelpAbout = 24392;
inline constexpr int ContextHelp = 24393;
inline constexpr int TipOfTheDay = 18031;

// The tool bar's list of open documents.
inline constexpr int DocumentList = 24410;

// Window
inline constexpr int CascadeChildren = 24361;
inline constexpr int TileChildren = 24362;
inline constexpr int ArrangeIcons = 24364;
inline constexpr int CloseChildren = 24365;

// Recent files: the entries of the File menu's most-recently-used list.
inline constexpr int RecentFile0 = 32100;
inline constexpr int RecentFileCount = 10;

} // namespace qv::cmd
