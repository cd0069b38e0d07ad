// The view options: wider or narrower margins, default orientation and margins kept and
// restored, a straight-on view, logarithmic axes and grid lines. For a definition the
// changes go into the definition (and so the document); for a file graph the defaults go
// into the graph file's attribute section at once.
#include "graphs/graphwindow.h"

#include "engine/graphdata.h"
#include "graphs/graphfileview.h"
#include "platform/win/profile/filestore.h"
#include "qvcommon/inifile.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "worksheet/document/boundedvalue.h"
#include "worksheet/worksheethub.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <utility>
#include <vector>

namespace {

// The four 2-D margins: bottom, top, left, right.
using Margins = std::array<int, 4>;

// The four tables below list the margins in the order of Margins, so one index k means the same
// margin in each of them. A change of order has to be made in all of them and in the calls of
// SetMargins2D, which pass elements 0 to 3 as bottom, top, left and right.
constexpr int marginIds[4] = {xrt2d::MarginBottom, xrt2d::MarginTop, xrt2d::MarginLeft,
                              xrt2d::MarginRight};
const char* const defaultMarginKeys[4] = {"DefaultMarginBottom2D", "DefaultMarginTop2D",
                                          "DefaultMarginLeft2D", "DefaultMarginRight2D"};
constexpr int GraphData::*defaultMargins[4] = {
    &GraphData::DefaultMarginBottom2D, &GraphData::DefaultMarginTop2D,
    &GraphData::DefaultMarginLeft2D, &GraphData::DefaultMarginRight2D};
// Together with defaultMargins this lets graphMargins and storeMargins work on either set of
// fields: the caller picks the default or the current margins by the table it passes.
constexpr int GraphData::*currentMargins[4] = {&GraphData::MarginBottom2D, &GraphData::MarginTop2D,
                                               &GraphData::MarginLeft2D, &GraphData::MarginRight2D};

// The margins `step` pixels wider (narrower when negative), within what a view holds.
void widenMargins(Margins& margins, int step) {
    // Each margin is held to the range on its own, so one that has reached the limit stays there
    // while the others go on moving. The lower bound is the negative of the upper one, so
    // narrowing does not stop at zero.
    for (int& margin : margins)
        margin = std::clamp(margin + step, -GraphData::WidestMargin, GraphData::WidestMargin);
}

// Asks the chart and not the definition, so the commands start from what the window shows, and it
// works for a file graph as well.
Margins chartMargins(XrtHandle chart) {
    Margins margins{};
    // One call per margin; the closing 0 ends the variable argument list.
    for (int k = 0; k < 4; ++k)
        XrtGetValues(chart, marginIds[k], &margins[k], 0);
    return margins;
}

// The table comes as a reference to an array of exactly four, so a shorter one does not compile.
Margins graphMargins(const GraphData& graph, int GraphData::*const (&fields)[4]) {
    Margins margins{};
    for (int k = 0; k < 4; ++k)
        margins[k] = graph.*fields[k];
    return margins;
}

void storeMargins(GraphData& graph, int GraphData::*const (&fields)[4], const Margins& margins) {
    for (int k = 0; k < 4; ++k)
        graph.*fields[k] = margins[k];
}

// The chart hands out a character pointer, which is turned into a string at once; a null name
// becomes an empty one. The name serves as the section of the graph file for the margin commands.
std::string chartName(XrtHandle chart, bool threeD) {
    const char* name = nullptr;
    if (threeD)
        Xrt3dGetValues(chart, xrt3d::Name, &name, 0);
    else
        XrtGetValues(chart, xrt2d::Name, &name, 0);
    return name ? name : "";
}

} // namespace

// Changes the chart alone: a caller that wants the margins kept stores them in the definition
// itself. Without a 2-D chart it does nothing.
void TGraphWindow::SetMargins2D(int bottom, int top, int left, int right) {
    if (!Chart2D)
        return;
    using namespace xrt2d;
    XrtSetValues(Chart2D->GetChart(), MarginBottom, bottom, MarginTop, top, MarginLeft, left,
                 MarginRight, right, 0);
}

