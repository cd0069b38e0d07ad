// Names of the ids of the data tools: Curve Fitting, Stat Plot, Matrices and their dialogs. The
// dialog templates and the code that binds their controls both use these names, so each number is
// written only here.
#pragma once

namespace qv::dlg {
// Dialog ids and control ids are separate sets of constants; each dialog's controls have their own
// namespace under qv::ctl.
inline constexpr int CurveFitter = 25250;
inline constexpr int DataPoints = 25288;
inline constexpr int Matrices = 21100;
inline constexpr int MatrixName = 18110;
inline constexpr int MatrixPrecisionWarning = 13257;
inline constexpr int OutlierThreshold = 25289;
inline constexpr int StatPlot = 21400;
} // namespace qv::dlg

namespace qv::ctl::curvefitter {
// 1016 returns as a label in the data points and Stat Plot groups, and in the Root Finder. An id
// has to be unique only within its own dialog, so a control must be looked up in the dialog it
// belongs to.
inline constexpr int PolynomialLabel = 1016;
inline constexpr int CoefficientCountUpDown = 21733;
inline constexpr int DefineFunction = 25191;
inline constexpr int CoefficientCount = 25251;
inline constexpr int CorrelationCoefficient = 25252;
inline constexpr int Polynomial = 25257;
inline constexpr int SmoothGraph = 25258;
inline constexpr int RemoveOutliers = 25260;
inline constexpr int CoefficientOfDetermination = 25261;
inline constexpr int LinearRegression = 25262;
} // namespace qv::ctl::curvefitter

namespace qv::ctl::datapoints {
inline constexpr int XValuesLabel = 1016;
inline constexpr int YValuesLabel = 1017;
} // namespace qv::ctl::datapoints

namespace qv::ctl::matrices {
inline constexpr int Definition = 21101;
// Rows and Columns are 2 apart while RowsUpDown and ColumnsUpDown are 1 apart, so no single offset
// leads from a field to its up-down.
inline constexpr int Rows = 21103;
inline constexpr int Columns = 21105;
inline constexpr int FirstRowLabel = 21110;
inline constexpr int FirstColumnLabel = 21111;
inline constexpr int Add = 21231;
inline constexpr int Edit = 21232;
inline constexpr int Remove = 21233;
inline constexpr int DefinedMatrices = 21234;
inline constexpr int MatrixMath = 21236;
inline constexpr int LinearSolver = 21237;
// The operation's id lies between the two operands, so MatrixA + 1 is Operation and not MatrixB.
inline constexpr int MatrixA = 21238;
inline constexpr int Operation = 21239;
inline constexpr int MatrixB = 21240;
inline constexpr int AnswerMatrixLabel = 21242;
inline constexpr int RowsUpDown = 21243;
inline constexpr int ColumnsUpDown = 21244;
// Gaps such as 21245 and 21247 have no name here. Unlike the coefficient ids of the Root Finder,
// no assert fixes any spacing, so each control is best addressed by its name.
inline constexpr int MatrixBLabel = 21246;
inline constexpr int VectorB = 21248;
inline constexpr int VectorBLabel = 21249;
inline constexpr int AnswerVectorLabel = 21250;
inline constexpr int InsertMatrix = 21251;
inline constexpr int Scalar = 21252;
inline constexpr int FractionalFormat = 21253;
inline constexpr int RowIndicator = 21254;
inline constexpr int ColumnIndicator = 21255;
inline constexpr int CurrentCell = 21256;
} // namespace qv::ctl::matrices

namespace qv::ctl::matrixname {
inline constexpr int Name = 18111;
} // namespace qv::ctl::matrixname

namespace qv::ctl::outlierthreshold {
// These two follow directly on their dialog's own id, 25289.
inline constexpr int TwoSigma = 25290;
inline constexpr int ThreeSigma = 25291;
} // namespace qv::ctl::outlierthreshold

namespace qv::ctl::statplot {
// Both label ids equal XValuesLabel and YValuesLabel of the data points dialog, which does no harm
// while the two sets stay in different dialogs.
inline constexpr int IntervalsLabel = 1016;
inline constexpr int IntervalsCountLabel = 1017;
inline constexpr int Intervals = 21401;
inline constexpr int IntervalsUpDown = 21402;
inline constexpr int Histogram = 21403;
inline constexpr int Pareto = 21404;
// 21405, 21406 and 21408 are unnamed, so the choices from Histogram to AutoGraph can't be walked
// as one range.
inline constexpr int AutoIntervals = 21407;
inline constexpr int EqualProbabilities = 21409;
inline constexpr int SetIntervals = 21410;
inline constexpr int AutoCompute = 21411;
inline constexpr int AutoGraph = 21412;
} // namespace qv::ctl::statplot
