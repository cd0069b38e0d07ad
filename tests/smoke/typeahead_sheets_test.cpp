// A close chosen just before a page of a document's sheet (or a companion dialog such as a
// function solver) opens a box: the menu's command is queued and runs inside the box's
// loop, closing the document with its sheets and companions. The page's code goes on when
// the box has its answer; the sheet and its pages must still be there for it (the
// sanitizer build reports any use of what the close deleted) and the code must see that
// its sheet is closed and stop.
#include "graphs/setup/graphfunctionspage.h"
#include "graphs/setup/graphsetupsheet.h"
#include "graphs/setup/graphspage.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/menuchoice.h"
#include "platform/owl/windowguard.h"
#include "resources/commandids.h"
#include "tests/worksheet/solverentry.h"
#include "tests/worksheet/worksheetfixture.h"
#include "tools/mathtools/matricespage.h"
#include "tools/toolpages.h"
#include "worksheet/functionlibrary.h"
#include "worksheet/functionmanager.h"
#include "worksheet/functionsolver.h"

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
// Graph, of OK and of Apply. And the function solvers of the library and of the functions
// manager: a File > Close queued before Solve runs inside its box (no parameters, an
// evaluation that fails), closing the document with its companions, and one queued before
// the library closes runs inside the library's question about its solver's unsaved list.
TEST_F(TypeAheadSheets, AStepWhoseBoxLetsACloseInStopsThere) {
    struct Row {
        const char* name;
        int close;
        // Opens what the step works on and gives the window whose code opens the box.
        std::function<TWindow*()> open;
        std::function<void(TWindow&)> step;
        // Questions that the close asks in its turn (to save the document, its solver's
        // list), answered No.
        int questionsInside = 0;
    };
    auto failingSheet = [this](bool buildOnApply) -> TWindow* {
        openFailingGraphDocument();
        app->GetSettings().WriteInt("OPTIONS", "TryQuickGraphDialog", 0);
        script.answer(IDOK); // the first build's errors, as the sheet opens
        document().ToggleGraphWindow();
        TGraphSetupSheet* sheet = document().GetGraphSetupPropertySheet();
        if (!sheet || !sheet->IsWindow())
            return nullptr;
        if (buildOnApply)
            sheet->PageChanged(graphsPage()); // Apply then builds the graph again
        document().GetTempGraph()->FuncsChanged = true;
        return sheet;
    };
    auto sheetOf = [](TWindow& window) -> TGraphSetupSheet& {
        return dynamic_cast<TGraphSetupSheet&>(window);
    };
    auto solve = [](TWindow& solver) {
        dynamic_cast<TFunctionSolverDialog&>(solver).CmSolveFunction();
    };
    auto librarySolver = [this](const char* name) -> TFunctionSolverDialog* {
        document().CmOpenFunctionLibrary();
        TFunctionLibraryDialog* library = document().GetFunctionLibrary();
        library->GetSearchBox()->SetText(name);
        library->CmSolveFunction();
        return library->GetFunctionSolver();
    };
    const std::vector<Row> rows = {
        {"Build Graph", qv::cmd::CloseChildren, [&] { return failingSheet(false); },
         [this](TWindow&) { graphsPage().BNClickedBuildGraph(); }},
        {"OK", qv::cmd::CloseChildren, [&] { return failingSheet(true); },
         [&](TWindow& sheet) { sheetOf(sheet).PressButton(PSBTN_OK); }},
        {"Apply", qv::cmd::CloseChildren, [&] { return failingSheet(true); },
         [&](TWindow& sheet) { sheetOf(sheet).PressButton(PSBTN_APPLYNOW); }},
        {"the library's solver without parameters", qv::cmd::FileClose,
         [&] { return librarySolver("LOG"); }, solve},
        {"the manager's solver whose evaluation fails", qv::cmd::FileClose,
         [this]() -> TWindow* {
             type("f(x) = LOG[x,1]");
             press(Qt::Key_Return);
             document().CmOpenFunctionManager();
             TFunctionManagerDialog* manager = document().GetFunctionManager();
             manager->GetNameBox()->SetSelIndex(0);
             manager->BNClickedFunctionSolver();
             TFunctionSolverDialog* solver = manager->GetFunctionSolver();
             if (solver)
                 EnterInSolverBox(*solver, 0, "100");
             return solver;
         },
         solve, 1},
        {"the library asking about its solver's list", qv::cmd::FileClose,
         [&]() -> TWindow* {
             TFunctionSolverDialog* solver = librarySolver("MEAN");
             if (!solver || !solver->IsListMode())
                 return nullptr;
             EnterInSolverBox(*solver, 0, "1");
             return document().GetFunctionLibrary();
         },
         [](TWindow& library) { library.Destroy(IDCANCEL); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (documents() == 0)
            client().CmFileNew();
        TWindow* asking = row.open();
        ASSERT_TRUE(asking && asking->IsWindow());
        TWindowGuard kept(asking);
        script.then(closeInsideBox(row.close));
        for (int i = 0; i < row.questionsInside; ++i)
            script.answer(IDNO);
        row.step(*asking);
        EXPECT_EQ(documents(), 0);
        ASSERT_TRUE(kept.Get());
        EXPECT_FALSE(kept.Get()->IsWindow());
        EXPECT_TRUE(deletedInTheLoop(kept));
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
