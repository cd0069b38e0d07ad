// Names of the ids of the Graph Setup pages and their dialogs. The dialog templates and the code
// that binds their controls both use these names, so each number is written only here.
#pragma once

namespace qv::dlg {
// The names run alphabetically, not by number, so a new id has to be checked against the whole
// list. A page's own controls often take the numbers just above its id: SetupVariables is 24642
// and its controls run from 24643 to 24654.
inline constexpr int DataSetName = 18100;
inline constexpr int GraphList = 20601;
inline constexpr int SetupColors = 24930;
inline constexpr int SetupFunctions = 24620;
inline constexpr int SetupLabels = 24680;
inline constexpr int SetupPoints = 24850;
inline constexpr int SetupStyles = 24775;
inline constexpr int SetupTypes = 24720;
inline constexpr int SetupVariables = 24642;
} // namespace qv::dlg

namespace qv::ctl::datasetname {
inline constexpr int Name = 18101;
} // namespace qv::ctl::datasetname

namespace qv::ctl::graphlist {
// The same short name can stand for different controls: Name is 20602 here but 18101 in
// datasetname, and Add is 24624 in setupfunctions. Code that pulls in two of these namespaces at
// once has to qualify such names.
inline constexpr int Name = 20602;
inline constexpr int Add = 20603;
inline constexpr int Edit = 20604;
inline constexpr int Delete = 20605;
inline constexpr int Graphs = 20606;
inline constexpr int BuildGraph = 20607;
inline constexpr int CheckGraph = 20608;
// The numbers jump from 20608 to 20613 because 20610 and 20611 belong to graphsetup and 20612 to
// setuppoints. Look in those namespaces too before taking a number near this run.
inline constexpr int GraphDataPoints = 20613;
inline constexpr int GraphFunctions = 20614;
} // namespace qv::ctl::graphlist

namespace qv::ctl::graphsetup {
inline constexpr int Previous = 20610;
inline constexpr int Next = 20611;
} // namespace qv::ctl::graphsetup

namespace qv::ctl::setupcolors {
inline constexpr int SaveAsDefault = 24960;
inline constexpr int SetDefault = 24961;
inline constexpr int Lines = 24962;
inline constexpr int LineSwatch = 24963;
inline constexpr int LineColorLabel = 24964;
} // namespace qv::ctl::setupcolors

namespace qv::ctl::setupfunctions {
// These two lie far from the page's other controls, 24624 to 24627, so a range test or an offset
// from the page id would miss them.
inline constexpr int DefinedFunctions = 1012;
inline constexpr int FunctionsToGraph = 1013;
inline constexpr int Add = 24624;
inline constexpr int Remove = 24625;
inline constexpr int EditFunction = 24626;
inline constexpr int FunctionLibrary = 24627;
} // namespace qv::ctl::setupfunctions

namespace qv::ctl::setuplabels {
inline constexpr int Header = 24681;
inline constexpr int Footer = 24682;
inline constexpr int Label = 24683;
// The axes are numbered in the order Z, Y, X, so adding 1 to ZAxis gives YAxis and adding 2 gives
// XAxis.
inline constexpr int ZAxis = 24685;
inline constexpr int YAxis = 24686;
inline constexpr int XAxis = 24687;
inline constexpr int Items = 24688;
inline constexpr int DefaultTitles = 24693;
} // namespace qv::ctl::setuplabels

namespace qv::ctl::setuppoints {
// This number comes from the run around the graph list's controls, not from this page's own 24855
// to 24893.
inline constexpr int ThreeDData = 20612;
inline constexpr int SetName = 24855;
inline constexpr int RemoveSet = 24856;
inline constexpr int AddSet = 24858;
inline constexpr int ZValues = 24879;
inline constexpr int EditSetName = 24890;
inline constexpr int PreviousSet = 24891;
inline constexpr int NextSet = 24892;
inline constexpr int ZValuesLabel = 24893;
} // namespace qv::ctl::setuppoints

namespace qv::ctl::setupstyles {
inline constexpr int LineWidthUpDown = 24776;
inline constexpr int Lines = 24778;
inline constexpr int ApplyToAll = 24789;
} // namespace qv::ctl::setupstyles

namespace qv::ctl::setupvariables {
inline constexpr int XVariable = 24643;
inline constexpr int ZVariable = 24644;
// X and Z alternate from here: ZLow is XLow + 1, while XHigh is XLow + 2 (24645, 24646, 24647).
inline constexpr int XLow = 24645;
inline constexpr int ZLow = 24646;
inline constexpr int XHigh = 24647;
inline constexpr int ZHigh = 24648;
inline constexpr int XPoints = 24649;
inline constexpr int ZPoints = 24650;
inline constexpr int Functions = 24651;
inline constexpr int CommonVariables = 24652;
inline constexpr int EditVariables = 24653;
inline constexpr int ClearZAxis = 24654;
} // namespace qv::ctl::setupvariables
