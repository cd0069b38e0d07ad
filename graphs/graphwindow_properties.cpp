// The chart's properties from the graph definition: colours, view, axes, grid, margins,
// titles, chart type, data styles, legend labels and the stored notes and point labels;
// and the view read back from the chart before it is replaced.
#include "graphs/graphwindow.h"

#include "engine/graphdata.h"
#include "engine/parser.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"

#include <cmath>

namespace {

// The functions of a definition in their order.
template <class Visit> void forEachFunction(GraphData& graph, Visit visit) {
    // The place counts filled slots, not slot numbers, so a gap leaves no gap in the numbering:
    // with slots 0 and 2 filled, the visitor gets places 0 and 1.
    int place = 0;
    for (int slot = 0; slot <= graph.Functions.maxfullindex(); ++slot)
        if (Function* function = graph.Functions.items[slot])
            visit(*function, place++);
}

// The pointer returned borrows from whichever string was chosen. Callers that pass value_or(...)
// pass temporaries, which die at the end of the full expression, so the result has to be used
// inside that same call and not kept in a variable.
const char* legendText(const std::string& label, const std::string& fallback) {
    return label.empty() ? fallback.c_str() : label.c_str();
}

bool allowsLogarithmicX(int type) {
    for (int allowed : {1, 5, 6, 7, 8, 13, 14})
        if (type == allowed)
            return true;
    return false;
}

// Every type that may have a logarithmic X axis may have a logarithmic Y axis too; types 2 and 4
// may have it on Y alone.
bool allowsLogarithmicY(int type) {
    return allowsLogarithmicX(type) || type == 2 || type == 4;
}

} // namespace

// Applies the look that does not depend on the data. A graph file takes precedence over the
// definition, and the settings after the branch go to the chart whichever source was used.
void TGraphWindow::Set2DProperties() {
    if (!Chart2D)
        return;
    const XrtHandle chart = Chart2D->GetChart();
    if (!GraphFile.empty()) {
        Set2DPropertiesFromFile();
    } else if (Graph) {
        using namespace xrt2d;
        const std::pair<int, COLORREF> colors[] = {
            {Background, Graph->BackgroundColor},
            {Foreground, Graph->ForegroundColor},
            {DataAreaBackground, Graph->DataAreaBackgroundColor},
            {DataAreaForeground, Graph->DataAreaForegroundColor},
            {FooterBackground, Graph->FooterBackgroundColor},
            {FooterForeground, Graph->FooterForegroundColor},
            {GraphBackground, Graph->GraphBackgroundColor},
            {GraphForeground, Graph->GraphForegroundColor},
            {HeaderBackground, Graph->HeaderBackgroundColor},
            {HeaderForeground, Graph->HeaderForegroundColor},
            {LegendBackground, Graph->LegendBackgroundColor},
            {LegendForeground, Graph->LegendForegroundColor}};
        // The property calls take id and value pairs closed by a 0. The list is variadic, so the
        // compiler checks neither the closing 0 nor the type of a value.
        for (auto [id, color] : colors)
            XrtSetValues(chart, id, color, 0);
        // The flag is cleared in the definition itself, not just for this chart, so the message
        // does not return at the next build. Both checks must come before the axis flags are sent
        // below, which read the corrected values.
        if (Graph->XAxisLogarithmic && !allowsLogarithmicX(Graph->Type)) {
            Message(qv::str::LogrithmicXAxisOnly, qv::str::GraphWindow,
                    MB_TASKMODAL | MB_ICONINFORMATION);
            Graph->XAxisLogarithmic = 0;
        }
        if (Graph->YAxisLogarithmic && !allowsLogarithmicY(Graph->Type)) {
            Message(qv::str::LogrithmicYAxisOnly, qv::str::GraphWindow,
                    MB_TASKMODAL | MB_ICONINFORMATION);
            Graph->YAxisLogarithmic = 0;
        }
        XrtSetValues(chart, Depth, Graph->Depth, Inclination, Graph->Inclination, Rotation,
                     Graph->Rotation, 0);
        XrtSetValues(chart, XAxisLogarithmic, Graph->XAxisLogarithmic ? 1 : 0, YAxisLogarithmic,
                     Graph->YAxisLogarithmic ? 1 : 0, 0);
        const int grid = Graph->ShowGridLines ? 1 : 0;
        XrtSetValues(chart, XGridAuto, grid, XGridShown, grid, YGridAuto, grid, YGridShown, grid,
                     0);
        // Each row holds the chosen margin, the default margin, the property for a value and the
        // property for automatic layout.
        const int margins[][4] = {
            {Graph->MarginBottom2D, Graph->DefaultMarginBottom2D, MarginBottom, MarginBottomAuto},
            {Graph->MarginTop2D, Graph->DefaultMarginTop2D, MarginTop, MarginTopAuto},
            {Graph->MarginLeft2D, Graph->DefaultMarginLeft2D, MarginLeft, MarginLeftAuto},
            {Graph->MarginRight2D, Graph->DefaultMarginRight2D, MarginRight, MarginRightAuto}};
        // The first margin that is not 0 wins. A chosen 0 with a default of 40 sends 40; 0 and 0
        // turns on the automatic margin. Zero therefore means "not set", and a margin of exactly 0
        // cannot be asked for.
        for (const auto& margin : margins) {
            if (margin[0] != 0)
                XrtSetValues(chart, margin[2], margin[0], 0);
            else if (margin[1] != 0)
                XrtSetValues(chart, margin[2], margin[1], 0);
            else
                XrtSetValues(chart, margin[3], 1, 0);
        }
    }
    // Sent after the branch, so these values and the fonts below replace any that the graph file
    // or the definition gave for the same properties.
    XrtSetValues(chart, 17668, 3, 1547, 5, 265, 1, 17665, 3, 17666, 3, 17667, 3, 0);
    XrtSetPropString(chart, xrt2d::HeaderFont, "Arial,14,Bold");
    XrtSetPropString(chart, xrt2d::FooterFont, "Arial,12,Bold");
    XrtSetPropString(chart, xrt2d::AxisFont, "Arial,12,Bold");
}

