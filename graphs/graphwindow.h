// TGraphWindow: the graph window of one worksheet document, a pane of its document window
// (the hub) that shows one chart, 2-D or 3-D, built from a graph definition through the
// document's parser or opened from a graph file.
//
// One class in several files, one concern each: graphwindow.cpp (life, build order, captions,
// printing, saving, copying, focus, closing), graphwindow_build.cpp (the chart data computed
// from a definition), graphwindow_properties.cpp (chart properties and data attributes),
// graphwindow_styles.cpp (data styles and the default colours), graphwindow_simulation.cpp
// (simulation), graphwindow_file.cpp (graph files), graphwindow_pick.cpp (picking, notes and
// point labels), graphwindow_view.cpp (the view options), graphwindow_aside.cpp (the chart
// shown kept while a new one is built, and shown again when Cancel stops the build).
#pragma once

#include "engine/computationlock.h"
#include "graphs/chart2dcontrol.h"
#include "graphs/chart3dcontrol.h"
#include "numerics/complex.h"
#include "numerics/dynamicarray.h"
#include "numerics/linkedlist.h"
#include "platform/chart/chartproperties3d.h"
#include "platform/owl/commondialogs.h"
#include "platform/owl/menu.h"
#include "platform/owl/window.h"
#include "platform/win/profile/wintypes.h"
#include "worksheet/documentgraphs.h"

#include <QRect>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::win {
class IniDocument;
}

class DataPnts;
class GraphData;
class GraphNote;
class GraphFileReader;
class IniFile;
class Parser;
class TButton;
class TEdit;
class TGraphErrorList;
class TZentorApp;
class TWorksheetHub;
class Variable;

class TGraphWindow : public TWindow, public TDocumentGraphWindow {
public:
    // What the in-place edit box edits.
    enum label_type { HeaderLabel = 0, FooterLabel = 1, NewNoteLabel = 2 };

    static constexpr int NumDataStyles = 15;
    // The chart's mark of a missing value.
    static constexpr double Hole = 1e308;

    // `parent` is the document window; its graph-window pointer is set to this window.
    TGraphWindow(TWindow* parent, const char* title = nullptr, GraphData* graph = nullptr,
                 TModule* module = nullptr);
    ~TGraphWindow() override;

    // Builds the chart of the definition or the graph file given last (or only the
    // show-math-window button when there is neither); false while a build runs.
    bool Create() override;
    void Destroy(int retVal = 0) override;
    bool CanClose() override;
    // Applies changed properties to the chart without computing it again.
    void Refresh(GraphData* graph, bool notes) override;

    // ---- Entry points of the hub and the pages ----
    bool UpdateGraph(GraphData* graph, bool simulation) override;
    bool UpdateGraph(const char* path, bool simulation) override;
    void ClearGraph() override;
    bool IsActiveGraph() const override;
    void GraphSetup(TPoint* point);
    // The graph shown: a definition (owned by the hub) or a graph file's path (empty).
    GraphData* GetGraphData() const override { return Graph; }
    const std::string& GetGraphFilePath() const { return GraphFile; }
    // The definition to show the next time the window is created.
    void SetGraphData(GraphData* graph) override;
    bool IsBuilding() const override { return Building; }
    bool IsSimulating() const { return Simulating; }
    bool IsStopped() const { return Stop; }
    bool BuildCancelled() const override { return Cancelled; }
    // An error was listed while the last graph was built.
    bool GetErrorFlag() const override { return ErrorFlag; }
    // The hub's Close Graph Window: the next CanClose agrees at once.
    void SetForcedClose() override { ForcedClose = true; }
    bool GetPointLabelsMode() const override { return PointLabels; }

