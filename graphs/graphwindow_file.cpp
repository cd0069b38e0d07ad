// Graph files (.g2d, .g3d): the chart component's data file followed by one INI section,
// the graph attribute section, holding the chart's titles, type, view, margins, colours and
// legend labels. The section is named by the graph (written as qv::saved::SectionName
// makes it, so a name with "]" or blanks at its ends comes back whole). A chart opened
// from one is a file graph: it has a path and no definition.
#include "graphs/graphwindow.h"

#include "engine/graphdata.h"
#include "graphs/graphfileview.h"
#include "platform/win/profile/filestore.h"
#include "platform/win/profile/inidocument.h"
#include "platform/win/profile/inifilecache.h"
#include "platform/win/profile/privateprofile.h"
#include "qvcommon/inifile.h"
#include "qvcommon/savedtext.h"
#include "resources/shellids.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "worksheet/document/boundedvalue.h"
#include "worksheet/worksheethub.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The keys of a section in the order they are written, written in one go.
using KeyValues = std::vector<std::pair<std::string, std::string>>;

struct ColorKey {
    const char* key;
    int id;
    COLORREF GraphData::*fallback; // its value after GraphData::SetDefaultColors
};

const ColorKey colors2D[] = {
    {"BackgroundColor", xrt2d::Background, &GraphData::BackgroundColor},
    {"ForegroundColor", xrt2d::Foreground, &GraphData::ForegroundColor},
    {"DataAreaBackgroundColor", xrt2d::DataAreaBackground, &GraphData::DataAreaBackgroundColor},
    {"DataAreaForegroundColor", xrt2d::DataAreaForeground, &GraphData::DataAreaForegroundColor},
    {"FooterBackgroundColor", xrt2d::FooterBackground, &GraphData::FooterBackgroundColor},
    {"FooterForegroundColor", xrt2d::FooterForeground, &GraphData::FooterForegroundColor},
    {"GraphBackgroundColor", xrt2d::GraphBackground, &GraphData::GraphBackgroundColor},
    {"GraphForegroundColor", xrt2d::GraphForeground, &GraphData::GraphForegroundColor},
    {"HeaderBackgroundColor", xrt2d::HeaderBackground, &GraphData::HeaderBackgroundColor},
    {"HeaderForegroundColor", xrt2d::HeaderForeground, &GraphData::HeaderForegroundColor},
    {"LegendBackgroundColor", xrt2d::LegendBackground, &GraphData::LegendBackgroundColor},
    {"LegendForegroundColor", xrt2d::LegendForeground, &GraphData::LegendForegroundColor},
};

const ColorKey colors3D[] = {
    {"BackgroundColor", xrt3d::Background, &GraphData::BackgroundColor},
    {"ForegroundColor", xrt3d::Foreground, &GraphData::ForegroundColor},
    {"DataAreaBackgroundColor", xrt3d::DataAreaBackground, &GraphData::DataAreaBackgroundColor},
    {"FooterBackgroundColor", xrt3d::FooterBackground, &GraphData::FooterBackgroundColor},
    {"FooterForegroundColor", xrt3d::FooterForeground, &GraphData::FooterForegroundColor},
    {"GraphBackgroundColor", xrt3d::GraphBackground, &GraphData::GraphBackgroundColor},
    {"GraphForegrondColor", xrt3d::GraphForeground, &GraphData::GraphForegroundColor},
    {"HeaderBackgroundColor", xrt3d::HeaderBackground, &GraphData::HeaderBackgroundColor},
    {"HeaderForegroundColor", xrt3d::HeaderForeground, &GraphData::HeaderForegroundColor},
    {"LegendBackgroundColor", xrt3d::LegendBackground, &GraphData::LegendBackgroundColor},
    {"LegendForegroundColor", xrt3d::LegendForeground, &GraphData::LegendForegroundColor},
    {"MeshBottomColor", xrt3d::MeshBottomColor, &GraphData::MeshBottomColor},
    {"MeshTopColor", xrt3d::MeshTopColor, &GraphData::MeshTopColor},
    {"SurfaceBottomColor", xrt3d::SurfaceBottomColor, &GraphData::SurfaceBottomColor},
    {"SurfaceTopColor", xrt3d::SurfaceTopColor, &GraphData::SurfaceTopColor},
};