// ---- Margins ----

void TGraphWindow::CmIncreaseMargin() {
    // A true answer from InHelp ends the command before anything is changed; the other commands
    // here begin with the same test, each with its own number.
    if (InHelp(19482))
        return;
    if (Chart2D) {
        // Read from the chart, widened by 25, stored in the definition, then set in the chart:
        // both end up with the same limited values.
        Margins margins = chartMargins(Chart2D->GetChart());
        widenMargins(margins, 25);
        if (Graph) {
            // The second graph may be null and is skipped. It gets a copy of the new margins, not
            // a step of its own, so the two agree afterwards even if they differed before.
            for (GraphData* graph : {Graph, OtherCurrentGraph()})
                if (graph)
                    storeMargins(*graph, currentMargins, margins);
            MarkModified();
        }
        SetMargins2D(margins[0], margins[1], margins[2], margins[3]);
    } else if (Chart3D) {
        // More margin is a smaller picture.
        View3D.Scale = Get3DOrientation().Scale - 0.1;
        // The definition holds the scale as a float, the window as a double. A scale of 1.0
        // becomes 0.9 here.
        if (Graph)
            Graph->Scale = static_cast<float>(View3D.Scale);
        Xrt3dSetValues(Chart3D->GetChart(), xrt3d::Scale, View3D.Scale, 0);
    }
    RepaintDocument();
}

// The counterpart of CmIncreaseMargin: 2-D margins lose 25 each, and a 3-D scale grows by 0.1, so
// 1.0 becomes 1.1 and the picture fills more of the window.
void TGraphWindow::CmDecreaseMargin() {
    if (InHelp(19483))
        return;
    if (Chart2D) {
        Margins margins = chartMargins(Chart2D->GetChart());
        widenMargins(margins, -25);
        if (Graph) {
            for (GraphData* graph : {Graph, OtherCurrentGraph()})
                if (graph)
                    storeMargins(*graph, currentMargins, margins);
            MarkModified();
        }
        SetMargins2D(margins[0], margins[1], margins[2], margins[3]);
    } else if (Chart3D) {
        View3D.Scale = Get3DOrientation().Scale + 0.1;
        if (Graph)
            Graph->Scale = static_cast<float>(View3D.Scale);
        Xrt3dSetValues(Chart3D->GetChart(), xrt3d::Scale, View3D.Scale, 0);
    }
    RepaintDocument();
}

// Enabled whatever the window shows, since the margin commands test for a chart themselves.
void TGraphWindow::CeMargins(TCommandEnabler& enabler) {
    enabler.Enable(true);
}

// The definition's defaults come first; only without a definition is the graph file read, from the
// section that bears the chart's name. With neither of them the command returns before the
// repaint.
void TGraphWindow::CmSetDefaultMargin() {
    if (InHelp(19484))
        return;
    if (Chart2D) {
        Margins margins{};
        if (Graph) {
            margins = graphMargins(*Graph, defaultMargins);
        } else if (!GraphFile.empty()) {
            IniFile file(GraphFile);
            margins =
                GraphFileReader(file, chartName(Chart2D->GetChart(), false)).View2D(true).margins;
        } else {
            return;
        }
        SetMargins2D(margins[0], margins[1], margins[2], margins[3]);
    } else if (Chart3D) {
        // In 3-D the margin is the scale alone, so from the file's default orientation just Scale
        // is used and the rotation of the picture stays as it is.
        double scale = 1;
        if (Graph) {
            scale = Graph->DefaultScale;
        } else if (!GraphFile.empty()) {
            IniFile file(GraphFile);
            GraphFileReader reader(file, chartName(Chart3D->GetChart(), true));
            scale = ReadOrientation(reader, true).Scale;
        } else {
            return;
        }
        Xrt3dSetValues(Chart3D->GetChart(), xrt3d::Scale, scale, 0);
    }
    RepaintDocument();
}

