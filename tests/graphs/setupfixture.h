// The Graph Setup sheet of a started program's document, opened and driven offscreen as a
// user would: its pages, the scratch graph they edit and the messages they showed.
#pragma once

#include "tests/graphs/graphfixture.h"

#include "graphs/setup/graphcolorspage.h"
#include "graphs/setup/graphdatapage.h"
#include "graphs/setup/graphfunctionspage.h"
#include "graphs/setup/graphlabelspage.h"
#include "graphs/setup/graphsetupsheet.h"
#include "graphs/setup/graphspage.h"
#include "graphs/setup/graphstylespage.h"
#include "graphs/setup/graphtypespage.h"
#include "graphs/setup/graphvariablespage.h"
#include "platform/owl/button.h"
#include "platform/owl/commondialogs.h"
#include "platform/owl/edit.h"
#include "resources/commandids.h"
#include "resources/stringtable.h"
#include "worksheet/functionlibrary.h"
#include "worksheet/functionmanager.h"
#include "worksheet/variablemanager.h"

class GraphSetup : public GraphTest {
protected:
    GraphSetup() {
        enterLine("y = 2");
        enterLine("f[x] = x^2");
        enterLine("g[y] = 2*y");
        enterLine("h[x,y] = x+y");
    }

    TGraphSetupSheet& openSheet() {
        document().GraphFunctionsSetup(nullptr, -1);
        QApplication::processEvents();
        TGraphSetupSheet* sheet = document().GetGraphSetupPropertySheet();
        EXPECT_NE(sheet, nullptr);
        return *sheet;
    }
    TGraphsPage& graphs() const { return *document().GetGraphsPage(true); }
    TGraphFunctionsPage& functions() const { return *document().GetGraphFunctionsPage(true); }
    TGraphVariablesPage& variables() const { return *document().GetGraphVariablesPage(true); }
    TGraphTypesPage& types() const { return *document().GetGraphTypesPage(true); }
    GraphData& temp() const { return *document().GetTempGraph(); }
    TGraphDataPage& data() const { return *document().GetGraphDataPage(true); }
    template <class Page> Page& sheetPage(int pageId) const {
        return *dynamic_cast<Page*>(document().GetGraphSetupPropertySheet()->FindPage(pageId));
    }
    TGraphLabelsPage& labels() const {
        return sheetPage<TGraphLabelsPage>(qv::graphsetup::LabelsPage);
    }
    TGraphColorsPage& colors() const {
        return sheetPage<TGraphColorsPage>(qv::graphsetup::ColorsPage);
    }
    TGraphStylesPage& styles() const {
        return sheetPage<TGraphStylesPage>(qv::graphsetup::StylesPage);
    }
    bool select(int pageId) const {
        return document().GetGraphSetupPropertySheet()->SelectPageId(pageId);
    }

    // A new graph on the Graphs page, led on to the Functions page.
    void addGraphOfFunctions() {
        openSheet();
        graphs().BNClickedAdd();
        graphs().BNClickedGraphFunctions();
        ASSERT_NE(document().GetGraphFunctionsPage(false), nullptr);
    }

    // The start of string `id`, up to its first place holder.
    static std::string opening(int id) {
        std::string text = qv::res::LoadString(id);
        return text.substr(0, text.find('%'));
    }
    bool saidLast(int id) const {
        return !script.messages.empty() && script.messages.back().rfind(opening(id), 0) == 0;
    }
    void typeInto(TWindow& window, int id, const char* text) const {
        dynamic_cast<TEdit*>(window.ChildWithId(id))->SetWindowText(text);
    }
    // Saves the document as `name` in the scratch folder, closes it and opens it again; then
    // F9 shows its graph window, declining the offer of the quick graph utility.
    void saveAndOpenAgain(const char* name) {
        const std::string path = scratch.path(name);
        script.then([path](TModalRequest& request) {
            dynamic_cast<TFileDialogRequest&>(request).Data.FileName = path;
            return IDOK;
        });
        document().CmFileSave();
        command(qv::cmd::FileClose);
        QApplication::processEvents();
        ASSERT_TRUE(client().OpenFile(path.c_str()));
        script.answer(IDCANCEL);
        document().ToggleGraphWindow();
        QApplication::processEvents();
    }
    int chartSets() const { return XrtDataGetNSets(window().Get2DData()); }
};
