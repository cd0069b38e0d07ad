// TGraphsPage: the first page of the Graph Setup sheet. It lists the document's graphs,
// adds, renames and deletes them, checks a graph through every page, builds the scratch
// graph into the document's graph window, and lists the errors met while building.
#pragma once

#include "graphs/setup/graphsetuppage.h"
#include "resources/graphsetupids.h"
#include "worksheet/graphsetuplinks.h"

#include <string>

class TButton;
class TEdit;
class TListBox;

class TGraphsPage : public TGraphSetupPage, public TGraphErrorList {
public:
    static constexpr int DialogId = qv::dlg::GraphList;

    TGraphsPage(TPropertySheet* sheet, TWorksheetHub* hub);
    ~TGraphsPage() override;

    // Checks a definition through every page; `points` asks for the Points page's check.
    bool DataCheck(GraphData* graph, bool points);
    void SetSelGraph(GraphData* graph);
    GraphData* GetSelGraph() const;
    void AddError(const char* text) override;
    void ClearErrors() override;
    bool BuildGraph();
    void UnApply();
    // The error list's rows, oldest first.
    std::vector<std::string> GetErrors() const;
    // Set when the sheet may close.
    bool IsClosing() const { return ClosingFlag; }

    int SetActive(TNotify& notify) override;
    bool KillActive(TNotify& notify) override;
    int Apply(TNotify& notify) override;
    bool CanClose() override;

    // Handlers (the response table's).
    void BNClickedAdd();
    void BNClickedEdit();
    void BNClickedDelete();
    void BNClickedBuildGraph() { BuildGraph(); }
    void BNClickedDataCheck();
    void BNClickedGraphFunctions();
    void BNClickedGraphPoints();
    void LBNSelchangeGraphList();
    void LBNDoubleClickGraphList() { BuildGraph(); }

protected:
    void SetupWindow() override;
    void CleanupWindow() override;

private:
    bool CheckGeneralData(GraphData* graph, bool points);
    bool UpdateGraphWindow();
    void ResetCaption();
    std::string GetDefaultGraphName() const;
    GraphData* FindGraph(const std::string& name, bool anyCase) const;
    // Adds a graph named `name` to the document and makes it current.
    void AddGraph(const std::string& name);
    // Lists the errors of a failed build: the page is shown, its last error selected, and a
    // box says so. False when the page was closed meanwhile (the box lets commands in).
    bool ReportBuildErrors();
    void EnableGraphButtons(bool enable);
    // Graph Functions and Graph Data Points: page `pageId` with page path `path`, after
    // adding a graph when there is none and `addFirst` is set.
    void GoOnTo(int pageId, int path, bool addFirst);
    void RegisterLinks(bool on);

    TEdit* NameEdit;
    TButton* AddButton;
    TButton* EditButton;
    TButton* DeleteButton;
    TButton* BuildButton;
    TButton* CheckButton;
    TButton* PointsButton;
    TButton* FunctionsButton;
    TListBox* GraphList;
    TListBox* ErrorList;
    std::string LastBuilt;
    bool Applying = false;
    bool CheckResult = true;
    bool FirstActivation = false;
    bool ClosingFlag = false;

    DECLARE_RESPONSE_TABLE(TGraphsPage);
};
