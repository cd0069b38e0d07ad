// The definition of one graph of a worksheet: the functions and data sets it shows, its
// axis variables, titles, chart type, 2-D and 3-D view settings with their defaults, its 16
// colours, its notes and point labels, and the flags through which the Graph Setup pages,
// the document hub and the graph window coordinate rebuilding it.
//
// Label sets: the functions are label sets 0 to (number of functions - 1) in their order,
// and data set j (from 0) is label set (number of functions + j).
#pragma once

#include "engine/datapoints.h"
#include "engine/function.h"
#include "engine/graphnote.h"
#include "engine/variable.h"
#include "numerics/dynamicarray.h"
#include "numerics/linkedlist.h"
#include "platform/win/profile/wintypes.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile;

class GraphData {
public:
    // The Graph Setup pages, in the order of their visited flags.
    enum Page {
        FunctionsPage,
        DataPage,
        VariablesPage,
        LabelsPage,
        TypesPage,
        ColorsPage,
        StylesPage,
        PageCount
    };

    // What a 2-D view can hold: the depth is a percentage of the data area (the chart
    // draws at most all of it), and a margin, in pixels, lies within a screen's width
    // either way; a wider one would have the chart lay out ticks across it for ever.
    static constexpr int DeepestView = 100;
    static constexpr int WidestMargin = 10000;
    // The most points an axis variable steps through: one data set of the chart holds at
    // most this many values, and a graph of more could never be built.
    static constexpr long MostAxisPoints = 50'000'000;
    // The most points of a 3-D graph's grid, its x points times its z points: the chart's
    // grid holds at most this many values.
    static constexpr long long MostGridPoints = 50'000'000;
    // The points an axis variable gets when it has no range of its own.
    static constexpr long DefaultAxisPoints = 25;
    // What a 3-D view can hold: the depth, rotations and translations lie within this of
    // zero and the scale within its inverse and it; beyond, the chart's drawing leaves the
    // coordinates a screen can have.
    static constexpr double WidestView3D = 1e6;
    struct ViewRange {
        double low, high;
    };
    // The range of the 3-D view value a key of a file names ("Scale", "DefaultXRotation").
    static ViewRange View3DRange(std::string_view key);

    int Depth = 20;
    int Inclination = 15;
    int Rotation = 10;
    int DefaultDepth = 20;
    int DefaultInclination = 15;
    int DefaultRotation = 10;
    int MarginBottom2D = 0;
    int MarginTop2D = 0;
    int MarginLeft2D = 0;
    int MarginRight2D = 0;
    int DefaultMarginBottom2D = 75;
    int DefaultMarginTop2D = 16;
    int DefaultMarginLeft2D = 67;
    int DefaultMarginRight2D = 9;
    int XAxisLogarithmic = 0;
    int YAxisLogarithmic = 0;
    int ShowGridLines = 1;
    float PerspectiveDepth = 20;
    float XRotation = 25;
    float YRotation = 0.34f;
    float ZRotation = 310;
    float XTranslate = 0;
    float YTranslate = 0;
    float Scale = 1;
    float DefaultPerspectiveDepth = 20;
    float DefaultXRotation = 25;
    float DefaultYRotation = 0.34f;
    float DefaultZRotation = 310;
    float DefaultXTranslate = 0;
    float DefaultYTranslate = 0;
    float DefaultScale = 1;
    COLORREF BackgroundColor = RGB(64, 128, 128);
    COLORREF ForegroundColor = RGB(0, 0, 0);
    COLORREF DataAreaBackgroundColor = RGB(255, 255, 255);
    COLORREF DataAreaForegroundColor = RGB(0, 0, 0);
    COLORREF FooterBackgroundColor = RGB(0, 0, 0);
    COLORREF FooterForegroundColor = RGB(255, 255, 255);
    COLORREF GraphBackgroundColor = RGB(0, 0, 0);
    COLORREF GraphForegroundColor = RGB(255, 0, 0);
    COLORREF HeaderBackgroundColor = RGB(0, 0, 0);
    COLORREF HeaderForegroundColor = RGB(255, 255, 255);
    COLORREF LegendBackgroundColor = RGB(255, 255, 255);
    COLORREF LegendForegroundColor = RGB(0, 0, 0);
    COLORREF MeshBottomColor = RGB(0, 0, 0);
    COLORREF MeshTopColor = RGB(0, 0, 0);
    COLORREF SurfaceBottomColor = RGB(0, 0, 0);
    COLORREF SurfaceTopColor = RGB(255, 255, 255);
    std::string Name;
    std::string Directory;
    std::string Header = "Header";
    std::string Footer = "Footer";
    std::string XAxisTitle;
    std::string YAxisTitle;
    std::string ZAxisTitle;
    int DataLayout = 0; // 1: the data sets share one list of x values; 2: each has its own
    int Type = 1;       // 2-D chart type, 1 to 16
    unsigned long Type3D = 0;
    std::unique_ptr<Variable> XAxisVariable;
    std::unique_ptr<Variable> ZAxisVariable;
    // An axis variable as the document file wrote it, when it did not evaluate on loading:
    // written back while the graph has no axis variable of its own, so a save loses nothing.
    std::string KeptXAxisVariable;
    std::string KeptZAxisVariable;
    // Function entries of the file without "=" (no name and body to load), written back
    // behind the graph's functions with the label, line colour and line width they had,
    // each as it was written (none when the file had no such key).
    struct KeptFunction {
        std::string entry;
        std::optional<std::string> label;
        std::optional<std::string> lineColor;
        std::optional<std::string> lineWidth;
    };
    std::vector<KeptFunction> KeptFunctions;
    std::unique_ptr<Variable> CLXAxisVariable; // the graph window's working copies
    std::unique_ptr<Variable> CLZAxisVariable;
    bool GraphTwoSolutions = true;
    bool AskGraphTwoSolutions = true;
    bool GraphWindowFlags[2] = {false, false};
    bool XAxisTitleSet = false;
    bool YAxisTitleSet = false;
    bool ZAxisTitleSet = false;
    bool FooterSet = false;
    bool HeaderSet = false;
    bool GraphChanged = false;
    bool FuncsChanged = true;
    bool DataSetsChanged = true;
    bool AttribsChanged = true;
    bool PageVisited[PageCount] = {};
    int CurrentLabel = 0;
    StrDataPnts* CurrentDataSet = nullptr;
    DynArray<Function, 10> Functions;
    LinkList<Variable> CommonVariables;
    LinkList<StrDataPnts> DataSets;
    LinkList<GraphNote> Notes;
    // The pie chart's settings: the smallest slice shown on its own (percent), the order
    // of the slices and the number of pies in a row.
    double PieMinSlice = 0.0;
    int PieOrder = 1;
    int PiesPerRow = 5;
    bool ChartSwitches[3] = {true, true, true};
    bool DataPageFlag = false;
    bool ApplyAllLineWidths = false;
    // What the other parts of the program keep with a definition besides the fields above:
    // the graph must be read again from its file, the Graph Setup sheet applies to every
    // graph, the graph window marks the roots of its curves, and it animates the curves.
    bool Reload = false;
    bool ApplyToAll = false;
    bool RootLabels = false;
    bool Simulation = false;
    GraphData* next = nullptr;
    GraphData* prev = nullptr;
    // A number that no other graph of this run of the program bears, not even one made
    // later at the same address: work that let other commands run (a question, a build)
    // finds its graph again by it.
    const unsigned long Number;

