// TGraphSetupPage: what the pages of the Graph Setup sheet share. Every page edits the
// document's scratch graph at once and copies its part into the current graph only when
// the sheet is applied and the page was shown since the scratch graph was loaded. Pages
// reach each other only through the document window's page getters; their messages carry
// the caption "Graphing Utility".
#pragma once

#include "engine/graphdata.h"
#include "graphs/setup/graphsetupsheet.h"

#include <string>

class Parser;
class TListBox;
class TZentorApp;
class TWorksheetHub;

class TGraphSetupPage : public TPropertyPage {
public:
    TGraphSetupPage(TPropertySheet* sheet, TWorksheetHub* hub, int dialogId, int pageId,
                    int helpId);

    int GetPageId() const { return PageId; }
    TWorksheetHub* GetHub() const { return Hub; }
    // The sheet, when the page's sheet is the Graph Setup sheet.
    TGraphSetupSheet* GetSetupSheet() const;

    // The page's visited flag in the scratch graph (none for the Graphs page).
    virtual int VisitedFlag() const { return -1; }
    // Refills the page's controls from the scratch graph.
    virtual void UpdatePage() {}
    // Copies the page's part of the scratch graph into the current graph.
    virtual void ApplyChanges() {}
    // Closes the managers and the library that the page opened.
    virtual void DestroyAllDialogs() {}

    int SetActive(TNotify& notify) override;
    int Apply(TNotify& notify) override;

    // Handlers shared by the pages' response tables.
    void CmHelpKey();
    void BNClickedPrev();
    void BNClickedNext();

protected:
    // Where Prev and Next lead (0: nowhere) and what Next checks first.
    virtual int PrevPageId() const { return 0; }
    virtual int NextPageId() const { return 0; }
    virtual bool CheckBeforeNext() { return true; }

    Parser* GetParser() const;
    GraphData* Temp() const;
    GraphData* Current() const;
    // The page's visited flag is set and the current graph is there: ApplyChanges may copy.
    bool MayApply() const;
    // After an edit: the sheet's Apply button, the current graph's changed flag and the
    // scratch graph's build flag `flag` (null: none).
    void MarkChanged(bool GraphData::*flag);
    // The end of every ApplyChanges.
    void EndApply();
    // A message with the caption "Graphing Utility"; the texts fill its %s and %d.
    int Message(int id, unsigned flags, const char* text1 = nullptr, const char* text2 = nullptr,
                const char* text3 = nullptr);
    int Message(int id, unsigned flags, int number);
    bool SelectPageId(int pageId);
    // Finish: the Graphs page builds the scratch graph; when that worked the sheet is
    // applied and closes as its OK button closes it.
    void BuildApplyAndClose();
    // The Functions and Variables pages close the dialogs they opened.
    void CloseOtherDialogs();
    // Fits a list's horizontal extent to its widest row.
    void FitExtent(TListBox& list) const;

    TZentorApp* App;
    TWorksheetHub* Hub;

private:
    int PageId;
    int HelpId;
};