const char* const orientationKeys[] = {"PerspectiveDepth", "XRotation",  "YRotation", "ZRotation",
                                       "XTranslate",       "YTranslate", "Scale"};

// Adds the keys to the section, in their order, as IniFile writes them.
void setSection(qv::win::IniDocument& file, const std::string& section, KeyValues keys) {
    for (const auto& [key, value] : IniFile::StoredEntries(std::move(keys)))
        file.setValue(section, key, value);
}

// The first line of a chart's header or footer lines.
std::string firstLine(const char* const* lines) {
    std::string first = lines && lines[0] ? lines[0] : "";
    return first.substr(0, first.find_first_of("\r\n"));
}

// The colours a file graph falls back to: the settings file's defaults, else built in.
void loadDefaultColors(GraphData& defaults) {
    if (TZentorApp* app = TZentorApp::GetZentorApp())
        defaults.SetDefaultColors(&app->GetSettings());
}

// The look of a file graph that the chart takes when it is made: its colours (each falling
// back to the settings file's default colours, else the built-in ones), logarithmic axes
// and grid lines.
struct FileLook {
    std::vector<COLORREF> colors;
    int xLogarithmic = 0;
    int yLogarithmic = 0;
    int grid = 1;
};

template <std::size_t N> FileLook ReadFileLook(GraphFileReader& reader, const ColorKey (&keys)[N]) {
    GraphData fallback;
    loadDefaultColors(fallback);
    FileLook look;
    for (const ColorKey& color : keys)
        look.colors.push_back(reader.Color(color.key, fallback.*color.fallback));
    look.xLogarithmic = reader.Int("XAxisLogarithmic", 0);
    look.yLogarithmic = reader.Int("YAxisLogarithmic", 0);
    look.grid = reader.Int("ShowGridLines", 1);
    return look;
}

} // namespace

bool TGraphWindow::HasGraphExtension(const std::string& path, const char* extension) {
    return UpperCase(path).find(extension) != std::string::npos;
}

std::string TGraphWindow::FirstSectionName(const std::string& path) const {
    std::vector<std::string> sections = qv::win::readProfileSections(path);
    if (sections.empty())
        return {};
    return sections.front();
}

TGraphWindow::Orientation3D TGraphWindow::ReadOrientation(GraphFileReader& reader, bool defaults) {
    Orientation3D view;
    double* fields[] = {&view.PerspectiveDepth, &view.XRotation,  &view.YRotation, &view.ZRotation,
                        &view.XTranslate,       &view.YTranslate, &view.Scale};
    for (int k = 0; k < 7; ++k) {
        const std::string key = std::string(defaults ? "Default" : "") + orientationKeys[k];
        const auto [low, high] = GraphData::View3DRange(key);
        *fields[k] = reader.Real(key, *fields[k], low, high);
    }
    return view;
}

// ---- Writing ----

std::string TGraphWindow::SaveGraphToFile(const std::string& path) {
    const bool twoD = Is2DActive();
    if (!twoD && !Is3DActive())
        return qv::win::notWrittenText(path, EINVAL);
    qv::win::IniDocument file(twoD ? XrtDataFileText(Data2D->Data)
                                   : Xrt3dDataFileText(Data3D->Data));
    if (twoD)
        Save2DAttributesToFile(file);
    else
        Save3DAttributesToFile(file);
    const int error = qv::win::replaceUserFile(path, {file.text()});
    return error == 0 ? std::string() : qv::win::notWrittenText(path, error);
}