// Saves what the chart shows now. For a definition the defaults go into the window's graph and
// into the graph of the same name in the list; for a file graph they go into the file.
void TGraphWindow::CmSaveAsDefaultMargin() {
    if (InHelp(19485))
        return;
    if (Chart2D) {
        const Margins margins = chartMargins(Chart2D->GetChart());
        if (Graph) {
            storeMargins(*Graph, defaultMargins, margins);
            // The message appears only if the list has a graph of this name, because only then has
            // the default reached the list.
            if (GraphData* listed = ListGraphOfSameName()) {
                storeMargins(*listed, defaultMargins, margins);
                MarkModified();
                Message(qv::str::CurrentMarginsSavedDefault, qv::str::GraphWindow,
                        MB_ICONINFORMATION);
            }
        } else if (!GraphFile.empty()) {
            std::vector<std::pair<std::string, std::string>> keys;
            // The file stores text, so each margin becomes a key with a decimal number, paired
            // through the shared index k.
            for (int k = 0; k < 4; ++k)
                keys.emplace_back(defaultMarginKeys[k], std::to_string(margins[k]));
            WriteFileDefaults(chartName(Chart2D->GetChart(), false), std::move(keys));
        }
    } else if (Chart3D) {
        // Takes the scale from the current orientation, the same source from which the margin
        // commands step.
        const double scale = Get3DOrientation().Scale;
        if (Graph) {
            Graph->DefaultScale = static_cast<float>(scale);
            if (GraphData* listed = ListGraphOfSameName()) {
                listed->DefaultScale = static_cast<float>(scale);
                Message(qv::str::CurrentMarginsSavedDefault, qv::str::GraphWindow,
                        MB_ICONINFORMATION);
            }
        } else if (!GraphFile.empty() &&
                   WriteFileDefaults(chartName(Chart3D->GetChart(), true),
                                     {{"DefaultScale", qvdoc::realText(scale)}})) {
            // Reached only after a successful write, because the && stops at a failed one; the
            // default kept in the window thus never runs ahead of the file.
            DefaultView3D.Scale = scale;
        }
    }
}

// Writes the keys into one section of the graph file and returns true when that succeeded. A
// failure is shown to the user if there is an application object, and false is returned either
// way, so callers can hold back their own success message or update. The keys are taken by value
// and moved on.
bool TGraphWindow::WriteFileDefaults(const std::string& section,
                                     std::vector<std::pair<std::string, std::string>> keys) {
    const int error = IniFile(GraphFile).WriteUserStrings(section, std::move(keys));
    if (error != 0 && App)
        App->DispMessageBox(nullptr, qv::win::notWrittenText(GraphFile, error).c_str(),
                            qv::str::GraphWindow, MB_ICONEXCLAMATION | MB_TASKMODAL);
    return error == 0;
}

// ---- Orientation ----

