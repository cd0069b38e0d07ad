// The variables list and the functions list: the two report-style list panes beside the
// math editor, one row per variable or user function of the document's parser, in the
// parser's order (a row's index is the parser's index). The document window refills them
// after every change of the parser's tables; the panes delete, insert into the editor and
// (the variables list) switch the display of the variables' ranges.
#pragma once

#include "platform/owl/listwindow.h"
#include "platform/owl/menu.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Parser;
class TZentorApp;
class TWorksheetHub;

// What the two lists share: the column, the selection, the focus and the context menu.
class TZentorListPane : public TListWindow {
public:
    // `menuId` is the context menu, `column` the heading, `helpTopic` the pane's topic.
    TZentorListPane(TWindow* parent, int id, int menuId, const char* column, int helpTopic);

    // Inserts a row at the top; -1.
    int AddString(const char* text);
    // Shows `rows`, one row each. While the rows are the same in number (a running
    // computation changes a value at each step) only the changed texts are set, and the
    // pane repaints once for many steps; else the list is filled anew. Either way a
    // change leaves no row selected, as a list filled anew does.
    void ShowRows(const std::vector<std::string>& rows);
    // The selected row when exactly one is selected, else -1.
    int GetSelIndex() const;
    bool IsDoubleClicking() const { return DoubleClick; }

    void EvSetFocus(HWND lostFocus) override;
    void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
    void EvSize(unsigned sizeType, const TSize& size) override;
    void CeFileSave(TCommandEnabler& enabler);
    void CeFileSaveAs(TCommandEnabler& enabler);
    // Print Variables and Print Functions: the client prints this pane.
    void CmPrintPane();

protected:
    void SetupWindow() override;
    // A click on the column header: the pane's manager opens.
    virtual void ColumnClicked() = 0;
    Parser* GetParser() const;
    void Play(const char* wave) const;
    // After Yes to the question, empties the parser's table with `clear` and refills.
    void ClearAll(int questionId, int captionId, void (Parser::*clear)(),
                  const std::function<void()>& refill);
    // Replaces the editor's selection by `text`.
    void InsertIntoEditor(const std::string& text) const;
    void SelectionEnabler(TCommandEnabler& enabler) const;
    // Deletes the selected rows' entries one by one (`remove` takes the entry's index and
    // whether to ask: only when one row is selected), then refills the list once.
    int DeleteSelectedRows(const std::function<bool(int index, bool ask)>& remove,
                           const std::function<void()>& refill);

    TZentorApp* App;
    TWorksheetHub* Hub;
    bool DoubleClick = false;

private:
    TMenu MenuBar;
    std::unique_ptr<TPopupMenu> ContextMenu;
    std::string Column;
    int HelpTopic;

    DECLARE_RESPONSE_TABLE(TZentorListPane);
};

class TZentorVarListWindow : public TZentorListPane {
public:
    TZentorVarListWindow(TWindow* parent, int id = 0);

    // Deletes the variables of the selected rows; how many were deleted.
    int DeleteSelVariables();

    void CmDeleteVariable();
    void CmClearAllVariables();
    void CeClearAllVariables(TCommandEnabler& enabler);
    void CmInsertVariable();
    // The variables manager with the selected row's variable.
    void CmOpenVariableManager();
    void CmShowIncrementalVars();
    void CeShowIncrementalVars(TCommandEnabler& enabler);
    void CeSelection(TCommandEnabler& enabler) { SelectionEnabler(enabler); }

    void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void EvLButtonDblClk(unsigned modKeys, const TPoint& point) override;

protected:
    void ColumnClicked() override { CmOpenVariableManager(); }

private:
    DECLARE_RESPONSE_TABLE(TZentorVarListWindow);
};

class TZentorFunListWindow : public TZentorListPane {
public:
    TZentorFunListWindow(TWindow* parent, int id = 13070);

    // Deletes the functions of the selected rows; how many were deleted.
    int DeleteSelFunctions();

    void CmDeleteFunction();
    void CmClearAllFunctions();
    void CeClearAllFunctions(TCommandEnabler& enabler);
    void CmInsertFunction();
    void CeSelection(TCommandEnabler& enabler) { SelectionEnabler(enabler); }
    // The managers and the solver with the selected row's function.
    void CmOpenFunctionManager();
    void CmOpenFunctionSolver();
    void OpenFunctionSolver(int index);
    // The utility sheets with the selected row's function filled in.
    void CmOpenCalculusUtility();
    void CmOpenMathToolsUtility();
    void CmOpenQuickGraphUtility();

    void EvLButtonDown(unsigned modKeys, const TPoint& point) override;

    void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void EvLButtonDblClk(unsigned modKeys, const TPoint& point) override;

protected:
    void ColumnClicked() override { CmOpenFunctionManager(); }

private:
    // The selected row's function name, or null.
    const char* SelectedFunctionName() const;

    int SolverFunctionIndex = -1; // the function last handed to the solver

    DECLARE_RESPONSE_TABLE(TZentorFunListWindow);
};
