// Property ids of the 2-D chart and its text areas, and the values some of them take.
// Ids that the chart does not know are still kept and read back as they were set.
#pragma once

namespace xrt2d {

enum Property : int {
    // Colours, 0x00BBGGRR.
    Background = 512, // the whole chart
    Foreground = 513,
    GraphBackground = 514, // the graph area around the data area
    GraphForeground = 515, // axes, their annotation and titles
    HeaderBackground = 516,
    HeaderForeground = 517,
    FooterBackground = 518,
    FooterForeground = 519,
    LegendBackground = 520,
    LegendForeground = 521,
    DataAreaBackground = 522,
    DataAreaForeground = 523, // grid lines and the data area's frame

    XAxisLogarithmic = 266,
    YAxisLogarithmic = 267,
    HiLoShowOpen = 275,
    HiLoShowHiLo = 276,
    HiLoShowClose = 277,

    Data = 768,        // the data handle the chart shows
    DataStyles = 1280, // null-terminated array of XrtDataStyle pointers; style k draws set k

    // Geometry read back from the last layout (header and footer boxes), in pixels.
    HeaderWidth = 1538,
    HeaderHeight = 1539,
    FooterWidth = 1540,
    FooterHeight = 1541,
    HeaderX = 2818,
    HeaderY = 2819,
    FooterX = 2820,
    FooterY = 2821,
    // The plot area (the data area with its axes) of the last layout, read only.
    PlotAreaX = 2822,
    PlotAreaY = 2823,
    PlotAreaWidth = 1542,
    PlotAreaHeight = 1543,

    // Reals. The data extents are read only; the axis bounds read back what is drawn.
    XDataMin = 1792,
    YDataMin = 1793,
    XDataMax = 1795,
    YDataMax = 1796,
    PieMinSlicePercent = 1806, // slices below this share of their pie join one "Other" slice
    XGridSpacing = 1809,       // 0: at the annotation ticks
    YGridSpacing = 1810,
    XAxisMax = 1811, // setting a bound fixes it; the others stay automatic
    YAxisMax = 1812,
    XAxisMin = 1814,
    YAxisMin = 1815,
    XAnnotationAngle = 1829, // degrees, counter-clockwise

    LegendFont = 2048, // fonts, set with XrtSetPropString
    HeaderFont = 2049,
    FooterFont = 2050,
    AxisTitleFont = 2051,
    AxisFont = 2052,

    PiesPerRow = 2307,
    ClusterWidth = 2311, // share of the space between x values that a bar cluster fills, %
    Depth = 2312,        // the depth look: depth in % of the data area's smaller side
    Rotation = 2313,     // degrees
    Inclination = 2314,  // degrees

    MarginBottom = 2824, // pixels between the graph area's edge and the data area
    MarginLeft = 2825,
    MarginRight = 2826,
    MarginTop = 2827,

    XAxisTitle = 3072,
    YAxisTitle = 3073,
    Name = 3077,
    HeaderStrings = 3332, // null-terminated arrays of lines
    FooterStrings = 3333,

    LegendShown = 3600,
    XGridAuto = 3612,
    YGridAuto = 3613,
    XGridShown = 3614,
    YGridShown = 3615,
    MarginBottomAuto = 3619, // 1: the chart chooses the margin (setting the margin clears it)
    MarginLeftAuto = 3620,
    MarginRightAuto = 3621,
    MarginTopAuto = 3622,

    XAnnotationMethod = 17152, // AnnotationMethod
    YAnnotationMethod = 17153,
    PieOrder = 19456, // PieOrder
    Type = 20736,     // ChartType
    AngleUnit = 21760 // AngleUnit: of x in polar charts
};

enum TextAreaProperty : int {
    TextBorder = 282, // 1: a frame around the box
    TextBackground = 524,
    TextForeground = 525,
    TextFont = 2052,  // a font text as for XrtSetPropString
    AttachSet = 2315, // with AttachPoint: the point the area sits beside; -1 free
    AttachPoint = 2316,
    AttachOffset = 2317, // pixels between the point and the box
    TextX = 2830,        // free areas: the box's top left corner in window pixels
    TextY = 2831,
    TextStrings = 3334, // a text, or a null-terminated array of lines
    TextAdjust = 16897,
    TextBorderStyle = 17669,
    TextAnchor = 21248 // Anchor: where the box sits relative to its point
};

enum ChartType : int {
    Plot = 1,
    Bar = 2,
    Pie = 3,
    StackingBar = 4,
    Area = 5,
    HiLo = 6,          // sets in pairs: high, low
    HiLoOpenClose = 7, // sets in fours: high, low, open, close
    Candle = 8,        // as HiLoOpenClose
    Polar = 9,         // x an angle, y the distance from the centre
    Radar = 10,        // one spoke per point index
    FilledRadar = 11,
    // Drawn as Plot, Plot, Bar and Bar; kept as set.
    Scatter = 13,
    Line = 14,
    Histogram = 15,
    Pareto = 16
};

enum AnnotationMethod : int { AnnotateValues = 0, AnnotateValueLabels = 2 };
enum AngleUnit : int { Degrees = 1, Radians = 2 };
enum PieOrder : int { PieDataOrder = 1, PieAscending = 2, PieDescending = 3 };
enum Anchor : int {
    AnchorTopLeftAtPosition = 0,
    AnchorNorth = 1,
    AnchorNorthEast = 2,
    AnchorEast = 3,
    AnchorSouthEast = 4,
    AnchorSouth = 5,
    AnchorSouthWest = 6,
    AnchorWest = 7,
    AnchorNorthWest = 8
};
enum LinePattern : int {
    LineNone = 1,
    LineSolid = 2,
    LineLongDash = 3,
    LineDotted = 4,
    LineShortDash = 5,
    LineDashDot = 6
};
enum FillPattern : int { FillNone = 1, FillSolid = 2 };
enum PointShape : int {
    PointNone = 1,
    PointDot = 2,
    PointBox = 3,
    PointTriangle = 4,
    PointDiamond = 5,
    PointStar = 6,
    PointCross = 7,
    PointPlus = 8,
    PointCircle = 9,
    PointOpenBox = 10,
    PointOpenTriangle = 11,
    PointOpenDiamond = 12,
    PointTriangleDown = 13,
    PointOpenTriangleDown = 14,
    PointHorizontalBar = 15,
    PointVerticalBar = 16
};

} // namespace xrt2d
