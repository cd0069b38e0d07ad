// The calculus, math tools and quick graph sheets of a document: opening, reopening at the
// last tab, placement, the page getters, and closing while a page computes.
#include "platform/owl/gadgets.h"
#include "platform/win/services/help.h"
#include "resources/commandids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "tests/worksheet/testtoolpage.h"
#include "tests/worksheet/worksheetfixture.h"
#include "worksheet/calculussheet.h"
#include "worksheet/mathtoolssheet.h"
#include "worksheet/quickgraphsheet.h"
#include "worksheet/toolpage.h"
#include "worksheet/toolpagemakers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>

#include <map>
#include <string>
#include <vector>

namespace {

class UtilitySheets : public WorksheetTest {
protected:
    UtilitySheets() {
        for (int id : {qv::page::Integration, qv::page::Differentiation, qv::page::QuickCalc,
                       qv::page::RootFinder, qv::page::CurveFitting, qv::page::Matrices,
                       qv::page::StatPlotting, qv::page::QuickGraph2D, qv::page::QuickGraph3D})
            SetToolPageMaker(
                id, [this, id](TPropertySheet* sheet, TWorksheetHub* hub, const char* function) {
                    auto* page = new TestPage(sheet, hub, id, function);
                    made[id] = page;
                    return page;
                });
    }
    ~UtilitySheets() override {
        app.reset();
        for (const auto& [id, page] : made)
            SetToolPageMaker(id, nullptr);
    }
    TestPage* page(int id) const { return made.at(id); }
    bool buttonDown(int id) const {
        auto* button = dynamic_cast<TButtonGadget*>(frame().GetToolBar()->GadgetWithId(id));
        return button && button->GetButtonState() == TButtonGadget::Down;
    }

    std::map<int, TestPage*> made;
};

TEST_F(UtilitySheets, OpeningMakesThePagesAndAnOpenSheetOnlyComesForward) {
    startWithDocument();
    document().OpenCalculusUtility("f[x]", 1);
    TMyCalcPropertySheet* sheet = document().GetCalculusPropertySheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetPageCount(), 2);
    EXPECT_EQ(sheet->GetCaption(), "CALCULUS : " + editor().GetWindowCaption());
    EXPECT_EQ(page(qv::page::Integration)->Function, "f[x]");
    EXPECT_EQ(sheet->GetCurPageNumber(), 1);
    EXPECT_EQ(document().GetDifferentiationPage(false), page(qv::page::Differentiation));
    EXPECT_EQ(document().GetIntegrationPage(false), nullptr);
    EXPECT_EQ(document().GetIntegrationPage(true), page(qv::page::Integration));
    EXPECT_TRUE(document().IsCalculusOpen());
    EXPECT_TRUE(buttonDown(qv::cmd::CalculusUtility));

    // Opening again, from the functions list with another function, changes nothing.
    made.clear();
    document().OpenCalculusUtility("g[x]", 0);
    EXPECT_EQ(document().GetCalculusPropertySheet(), sheet);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(sheet->GetCurPageNumber(), 1);
}

// The functions list's entries for the three sheets open them with the selected row's
// function, and without one when no row is selected.
TEST_F(UtilitySheets, TheFunctionsListOpensEachSheetWithItsSelectedFunction) {
    startWithDocument();
    enterLine("f[x] = x^3");
    enterLine("g[t] = t^2");
    TZentorFunListWindow* list = document().GetFunListWindow();
    ASSERT_NE(list, nullptr);
    list->RouteCommand(qv::cmd::CalculusUtility); // no row selected
    EXPECT_EQ(page(qv::page::Integration)->Function, "");

    const std::string second = list->GetItemText(1, 0);
    list->SetSel(1, true);
    const std::string selected = *parser().get_func_name(1);
    ASSERT_EQ(second.rfind(selected, 0), 0u) << second;
    list->RouteCommand(qv::cmd::MathToolsUtility);
    EXPECT_EQ(page(qv::page::QuickCalc)->Function, selected);
    list->RouteCommand(qv::cmd::QuickGraphUtility);
    EXPECT_EQ(page(qv::page::QuickGraph2D)->Function, selected);
}