    // The chart shown, for the hub, the pages and the print command.
    TChart2D* GetChart2D() const { return Chart2D; }
    TChart3D* GetChart3D() const { return Chart3D; }
    bool ShowsChart3D() const override { return Chart3D != nullptr; }
    TWindow* AsPane() override { return this; }
    TGraphWindow* AsGraphWindow() override { return this; }
    XrtHandle Get2DData() const;
    XrtHandle Get3DData() const;
    // Where the chart shown draws its data (the 2-D graph area with its axes, the 3-D
    // box), in the window's pixels and within it; the whole window without a chart.
    QRect GetPlotArea() const;
    int GetTextAreaCount() const;
    // The chart handle of text area `index` of the chart shown, 0 when there is none.
    XrtHandle GetTextArea(int index) const;

    // ---- Captions ----
    // "GRAPH WINDOW - " and the document's file path, or the title string.
    const char* GetWindowCaption() override;
    // The caption and the name of the graph shown: "GRAPH WINDOW - /path/doc.qvd : G".
    std::string GraphCaption() override;
    void SetTitleString(const char* title);
    void InitTitleString() override;
    void SetGraphWindowCaption() override;
    // The document's caption to its entry in the tool bar's list, `frameCaption` to its frame.
    void ShowCaption(const std::string& frameCaption);

    // ---- Commands of the window ----
    void CmShowMathWindow();
    void CmGraphSetup();
    void CmOpenQuickGraphUtility();
    void CmPrintGraph() override;
    void CePrintGraph(TCommandEnabler& enabler);
    void CmSaveGraph() override;
    void CeSaveGraph(TCommandEnabler& enabler);
    void CmCopyGraph() override;
    void CeCopyGraph(TCommandEnabler& enabler);

    // ---- Chart properties and data attributes (graphwindow_properties.cpp) ----
    void Set2DProperties();
    void Set3DProperties();
    void Set2DDataAttributes(bool notes);
    void Set3DDataAttributes(bool notes);
    void Set2DDataBounds();
    void SaveOrientation();

    // ---- Data styles (graphwindow_styles.cpp) ----
    void Set2DDataStyles(int type);
    XrtDataStyle* const* GetDataStyles() { return StylePointers.data(); }
    static TColor GetDefaultColor(int n);

    // ---- Building the chart data (graphwindow_build.cpp) ----
    bool InitGraph();
    bool SetGraphVariables();
    void SetComLineVariables();
    bool BuildEquationMaps();
    void CleanUpGraph();
    bool Create2DData(bool simulation);
    bool Create3DData();
    bool ComputeValue(const char* text, Complex& value);
    void SetProgressBar(int total, double step, bool reset);
    bool Check2DLabel(int set, int point, double x, double y);
    bool Check3DLabel(int row, int column, double x, double y, double z);
    bool Label2DMatches(GraphNote* label, double x, double y);
    bool Label3DMatches(GraphNote* label, double x, double y, double z);

    // ---- Simulation (graphwindow_simulation.cpp) ----
    bool IsSimulationReady() const;
    bool RunSimulation();
    void SlowerSimulation();
    void FasterSimulation();
    int GetSimulationDelay() const { return SimulationDelay; }
    void CreateSimulationLabels();
    const char* GetPartialSimulationLabel();
    void DeleteSimulationLabels();

    // ---- Graph files (graphwindow_file.cpp) ----
    // Writes the shown chart to the graph file: its data and attribute section in one
    // replace, so that a failure leaves the old file whole; a file marked read only is kept.
    // "" when it was written, else the notice that it was not (qv::win::notWrittenText).
    std::string SaveGraphToFile(const std::string& path);
    // Add the chart's attribute section to the file's text (its data part).
    void Save2DAttributesToFile(qv::win::IniDocument& file);
    void Save3DAttributesToFile(qv::win::IniDocument& file);
    // `setLabels`: the legend labels of the file's sets, as ReadGraphFile read them.
    bool Get2DAttributesFromFile(const char* path, const std::vector<std::string>& setLabels);
    bool Get3DAttributesFromFile(const char* path);
    void CmOpenGraph();
    void CeOpenGraph(TCommandEnabler& enabler);
    // Whether the path, in capitals, holds ".G2D" or ".G3D" (`extension`).
    static bool HasGraphExtension(const std::string& path, const char* extension);
    static std::string UpperCase(std::string text);

