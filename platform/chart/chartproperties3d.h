// Property ids of the 3-D chart and its text areas, and the values some of them take.
// Ids that the chart does not know are still kept and read back as they were set.
//
// The chart's axes: x along the grid's rows, y along its columns, z (up) its values.
#pragma once

#include "platform/chart/chartproperties2d.h"

namespace xrt3d {

enum Property : int {
    // What the grid is drawn with (0 or 1).
    Contours = 258,    // lines at the contour levels
    HiddenLines = 259, // the surface hides what lies behind it (else a see-through mesh)
    Mesh = 260,        // the grid's lines
    Shaded = 261,      // cells filled from the surface bottom to the surface top colour
    Zoned = 262,       // cells filled with one colour per band between contour levels

    // Colours, 0x00BBGGRR.
    Background = 512,         // the whole chart
    DataAreaBackground = 513, // the walls of the box and the hidden-line fill
    FooterBackground = 514,
    FooterForeground = 515,
    Foreground = 516, // texts without their own colour, contour lines, the box's frame
    GraphBackground = 517,
    GraphForeground = 518, // axes, their annotation and titles
    HeaderBackground = 519,
    HeaderForeground = 520,
    LegendBackground = 521,
    LegendForeground = 522,
    MeshBottomColor = 523,    // mesh lines ramp from this colour at the lowest value...
    MeshTopColor = 524,       // ...to this one at the highest
    SurfaceBottomColor = 525, // the same for shaded cells and bars
    SurfaceTopColor = 526,

    // Geometry read back from the last layout, in pixels.
    FooterHeight = 1028,
    FooterWidth = 1029,
    HeaderHeight = 1034,
    HeaderWidth = 1035,
    // The plot area: the box as drawn, without its annotation, read only.
    PlotAreaHeight = 1030,
    PlotAreaWidth = 1031,
    PlotAreaX = 3074,
    PlotAreaY = 3075,

    Data = 1536, // the grid handle the chart shows

    // The view, reals. The box is 2 units wide in x, y and z; the eye sits
    // PerspectiveDepth units from its centre (0 or less: no perspective). Rotations are in
    // degrees from a view straight at the x-z face: z turns the box about its upright
    // axis, x tilts it towards the viewer (looking down on it), y rolls it. The scale
    // multiplies the size that fits the graph area; the translations move the picture
    // by a share of the chart's width and height (y upwards).
    PerspectiveDepth = 1794,
    Scale = 1798,
    XTranslation = 1799,
    YTranslation = 1800,
    XRotation = 1803,
    YRotation = 1807,
    ZRotation = 1812,

    LegendFont = 2048, // fonts, set with Xrt3dSetPropString
    HeaderFont = 2049,
    FooterFont = 2050,
    AxisTitleFont = 2051,
    AxisFont = 2052,

    // Maps of the data on the box's top and bottom faces (Projection).
    ProjectTop = 2817,
    ProjectBottom = 2818,

    // Grid lines on the box's back walls at the annotated values of x, y and z: shown
    // (0 or 1) and their line pattern (xrt2d::LinePattern; below 2 solid).
    XGridPattern = 2821,
    YGridPattern = 2823,
    ZGridPattern = 2825,
    XGridShown = 4369,
    YGridShown = 4370,
    ZGridShown = 4371,

    FooterX = 3072,
    FooterY = 3073,
    HeaderX = 3076,
    HeaderY = 3077,

    XAxisTitle = 3584,
    YAxisTitle = 3585,
    ZAxisTitle = 3586,
    Name = 3588,
    FooterStrings = 3840, // null-terminated arrays of lines
    HeaderStrings = 3841,

    Type = 19712 // ChartType
};

enum ChartType : int { Surface = 0, Bars = 1 };
enum Projection : int { ProjectNone = 0, ProjectContours = 1, ProjectZones = 2 };

enum TextProperty : int {
    TextBackground = 527,
    TextForeground = 528,
    TextFont = 2051, // a font text as for Xrt3dSetPropString
    AttachRow = 2819,
    AttachColumn = 2820,
    TextX = 3080, // free areas: the box's top left corner in window pixels
    TextY = 3081,
    TextStrings = 3843,      // a text, or a null-terminated array of lines
    AttachTo = 17408,        // Attachment
    TextBorderStyle = 17925, // 0: no frame around the box
    TextAnchor = 20224       // xrt2d::Anchor: where the box sits beside its point
};

enum Attachment : int { AttachToPoint = 0, AttachToPosition = 1 };

} // namespace xrt3d
