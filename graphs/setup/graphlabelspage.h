// TGraphLabelsPage: the Labels page of the Graph Setup sheet. It edits the header, footer
// and axis titles of the graph and the legend label of each of its functions and data
// sets. A data set is looked up before a function of the same name; an axis title may not
// be emptied.
#pragma once

#include "graphs/setup/graphsetuppage.h"
#include "resources/graphsetupids.h"

class TEdit;
class TListBox;

class TGraphLabelsPage : public TGraphSetupPage {
public:
    static constexpr int DialogId = qv::dlg::SetupLabels;

    TGraphLabelsPage(TPropertySheet* sheet, TWorksheetHub* hub);

    int VisitedFlag() const override { return GraphData::LabelsPage; }
    void UpdatePage() override;
    void ApplyChanges() override;

    // Handlers (the response table's).
    void GetGraphHeader();
    void GetGraphFooter();
    void GetXAxisTitle() { GetAxisTitle(XAxis, 'x'); }
    void GetYAxisTitle() { GetAxisTitle(YAxis, 'y'); }
    void GetZAxisTitle() { GetAxisTitle(ZAxis, 'z'); }
    void GetGraphLabel();
    void SetGraphLabel();
    void BNClickedSetDefaultTitles();

protected:
    int PrevPageId() const override { return qv::graphsetup::TypesPage; }
    int NextPageId() const override { return qv::graphsetup::ColorsPage; }

private:
    void GetAxisTitle(TEdit* edit, char axis);
    void Changed();
    // The selected item: a data set (looked up first, in any case) or a function.
    StrDataPnts* SelectedSet(GraphData& graph) const;
    Function* SelectedFunction(GraphData& graph) const;
    void ShowText(TEdit* edit, const std::string& text);

    TEdit* Header;
    TEdit* Footer;
    TEdit* XAxis;
    TEdit* YAxis;
    TEdit* ZAxis;
    TEdit* Label;
    TListBox* Items;
    bool Updating = true;

    DECLARE_RESPONSE_TABLE(TGraphLabelsPage);
};
