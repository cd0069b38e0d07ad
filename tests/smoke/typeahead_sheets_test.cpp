// A close chosen just before a page of a document's sheet opens a box: the menu's command is
// queued and runs inside the box's loop, closing the document with its sheets. The page's
// code goes on when the box has its answer; the sheet and its pages must still be there
// for it (the sanitizer build reports any use of what the close deleted) and the code
// must see that its sheet is closed and stop.
#include "graphs/setup/graphfunctionspage.h"
#include "graphs/setup/graphsetupsheet.h"
#include "graphs/setup/graphspage.h"
#include "platform/owl/listbox.h"
#include "platform/owl/menuchoice.h"
#include "platform/owl/windowguard.h"
#include "resources/commandids.h"
#include "tests/worksheet/worksheetfixture.h"
#include "tools/mathtools/matricespage.h"
#include "tools/toolpages.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TypeAheadSheets : WorksheetTest {
    TypeAheadSheets() {
        InstallToolPages();
        startWithDocument();
    }

    // The step that answers the page's box: the close queued before it runs in its loop.
    ModalScript::Step closeInsideBox(int command) {
        return [this, command](TModalRequest&) {
            PostMenuChoice([this] { return frame().GetCommandTarget(); }, command);
            QApplication::processEvents();
            return IDOK;
        };
    }

    // A document whose graph of f[x] = 1/(x-x) fails at every point, opened from a copy
    // of the 2-D graphs example.
    void openFailingGraphDocument() {
        std::ifstream in(stageFolder() + "Examples/2-D Graphs.qvd", std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        std::string text = content.str();
        for (const std::string from : {"f[x] = SIN[x]", "f[x]=SIN[x]"})
            for (auto at = text.find(from); at != std::string::npos; at = text.find(from))
                text.replace(at, from.size(), from.substr(0, from.find("SIN")) + "1/(x-x)");
        const std::string path = scratch.path("failing.qvd");
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_TRUE(client().OpenFile(path.c_str()));
        QApplication::processEvents();
    }
    TGraphsPage& graphsPage() const { return *document().GetGraphsPage(true); }

    // Whether the window is deleted once the program is back in its own loop, where what was
    // closed goes; a loaded machine may take a while to get there.
    static bool deletedInTheLoop(const TWindowGuard& window) {
        return QTest::qWaitFor([&] { return window.Get() == nullptr; }, 10000);
    }
};

// Route A: F9 opens the graph window and the Graph Setup sheet, whose Graphs page builds
// the graph; the build fails and its box lets a queued File > Close or Window > Close All in.
TEST_F(TypeAheadSheets, AGraphSetupClosedWhileItsFirstBuildReportsErrorsIsKeptUntilTheBoxEnds) {
    for (int close : {qv::cmd::FileClose, qv::cmd::CloseChildren}) {
        SCOPED_TRACE(close);
        openFailingGraphDocument();
        app->GetSettings().WriteInt("OPTIONS", "TryQuickGraphDialog", 0);
        TWindowGuard closing(&document());
        TWindowGuard sheet;
        bool keptWhileAsked = false;
        const ModalScript::Step closeNow = closeInsideBox(close);
        script.then([&](TModalRequest& request) {
            sheet = TWindowGuard(document().GetGraphSetupPropertySheet());
            closeNow(request);
            keptWhileAsked = sheet.Get() && !sheet.Get()->IsWindow();
            return IDOK;
        });
        document().ToggleGraphWindow();
        EXPECT_TRUE(keptWhileAsked);
        EXPECT_EQ(closing.Get() ? closing.Get()->IsWindow() : false, false);
        EXPECT_TRUE(deletedInTheLoop(sheet));
        EXPECT_TRUE(deletedInTheLoop(closing));
    }
}

// Routes B and C: on the open sheet, a queued Close All runs inside the error box of Build
// Graph, of OK and of Apply.
TEST_F(TypeAheadSheets, ABuildOkOrApplyWhoseErrorBoxLetsACloseInStopsThere) {
    const std::vector<std::pair<const char*, std::function<void(TGraphSetupSheet&)>>> steps = {
        {"Build Graph", [this](TGraphSetupSheet&) { graphsPage().BNClickedBuildGraph(); }},
        {"OK", [](TGraphSetupSheet& sheet) { sheet.PressButton(PSBTN_OK); }},
        {"Apply", [](TGraphSetupSheet& sheet) { sheet.PressButton(PSBTN_APPLYNOW); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        openFailingGraphDocument();
        app->GetSettings().WriteInt("OPTIONS", "TryQuickGraphDialog", 0);
        script.answer(IDOK); // the first build's errors, as the sheet opens
        document().ToggleGraphWindow();
        TGraphSetupSheet* sheet = document().GetGraphSetupPropertySheet();
        ASSERT_TRUE(sheet && sheet->IsWindow());
        if (std::string(name) != "Build Graph")
            sheet->PageChanged(graphsPage()); // Apply then builds the graph again
        TWindowGuard kept(sheet);
        GraphData* temp = document().GetTempGraph();
        temp->FuncsChanged = true;
        script.then(closeInsideBox(qv::cmd::CloseChildren));
        step(*sheet);
        EXPECT_EQ(documents(), 0);
        ASSERT_TRUE(kept.Get());
        EXPECT_FALSE(kept.Get()->IsWindow());
        EXPECT_TRUE(deletedInTheLoop(kept));
        client().CmFileNew();
    }
}

// Route D: Remove on the Matrices page saves the grid first; a cell holding no value shows
// a box, in whose loop a queued File > Close closes the document. Remove stops there.
TEST_F(TypeAheadSheets, RemoveStopsWhenItsGridCannotBeSavedAndTheBoxLetACloseIn) {
    constexpr int matricesTab = 3;
    document().OpenMathToolsUtility(nullptr, matricesTab);
    QApplication::processEvents();
    auto* page = dynamic_cast<TMatricesPage*>(document().GetMatricesPage(true));
    ASSERT_TRUE(page);
    page->GetCell(0, 0)->SetText("1/");
    page->SetDirty();
    TWindowGuard kept(page);
    script.then(closeInsideBox(qv::cmd::FileClose));
    page->BNClickedRemoveMatrix();
    EXPECT_EQ(script.kinds.size(), 1u); // the value's box only: no question to remove
    EXPECT_EQ(documents(), 0);
    ASSERT_TRUE(kept.Get());
    EXPECT_TRUE(deletedInTheLoop(kept));
}

} // namespace