void TGraphWindow::Save2DAttributesToFile(qv::win::IniDocument& file) {
    if (!Chart2D)
        return;
    using namespace xrt2d;
    const XrtHandle chart = Chart2D->GetChart();
    const char* name = nullptr;
    XrtGetValues(chart, Name, &name, 0);
    const std::string section = qv::saved::SectionName(name && *name ? name : "Graph");
    KeyValues keys;
    const char* const* header = nullptr;
    const char* const* footer = nullptr;
    const char* xTitle = nullptr;
    const char* yTitle = nullptr;
    XrtGetValues(chart, HeaderStrings, &header, FooterStrings, &footer, XAxisTitle, &xTitle,
                 YAxisTitle, &yTitle, 0);
    keys.emplace_back("Header", firstLine(header));
    keys.emplace_back("Footer", firstLine(footer));
    keys.emplace_back("XAxisTitle", xTitle ? xTitle : "");
    keys.emplace_back("YAxisTitle", yTitle ? yTitle : "");
    int type = 0;
    XrtGetValues(chart, Type, &type, 0);
    keys.emplace_back("Type", std::to_string(Graph ? Graph->Type : type));
    const struct {
        const char* defaultKey;
        int fileDefault;
        int GraphData::*graphDefault;
        const char* key;
        int id;
    } views[] = {
        {"DefaultDepth", 20, &GraphData::DefaultDepth, "Depth", Depth},
        {"DefaultInclination", 15, &GraphData::DefaultInclination, "Inclination", Inclination},
        {"DefaultRotation", 10, &GraphData::DefaultRotation, "Rotation", Rotation},
        {"DefaultMarginBottom2D", 75, &GraphData::DefaultMarginBottom2D, "MarginBottom2D",
         MarginBottom},
        {"DefaultMarginTop2D", 16, &GraphData::DefaultMarginTop2D, "MarginTop2D", MarginTop},
        {"DefaultMarginLeft2D", 67, &GraphData::DefaultMarginLeft2D, "MarginLeft2D", MarginLeft},
        {"DefaultMarginRight2D", 9, &GraphData::DefaultMarginRight2D, "MarginRight2D", MarginRight},
    };
    for (const auto& view : views) {
        int value = 0;
        XrtGetValues(chart, view.id, &value, 0);
        keys.emplace_back(view.defaultKey,
                          std::to_string(Graph ? Graph->*view.graphDefault : view.fileDefault));
        keys.emplace_back(view.key, std::to_string(value));
    }
    for (const ColorKey& color : colors2D) {
        int value = 0;
        XrtGetValues(chart, color.id, &value, 0);
        keys.emplace_back(color.key, qvdoc::colorText(static_cast<COLORREF>(value)));
    }
    const int sets = Data2D ? XrtDataGetNSets(Data2D->Data) : 0;
    keys.emplace_back("NumDataSets", std::to_string(sets));
    for (int n = 1; n <= sets; ++n)
        if (const char* label = XrtGetNthSetLabel(chart, n - 1))
            keys.emplace_back("SetLabel" + std::to_string(n), label);
    setSection(file, section, std::move(keys));
}

void TGraphWindow::Save3DAttributesToFile(qv::win::IniDocument& file) {
    if (!Chart3D)
        return;
    using namespace xrt3d;
    const XrtHandle chart = Chart3D->GetChart();
    const char* name = nullptr;
    Xrt3dGetValues(chart, Name, &name, 0);
    const std::string section = qv::saved::SectionName(name && *name ? name : "Graph");
    KeyValues keys;
    const char* const* header = nullptr;
    const char* const* footer = nullptr;
    Xrt3dGetValues(chart, HeaderStrings, &header, FooterStrings, &footer, 0);
    keys.emplace_back("Header", firstLine(header));
    keys.emplace_back("Footer", firstLine(footer));
    for (auto [key, id] : {std::pair{"XAxisTitle", XAxisTitle}, std::pair{"YAxisTitle", YAxisTitle},
                           std::pair{"ZAxisTitle", ZAxisTitle}}) {
        const char* title = nullptr;
        Xrt3dGetValues(chart, id, &title, 0);
        keys.emplace_back(key, title ? title : "");
    }
    for (auto [key, id] :
         {std::pair{"Mesh", Mesh}, std::pair{"Shade", Shaded}, std::pair{"Contour", Contours},
          std::pair{"Zone", Zoned}, std::pair{"Hidden", HiddenLines},
          std::pair{"ProjectZMin", ProjectBottom}, std::pair{"ProjectZMax", ProjectTop},
          std::pair{"Surface", Type}}) {
        int value = 0;
        Xrt3dGetValues(chart, id, &value, 0);
        keys.emplace_back(key, std::to_string(value));
    }
    const Orientation3D view = Get3DOrientation();
    const double current[] = {
        view.PerspectiveDepth, view.XRotation,  view.YRotation, view.ZRotation,
        view.XTranslate,       view.YTranslate, view.Scale};
    const double defaults[] = {DefaultView3D.PerspectiveDepth,
                               DefaultView3D.XRotation,
                               DefaultView3D.YRotation,
                               DefaultView3D.ZRotation,
                               DefaultView3D.XTranslate,
                               DefaultView3D.YTranslate,
                               DefaultView3D.Scale};
    for (int k = 0; k < 7; ++k)
        keys.emplace_back(orientationKeys[k], qvdoc::realText(current[k]));
    for (int k = 0; k < 7; ++k)
        keys.emplace_back(std::string("Default") + orientationKeys[k],
                          qvdoc::realText(defaults[k]));
    for (const ColorKey& color : colors3D) {
        int value = 0;
        Xrt3dGetValues(chart, color.id, &value, 0);
        keys.emplace_back(color.key, qvdoc::colorText(static_cast<COLORREF>(value)));
    }
    setSection(file, section, std::move(keys));
}