    explicit GraphData(const char* name = nullptr);
    ~GraphData();
    GraphData(const GraphData&) = delete;
    GraphData& operator=(const GraphData&) = delete;

    // Settings file sections "Graph Default Orientation" and "Graph Default Colors".
    void SetDefaultOrientation(const IniFile* settings);
    void SetDefaultColors(const IniFile* settings);
    void SaveDefaultColors(const IniFile* settings) const;
    // Titles, axis variables, functions, common variables, data sets and notes go; name,
    // folder, types, view and colours stay.
    void Clear();

    // Texts and titles; a null text changes nothing.
    void SetName(const char* text);
    void SetDirectory(const char* text);
    void SetHeader(const char* text, bool userSet);
    void SetFooter(const char* text, bool userSet);
    void SetXAxisTitle(const char* text, bool userSet);
    void SetYAxisTitle(const char* text, bool userSet);
    void SetZAxisTitle(const char* text, bool userSet);
    // Appends the functions' full names, then the data sets' names, joined by " , ".
    void AddDefaultTitleString(std::string& buffer) const;
    void SetDefaultHeader(bool force);
    void SetDefaultFooter(bool force);
    void SetDefaultYAxisTitle(bool force);
    void SetDefaultXAxisTitle(bool force);
    void SetDefaultZAxisTitle(bool force);
    void ClearTitles();

    // Axis variables: an own copy of the variable, or none for null. A copy without a range
    // gets 25 points (on the x axis the first data set's number of x values when it has
    // two or more).
    void SetXAxisVar(const Variable* variable);
    void SetZAxisVar(const Variable* variable);
    void SetCLXAxisVar(const Variable* variable);
    void SetCLZAxisVar(const Variable* variable);
    int GetNumXAxisPoints() const;
    int GetNumZAxisPoints() const;
    // Rebuilds CommonVariables: the parameters every function takes, each function's last
    // parameter first and then its first to its next-to-last.
    void SetComVarList();
    // Drops an axis variable whose name is no longer a common variable.
    void DelUncommonVars();

    // 0 without functions and data sets; 2 when a data set has a z value or both axis
    // variables are set; else 1.
    int GetGraphType() const;
    bool IsGraphData() const;
    bool DataPointsEqual() const;

    // Decimal digit k (1 the units digit) of a 3-D type word, and setting it.
    static int Get3DTypeBit(unsigned long word, int k);
    static void Set3DTypeBit(unsigned long& word, int k, int value);
    // Digits 1 to 4 (mesh, shaded, contours, zones) on, 5 to 7 (hidden lines, projection,
    // bar chart) off.
    static void SetDefault3DAttributes(unsigned long& word);
    int Get3DTypeBit(int k) const { return Get3DTypeBit(Type3D, k); }
    void Set3DTypeBit(int k, int value) { Set3DTypeBit(Type3D, k, value); }
    void SetDefault3DAttributes() { SetDefault3DAttributes(Type3D); }

    // Notes and point labels.
    void SetNote(const char* text, int xPoint, int yPoint, int index, bool isNote);
    void SetNote(const GraphNote* note);
    void DeleteNote(int index);
    void ResetNoteIndexes();
    void DecrementNoteIndexes(int index);
    int GetNumNotes() const;
    // Labels of one label set; -1 counts all labels.
    int GetNumLabels(int set) const;
    int GetNumLabels(int first, int last) const;
    GraphNote* GetLabel(int set, int point) const;
    // Deletes the labels of set k (a data set index when `isFunction` is false) and moves
    // the labels of later sets down by one.
    void RemoveLabelSet(int k, bool isFunction);
    void FlushNotes();
    void FlushLabels();
    // After a function was appended (`functions` is the new number of functions): the data
    // sets' labels move up one set so that each again follows the functions.
    void IncrementLabelSets(int functions);

private:
    int functionCount() const { return Functions.filled; }
    // Deletes, from the tail, every entry for which `doomed` holds.
    template <class Doomed> void deleteNotes(Doomed doomed);
};