void TGraphWindow::CmSetDefaultOrientation() {
    // Brings back inclination, rotation and the four margins in 2-D, and all seven orientation
    // values in 3-D. The chart is set first, then the listed graph of the same name receives the
    // values as its current ones.
    if (InHelp(19470))
        return;
    if (Chart2D) {
        using namespace xrt2d;
        const XrtHandle chart = Chart2D->GetChart();
        if (Graph) {
            // The depth is the definition's current one, while inclination and rotation are its
            // defaults: the save command stores no default depth in a definition.
            XrtSetValues(chart, Depth, Graph->Depth, Inclination, Graph->DefaultInclination,
                         Rotation, Graph->DefaultRotation, 0);
            const Margins margins = graphMargins(*Graph, defaultMargins);
            SetMargins2D(margins[0], margins[1], margins[2], margins[3]);
            // The document counts as modified only if a listed graph was found and changed.
            if (GraphData* listed = ListGraphOfSameName()) {
                listed->Inclination = Graph->DefaultInclination;
                listed->Rotation = Graph->DefaultRotation;
                storeMargins(*listed, currentMargins, margins);
                MarkModified();
            }
        } else if (!GraphFile.empty()) {
            // Orientation defaults live in the file's first section, the same one that
            // CmSaveAsDefaultOrientation writes.
            IniFile file(GraphFile);
            const GraphFileView2D view =
                GraphFileReader(file, FirstSectionName(GraphFile)).View2D(true);
            XrtSetValues(chart, Depth, view.depth, Inclination, view.inclination, Rotation,
                         view.rotation, 0);
            SetMargins2D(view.margins[0], view.margins[1], view.margins[2], view.margins[3]);
        }
    } else if (Chart3D) {
        if (Graph) {
            // The values are matched by position: perspective depth, the three rotations, the two
            // translations, then the scale. A new field in the middle of Orientation3D would shift
            // those after it.
            const Orientation3D view{Graph->DefaultPerspectiveDepth,
                                     Graph->DefaultXRotation,
                                     Graph->DefaultYRotation,
                                     Graph->DefaultZRotation,
                                     Graph->DefaultXTranslate,
                                     Graph->DefaultYTranslate,
                                     Graph->DefaultScale};
            Set3DOrientation(view);
            // Copies default to current field by field, so that the listed graph describes the
            // view just set in the chart.
            if (GraphData* listed = ListGraphOfSameName()) {
                listed->PerspectiveDepth = Graph->DefaultPerspectiveDepth;
                listed->XRotation = Graph->DefaultXRotation;
                listed->YRotation = Graph->DefaultYRotation;
                listed->ZRotation = Graph->DefaultZRotation;
                listed->XTranslate = Graph->DefaultXTranslate;
                listed->YTranslate = Graph->DefaultYTranslate;
                listed->Scale = Graph->DefaultScale;
                MarkModified();
            }
        } else if (!GraphFile.empty()) {
            // The true passed to ReadOrientation asks for the default values, as in
            // CmSetDefaultMargin.
            IniFile file(GraphFile);
            GraphFileReader reader(file, FirstSectionName(GraphFile));
            Set3DOrientation(ReadOrientation(reader, true));
        }
    }
    RepaintDocument();
}

// The reverse of CmSetDefaultOrientation: it reads the view from the chart and stores it as the
// default in the definition or the file. Success is reported only when the listed graph was
// updated or the file was written.
void TGraphWindow::CmSaveAsDefaultOrientation() {
    if (InHelp(19473))
        return;
    if (Chart2D) {
        using namespace xrt2d;
        const XrtHandle chart = Chart2D->GetChart();
        int depth = 0, inclination = 0, rotation = 0;
        // The values are returned through pointers in a variable argument list, which the compiler
        // does not check, so each variable has to be of the type that the chart writes, here int.
        XrtGetValues(chart, Depth, &depth, Inclination, &inclination, Rotation, &rotation, 0);
        const Margins margins = chartMargins(chart);
        if (Graph) {
            GraphData* listed = ListGraphOfSameName();
            // Either graph gets the same defaults; the listed one may be null and is skipped.
            for (GraphData* graph : {Graph, listed}) {
                if (!graph)
                    continue;
                graph->DefaultInclination = inclination;
                graph->DefaultRotation = rotation;
                storeMargins(*graph, defaultMargins, margins);
            }
            if (listed) {
                MarkModified();
                Message(qv::str::CurrentRotationInclinationMargins, qv::str::GraphWindow,
                        MB_ICONINFORMATION);
            }
        } else if (!GraphFile.empty()) {
            // Only a file graph gets a default depth; the definition's branch above stores
            // inclination, rotation and margins.
            std::vector<std::pair<std::string, std::string>> keys = {
                {"DefaultDepth", std::to_string(depth)},
                {"DefaultInclination", std::to_string(inclination)},
                {"DefaultRotation", std::to_string(rotation)}};
            for (int k = 0; k < 4; ++k)
                keys.emplace_back(defaultMarginKeys[k], std::to_string(margins[k]));
            if (WriteFileDefaults(FirstSectionName(GraphFile), std::move(keys)))
                Message(qv::str::CurrentRotationInclinationMargins, qv::str::GraphWindow,
                        MB_ICONINFORMATION);
        }
    } else if (Chart3D) {
        const Orientation3D view = Get3DOrientation();
        if (Graph) {
            GraphData* listed = ListGraphOfSameName();
            for (GraphData* graph : {Graph, listed}) {
                if (!graph)
                    continue;
                // The view is in doubles and the definition in floats, so a value may be rounded
                // here; the file branch below writes text made from the doubles.
                graph->DefaultPerspectiveDepth = static_cast<float>(view.PerspectiveDepth);
                graph->DefaultXRotation = static_cast<float>(view.XRotation);
                graph->DefaultYRotation = static_cast<float>(view.YRotation);
                graph->DefaultZRotation = static_cast<float>(view.ZRotation);
                graph->DefaultXTranslate = static_cast<float>(view.XTranslate);
                graph->DefaultYTranslate = static_cast<float>(view.YTranslate);
                graph->DefaultScale = static_cast<float>(view.Scale);
            }
            if (listed) {
                MarkModified();
                Message(qv::str::CurrentXYZ, qv::str::GraphWindow, MB_ICONINFORMATION);
            }
        } else if (!GraphFile.empty()) {
            // The key names have to match those that are read back for the default orientation.
            // The pairs are in doubles and become text in the loop below.
            const std::pair<const char*, double> values[] = {
                {"DefaultPerspectiveDepth", view.PerspectiveDepth},
                {"DefaultXRotation", view.XRotation},
                {"DefaultYRotation", view.YRotation},
                {"DefaultZRotation", view.ZRotation},
                {"DefaultXTranslate", view.XTranslate},
                {"DefaultYTranslate", view.YTranslate},
                {"DefaultScale", view.Scale}};
            std::vector<std::pair<std::string, std::string>> keys;
            for (auto [key, value] : values)
                keys.emplace_back(key, qvdoc::realText(value));
            // The window's own default view follows only after the file has been written, so a
            // failed write leaves both as they were.
            if (WriteFileDefaults(FirstSectionName(GraphFile), std::move(keys))) {
                DefaultView3D = view;
                Message(qv::str::CurrentXYZ, qv::str::GraphWindow, MB_ICONINFORMATION);
            }
        }
    }
}