    // ---- Picking, notes and point labels (graphwindow_pick.cpp) ----
    void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
    void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
    void EvLButtonDblClk(unsigned modKeys, const TPoint& point) override;
    void EvRButtonDown(unsigned modKeys, const TPoint& point) override;
    void EvRButtonUp(unsigned modKeys, const TPoint& point) override;
    bool CreateEditLabel(int x, int y, int w, int h, int limit, bool multiLine, label_type type);
    void GetNewEditLabel();
    TEdit* GetEditLabel() const { return EditLabel; }
    bool Add2DTextArea(const XrtPickResult* pick);
    bool Add3DTextArea(const Xrt3dPickResult* pick);
    int Add2DTextArea(const char* text, int set, int point, bool store);
    int Add3DTextArea(const char* text, int row, int column, bool store);
    int Add2DNote(const char* text, int x, int y, bool store);
    int Add3DNote(const char* text, int x, int y, bool store);
    bool RemoveNote(int x, int y, bool is3D);
    int Get2DTextAreaIndex(const XrtPickResult* pick) const;
    int Get3DTextAreaIndex(const Xrt3dPickResult* pick) const;
    void Get2DTextAreaHystogramLabel(double x, double y, std::string& text);
    void Get2DXAxisHystogramLabel(double x, double halfWidth, std::string& text, int precision);
    Complex GetEqnDataSetValueY(Complex x, Complex z);
    bool GetPntDataSetValueY(int set, int point, Complex& value);
    const std::optional<std::string>& GetPendingNote() const { return PendingNote; }
    void CmInsertNote();
    void CeInsertNote(TCommandEnabler& enabler);
    void CmRemoveAllNotes();
    void CeRemoveAllNotes(TCommandEnabler& enabler);
    void CmPointLabels() override;
    void CePointLabels(TCommandEnabler& enabler);
    void CmRemoveAllTextObjects() override;
    void CeRemoveAllTextObjects(TCommandEnabler& enabler);

    // ---- View options (graphwindow_view.cpp) ----
    void CmIncreaseMargin();
    void CmDecreaseMargin();
    void CeMargins(TCommandEnabler& enabler);
    void CmSetDefaultMargin();
    void CmSaveAsDefaultMargin();
    // Writes default keys of a file graph into the section of its file, all in one replace;
    // a failure (a file marked read only too) is told with the file and the reason. True
    // when they were written.
    bool WriteFileDefaults(const std::string& section,
                           std::vector<std::pair<std::string, std::string>> keys);
    void CmSetDefaultOrientation() override;
    void CmSaveAsDefaultOrientation() override;
    void CmSet2DPerspective() override;
    void CmSetXAxisLogarithmic() override;
    void CeSetXAxisLogarithmic(TCommandEnabler& enabler) override;
    void CmSetYAxisLogarithmic() override;
    void CeSetYAxisLogarithmic(TCommandEnabler& enabler) override;
    void CmShowGridLines() override;
    void CeShowGridLines(TCommandEnabler& enabler) override;

    // ---- Window events ----
    void EvSize(unsigned sizeType, const TSize& size) override;
    void EvSetFocus(HWND lostFocus) override;
    void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;

protected:
    void SetupWindow() override;

private:
    // The seven values of a 3-D orientation, in the order of the graph files.
    struct Orientation3D {
        double PerspectiveDepth = 20, XRotation = 25, YRotation = 0.34, ZRotation = 310;
        double XTranslate = 0, YTranslate = 0, Scale = 1;
    };
    // What a graph file holds beside its look: its data, 2-D or 3-D, and for 2-D the
    // legend label of each set (empty where the file has none).
    struct FileGraph {
        std::unique_ptr<TChart2DData> Data2D;
        std::unique_ptr<TChart3DData> Data3D;
        std::vector<std::string> SetLabels;
    };

