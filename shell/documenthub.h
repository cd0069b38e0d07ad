// What the shell uses of one open document: its document window, the hub that the MDI
// child frame holds, a pane splitter with its editor pane and its companion windows. The
// worksheet documents derive from TDocumentHub; the plain document of plaindocument.h
// serves where no worksheet is needed. Every operation has the name the documents give it.
#pragma once

#include "platform/owl/panesplitter.h"

#include <optional>
#include <string>
#include <vector>

class TCommandEnabler;
class TDocumentFrame;
class TEditFile;

// A grid of points that Enter and Tab move through (the Points page of the Graph Setup
// sheet, the data points dialog of the curve-fitting page).
class TPointGridKeys {
public:
    virtual ~TPointGridKeys() = default;
    virtual bool IsFocusInDataCtrl() = 0;
    virtual void ExecuteDownArrow() = 0;
    virtual void ExecuteRightArrow(bool next) = 0;
};

// The keys of a function solver dialog.
class TFunctionSolverKeys {
public:
    virtual ~TFunctionSolverKeys() = default;
    virtual bool CanExecuteEquals() = 0;
    virtual void CmEquals() = 0;
    virtual void CmReturnPressed() = 0;
    virtual void CmShiftReturnPressed() = 0;
};

// The companions of a document that the global keys reach: each window (null when it is
// not open) with the keys it answers.
struct TDocumentKeyTargets {
    TWindow* GraphSetupSheet = nullptr;
    TPointGridKeys* PointsPage = nullptr; // only while it is the sheet's current page
    TWindow* DataPointsDialog = nullptr;  // of the curve-fitting page
    TPointGridKeys* DataPointsGrid = nullptr;
    TWindow* FunctionSolver = nullptr;
    TFunctionSolverKeys* FunctionSolverKeys = nullptr;
    TWindow* LibraryFunctionSolver = nullptr; // the function library dialog's own solver
    TFunctionSolverKeys* LibraryFunctionSolverKeys = nullptr;
};

// The answer and variable display formats and the angle unit of a document's parser, as
// the settings file's PARSER OPTIONS keep them.
struct TParserOptions {
    struct TFormat {
        double ZeroPrecision = 1.0e-12;
        int Precision = 14;
        int Format = 0;
        int DecPoint = 0;
        int LeadSign = 0;
    };
    TFormat Answer;
    TFormat Variable;
    int AngleType = 0;
};

class TDocumentHub : public TPaneSplitter {
public:
    explicit TDocumentHub(TWindow* parent = nullptr, const char* title = nullptr,
                          int splitterWidth = 0)
        : TPaneSplitter(parent, title, splitterWidth) {}

    void SetComLineChild(TDocumentFrame* child) { ComLineChild = child; }
    TDocumentFrame* GetComLineChild() const { return ComLineChild; }
    // The caption of what the document shows (its editor's, or its graph window's: the
    // file's path after what it is, or the untitled name) goes to its entry in the tool
    // bar's document list, which the list trims to the file name and selects, and to its
    // frame, unless `frameCaption` says more there (the graph shown).
    void ShowCaption(const std::string& caption, const std::string& frameCaption = {});

    // The panes, opened in this order for every new or opened document.
    virtual void CmOpenMathEditorWindow() = 0;
    virtual void CmOpenVariablesWindow() {}
    virtual void CmOpenFunctionsWindow() {}
    // The math editor while its window exists, else null.
    virtual TEditFile* GetMathEditor() const = 0;
    // The document's file is being read into it: nothing may act on it meanwhile.
    virtual bool IsLoading() const { return false; }
    // Its file was not read whole (the read failed or was cancelled): the document holds
    // part of it at most and is closed at once.
    virtual bool IsPartial() const { return false; }
    // The worksheet's title: the caption given to a new document.
    virtual void SetTitleString(const char* title) = 0;
    virtual std::string GetTitleString() const = 0;
    // The document keeps what it read but no longer belongs to its file: it goes by
    // `title` as a new document does, and saving it asks for a name.
    virtual void DetachFromFile(const char* title) = 0;
    // Whether the graph window has taken the editor's pane, and whether the calculus, math
    // tools and quick graph utilities are open (the tool bar shows them as pressed buttons).
    virtual bool IsGraphWindowShown() const { return false; }
    // Whether the graph window shows a 3-D graph, which the mouse turns, moves and zooms.
    virtual bool IsGraph3DShown() const { return false; }
    virtual bool IsCalculusOpen() const { return false; }
    virtual bool IsMathToolsOpen() const { return false; }
    // Whether the graph window is building a graph (the angle unit must not change then).
    virtual bool IsGraphBuilding() const { return false; }
    virtual bool IsQuickGraphOpen() const { return false; }

