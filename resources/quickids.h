// Names of the ids of Quick Calc and the quick 2-D and 3-D graph pages. The dialog templates and
// the code that binds their controls both use these names, so each number is written only here.
#pragma once

namespace qv::dlg {
inline constexpr int QuickCalc = 25210;
inline constexpr int QuickGraph2D = 25193;
inline constexpr int QuickGraph3D = 25194;
} // namespace qv::dlg

namespace qv::ctl::quickcalc {
inline constexpr int AutoUpdateGraph = 21412;
inline constexpr int Expression = 25211;
inline constexpr int SaveAnswer = 25255;
} // namespace qv::ctl::quickcalc

namespace qv::ctl::quickgraph {
inline constexpr int Expression = 25195;
inline constexpr int GraphData = 25196;
inline constexpr int SecondCount = 25197;
inline constexpr int SecondEnd = 25198;
inline constexpr int SecondStart = 25199;
inline constexpr int SecondVariable = 25200;
inline constexpr int NewGraph = 25202;
} // namespace qv::ctl::quickgraph

namespace qv::ctl::quickgraph2d {
inline constexpr int ClearSecondVariable = 25201;
inline constexpr int AutoPoints = 25203;
inline constexpr int Simulate = 25204;
inline constexpr int Faster = 25205;
inline constexpr int Slower = 25206;
} // namespace qv::ctl::quickgraph2d