    // graphwindow.cpp
    bool Create2DChart(bool simulation);
    bool Create3DChart();
    void CreateButton();
    void DeleteButton();
    // Deletes both chart controls, their data and the irregular grid's coordinates.
    void DeleteCharts();
    bool Is2DActive() const;
    bool Is3DActive() const;
    Parser* GetParser() const;
    // Plays a sound of the Sounds folder through the application.
    void Play(const char* wave) const;
    // In context-help mode: shows topic `helpId` and answers true.
    bool InHelp(int helpId) const;
    int Message(int textId, int captionId, unsigned flags, const char* text1 = nullptr,
                const char* text2 = nullptr) const;
    // The hub's document is marked modified (its graphs changed).
    void MarkModified() const;
    // The hub's current definition when it is another object than the window's.
    GraphData* OtherCurrentGraph() const;
    // The definition of the hub's list named like the window's, or null.
    GraphData* ListGraphOfSameName() const;
    void RepaintDocument() const;

    // graphwindow_build.cpp
    // Lists an error where the build's errors go: the Graphs page (selected when `select`)
    // and, for `quick` 2 or 3, the quick graph page of that kind.
    void ListError(const std::string& text, bool select, int quick);
    bool ComputeFunctions2D(Variable& stepper, int sets, int points, int labelsPending,
                            bool& negative);
    bool ComputePointSets2D(int firstSet, bool& negative);
    bool ComputeSimulationFrames();
    TGraphErrorList* GraphsPageErrors() const;

    // graphwindow_aside.cpp
    // What the window showed, kept while a new chart is built.
    struct ChartAside;
    // Deletes what was set aside where its type is whole, so that a caller needs no more
    // than its name.
    struct ChartAsideDeleter {
        void operator()(ChartAside* shown) const;
    };
    using ChartAsidePtr = std::unique_ptr<ChartAside, ChartAsideDeleter>;
    // Takes the chart shown, its data, notes and frames out of the window's hands, and the
    // notes of the definitions the build may change.
    ChartAsidePtr SetChartAside();
    // A chart made by the build stays hidden while the one set aside shows.
    void HideWhileChartAsideShows(TWindow& chart) const;
    // After the build: `cancelled` drops what was built and shows the chart set aside
    // again; otherwise the chart set aside goes and the new one shows.
    void EndChartAside(ChartAside& shown, bool cancelled);
    void DropChartAside(ChartAside& shown);
    // The definition of that number: Graph Setup's copy or a graph of the list; null when
    // the document no longer has it.
    GraphData* GraphNumbered(unsigned long number) const;

    // graphwindow_pick.cpp
    bool Pick(const TPoint& point, int& region);
    void RemoveTextArea(int index);
    void ApplyLabelSettings2D(XrtHandle area, int set, int point);
    void ApplyLabelSettings3D(XrtHandle area, int row, int column);
    int AddNote(const char* text, int x, int y, bool store, bool threeD);
    void StoreNote(const char* text, int xPoint, int yPoint, int index, bool isNote);
    void DeleteNoteEverywhere(int index);
    void DestroyEditLabel();
    std::string ValueText(Complex value, int precision);

    // graphwindow_properties.cpp
    void Set3DGrid(int shown);

    // graphwindow_view.cpp
    void SetMargins2D(int bottom, int top, int left, int right);
    void Set3DOrientation(const Orientation3D& view);
    Orientation3D Get3DOrientation() const;
    bool ToggleLogarithmic(bool xAxis);

    // graphwindow_file.cpp
    // Reads the graph file's data and legend labels under the progress dialog. Null when
    // it is no graph file (after a notice naming it) or when Cancel was pressed.
    std::unique_ptr<FileGraph> ReadGraphFile(const std::string& path);
    // Draws the 2-D chart of a file graph ahead of its first paint, under the progress
    // dialog; false when Cancel was pressed while it was drawn.
    bool DrawFileChartAhead();
    void Set2DPropertiesFromFile();
    void Set3DPropertiesFromFile();
    std::string FirstSectionName(const std::string& path) const;
    COLORREF FileColor(const IniFile& file, const std::string& section, const char* key,
                       const char* fallbackKey) const;
    // The view of a graph file's 3-D attributes, or with `defaults` the one the view
    // commands restore; values the view cannot hold are noted by the reader.
    static Orientation3D ReadOrientation(GraphFileReader& reader, bool defaults);