TEST_F(UtilitySheets, ASheetReopensAtItsLastTabUnlessATabIsAskedFor) {
    startWithDocument();
    command(qv::cmd::CalculusUtility);
    EXPECT_EQ(document().GetCalculusPropertySheet()->GetCurPageNumber(), 0);
    document().GetCalculusPropertySheet()->SelectTab(1);
    ASSERT_TRUE(document().CmCloseCalculusUtility());
    EXPECT_EQ(document().GetCalculusPropertySheet(), nullptr);
    EXPECT_EQ(document().GetCalculusLastPage(), 1);
    EXPECT_FALSE(buttonDown(qv::cmd::CalculusUtility));

    command(qv::cmd::CalculusUtility);
    EXPECT_EQ(document().GetCalculusPropertySheet()->GetCurPageNumber(), 1);
    document().CmCloseCalculusUtility();
    document().OpenCalculusUtility(nullptr, 0);
    EXPECT_EQ(document().GetCalculusPropertySheet()->GetCurPageNumber(), 0);

    // OK closes the window; the next opening starts afresh at the tab it had.
    document().GetCalculusPropertySheet()->SelectTab(1);
    document().GetCalculusPropertySheet()->CmOk();
    QApplication::processEvents();
    EXPECT_FALSE(document().IsCalculusOpen());
    document().OpenCalculusUtility(nullptr, -1);
    EXPECT_TRUE(document().IsCalculusOpen());
    EXPECT_EQ(document().GetCalculusPropertySheet()->GetCurPageNumber(), 1);
}

TEST_F(UtilitySheets, AComputingPageKeepsItsSheetOpen) {
    startWithDocument();
    command(qv::cmd::MathToolsUtility);
    TMyMathToolsPropertySheet* sheet = document().GetMathToolsPropertySheet();
    page(qv::page::RootFinder)->Computing = true;
    EXPECT_FALSE(document().CmCloseMathToolsUtility());
    EXPECT_EQ(document().GetMathToolsPropertySheet(), sheet);
    // The pages that do not compute in the background are not asked.
    page(qv::page::RootFinder)->Computing = false;
    page(qv::page::Matrices)->Computing = true;
    EXPECT_TRUE(document().CmCloseMathToolsUtility());
    EXPECT_EQ(document().GetMathToolsPropertySheet(), nullptr);
}

// A page computing on a document keeps the document and the program open, whichever way
// the user closes them and whether the document shows its editor or its graph window
// (where the editor, which used to be asked, has no window).
TEST_F(UtilitySheets, AComputingPageKeepsItsDocumentAndTheProgramOpen) {
    startWithDocument();
    document().OpenCalculusUtility(nullptr, 0);
    page(qv::page::Integration)->Computing = true;
    const struct {
        const char* name;
        int command;
    } closes[] = {{"Close", qv::cmd::FileClose},
                  {"Close All", qv::cmd::CloseChildren},
                  {"Exit", qv::cmd::Exit}};
    for (bool graphShown : {false, true}) {
        if (graphShown) {
            script.answer(IDCANCEL); // the quick graph offer declined
            document().CmShowGraphWindow();
            ASSERT_TRUE(document().IsGraphWindowOpen());
        }
        for (const auto& close : closes) {
            SCOPED_TRACE(std::string(close.name) + (graphShown ? " beside the graph" : ""));
            script.messages.clear();
            script.answer(IDOK);
            command(close.command);
            QApplication::processEvents();
            ASSERT_EQ(documents(), 1);
            ASSERT_TRUE(frame().IsWindow());
            EXPECT_TRUE(document().IsCalculusOpen());
            EXPECT_EQ(script.messages, std::vector<std::string>{qv::res::LoadString(
                                           qv::str::CurrentlyComputingIntegralMust)});
        }
    }
    // Once the computation is over, the document closes.
    page(qv::page::Integration)->Computing = false;
    command(qv::cmd::FileClose);
    QApplication::processEvents();
    EXPECT_EQ(documents(), 0);
}

