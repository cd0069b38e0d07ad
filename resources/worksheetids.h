// Names of the ids of the worksheet's dialogs: function library, solver and managers. The dialog
// templates and the code that binds their controls both use these names, so each number is written
// only here.
#pragma once

namespace qv::dlg {
// The numbers of the dialogs themselves, kept apart from those of their controls in the qv::ctl
// namespaces below. Being inline constexpr, they can be included in many source files and used in
// constant expressions such as the static_asserts further down.
inline constexpr int FunctionLibrary = 21600;
inline constexpr int FunctionManager = 30501;
inline constexpr int FunctionSolver = 21701;
inline constexpr int SelectColumn = 24460;
inline constexpr int VariableManager = 31501;
} // namespace qv::dlg

namespace qv::ctl::functionlibrary {
// A control number has to be unique only within its own dialog, so each dialog has a namespace and
// short names such as Insert or Description can recur with other values.
inline constexpr int Names = 21601;
inline constexpr int Types = 21603;
inline constexpr int Insert = 21604;
inline constexpr int Prototype = 21605;
inline constexpr int Description = 21607;
inline constexpr int Search = 21609;
inline constexpr int Back = 21610;
inline constexpr int HelpFunction = 21611;
inline constexpr int EditFunction = 21612;
inline constexpr int SolveFunction = 21700;
} // namespace qv::ctl::functionlibrary

namespace qv::ctl::functionmanager {
// The same number as functionlibrary::Insert, while variablemanager::Insert is 31508. Use the name
// from the dialog's own namespace, not one borrowed from another.
inline constexpr int Insert = 21604;
inline constexpr int Name = 30503;
inline constexpr int Delete = 30504;
inline constexpr int AddEdit = 30507;
inline constexpr int Solve = 30511;
} // namespace qv::ctl::functionmanager

namespace qv::ctl::functionsolver {
inline constexpr int ParameterUpDown = 1011;
inline constexpr int Prototype = 21703;
inline constexpr int HelpFunction = 21704;
inline constexpr int Description = 21706;
// First of six parameter controls spaced two numbers apart, so the control of parameter n is
// Parameter0 + 2 * n; for n = 3 that is 21708 + 6 = 21714.
inline constexpr int Parameter0 = 21708;
// Lies in the gap between Parameter0 and Parameter1, as Parameter0 + 1.
inline constexpr int Parameter0Label = 21709;
inline constexpr int Parameter1 = 21710;
inline constexpr int Parameter2 = 21712;
inline constexpr int Parameter3 = 21714;
inline constexpr int Parameter4 = 21716;
inline constexpr int Parameter5 = 21718;
inline constexpr int Solve = 21721;
inline constexpr int Solution = 21722;
inline constexpr int InsertFunction = 21723;
inline constexpr int InsertSolution = 21724;
inline constexpr int Prototype1 = 21725;
inline constexpr int Prototype2 = 21726;
inline constexpr int ClearData = 21729;
// These checks stop the build if a parameter control is renumbered out of the step of two, so code
// may compute the numbers from Parameter0 instead of naming each one.
static_assert(Parameter1 == Parameter0 + 2 * 1);
static_assert(Parameter2 == Parameter0 + 2 * 2);
static_assert(Parameter3 == Parameter0 + 2 * 3);
static_assert(Parameter4 == Parameter0 + 2 * 4);
static_assert(Parameter5 == Parameter0 + 2 * 5);
} // namespace qv::ctl::functionsolver

namespace qv::ctl::manager {
// Neither number here occurs in functionmanager or variablemanager, so a dialog can carry these
// controls along with those of either namespace without a clash.
inline constexpr int Instructions = 1007;
inline constexpr int ShowDescription = 30510;
} // namespace qv::ctl::manager

namespace qv::ctl::selectcolumn {
inline constexpr int Column = 24461;
} // namespace qv::ctl::selectcolumn

namespace qv::ctl::variablemanager {
// Name, Delete and AddEdit are 1000 above their counterparts in functionmanager, but Insert is
// not, so the offset cannot be used to get from one set to the other.
inline constexpr int Name = 31503;
inline constexpr int Delete = 31504;
inline constexpr int AddEdit = 31507;
inline constexpr int Insert = 31508;
inline constexpr int Value = 31509;
} // namespace qv::ctl::variablemanager
