// Names of the ids of the calculus pages: Integration, Differentiation and the Root Finder. The
// dialog templates and the code that binds their controls both use these names, so each number is
// written only here.
#pragma once

namespace qv::dlg {
// The three dialog ids return as plain numbers in the table at the end of dialogs_calculus.cpp, so
// a renumbered dialog has to change in both places.
inline constexpr int Differentiation = 25160;
inline constexpr int Integration = 25131;
inline constexpr int RootFinder = 25180;
} // namespace qv::dlg

namespace qv::ctl::differentiation {
inline constexpr int Differentiate = 25161;
inline constexpr int Expression = 25162;
inline constexpr int FirstDerivative = 25164;
inline constexpr int SecondDerivative = 25165;
inline constexpr int ThirdDerivative = 25166;
inline constexpr int Function = 25171;
} // namespace qv::ctl::differentiation

namespace qv::ctl::integration {
// No entry in integrationControls has this id, because the page's code makes the slider itself.
inline constexpr int AccuracySlider = 1051;
inline constexpr int Single = 21730;
inline constexpr int Double = 21731;
inline constexpr int Triple = 21732;
inline constexpr int FunctionLibrary = 24627;
// Upper and lower limits alternate, so row i has its upper limit at 25132 + 2 * i and its lower
// one at 25133 + 2 * i; row 2 gives 25136 and 25137.
inline constexpr int UpperLimit0 = 25132;
inline constexpr int LowerLimit0 = 25133;
inline constexpr int UpperLimit1 = 25134;
inline constexpr int LowerLimit1 = 25135;
inline constexpr int UpperLimit2 = 25136;
inline constexpr int LowerLimit2 = 25137;
inline constexpr int Answer = 25142;
inline constexpr int Parameter0 = 25145;
inline constexpr int Parameter1 = 25146;
inline constexpr int Parameter2 = 25147;
inline constexpr int Integrate = 25148;
inline constexpr int Expression = 25149;
// These asserts stop the build when the spacing breaks, but they don't see the bases:
// integrationControls counts from the literals 25132, 25133 and 25145, so a moved base must move
// there as well.
static_assert(LowerLimit1 == LowerLimit0 + 2 * 1);
static_assert(LowerLimit2 == LowerLimit0 + 2 * 2);
static_assert(Parameter1 == Parameter0 + 1);
static_assert(Parameter2 == Parameter0 + 2);
static_assert(UpperLimit1 == UpperLimit0 + 2 * 1);
static_assert(UpperLimit2 == UpperLimit0 + 2 * 2);
} // namespace qv::ctl::integration

namespace qv::ctl::rootfinder {
inline constexpr int FunctionLabel = 1016;
// Slots 0 to 5 take 1025 to 1030, and 1031 already belongs to the text beside coefficient slot 0.
inline constexpr int Exponent0 = 1025;
// The slot number counts from the right of the row: Coefficient5 is the leftmost edit and
// Coefficient0 the rightmost.
inline constexpr int Coefficient0 = 1038;
inline constexpr int Coefficient1 = 1039;
inline constexpr int Coefficient2 = 1040;
inline constexpr int Coefficient3 = 1041;
inline constexpr int Coefficient4 = 1042;
inline constexpr int Coefficient5 = 1043;
inline constexpr int Expression = 25182;
inline constexpr int RealRootsOnly = 25183;
inline constexpr int ComplexRoots = 25184;
inline constexpr int PolynomialNext = 25186;
inline constexpr int PolynomialPrevious = 25187;
inline constexpr int PolynomialFirst = 25188;
inline constexpr int PolynomialLast = 25189;
static_assert(Coefficient1 == Coefficient0 + 1);
static_assert(Coefficient2 == Coefficient0 + 2);
static_assert(Coefficient3 == Coefficient0 + 3);
static_assert(Coefficient4 == Coefficient0 + 4);
static_assert(Coefficient5 == Coefficient0 + 5);
} // namespace qv::ctl::rootfinder