// ---- Reading ----

std::unique_ptr<TGraphWindow::FileGraph> TGraphWindow::ReadGraphFile(const std::string& path) {
    const bool twoD = HasGraphExtension(path, ".G2D");
    if (!twoD && !HasGraphExtension(path, ".G3D")) {
        Message(qv::str::MustSelectValidGraph, qv::str::OpenGraphFileError,
                MB_ICONEXCLAMATION | MB_TASKMODAL);
        return nullptr;
    }
    if (App) {
        App->OpenProgressDialog(false, false, false, qv::dlg::Progress);
        // Shown as it is: file names differ by case here.
        App->SetProgressDialogCaption(("Opening Graph: " + path).c_str());
        // Shown before the data are read, which takes a moment for a large file.
        App->SetProgressDialogInfo("Reading The Graph File, Please Wait!", 0);
    }
    auto file = std::make_unique<FileGraph>();
    // The reading of a large file asks now and then whether Cancel was pressed.
    const auto cancelled = [this] {
        if (!App)
            return false;
        App->PumpWaitingMessages();
        return App->ProgressCancelled();
    };
    std::string error;
    if (twoD) {
        if (XrtHandle data = XrtDataReadFile(path.c_str(), error, cancelled))
            file->Data2D = std::make_unique<TChart2DData>(data);
    } else if (XrtHandle data = Xrt3dReadDataFile(path.c_str(), error, cancelled)) {
        file->Data3D = std::make_unique<TChart3DData>(data);
    }
    if (!file->Data2D && !file->Data3D) {
        if (App)
            App->CloseProgressDialog();
        // No error: Cancel ended the reading.
        if (!error.empty())
            Message(qv::str::NotAGraphFile, qv::str::OpenGraphFileError,
                    MB_ICONEXCLAMATION | MB_TASKMODAL, path.c_str(), error.c_str());
        return nullptr;
    }
    // The attribute section is read now, while Cancel still stops the opening: the readers
    // of the attributes, here and when the chart is made, find the file read and parsed.
    if (App && !qv::win::readIniFile(path, cancelled) && errno == ECANCELED) {
        App->CloseProgressDialog();
        return nullptr;
    }
    if (file->Data3D)
        return file;
    // A label per set: a file of many sets shows how far it got, and Cancel stops it.
    const int sets = XrtDataGetNSets(file->Data2D->Data);
    IniFile attributes(path);
    const std::string section = FirstSectionName(path);
    file->SetLabels.reserve(static_cast<std::size_t>(sets));
    for (int n = 1; n <= sets; ++n) {
        file->SetLabels.push_back(
            attributes.GetString(section, "SetLabel" + std::to_string(n), ""));
        SetProgressBar(sets, 100.0 / sets, n == 1);
        if (App && App->ProgressCancelled()) {
            App->CloseProgressDialog();
            return nullptr;
        }
    }
    return file;
}