// Turns the chart to face the viewer with all angles at zero. Only the chart is set here; the
// definition's fields and the stored defaults keep their values.
void TGraphWindow::CmSet2DPerspective() {
    if (InHelp(19471))
        return;
    if (Chart2D) {
        using namespace xrt2d;
        // The last 0 ends the list and the one before it is the rotation. Leaving one out would
        // make the end mark be taken for a value.
        XrtSetValues(Chart2D->GetChart(), Depth, 20, Inclination, 0, Rotation, 0, 0);
    } else if (Chart3D) {
        using namespace xrt3d;
        // These values are written as doubles because a variable argument list converts nothing: a
        // plain 20 would be passed as an int and misread.
        Xrt3dSetValues(Chart3D->GetChart(), PerspectiveDepth, 20.0, XRotation, 0.0, YRotation, 0.0,
                       ZRotation, 0.0, 0);
    }
    RepaintDocument();
}

// ---- Axis settings ----

bool TGraphWindow::ToggleLogarithmic(bool xAxis) {
    // Only a definition has the flags, so for a file graph the answer is false and no message is
    // shown.
    if (!Graph)
        return false;
    // The y axis is allowed for more types than the x axis: types 2 and 4 pass for y only, type 5
    // passes for both and type 3 for neither.
    static const int xTypes[] = {1, 5, 6, 7, 8, 13, 14};
    static const int yTypes[] = {1, 2, 4, 5, 6, 7, 8, 13, 14};
    bool allowed = false;
    // The two arrays differ in length and so in type; as spans they fit into one conditional
    // expression.
    for (int type : xAxis ? std::span<const int>(xTypes) : std::span<const int>(yTypes))
        allowed = allowed || Graph->Type == type;
    if (!allowed) {
        Message(xAxis ? qv::str::LogrithmicXAxisOnly : qv::str::LogrithmicYAxisOnly,
                qv::str::GraphWindow, MB_ICONINFORMATION);
        return false;
    }
    // From here on the chosen member stands for either axis, so the same steps serve both.
    int GraphData::*flag = xAxis ? &GraphData::XAxisLogarithmic : &GraphData::YAxisLogarithmic;
    // Any nonzero flag becomes 0, and zero becomes 1.
    Graph->*flag = Graph->*flag ? 0 : 1;
    // The second graph copies the new value instead of toggling its own. If it stood at 1 while
    // this one went from 0 to 1, toggling would leave them opposite.
    if (GraphData* current = OtherCurrentGraph())
        current->*flag = Graph->*flag;
    MarkModified();
    if (Chart2D)
        XrtSetValues(Chart2D->GetChart(), xAxis ? xrt2d::XAxisLogarithmic : xrt2d::YAxisLogarithmic,
                     Graph->*flag, 0);
    // True means that the flag has changed; a missing definition and a refused type both give
    // false.
    return true;
}

