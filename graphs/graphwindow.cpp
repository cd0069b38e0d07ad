/*
 * Builds, shows and takes down the chart of one graph, which comes either from the document's
 * GraphData or from a graph file. Both UpdateGraph overloads set the source and call Create, which
 * puts the shown chart aside, builds a 2-D or 3-D control with its data and hands the outcome to
 * EndChartAside. Building bars a second build while one runs, since progress and file dialogs can
 * let other commands in. A chart counts as active only with both its control and its data, and the
 * commands, the button and the captions follow from that.
 */
#include "graphs/graphwindow.h"

#include "engine/datapoints.h"
#include "engine/graphdata.h"
#include "engine/parser.h"
#include "engine/variable.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "resources/commandids.h"
#include "resources/shellids.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheetframe.h"
#include "worksheet/worksheethub.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <cctype>
#include <utility>

namespace cmd = qv::cmd;

// The orientation, perspective and margin commands share the enabler CeMargins, and two command
// ids lead to CmShowMathWindow, one of them sent by the button on the chart.
DEFINE_RESPONSE_TABLE1(TGraphWindow, TWindow)
EV_COMMAND(cmd::GraphReturnButton, CmShowMathWindow),
    EV_COMMAND(cmd::ShowMathWindow, CmShowMathWindow), EV_COMMAND(cmd::GraphSetup, CmGraphSetup),
    EV_COMMAND(cmd::QuickGraphUtility, CmOpenQuickGraphUtility),
    EV_COMMAND(cmd::PrintGraph, CmPrintGraph), EV_COMMAND_ENABLE(cmd::PrintGraph, CePrintGraph),
    EV_COMMAND(cmd::SaveGraphFile, CmSaveGraph), EV_COMMAND_ENABLE(cmd::SaveGraphFile, CeSaveGraph),
    EV_COMMAND(cmd::CopyGraph, CmCopyGraph), EV_COMMAND_ENABLE(cmd::CopyGraph, CeCopyGraph),
    EV_COMMAND(cmd::OpenGraphFile, CmOpenGraph), EV_COMMAND_ENABLE(cmd::OpenGraphFile, CeOpenGraph),
    EV_COMMAND(cmd::RemoveAllPointLabels, CmRemoveAllTextObjects),
    EV_COMMAND_ENABLE(cmd::RemoveAllPointLabels, CeRemoveAllTextObjects),
    EV_COMMAND(cmd::PointLabels, CmPointLabels), EV_COMMAND_ENABLE(cmd::PointLabels, CePointLabels),
    EV_COMMAND(cmd::InsertNote, CmInsertNote), EV_COMMAND_ENABLE(cmd::InsertNote, CeInsertNote),
    EV_COMMAND(cmd::RemoveAllNotes, CmRemoveAllNotes),
    EV_COMMAND_ENABLE(cmd::RemoveAllNotes, CeRemoveAllNotes),
    EV_COMMAND(cmd::SetDefaultOrientation, CmSetDefaultOrientation),
    EV_COMMAND_ENABLE(cmd::SetDefaultOrientation, CeMargins),
    EV_COMMAND(cmd::SaveAsDefaultOrientation, CmSaveAsDefaultOrientation),
    EV_COMMAND_ENABLE(cmd::SaveAsDefaultOrientation, CeMargins),
    EV_COMMAND(cmd::Set2DPerspective, CmSet2DPerspective),
    EV_COMMAND_ENABLE(cmd::Set2DPerspective, CeMargins),
    EV_COMMAND(cmd::XAxisLogarithmic, CmSetXAxisLogarithmic),
    EV_COMMAND_ENABLE(cmd::XAxisLogarithmic, CeSetXAxisLogarithmic),
    EV_COMMAND(cmd::YAxisLogarithmic, CmSetYAxisLogarithmic),
    EV_COMMAND_ENABLE(cmd::YAxisLogarithmic, CeSetYAxisLogarithmic),
    EV_COMMAND(cmd::ShowGridLines, CmShowGridLines),
    EV_COMMAND_ENABLE(cmd::ShowGridLines, CeShowGridLines),
    EV_COMMAND(cmd::IncreaseMargins, CmIncreaseMargin),
    EV_COMMAND_ENABLE(cmd::IncreaseMargins, CeMargins),
    EV_COMMAND(cmd::DecreaseMargins, CmDecreaseMargin),
    EV_COMMAND_ENABLE(cmd::DecreaseMargins, CeMargins),
    EV_COMMAND(cmd::SetDefaultMargins, CmSetDefaultMargin),
    EV_COMMAND_ENABLE(cmd::SetDefaultMargins, CeMargins),
    EV_COMMAND(cmd::SaveAsDefaultMargins, CmSaveAsDefaultMargin),
    EV_COMMAND_ENABLE(cmd::SaveAsDefaultMargins, CeMargins), END_RESPONSE_TABLE;