// Sets what depends on the data: titles, type, styles and legend labels, then the notes if asked
// for. With a graph file, just the annotation method and the legend are set here.
void TGraphWindow::Set2DDataAttributes(bool notes) {
    if (!Chart2D)
        return;
    using namespace xrt2d;
    const XrtHandle chart = Chart2D->GetChart();
    const bool fromDefinition = Graph && GraphFile.empty();
    const bool histogram = fromDefinition && (Graph->Type == Histogram || Graph->Type == Pareto);
    XrtSetValues(chart, XAnnotationMethod, histogram ? AnnotateValueLabels : AnnotateValues,
                 LegendShown, 1, 0);
    if (!fromDefinition)
        return;
    // The chart takes titles as an array of lines ended by a null pointer; here there is one line.
    const char* header[] = {Graph->Header.c_str(), nullptr};
    const char* footer[] = {Graph->Footer.c_str(), nullptr};
    XrtSetValues(chart, Name, Graph->Name.c_str(), HeaderStrings, header, FooterStrings, footer,
                 XAxisTitle, Graph->XAxisTitle.c_str(), YAxisTitle, Graph->YAxisTitle.c_str(),
                 20225, 2, 0);
    XrtSetValues(chart, Type, Graph->Type, 0);
    // The styles are made for the definition's own type, before the branches below may give the
    // chart another one. They have to be made before GetDataStyles hands them over.
    Set2DDataStyles(Graph->Type);
    XrtSetValues(chart, DataStyles, GetDataStyles(), 0);
    // The type is read back from the chart, so the branches follow what the chart now holds and
    // not what was asked of it.
    int type = 0;
    XrtGetValues(chart, Type, &type, 0);
    if (type == Pie) {
        XrtSetValues(chart, PieMinSlicePercent, Graph->PieMinSlice, PieOrder, Graph->PieOrder,
                     PiesPerRow, Graph->PiesPerRow, 0);
    } else if (type == HiLoOpenClose) {
        XrtSetValues(chart, HiLoShowHiLo, 1, HiLoShowOpen, 1, HiLoShowClose, 1, 0);
    } else if (type == Polar || type == Radar || type == FilledRadar) {
        // Just angle mode 1 changes the unit; with no parser or another mode the chart keeps the
        // unit it has.
        if (Parser* parser = GetParser(); parser && parser->angle_mode == 1)
            XrtSetValues(chart, AngleUnit, Radians, 0);
    } else if (type == Scatter || type == Line) {
        // Both types are drawn as a plot; what tells them apart has to come from the styles made
        // above from Graph->Type.
        XrtSetValues(chart, Type, Plot, 0);
    } else if (type == Histogram || type == Pareto) {
        // The chart becomes a bar chart while Graph->Type stays as it was. Set2DDataBounds relies
        // on that, since it tests the definition's type. The depth of 20 replaces one set earlier
        // from the definition.
        XrtSetValues(chart, Type, Bar, ClusterWidth, 100, Depth, 20, 0);
    }
    // Functions are labelled in reverse: with three of them, places 0, 1 and 2 name the chart's
    // sets 2, 1 and 0. The count must match the functions visited, or the labels shift.
    const int n = Graph->Functions.filled;
    forEachFunction(*Graph, [&](Function& function, int place) {
        XrtSetNthSetLabel(chart, n - 1 - place, legendText(function.label, function.full_name));
    });
    // The data sets follow the functions in forward order, so with three functions the first one
    // is chart set 3.
    int j = 0;
    for (StrDataPnts* set = Graph->DataSets.gethead(); set; set = set->next, ++j)
        XrtSetNthSetLabel(chart, n + j,
                          legendText(set->label.value_or(""), set->name.value_or("")));
    // Without notes, the text areas and the indices stored in the notes are left as they are.
    if (!notes)
        return;
    // The list is emptied first because the loop adds every note of the definition again.
    TextAreas2D.flush();
    // The loop header has no step: each path moves on by itself, since a removed note can no
    // longer be asked for its successor.
    for (GraphNote* note = Graph->Notes.gethead(); note;) {
        const char* text = note->text ? note->text->c_str() : "";
        int index = note->NoteIsNote ? Add2DNote(text, note->XPoint, note->YPoint, false)
                                     : Add2DTextArea(text, note->XPoint, note->YPoint, false);
        // A negative index means that the note could not be placed. It is then removed from the
        // definition too, and del gives the note to go on with.
        if (index < 0) {
            note = Graph->Notes.del(note);
            continue;
        }
        // The index ties the stored note to its text area on the chart.
        note->index = index;
        note = note->next;
    }
}