    // The editor's commands as the shell's File and Tools commands reach them.
    virtual void CmFileSave() = 0;
    virtual void CmFileSaveAs() = 0;
    virtual void CeFileSave(TCommandEnabler& enabler) = 0;
    virtual void ProcessComLine(bool newLine, bool reportEmpty, bool inPlace) {}
    virtual void ExecuteMEMLAST() {}
    virtual bool GetFractionDisplay() const { return false; }
    virtual void SetFractionDisplay(bool on) {}
    // The parser's formats for the settings file, when the document has a parser.
    virtual std::optional<TParserOptions> GetParserOptions() const { return std::nullopt; }
    // The document's settings (its number formats, its angle unit) were changed from
    // outside, so that it asks to be saved.
    virtual void SetSetupChanged() {}
    // The Options sheet's changes of the parser: the answer and variable formats, the angle
    // unit (a shown graph is built again with it at its next update) and the square
    // brackets of function calls.
    virtual void SetParserFormats(const TParserOptions::TFormat& answer,
                                  const TParserOptions::TFormat& variable) {}
    virtual void SetAngleMode(int mode) {}
    virtual void SetSquareBrackets(bool on) {}
    // The messages (string ids, in the order they are shown) that say why the angle unit
    // must not change now: a tool computes or a graph is being built. Empty when it may.
    virtual std::vector<int> AngleChangeRefusals() const { return {}; }
    // True when the Precision/Format page should show the variables' format first: the
    // variables list is enabled while the math editor is not.
    virtual bool PrefersVariableFormat() const { return false; }
    // Refills the variables list from the parser.
    virtual int UpdateVarListWindow() { return 0; }
    // The pane that last took the focus: the one that Print and Print Preview print.
    virtual TWindow* GetFocusedPane() const { return nullptr; }
    // The main pane (the editor, or the graph window in its place): where the keyboard goes
    // in a document that had it nowhere yet.
    virtual TWindow* GetMainPane() const { return nullptr; }

    // The companions.
    virtual void CmOpenVariableManager() {}
    virtual void CmOpenFunctionManager() {}
    virtual void CmOpenFunctionLibrary() {}
    virtual void CmOpenCalculusUtility() {}
    virtual void CmOpenMathToolsUtility() {}
    virtual void CmOpenQuickGraphUtility() {}
    // Opens the calculus utility at page `page` (0 integration, 1 differentiation), with
    // `preset` (may be null) as its function.
    virtual void OpenCalculusUtility(const char* preset, int page) {}
    virtual void OpenQuickGraphUtility(const char* preset, int page) {}
    virtual void ToggleGraphWindow() {}
    virtual void CmShowMathWindow() {}
    virtual void CmOpenVarListWindow() {}
    virtual void CmOpenFunListWindow() {}
    // Closes the variables manager, the function manager and the function solver.
    virtual void CloseManagerDialogs() {}
    virtual TDocumentKeyTargets GetKeyTargets() const { return {}; }

    // The line of the editor's caret, counted from 1; 0 without an editor.
    int GetCurrentLine() const;
    // True when the character just before the caret on its line is `character`.
    bool IsCharBeforeCursor(char character) const;
    // The document's file name, or empty: also while another pane (the graph window) has
    // taken the editor's place.
    virtual std::string GetFileName() const;

private:
    TDocumentFrame* ComLineChild = nullptr;
};