namespace {

// One set of flags serves opening and saving: the file-must-exist flag matters to the open dialog,
// the overwrite prompt to the save dialog.
constexpr unsigned long fileDialogFlags =
    OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

} // namespace

std::string TGraphWindow::UpperCase(std::string text) {
    // toupper takes only values of unsigned char or EOF; where char is signed, a byte such as 0xE9
    // would otherwise arrive as a negative number.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Hub is null under a parent that is no worksheet hub, which is why the methods test it before
// use. Graph is borrowed: the destructor does not delete it.
TGraphWindow::TGraphWindow(TWindow* parent, const char* title, GraphData* graph, TModule* module)
    : TWindow(parent, title, module), App(TZentorApp::GetZentorApp()),
      Hub(dynamic_cast<TWorksheetHub*>(parent)), Graph(graph), Menu(TResId(1008)),
      FileData2D(fileDialogFlags, "Graph Files(*.g2d)|*.g2d|All Files (*.*)|*.*|", nullptr, "g2d"),
      FileData3D(fileDialogFlags, "Graph Files(*.g3d)|*.g3d|All Files (*.*)|*.*|", nullptr, "g3d"),
      FileDataBoth(fileDialogFlags,
                   "Graph Files(*.g2d)|*.g2d|Graph Files(*.g3d)|*.g3d|All Files (*.*)|*.*|") {
    // A missing text area is no error of an evaluation: its index is simply unused.
    TextAreas2D.jumpflag = false;
    TextAreas3D.jumpflag = false;
    if (Hub)
        Hub->SetGraphWindow(this);
    if (TMenu* options = Menu.GetSubMenu(0))
        PopupMenu = std::make_unique<TPopupMenu>(*options);
    Set2DDataStyles(0);
}

// The labels, text areas and button go before the charts they sit on, and the window is destroyed
// before DeleteCharts frees the controls and their data.
TGraphWindow::~TGraphWindow() {
    DeleteSimulationLabels();
    TextAreas2D.flush();
    TextAreas3D.flush();
    Frames.flush();
    DestroyEditLabel();
    DeleteButton();
    if (GetHandle())
        TWindow::Destroy();
    DeleteCharts();
    // A newer graph window may have registered itself with the hub since; its pointer must then
    // stay.
    if (Hub && Hub->GetGraphWindow() == this)
        Hub->SetGraphWindow(nullptr);
}

void TGraphWindow::SetupWindow() {
    TWindow::SetupWindow();
    // The file dialogs start in the graph's own folder, or in the examples folder when it has
    // none; without a graph they keep their initial setting.
    if (Graph) {
        std::string folder = Graph->Directory;
        if (folder.empty() && App)
            folder = App->GetExamplesDir();
        for (TOpenSaveDialog::TData* data : {&FileData2D, &FileData3D, &FileDataBoth})
            data->InitialDir = folder;
    }
}

// ---- Small services ----

Parser* TGraphWindow::GetParser() const {
    return Hub ? Hub->GetParser() : nullptr;
}

void TGraphWindow::Play(const char* wave) const {
    if (App)
        App->PlayWaveFile(nullptr, wave);
}

// In help mode a command turns into a request for help on itself: the topic is shown, and true
// tells the caller to do nothing more.
bool TGraphWindow::InHelp(int helpId) const {
    if (!App || !App->InHelpMode())
        return false;
    App->CallContextHelp(helpId);
    return true;
}

// The number of texts given picks the overload. The result is 0 when there is no application to
// show the box.
int TGraphWindow::Message(int textId, int captionId, unsigned flags, const char* text1,
                          const char* text2) const {
    if (!App)
        return 0;
    if (text2)
        return App->DispMessageBox(nullptr, textId, text1, text2, captionId, flags);
    if (text1)
        return App->DispMessageBox(nullptr, textId, text1, captionId, flags);
    return App->DispMessageBox(nullptr, textId, captionId, flags);
}

void TGraphWindow::MarkModified() const {
    if (Hub)
        Hub->SetGraphsChanged();
}

// Null means either that the hub has no current graph or that it is the one this window already
// holds.
GraphData* TGraphWindow::OtherCurrentGraph() const {
    GraphData* current = Hub ? Hub->GetCurrentGraph() : nullptr;
    return current != Graph ? current : nullptr;
}

// Matches by name, not by address, so the result may be a different object from Graph; the first
// match in the list wins.
GraphData* TGraphWindow::ListGraphOfSameName() const {
    if (!Hub || !Graph)
        return nullptr;
    for (GraphData* graph = Hub->GetGraphList().gethead(); graph; graph = graph->next)
        if (graph->Name == Graph->Name)
            return graph;
    return nullptr;
}

void TGraphWindow::RepaintDocument() const {
    if (Hub)
        Hub->Invalidate();
    if (Chart2D && Chart2D->GetChart())
        if (QWidget* widget = XrtGetWidget(Chart2D->GetChart()))
            widget->update();
    if (Chart3D && Chart3D->GetChart())
        if (QWidget* widget = Xrt3dGetWidget(Chart3D->GetChart()))
            widget->update();
}

XrtHandle TGraphWindow::Get2DData() const {
    return Data2D ? Data2D->Data : 0;
}

XrtHandle TGraphWindow::Get3DData() const {
    return Data3D ? Data3D->Data : 0;
}

QRect TGraphWindow::GetPlotArea() const {
    const QWidget* window = GetHandle();
    if (!window)
        return {};
    const QRect whole = window->rect();
    const XrtHandle chart2D = Chart2D ? Chart2D->GetChart() : 0;
    const XrtHandle chart3D = Chart3D ? Chart3D->GetChart() : 0;
    // Without any chart both handles are 0, which the chart calls tolerate; the size then stays 0
    // and the whole window is the answer.
    const QWidget* chart = chart2D ? XrtGetWidget(chart2D) : Xrt3dGetWidget(chart3D);
    int x = 0, y = 0, w = 0, h = 0;
    if (chart2D)
        XrtGetValues(chart2D, xrt2d::PlotAreaX, &x, xrt2d::PlotAreaY, &y, xrt2d::PlotAreaWidth, &w,
                     xrt2d::PlotAreaHeight, &h, 0);
    else
        Xrt3dGetValues(chart3D, xrt3d::PlotAreaX, &x, xrt3d::PlotAreaY, &y, xrt3d::PlotAreaWidth,
                       &w, xrt3d::PlotAreaHeight, &h, 0);
    if (!chart || w <= 0 || h <= 0)
        return whole;
    // The plot area is given in the chart widget's coordinates, so it goes through screen
    // coordinates into the window's. With the widget at (5, 5) in the window and a plot corner at
    // (60, 16), the corner becomes (65, 21). A part outside the window is cut off, and if nothing
    // is left the whole window is returned.
    const QPoint corner = chart->mapToGlobal(QPoint(x, y)) - window->mapToGlobal(QPoint(0, 0));
    const QRect area = QRect(corner, QSize(w, h)).intersected(whole);
    return area.isEmpty() ? whole : area;
}

// A control whose data could not be built is not active, so saving, printing and copying stay
// disabled for it.
bool TGraphWindow::Is2DActive() const {
    return Chart2D && Data2D;
}

bool TGraphWindow::Is3DActive() const {
    return Chart3D && Data3D;
}

bool TGraphWindow::IsActiveGraph() const {
    return Is2DActive() || Is3DActive();
}

int TGraphWindow::GetTextAreaCount() const {
    return Chart3D ? TextAreas3D.filled : TextAreas2D.filled;
}

// Slots within the range may be empty; such an index gives 0, just like one outside the range.
XrtHandle TGraphWindow::GetTextArea(int index) const {
    if (index < 0)
        return 0;
    if (Chart3D) {
        auto& areas = const_cast<DynArray<TChart3DTextArea, 10>&>(TextAreas3D);
        return index <= areas.maxfullindex() && areas.items[index] ? areas.items[index]->TextArea
                                                                   : 0;
    }
    auto& areas = const_cast<DynArray<TChart2DTextArea, 10>&>(TextAreas2D);
    return index <= areas.maxfullindex() && areas.items[index] ? areas.items[index]->TextArea : 0;
}

void TGraphWindow::SetGraphData(GraphData* graph) {
    Graph = graph;
    // Create prefers a file when GraphFile is set, so a path left here would hide the new graph.
    GraphFile.clear();
}

// ---- Building ----

bool TGraphWindow::UpdateGraph(GraphData* graph, bool simulation) {
    if (!graph || Building)
        return false;
    GraphFile.clear();
    Graph = graph;
    // Create takes no arguments, so the request travels in this member. It is cleared afterwards,
    // or a later plain Create would simulate again.
    SimulationRequest = simulation;
    bool result = Create();
    SimulationRequest = false;
    return result;
}

bool TGraphWindow::UpdateGraph(const char* path, bool simulation) {
    if (!path || Building)
        return false;
    // The file is read before the chart shown makes way for it: a file that is no graph
    // file, or Cancel while it is read, leaves the window as it was.
    Building = true;
    std::unique_ptr<FileGraph> file = ReadGraphFile(path);
    // The flag guards the reading only; it must be down again before Create, which refuses to run
    // while it is set.
    Building = false;
    if (!file)
        return false;
    Graph = nullptr;
    GraphFile = path;
    OpenedFile = std::move(file);
    SimulationRequest = simulation;
    bool result = Create();
    SimulationRequest = false;
    // GraphFile stays set while the data read are dropped, so that a window created again can read
    // the file anew.
    OpenedFile.reset();
    return result;
}

bool TGraphWindow::Create() {
    Stop = false;
    // An earlier yes to closing no longer holds once the window is created again; CanClose has to
    // ask afresh.
    CanCloseAnswer = false;
    if (Building)
        return false;
    // From here to the end there is no early return: the wait cursor, the progress dialog, the
    // chart put aside and this flag are all undone below.
    Building = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DestroyEditLabel();
    SaveOrientation();
    DeleteButton();
    // The chart shown stays until the new one is whole: Cancel shows it again.
    const ChartAsidePtr shown = SetChartAside();

    // Three cases follow: a graph file, which wins when both sources are set; a graph of the
    // document; or neither, which leaves a bare window with its button.
    bool result = TWindow::Create();
    bool cancelled = false;
    if (result && (Graph || !GraphFile.empty())) {
        if (App)
            App->OpenProgressDialog(false, false, false, qv::dlg::Progress);
        if (!GraphFile.empty()) {
            ErrorFlag = false;
            // A window created again for its file graph reads the file now.
            if (!OpenedFile)
                OpenedFile = ReadGraphFile(GraphFile);
            if (OpenedFile) {
                // The data read decide the kind of chart: 2-D data make a 2-D chart, anything else
                // a 3-D one.
                const bool twoD = OpenedFile->Data2D != nullptr;
                result = twoD ? Create2DChart(SimulationRequest) : Create3DChart();
                // The attributes are read only now because they apply to a chart that must already
                // exist with its data.
                if (result && IsActiveGraph()) {
                    if (twoD)
                        Get2DAttributesFromFile(GraphFile.c_str(), OpenedFile->SetLabels);
                    else
                        Get3DAttributesFromFile(GraphFile.c_str());
                    // As it is: file names differ by case here.
                    ShowCaption(GraphFile);
                    CreateButton();
                    // Cancel while it is drawn stops the opening.
                    if (twoD && !DrawFileChartAhead())
                        result = false;
                    else
                        ChartFile = GraphFile;
                }
                OpenedFile.reset();
            } else {
                result = false;
            }
        } else {
            ErrorFlag = false;
            // Errors listed for the previous build go before this one can add its own.
            if (TGraphErrorList* errors = Hub ? Hub->GetGraphSetupLinks().GraphsPage : nullptr)
                errors->ClearErrors();
            std::string caption =
                "Building Graph: " +
                (Graph->Name.empty() ? std::string("DefaultGraphName") : Graph->Name);
            if (App)
                App->SetProgressDialogCaption(caption.c_str());
            if (InitGraph()) {
                if (App)
                    App->SetProgressDialogInfo("Computing Data Values, Please Wait!", 0);
                const int type = Graph->GetGraphType();
                if (type == 1)
                    result = Create2DChart(SimulationRequest);
                else if (type == 2)
                    result = Create3DChart();
                CreateButton();
                // An active graph needs data, so a build that got none leaves no number here, even
                // if its control exists.
                ChartGraph = IsActiveGraph() ? std::optional(Graph->Number) : std::nullopt;
                if (result) {
                    if (App)
                        App->SetProgressDialogInfo("Generating Graph!", 100);
                    CreateButton();
                    SetGraphWindowCaption();
                    Graph->FuncsChanged = Graph->DataSetsChanged = Graph->AttribsChanged = false;
                    for (GraphData* other = Hub ? Hub->GetGraphList().gethead() : nullptr; other;
                         other = other->next) {
                        // The list is matched by name because Graph may be an object outside it.
                        // With A, B and C listed and B drawn, B's three flags become false and
                        // those of A and C true.
                        bool same = other->Name == Graph->Name;
                        other->FuncsChanged = other->DataSetsChanged = other->AttribsChanged =
                            !same;
                    }
                }
                CleanUpGraph();
            } else {
                if (ErrorFlag)
                    Play("Error.wav");
                Stop = true;
            }
        }
        // A failure alone is no cancel: the user must also have cancelled the progress dialog,
        // which is asked before it closes.
        cancelled = !result && App && App->ProgressCancelled();
        if (App)
            App->CloseProgressDialog();
    } else {
        CreateButton();
    }
    Cancelled = cancelled;
    EndChartAside(*shown, cancelled);
    QApplication::restoreOverrideCursor();
    // Released last, so that nothing set off while the old or new chart is settled can start
    // another build.
    Building = false;
    return result;
}

bool TGraphWindow::Create2DChart(bool simulation) {
    // The zero size is provisional; the control is fitted to the client area once its window
    // exists. This window owns the control until DeleteCharts deletes it.
    Chart2D = new TChart2D(this, 0, 0, 0, 0, 0);
    Chart2D->Create();
    HideWhileChartAsideShows(*Chart2D);
    TRect client = GetClientRect();
    Chart2D->MoveWindow(0, 0, client.width(), client.height());
    Set2DProperties();
    Set2DDataAttributes(true);
    // Data already held are used as they are and count as success; only without them are they
    // computed.
    bool result = Data2D ? true : Create2DData(simulation);
    // Whatever data exist are attached, even when computing them reported failure.
    if (Data2D)
        XrtSetValues(Chart2D->GetChart(), xrt2d::Data, Data2D->Data, 0);
    Set2DDataBounds();
    return result;
}

bool TGraphWindow::Create3DChart() {
    Chart3D = new TChart3D(this, 0, 0, 0, 0, 0);
    Chart3D->Create();
    HideWhileChartAsideShows(*Chart3D);
    TRect client = GetClientRect();
    Chart3D->MoveWindow(0, 0, client.width(), client.height());
    Set3DProperties();
    Set3DDataAttributes(true);
    // As in the 2-D build, data already held are not computed again; a simulation request has no
    // part here.
    bool result = Data3D ? true : Create3DData();
    if (Data3D)
        Xrt3dSetValues(Chart3D->GetChart(), xrt3d::Data, Data3D->Data, 0);
    return result;
}

void TGraphWindow::DeleteCharts() {
    ++ChartsDropped;
    if (Chart2D) {
        // The control goes before its data, because the chart refers to them until its handle is
        // destroyed. The exchange clears the member before the delete runs, so code reached from
        // the destructor finds no chart.
        Chart2D->Destroy();
        delete std::exchange(Chart2D, nullptr);
    }
    Data2D.reset();
    if (Chart3D) {
        Chart3D->Destroy();
        delete std::exchange(Chart3D, nullptr);
    }
    Data3D.reset();
    ChartGraph.reset();
    ChartFile.clear();
    IrregularX.clear();
    IrregularZ.clear();
}

void TGraphWindow::ClearGraph() {
    // The button is a child of the chart and must go before it. With the charts gone, the
    // CreateButton at the end puts a new one on the window itself.
    DeleteButton();
    DestroyEditLabel();
    TextAreas2D.flush();
    TextAreas3D.flush();
    DeleteCharts();
    CreateButton();
}

void TGraphWindow::Refresh(GraphData* graph, bool notes) {
    if (graph)
        Graph = graph;
    if (!Graph)
        return;
    // Applies the graph's current settings to the chart without going through Create or computing
    // its data again. A type other than 1 or 2 only gets the repaint.
    SaveOrientation();
    if (Graph->GetGraphType() == 1) {
        Set2DProperties();
        Set2DDataAttributes(notes);
        Set2DDataBounds();
    } else if (Graph->GetGraphType() == 2) {
        Set3DProperties();
        Set3DDataAttributes(notes);
    }
    RepaintDocument();
}

// ---- The show-math-window button ----

void TGraphWindow::CreateButton() {
    // A button cannot stay when the chart changes, since its parent is fixed when it is made. It
    // goes on the active chart, which fills the window and would cover a button placed beneath it.
    DeleteButton();
    TWindow* parent = this;
    if (Is2DActive())
        parent = Chart2D;
    else if (Is3DActive())
        parent = Chart3D;
    auto* button = new TGlyphButton(parent, cmd::GraphReturnButton, "", 1, 1, 25, 25);
    button->SetGlyph(qv::cmd::ShowMathWindow, TGlyphButton::gtUp);
    button->SetGlyph(qv::cmd::ShowMathWindow, TGlyphButton::gtDisabled);
    MathButton = button;
    // While the parent has no window, the button exists only as an object.
    if (parent->IsWindow()) {
        button->Create();
        if (button->GetHandle())
            button->GetHandle()->raise();
    }
}

void TGraphWindow::DeleteButton() {
    if (!MathButton)
        return;
    MathButton->Destroy();
    delete std::exchange(MathButton, nullptr);
}

// ---- Captions ----

const char* TGraphWindow::GetWindowCaption() {
    // A file name renews the title on each call, for example "GRAPH WINDOW - work.txt". Without
    // one a title set earlier is kept, and only when none was ever set is it derived from the
    // editor's caption. The returned pointer refers to TitleString and is good only until that
    // changes.
    TZentorMathEditorWindow* editor = Hub ? Hub->GetMathEditorWindow() : nullptr;
    if (editor && editor->GetFileName()) {
        TitleString = "GRAPH WINDOW - " + std::string(editor->GetFileName());
        TitleStringSet = true;
    } else if (!TitleStringSet) {
        InitTitleString();
    }
    return TitleStringSet ? TitleString.c_str() : nullptr;
}

void TGraphWindow::SetTitleString(const char* title) {
    if (!title)
        return;
    TitleString = title;
    TitleStringSet = true;
}

void TGraphWindow::InitTitleString() {
    TZentorMathEditorWindow* editor = Hub ? Hub->GetMathEditorWindow() : nullptr;
    if (!editor)
        return;
    std::string caption = editor->GetWindowCaption();
    if (caption.find(" - MATH EDITOR") == std::string::npos)
        return;
    // The part before the first hyphen is kept with its space: "Untitled - MATH EDITOR" gives
    // "Untitled - GRAPH WINDOW".
    TitleString = caption.substr(0, caption.find('-')) + "- GRAPH WINDOW";
    TitleStringSet = true;
}

std::string TGraphWindow::GraphCaption() {
    // The window's own caption, never the editor's: it shows a graph.
    const char* caption = GetWindowCaption();
    if (!caption || !*caption)
        return "Graph";
    // A document graph adds its name, as in "GRAPH WINDOW - work.txt : Sine"; for a graph opened
    // from a file Graph is null and the caption stands alone.
    return Graph ? std::string(caption) + " : " + Graph->Name : std::string(caption);
}

void TGraphWindow::SetGraphWindowCaption() {
    ShowCaption(GraphCaption());
}

void TGraphWindow::ShowCaption(const std::string& frameCaption) {
    // The document's entry in the tool bar's list names the document, whatever graph shows;
    // the frame's caption says which.
    if (!Hub)
        return;
    const char* caption = GetWindowCaption();
    Hub->ShowCaption(caption ? caption : "", frameCaption);
}

// ---- Commands ----

void TGraphWindow::CmShowMathWindow() {
    // The hub carries out this command and the setup and quick-graph ones below; without a hub
    // they do nothing.
    if (Hub)
        Hub->CmShowMathWindow();
}

void TGraphWindow::CmGraphSetup() {
    if (Hub)
        Hub->CmGraphFunctionsSetup();
}

void TGraphWindow::GraphSetup(TPoint* point) {
    if (Hub)
        Hub->GraphFunctionsSetup(point, -1);
}

void TGraphWindow::CmOpenQuickGraphUtility() {
    if (Hub)
        Hub->CmOpenQuickGraphUtility();
}

void TGraphWindow::CmPrintGraph() {
    if (Is2DActive())
        XrtPrint(Chart2D->GetChart(), 3, 4, 0, 0, 0, 0);
    else if (Is3DActive())
        Xrt3dPrint(Chart3D->GetChart(), 3, 4, 0, 0, 0, 0);
}

void TGraphWindow::CePrintGraph(TCommandEnabler& enabler) {
    enabler.Enable(IsActiveGraph());
}

void TGraphWindow::CmSaveGraph() {
    Play("QClick.wav");
    if (InHelp(19453))
        return;
    std::string path;
    // Each kind of chart has its own dialog data and extension. Cancel leaves the path empty,
    // which ends the command below.
    if (Is2DActive()) {
        if (TFileSaveDialog(this, FileData2D, 0, "Save Graph As").Execute() == IDOK)
            path = FileData2D.FileName;
    } else if (Is3DActive()) {
        if (TFileSaveDialog(this, FileData3D).Execute() == IDOK)
            path = FileData3D.FileName;
    }
    // The dialog may let in a command that closes the graph.
    if (path.empty() || !IsActiveGraph())
        return;
    // The returned text is itself the message to show; an empty one means that the graph was
    // saved.
    if (const std::string failure = SaveGraphToFile(path); !failure.empty() && App)
        App->DispMessageBox(nullptr, failure.c_str(), qv::str::GraphWindow,
                            MB_ICONEXCLAMATION | MB_TASKMODAL);
}

void TGraphWindow::CeSaveGraph(TCommandEnabler& enabler) {
    enabler.Enable(IsActiveGraph());
}

void TGraphWindow::CmCopyGraph() {
    Play("QClick.wav");
    if (InHelp(19456))
        return;
    if (Is2DActive())
        XrtDrawToClipboard(Chart2D->GetChart(), 1);
    else if (Is3DActive())
        Xrt3dDrawToClipboard(Chart3D->GetChart(), 1);
}

void TGraphWindow::CeCopyGraph(TCommandEnabler& enabler) {
    enabler.Enable(IsActiveGraph());
}

// ---- Window events ----

void TGraphWindow::EvSize(unsigned sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    // The cast gives both branches the type TWindow*; pointers to the two chart classes have no
    // common type by themselves.
    TWindow* chart = Chart2D ? static_cast<TWindow*>(Chart2D) : Chart3D;
    if (chart && chart->IsWindow()) {
        chart->MoveWindow(0, 0, size.width(), size.height());
        chart->Show(SW_SHOW);
        chart->Invalidate();
    }
    Modifier = false;
}

void TGraphWindow::EvSetFocus(HWND lostFocus) {
    // In help mode the focus change only asks for help: the error dialog stays open and the hub's
    // focused pane does not change.
    if (InHelp(19462))
        return;
    TWindow::EvSetFocus(lostFocus);
    if (App)
        App->CloseErrorDialog();
    if (Hub)
        Hub->SetFocusedPane(this);
}

void TGraphWindow::EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) {
    TWindow::EvKeyDown(key, repeatCount, flags);
    // Tells whether the latest key pressed was Shift or Control, not whether one is held: Shift
    // followed by A leaves it false, and so does a resize.
    Modifier = key == VK_SHIFT || key == VK_CONTROL;
}