// The help test comes first, so the flag is not touched in help mode; a refused type causes no
// repaint.
void TGraphWindow::CmSetXAxisLogarithmic() {
    if (!InHelp(19478) && ToggleLogarithmic(true))
        RepaintDocument();
}

void TGraphWindow::CmSetYAxisLogarithmic() {
    if (!InHelp(19479))
        ToggleLogarithmic(false);
}

namespace {

// Enabled for a 2-D definition and checked by its flag; a 3-D or no definition disables
// and unchecks; a definition without functions and data sets leaves the item alone.
void logarithmicEnabler(TCommandEnabler& enabler, GraphData* graph, int flag) {
    // No definition gives -1, which keeps it apart from type 0: -1 goes on to disable the item, 0
    // returns at once.
    const int type = graph ? graph->GetGraphType() : -1;
    if (type == 0)
        return;
    enabler.Enable(type == 1);
    // The check needs both a 2-D graph and a set flag, so a flag left over in a 3-D graph does not
    // show.
    enabler.SetCheck(type == 1 && flag ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

} // namespace

// The flag is read here with its own null test, since the definition may be missing.
void TGraphWindow::CeSetXAxisLogarithmic(TCommandEnabler& enabler) {
    logarithmicEnabler(enabler, Graph, Graph ? Graph->XAxisLogarithmic : 0);
}

void TGraphWindow::CeSetYAxisLogarithmic(TCommandEnabler& enabler) {
    logarithmicEnabler(enabler, Graph, Graph ? Graph->YAxisLogarithmic : 0);
}

// Grid lines belong to a definition, so a file graph is left alone. The flag is switched, copied
// to the second graph, then passed to the chart that is shown.
void TGraphWindow::CmShowGridLines() {
    if (InHelp(19480) || !Graph)
        return;
    Graph->ShowGridLines = Graph->ShowGridLines ? 0 : 1;
    if (GraphData* current = OtherCurrentGraph())
        current->ShowGridLines = Graph->ShowGridLines;
    MarkModified();
    const int shown = Graph->ShowGridLines;
    if (Chart2D) {
        using namespace xrt2d;
        const XrtHandle chart = Chart2D->GetChart();
        // Both axes share one flag. When shown, the chart chooses the spacing itself; when hidden,
        // the spacing is also set to 0.0, written as a double for the variable argument list.
        XrtSetValues(chart, XGridShown, shown, YGridShown, shown, 0);
        if (shown)
            XrtSetValues(chart, XGridAuto, 1, YGridAuto, 1, 0);
        else
            XrtSetValues(chart, XGridSpacing, 0.0, YGridSpacing, 0.0, 0);
    } else if (Chart3D) {
        Set3DGrid(shown);
    }
    RepaintDocument();
}

// Without a definition the item is disabled and also unchecked, so that no old check mark remains.
void TGraphWindow::CeShowGridLines(TCommandEnabler& enabler) {
    enabler.Enable(Graph != nullptr);
    enabler.SetCheck(Graph && Graph->ShowGridLines ? TCommandEnabler::Checked
                                                   : TCommandEnabler::Unchecked);
}