TEST_F(UtilitySheets, PageGettersAnswerForTheCurrentPageOrAnyOpenPage) {
    startWithDocument();
    EXPECT_EQ(document().GetRootFinderPage(true), nullptr);
    document().OpenMathToolsUtility(nullptr, 0);
    EXPECT_EQ(document().GetRootFinderPage(false), nullptr);
    EXPECT_EQ(document().GetRootFinderPage(true), page(qv::page::RootFinder));
    EXPECT_EQ(document().GetQuickCalcPage(false), page(qv::page::QuickCalc));
    // Ids the sheet does not know stand for its second tab.
    TMyMathToolsPropertySheet* sheet = document().GetMathToolsPropertySheet();
    EXPECT_EQ(sheet->GetPageNumber(1036), 4);
    EXPECT_EQ(sheet->GetPageNumber(4711), 1);
    EXPECT_EQ(document().GetQuickGraphPropertySheet(), nullptr);
    document().OpenQuickGraphUtility(nullptr, 0);
    EXPECT_EQ(document().GetQuickGraphPropertySheet()->GetPageNumber(4711), 0);
}

TEST_F(UtilitySheets, OkOnTheQuickGraphSheetMarksItsCurrentPageClosing) {
    startWithDocument();
    document().OpenQuickGraphUtility(nullptr, 1);
    document().GetQuickGraphPropertySheet()->CmOk();
    EXPECT_TRUE(page(qv::page::QuickGraph3D)->Closed);
    EXPECT_FALSE(page(qv::page::QuickGraph2D)->Closed);
}

TEST_F(UtilitySheets, ASheetOpensCentredAndShiftedForEachFurtherDocument) {
    startWithDocument();
    command(qv::cmd::FileNew);
    command(qv::cmd::FileNew);
    ASSERT_EQ(documents(), 3);
    document().OpenCalculusUtility(nullptr, 0);
    QWidget* sheet = document().GetCalculusPropertySheet()->GetHandle();
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(sheet->x(), (screen.width() - sheet->width()) / 2 + 42);
    EXPECT_EQ(sheet->y(), (screen.height() - sheet->height()) / 2 + 42);
}

TEST_F(UtilitySheets, ClosingTheDocumentClosesItsSheets) {
    startWithDocument();
    document().OpenCalculusUtility(nullptr, 0);
    document().OpenMathToolsUtility(nullptr, 0);
    command(qv::cmd::FileClose);
    QApplication::processEvents();
    EXPECT_EQ(documents(), 0);
    EXPECT_FALSE(buttonDown(qv::cmd::CalculusUtility));
}

} // namespace

namespace {

// The first start shows the welcome page and the Quick Graph sheet together; closing the
// page as the window manager does opens nothing, and the start's question waits until
// both are closed.
TEST_F(UtilitySheets, TheFirstStartsQuickGraphComesWithTheWelcomePageNotWhenItCloses) {
    script.answer(IDNO); // the question about checking for new versions
    start();
    QTextBrowser* welcome = qv::win::GetHelpWindow();
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(welcome->isVisible());
    EXPECT_TRUE(document().IsQuickGraphOpen());
    EXPECT_TRUE(script.messages.empty());

    document().CmCloseQuickGraphUtility();
    QApplication::processEvents();
    app->RunStartupSteps();
    EXPECT_TRUE(script.messages.empty()) << "asked while the welcome page is open";

    welcome->close();
    QApplication::processEvents();
    app->RunStartupSteps();
    EXPECT_FALSE(document().IsQuickGraphOpen());
    EXPECT_EQ(script.messages.size(), 1u);
    EXPECT_FALSE(app->HasStartupStepsLeft());
}

} // namespace