// Widens the axes a little beyond the data so that the outermost points do not lie on the edge. It
// reads the data limits from the chart, so the data must be attached before the call.
void TGraphWindow::Set2DDataBounds() {
    if (!Chart2D || !Data2D)
        return;
    using namespace xrt2d;
    const XrtHandle chart = Chart2D->GetChart();
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    XrtGetValues(chart, XDataMin, &xMin, XDataMax, &xMax, YDataMin, &yMin, YDataMax, &yMax, 0);
    const double dx = xMax - xMin;
    const double dy = yMax - yMin;
    // The bar width is taken from the first two points, so with fewer than two the ordinary
    // margins apply.
    const bool histogram = Graph && GraphFile.empty() &&
                           (Graph->Type == Histogram || Graph->Type == Pareto) &&
                           XrtDataGetNPoints(Data2D->Data, 0) >= 2;
    if (histogram) {
        double x0 = 0, x1 = 0;
        XrtDataGetXElementIndirect(Data2D->Data, 0, 0, &x0);
        XrtDataGetXElementIndirect(Data2D->Data, 0, 1, &x1);
        // The distance between the first two X values stands for the width of every bar, which
        // holds for evenly spaced, ascending values. With X from 0.5 to 4.5 in steps of 1, the
        // axis runs from -0.5 to 5.5.
        const double w = x1 - x0;
        XrtSetValues(chart, XAxisMax, xMax + w, XAxisMin, xMin - w, 0);
    } else {
        // A bound at or near 0 is left to the chart: an axis that starts at 0 keeps it.
        if (std::fabs(xMax) > std::fabs(0.05 * dx))
            XrtSetValues(chart, XAxisMax, xMax + 0.05 * dx, 0);
        // Each end is judged on its own. For data from 0 to 10 the margin is 0.5, so the minimum
        // is left alone and the maximum becomes 10.5; for data from 2 to 12 they become 1.5 and
        // 12.5.
        if (std::fabs(xMin) > std::fabs(0.05 * dx))
            XrtSetValues(chart, XAxisMin, xMin - 0.05 * dx, 0);
    }
    // The top gets its margin in every case, the bottom just when the data go below 0. Values from
    // -2 to 8 give an axis from -2.5 to 8.5; with values from 3 to 8 the minimum is not touched.
    XrtSetValues(chart, YAxisMax, yMax + 0.05 * dy, 0);
    if (yMin < 0)
        XrtSetValues(chart, YAxisMin, yMin - 0.05 * dy, 0);
}