void TGraphWindow::Set2DPropertiesFromFile() {
    using namespace xrt2d;
    const XrtHandle chart = Chart2D->GetChart();
    IniFile file(GraphFile);
    const std::string section = FirstSectionName(GraphFile);
    // What cannot be right is told once, when the attributes are read after the chart.
    GraphFileReader reader(file, section);
    const GraphFileView2D view = reader.View2D(false);
    XrtSetValues(chart, Depth, view.depth, Inclination, view.inclination, Rotation, view.rotation,
                 0);
    const FileLook look = ReadFileLook(reader, colors2D);
    for (std::size_t k = 0; k < std::size(colors2D); ++k)
        XrtSetValues(chart, colors2D[k].id, look.colors[k], 0);
    XrtSetValues(chart, XAxisLogarithmic, look.xLogarithmic, YAxisLogarithmic, look.yLogarithmic,
                 0);
    const int grid = look.grid;
    XrtSetValues(chart, XGridAuto, grid, XGridShown, grid, YGridAuto, grid, YGridShown, grid, 0);
    const int margins[][3] = {{view.margins[0], MarginBottom, MarginBottomAuto},
                              {view.margins[1], MarginTop, MarginTopAuto},
                              {view.margins[2], MarginLeft, MarginLeftAuto},
                              {view.margins[3], MarginRight, MarginRightAuto}};
    for (const auto& margin : margins) {
        if (margin[0] != 0)
            XrtSetValues(chart, margin[1], margin[0], 0);
        else
            XrtSetValues(chart, margin[2], 1, 0);
    }
}

bool TGraphWindow::Get2DAttributesFromFile(const char* path,
                                           const std::vector<std::string>& setLabels) {
    if (!path || !*path)
        return false;
    if (!Chart2D)
        return true;
    using namespace xrt2d;
    const XrtHandle chart = Chart2D->GetChart();
    IniFile file(path);
    const std::string section = FirstSectionName(path);
    GraphFileReader reader(file, section);
    const std::string header = reader.Text("Header");
    const std::string footer = reader.Text("Footer");
    const std::string xTitle = reader.Text("XAxisTitle");
    const std::string yTitle = reader.Text("YAxisTitle");
    XrtSetValues(chart, 20225, 2, 0);
    // The look was set with the chart; what of it cannot be right is told now, with the rest.
    ReadFileLook(reader, colors2D);
    // The labels name the data sets the file holds: a count beyond them takes them all,
    // and a file without the count labels none.
    const int present = Data2D ? XrtDataGetNSets(Data2D->Data) : 0;
    const int sets = file.GetString(section, "NumDataSets", "").empty()
                         ? 0
                         : reader.Int("NumDataSets", present, 0, present);
    // A type beyond the chart's is named in the notice and the chart keeps its first one.
    const int type = file.GetString(section, "Type", "").empty()
                         ? 0
                         : reader.Int("Type", xrt2d::Plot, xrt2d::Plot, xrt2d::Pareto);
    const GraphFileView2D view = reader.View2D(false);
    // The view the view commands restore is checked now, so the notice comes with the file.
    reader.View2D(true);
    Set2DDataStyles(type);
    XrtSetValues(chart, DataStyles, GetDataStyles(), 0);
    const char* headerLines[] = {header.c_str(), nullptr};
    const char* footerLines[] = {footer.c_str(), nullptr};
    XrtSetValues(chart, Name, qv::saved::SectionNameRead(section).c_str(), HeaderStrings,
                 headerLines, FooterStrings, footerLines, XAxisTitle, xTitle.c_str(), YAxisTitle,
                 yTitle.c_str(), 0);
    // The chart draws the types 13 to 16 itself (as plots and bars): they stay as stored.
    if (type >= Plot && type <= Pareto)
        XrtSetValues(chart, Type, type, 0);
    if (type == Histogram || type == Pareto)
        XrtSetValues(chart, ClusterWidth, 100, 0);
    XrtSetValues(chart, Depth, view.depth, Rotation, view.rotation, Inclination, view.inclination,
                 MarginBottom, view.margins[0], MarginTop, view.margins[1], MarginLeft,
                 view.margins[2], MarginRight, view.margins[3], 0);
    for (int n = 1; n <= sets && n <= static_cast<int>(setLabels.size()); ++n)
        XrtSetNthSetLabel(chart, n - 1, setLabels[static_cast<std::size_t>(n - 1)].c_str());
    reader.ShowRepairs(path);
    return true;
}