// ---- Closing ----

bool TGraphWindow::CanClose() {
    // A yes already given, or a forced close, is answered at once, so that closing in several
    // steps does not ask the user twice.
    if (CanCloseAnswer || ForcedClose)
        return ForcedClose || CanCloseAnswer;
    bool answer = TWindow::CanClose();
    if (!answer)
        return false;
    // Code further up the call stack is still working on the chart then, so the window must not go
    // away under it.
    if (IsWindow() && (Building || Simulating)) {
        Message(qv::str::CurrentlyBuildingGraphMust, qv::str::GraphWindow,
                MB_TASKMODAL | MB_ICONQUESTION);
        answer = false;
    }
    if (answer && Hub) {
        TZentorMathEditorWindow* editor = Hub->GetMathEditorWindow();
        // Saving is raised here only for a changed editor that has no window; Cancel in that
        // question keeps the graph window open.
        if (editor && !editor->IsWindow() && editor->IsModifiedAnyhow() &&
            editor->CheckAndSave() == IDCANCEL)
            answer = false;
    }
    // Only a yes has a lasting effect; after a no the next attempt goes through all the checks
    // again.
    CanCloseAnswer = answer;
    return answer;
}

void TGraphWindow::Destroy(int retVal) {
    // A forced close covers one closing only; if the window is created again, CanClose asks as
    // usual.
    ForcedClose = false;
    DeleteButton();
    TWindow::Destroy(retVal);
}