// The counterpart of Set2DProperties: the file before the definition, then settings common to
// both. It also loads the window's current and default views from the definition.
void TGraphWindow::Set3DProperties() {
    if (!Chart3D)
        return;
    using namespace xrt3d;
    const XrtHandle chart = Chart3D->GetChart();
    if (!GraphFile.empty()) {
        Set3DPropertiesFromFile();
    } else if (Graph) {
        // The values are matched by position, so their order must follow the fields of
        // Orientation3D.
        View3D = {Graph->PerspectiveDepth, Graph->XRotation,  Graph->YRotation, Graph->ZRotation,
                  Graph->XTranslate,       Graph->YTranslate, Graph->Scale};
        // The default view is just stored here; the chart is given View3D.
        DefaultView3D = {Graph->DefaultPerspectiveDepth,
                         Graph->DefaultXRotation,
                         Graph->DefaultYRotation,
                         Graph->DefaultZRotation,
                         Graph->DefaultXTranslate,
                         Graph->DefaultYTranslate,
                         Graph->DefaultScale};
        Set3DOrientation(View3D);
        const std::pair<int, COLORREF> colors[] = {
            {Background, Graph->BackgroundColor},
            {Foreground, Graph->ForegroundColor},
            {DataAreaBackground, Graph->DataAreaBackgroundColor},
            {FooterBackground, Graph->FooterBackgroundColor},
            {FooterForeground, Graph->FooterForegroundColor},
            {GraphBackground, Graph->GraphBackgroundColor},
            {GraphForeground, Graph->GraphForegroundColor},
            {HeaderBackground, Graph->HeaderBackgroundColor},
            {HeaderForeground, Graph->HeaderForegroundColor},
            {LegendBackground, Graph->LegendBackgroundColor},
            {LegendForeground, Graph->LegendForegroundColor},
            {MeshBottomColor, Graph->MeshBottomColor},
            {MeshTopColor, Graph->MeshTopColor},
            {SurfaceBottomColor, Graph->SurfaceBottomColor},
            {SurfaceTopColor, Graph->SurfaceTopColor}};
        for (auto [id, color] : colors)
            Xrt3dSetValues(chart, id, color, 0);
        Set3DGrid(Graph->ShowGridLines ? 1 : 0);
    }
    Xrt3dSetValues(chart, 1030, 5, 17922, 3, 17923, 3, 17921, 3, 17924, 3, 0);
    Xrt3dSetPropString(chart, HeaderFont, "Arial,14,Bold");
    Xrt3dSetPropString(chart, LegendFont, "Arial,12,Bold");
    Xrt3dSetValues(chart, 268, 0, 19200, 100, 0);
}

// Expects 0 or 1, because the flag is also multiplied into the patterns: 1 gives patterns 3, 5 and
// 6, and 0 gives 0 for all three. The caller must have made sure that Chart3D exists.
void TGraphWindow::Set3DGrid(int shown) {
    using namespace xrt3d;
    Xrt3dSetValues(Chart3D->GetChart(), XGridShown, shown, XGridPattern, 3 * shown, YGridShown,
                   shown, YGridPattern, 5 * shown, ZGridShown, shown, ZGridPattern, 6 * shown, 0);
}

