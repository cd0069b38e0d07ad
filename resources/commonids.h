// Names of the ids of controls that several dialogs share (the tool pages' buttons, the range row,
// the graph types). The dialog templates and the code that binds their controls both use these
// names, so each number is written only here.
#pragma once

namespace qv::ctl {
inline constexpr int ValuesUpDown = 1011;
inline constexpr int SolutionGauge = 1052;
inline constexpr int PageHelp = 1053;
inline constexpr int DoNotShowAgain = 13221;
// The names up to PrecisionLabel are ordered by number, not by page, and a page uses just those it
// needs.
inline constexpr int GraphErrors = 20609;
inline constexpr int PrecisionEdit = 21727;
inline constexpr int PrecisionUpDown = 21728;
inline constexpr int StatusText = 23414;
// The same number as qv::cmd::HelpKey; the Help buttons of the calculus pages use PageHelp
// instead.
inline constexpr int Help = 24388;
inline constexpr int ApplyToFileInFocus = 24402;
inline constexpr int ApplyToAllFiles = 24403;
inline constexpr int InsertPoint = 24882;
inline constexpr int DeletePoint = 24883;
inline constexpr int LoadDataFile = 24884;
inline constexpr int SaveDataFile = 24885;
inline constexpr int ClearPoints = 24886;
inline constexpr int FirstPoint = 24887;
inline constexpr int LastPoint = 24888;
inline constexpr int PointCount = 24889;
inline constexpr int InsertAnswer = 25129;
inline constexpr int EditFunction = 25138;
inline constexpr int EditVariable = 25158;
inline constexpr int SolutionGroup = 25163;
// Numeric order differs from the order on screen: the number of steps, 25168, lies between start
// and end here but stands last in the row.
inline constexpr int RangeStart = 25167;
inline constexpr int RangePoints = 25168;
inline constexpr int RangeEnd = 25169;
inline constexpr int RangeVariable = 25170;
// In the calculus pages Stop has the same rectangle as the Compute button and starts hidden, so
// the two should not be shown together.
inline constexpr int Stop = 25172;
// GraphAnswer and GraphFunction are one id under two names. Differentiation uses the first and the
// Root Finder the second, and no page may hold both.
inline constexpr int GraphAnswer = 25173;
inline constexpr int GraphFunction = 25173;
// Inside qv::ctl::integration this name is hidden by that page's own FunctionLibrary, 24627.
inline constexpr int FunctionLibrary = 25174;
inline constexpr int Compute = 25181;
inline constexpr int Advanced = 25185;
inline constexpr int Clear = 25190;
inline constexpr int AddEditData = 25253;
inline constexpr int LoadData = 25254;
inline constexpr int SaveData = 25255;
inline constexpr int PrecisionLabel = 25259;
} // namespace qv::ctl

namespace qv::ctl::graphtype {
// No fixed offset leads from the ChartTypeIcon values to these: Plot is 23611 above PlotIcon, but
// Bar is 23610 above BarIcon. A picture and its type have to be paired by name.
inline constexpr int Plot = 24726;
inline constexpr int Bar = 24727;
inline constexpr int Area = 24728;
inline constexpr int StackingBar = 24729;
inline constexpr int Pie = 24730;
inline constexpr int HiLo = 24731;
inline constexpr int HiLoOpenClose = 24732;
inline constexpr int Candle = 24733;
inline constexpr int Polar = 24734;
inline constexpr int Radar = 24735;
inline constexpr int RadarFilled = 24736;
// The sequence skips 24737, so a loop from Plot to Line meets an id without a name.
inline constexpr int Mesh = 24738;
inline constexpr int Shaded = 24739;
inline constexpr int Contours = 24740;
inline constexpr int Zones = 24741;
inline constexpr int Bars3D = 24742;
inline constexpr int Surface = 24743;
inline constexpr int HiddenLines = 24744;
inline constexpr int Projection = 24745;
inline constexpr int Scatter = 24746;
inline constexpr int Line = 24747;
} // namespace qv::ctl::graphtype