    TZentorApp* App;
    TWorksheetHub* Hub;

    GraphData* Graph = nullptr;
    std::string GraphFile;
    // The graph file read for the build under way, before the chart shown made way for it.
    std::unique_ptr<FileGraph> OpenedFile;
    // The definition the chart shown was built from, by its number (none for a file graph
    // or no chart: a command may delete the graph while the window is closed as a pane),
    // or the graph file it was read from (empty for a definition or no chart).
    std::optional<unsigned long> ChartGraph;
    std::string ChartFile;
    // A chart set aside by the build under way still shows.
    bool ChartAsideShows = false;

    TChart2D* Chart2D = nullptr;
    std::unique_ptr<TChart2DData> Data2D;
    DynArray<TChart2DTextArea, 10> TextAreas2D;
    TChart3D* Chart3D = nullptr;
    std::unique_ptr<TChart3DData> Data3D;
    DynArray<TChart3DTextArea, 10> TextAreas3D;
    std::vector<double> IrregularX, IrregularZ;

    int EquationBase = -1;
    int NumFunctions = 0;
    int NumDataSets = 0;
    int NumXPoints = 0;
    int NumZPoints = 0;
    int DataLayout = 1;
    std::unique_ptr<Variable> XVariable, ZVariable;
    // The user's axis variables whose declaration this build kept when it put its own range
    // over them (Variable::KeepDeclaration), by name; dropped once they are given back.
    std::vector<std::string> KeptDeclarations;
    // What a build holds from the moment it installs its axis variables until it puts them
    // back: the axis variables, then the functions of its recorded equations. Every pump,
    // question and chart creation of the build lies inside it.
    std::unique_ptr<qv::engine::ComputationLock> BuildLock;
    std::string Function3D;
    double HalfClassWidth = 0;
    bool TwoSolutions = false;

    bool Building = false;
    bool Stop = false;
    bool Cancelled = false;
    bool ErrorFlag = false;
    bool SimulationRequest = false;
    bool Simulating = false;
    bool CanCloseAnswer = false;
    bool ForcedClose = false;
    bool PointLabels = true;

    LinkList<DataPnts> Frames;
    // Counts how often this window dropped its chart and data: every build does so before
    // it empties the simulation frames, and clearing the graph does. A simulation, which
    // lets messages run between its frames, compares it to learn whether a command run
    // meanwhile rebuilt or cleared the graph it plays.
    unsigned ChartsDropped = 0;
    std::vector<std::optional<std::string>> SimulationLabels;
    bool SimulationLabelsMade = false;
    int SimulationLabelCount = 0;
    int SimulationDelay = 100;

    // The 3-D view of the chart shown: its definition's or graph file's, or as read back.
    Orientation3D View3D;
    Orientation3D DefaultView3D;

    std::array<XrtDataStyle, NumDataStyles> StyleRecords{};
    std::array<XrtDataStyle*, NumDataStyles + 1> StylePointers{};

    TMenu Menu;
    std::unique_ptr<TPopupMenu> PopupMenu;
    // The file dialogs' records: 2-D graph files, 3-D graph files, and either kind.
    TOpenSaveDialog::TData FileData2D, FileData3D, FileDataBoth;
    std::string TitleString;
    bool TitleStringSet = false;
    TButton* MathButton = nullptr;

    TEdit* EditLabel = nullptr;
    label_type EditLabelType = HeaderLabel;
    bool NewNote = false;
    bool ClickHandled = false;
    bool Modifier = false;
    TPoint LastClick;
    std::optional<std::string> PendingNote;
    XrtPickResult Pick2D{-1, -1, 0};
    Xrt3dPickResult Pick3D{0, 0, -1, -1, 0};

    DECLARE_RESPONSE_TABLE(TGraphWindow);
};