void TGraphWindow::Set3DDataAttributes(bool notes) {
    if (!Chart3D)
        return;
    using namespace xrt3d;
    const XrtHandle chart = Chart3D->GetChart();
    // Set before the test for a definition, so a chart from a graph file gets these too.
    Xrt3dSetValues(chart, 17152, 1, 17153, 1, 17154, 1, 0);
    if (!Graph || !GraphFile.empty())
        return;
    const char* header[] = {Graph->Header.c_str(), nullptr};
    const char* footer[] = {Graph->Footer.c_str(), nullptr};
    // Y and Z are exchanged on purpose of the axes' naming: the definition's Z title goes to the
    // chart's Y axis and its Y title to the chart's Z axis.
    Xrt3dSetValues(chart, Name, Graph->Name.c_str(), HeaderStrings, header, FooterStrings, footer,
                   XAxisTitle, Graph->XAxisTitle.c_str(), YAxisTitle, Graph->ZAxisTitle.c_str(),
                   ZAxisTitle, Graph->YAxisTitle.c_str(), 0);
    Xrt3dSetValues(chart, Mesh, Graph->Get3DTypeBit(1), Shaded, Graph->Get3DTypeBit(2), Contours,
                   Graph->Get3DTypeBit(3), Zoned, Graph->Get3DTypeBit(4), HiddenLines,
                   Graph->Get3DTypeBit(5), 0);
    // One bit governs both projections: contours at the top and zones at the bottom, or neither.
    const bool projected = Graph->Get3DTypeBit(6) == 1;
    Xrt3dSetValues(chart, ProjectTop, projected ? ProjectContours : ProjectNone, ProjectBottom,
                   projected ? ProjectZones : ProjectNone, 0);
    Xrt3dSetValues(chart, Type, Graph->Get3DTypeBit(7) == 1 ? Bars : Surface, 0);
    // One counter runs through functions and then data sets, both forwards, unlike the 2-D chart.
    // Two functions and one data set get labels 0, 1 and 2.
    int index = 0;
    forEachFunction(*Graph, [&](Function& function, int) {
        Xrt3dSetNthDataLabel(chart, 0, index++, legendText(function.label, function.full_name));
    });
    for (StrDataPnts* set = Graph->DataSets.gethead(); set; set = set->next)
        Xrt3dSetNthDataLabel(chart, 0, index++,
                             legendText(set->label.value_or(""), set->name.value_or("")));
    if (!notes)
        return;
    TextAreas3D.flush();
    for (GraphNote* note = Graph->Notes.gethead(); note;) {
        const char* text = note->text ? note->text->c_str() : "";
        int placed = note->NoteIsNote ? Add3DNote(text, note->XPoint, note->YPoint, false)
                                      : Add3DTextArea(text, note->XPoint, note->YPoint, false);
        // As in 2-D, a note that cannot be placed leaves the definition for good.
        if (placed < 0) {
            note = Graph->Notes.del(note);
            continue;
        }
        note->index = placed;
        note = note->next;
    }
}

// A 2-D chart's view is not read back: its definition gives the next chart its view, and
// the margins shown are worked out by laying the chart out over all its points, seconds for
// a large graph, before the next build could show any progress.
void TGraphWindow::SaveOrientation() {
    if (Chart3D) {
        // The window's own copy is refreshed even when the definition below is not the one the
        // chart was built from.
        View3D = Get3DOrientation();
        // Only the definition the chart was built from keeps the view the user turned.
        if (Graph && ChartGraph == Graph->Number) {
            // The definition keeps these values as floats, so a view that passes through it is
            // rounded to about seven digits.
            Graph->PerspectiveDepth = static_cast<float>(View3D.PerspectiveDepth);
            Graph->XRotation = static_cast<float>(View3D.XRotation);
            Graph->YRotation = static_cast<float>(View3D.YRotation);
            Graph->ZRotation = static_cast<float>(View3D.ZRotation);
            Graph->Scale = static_cast<float>(View3D.Scale);
            Graph->XTranslate = static_cast<float>(View3D.XTranslate);
            Graph->YTranslate = static_cast<float>(View3D.YTranslate);
        }
    }
}

void TGraphWindow::Set3DOrientation(const Orientation3D& view) {
    if (!Chart3D)
        return;
    using namespace xrt3d;
    Xrt3dSetValues(Chart3D->GetChart(), PerspectiveDepth, view.PerspectiveDepth, XRotation,
                   view.XRotation, YRotation, view.YRotation, ZRotation, view.ZRotation,
                   XTranslation, view.XTranslate, YTranslation, view.YTranslate, Scale, view.Scale,
                   0);
}

// Without a chart the result is a default-constructed view, so a caller that needs the real one
// has to check Chart3D first, as SaveOrientation does.
TGraphWindow::Orientation3D TGraphWindow::Get3DOrientation() const {
    Orientation3D view;
    if (!Chart3D)
        return view;
    using namespace xrt3d;
    // The values are written through untyped variadic pointers, so the fields' types must be those
    // the chart library writes.
    Xrt3dGetValues(Chart3D->GetChart(), PerspectiveDepth, &view.PerspectiveDepth, XRotation,
                   &view.XRotation, YRotation, &view.YRotation, ZRotation, &view.ZRotation,
                   XTranslation, &view.XTranslate, YTranslation, &view.YTranslate, Scale,
                   &view.Scale, 0);
    return view;
}