void TGraphWindow::Set3DPropertiesFromFile() {
    using namespace xrt3d;
    const XrtHandle chart = Chart3D->GetChart();
    IniFile file(GraphFile);
    const std::string section = FirstSectionName(GraphFile);
    // What cannot be right is told once, when the attributes are read after the chart.
    GraphFileReader reader(file, section);
    View3D = ReadOrientation(reader, false);
    Set3DOrientation(View3D);
    DefaultView3D = ReadOrientation(reader, true);
    const FileLook look = ReadFileLook(reader, colors3D);
    for (std::size_t k = 0; k < std::size(colors3D); ++k)
        Xrt3dSetValues(chart, colors3D[k].id, look.colors[k], 0);
    Set3DGrid(look.grid != 0 ? 1 : 0);
}

bool TGraphWindow::Get3DAttributesFromFile(const char* path) {
    if (!path || !*path)
        return false;
    if (!Chart3D)
        return true;
    using namespace xrt3d;
    const XrtHandle chart = Chart3D->GetChart();
    IniFile file(path);
    const std::string section = FirstSectionName(path);
    GraphFileReader reader(file, section);
    const std::string header = reader.Text("Header");
    const std::string footer = reader.Text("Footer");
    const char* headerLines[] = {header.c_str(), nullptr};
    const char* footerLines[] = {footer.c_str(), nullptr};
    Xrt3dSetValues(chart, Name, qv::saved::SectionNameRead(section).c_str(), HeaderStrings,
                   headerLines, FooterStrings, footerLines, 0);
    for (auto [key, id] : {std::pair{"XAxisTitle", XAxisTitle}, std::pair{"YAxisTitle", YAxisTitle},
                           std::pair{"ZAxisTitle", ZAxisTitle}})
        Xrt3dSetValues(chart, id, reader.Text(key).c_str(), 0);
    // The look was set with the chart; what of it cannot be right is told now, with the rest.
    ReadFileLook(reader, colors3D);
    for (auto [key, id] :
         {std::pair{"Mesh", Mesh}, std::pair{"Shade", Shaded}, std::pair{"Contour", Contours},
          std::pair{"Zone", Zoned}, std::pair{"Hidden", HiddenLines}})
        Xrt3dSetValues(chart, id, reader.Int(key, 0), 0);
    // The projection as written; a key "Project" of 1 turns both maps on.
    Xrt3dSetValues(chart, ProjectBottom, reader.Int("ProjectZMin", 0), ProjectTop,
                   reader.Int("ProjectZMax", 0), 0);
    if (reader.Int("Project", 0) == 1)
        Xrt3dSetValues(chart, ProjectTop, ProjectContours, ProjectBottom, ProjectZones, 0);
    Xrt3dSetValues(chart, Type, reader.Int("Surface", 0) == 1 ? Bars : Surface, 0);
    View3D = ReadOrientation(reader, false);
    Set3DOrientation(View3D);
    DefaultView3D = ReadOrientation(reader, true);
    reader.ShowRepairs(path);
    return true;
}

bool TGraphWindow::DrawFileChartAhead() {
    if (!Chart2D || !App)
        return true;
    // The first drawing of a large file takes the longest part of its opening: it is made
    // now, with the progress dialog up, so that its Cancel still stops the opening.
    // Nothing lets waiting messages through before the drawing has begun: the window
    // would draw the chart itself there, and no Cancel could stop that.
    bool first = true;
    return XrtDrawAhead(Chart2D->GetChart(), [this, &first] {
        if (!App)
            return false;
        if (std::exchange(first, false))
            App->SetProgressDialogInfo("Generating Graph!", 100);
        App->PumpWaitingMessages();
        return App->ProgressCancelled();
    });
}

// ---- Open Graph From File ----

void TGraphWindow::CmOpenGraph() {
    Play("QClick.wav");
    if (InHelp(19452))
        return;
    if (TFileOpenDialog(this, FileDataBoth).Execute() != IDOK)
        return;
    // The path keeps its case: file names are case-sensitive here.
    const std::string path = FileDataBoth.FileName;
    if (HasGraphExtension(path, ".G2D") || HasGraphExtension(path, ".G3D")) {
        if (Hub)
            Hub->GraphFunctions(path.c_str(), false);
    } else {
        Message(qv::str::SelectedFileTypeWhich, qv::str::GraphingUtility, MB_ICONEXCLAMATION);
    }
}

void TGraphWindow::CeOpenGraph(TCommandEnabler& enabler) {
    enabler.Enable(IsActiveGraph());
}
