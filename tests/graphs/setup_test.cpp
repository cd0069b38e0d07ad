// The Graph Setup sheet driven as a user would, offscreen: graphs added on the Graphs page,
// functions chosen on the Functions page with their common variables, axis variables
// picked and checked on the Variables page, chart types refused on the Types page, and
// the scratch graph built into the graph window, applied, saved and drawn again.
#include "platform/owl/control.h"
#include "platform/win/services/help.h"
#include "resources/worksheetids.h"
#include "tests/graphs/setupfixture.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>

TEST_F(GraphSetup, AddingAGraphAndChoosingFunctionsThatShareVariables) {
    openSheet();
    // A document without graphs offers the default name.
    graphs().BNClickedAdd();
    ASSERT_EQ(document().GetGraphList().count(), 1);
    EXPECT_EQ(document().GetCurrentGraph()->Name, "DefaultGraphName");
    // Adding under the selected graph's own name (in any case) takes the next free name.
    dynamic_cast<TEdit*>(graphs().ChildWithId(20602))->SetWindowText("defaultgraphname");
    graphs().BNClickedAdd();
    EXPECT_EQ(document().GetCurrentGraph()->Name, "DefaultGraphName1");

    graphs().BNClickedGraphFunctions();
    TGraphFunctionsPage& page = functions();
    EXPECT_TRUE(page.AddFunction("f[x] = x^2"));
    script.answer(IDNO);
    EXPECT_FALSE(page.AddFunction("g[y] = 2*y"));
    EXPECT_TRUE(saidLast(24815));
    EXPECT_TRUE(page.AddFunction("h[x,y] = x+y"));
    script.answer(IDOK);
    EXPECT_FALSE(page.AddFunction("f[x] = x^2"));
    EXPECT_TRUE(saidLast(24632));

    EXPECT_EQ(page.GetFunctionsToGraph(), (std::vector<std::string>{"f[x] = x^2", "h[x,y] = x+y"}));
    ASSERT_EQ(temp().Functions.filled, 2);
    EXPECT_TRUE(temp().FuncsChanged);
    // Nothing reaches the current graph before the sheet is applied.
    EXPECT_EQ(document().GetCurrentGraph()->Functions.filled, 0);
    EXPECT_TRUE(document().GetCurrentGraph()->GraphChanged);
}

TEST_F(GraphSetup, LibraryParametersAreRewrittenToTheSharedVariable) {
    addGraphOfFunctions();
    TGraphFunctionsPage& page = functions();
    ASSERT_TRUE(page.AddFunction("f[x] = x^2"));
    std::string call = "SIN[r]";
    EXPECT_FALSE(page.FuncHasCommonVars(call));
    ASSERT_TRUE(page.RedefLibFuncComVars(call));
    EXPECT_EQ(call, "SIN[x]");
    EXPECT_TRUE(page.AddFunction("COS[t]"));
    EXPECT_EQ(page.GetFunctionsToGraph().back(), "COS[x]");

    struct Case {
        const char* name;
        int count;
        const char* first;
        const char* second;
    };
    for (Case c : {Case{"f", 0, "", ""}, Case{"f[ a ]", 1, "a", ""}, Case{"f[a, b]", 2, "a", "b"},
                   Case{"f[a,b,c]", 2, "a", "b,c"}}) {
        std::string first, second;
        EXPECT_EQ(TGraphFunctionsPage::GetFunctionVars(c.name, first, second), c.count) << c.name;
        EXPECT_EQ(first, c.first) << c.name;
        EXPECT_EQ(second, c.second) << c.name;
    }
}

TEST_F(GraphSetup, TheVariablesPagePicksTheSharedVariablesForTheAxes) {
    enterLine("k[x,y] = x*y");
    addGraphOfFunctions();
    ASSERT_TRUE(functions().AddFunction("f[x] = x^2"));
    ASSERT_TRUE(functions().AddFunction("h[x,y] = x+y"));
    ASSERT_TRUE(
        document().GetGraphSetupPropertySheet()->SelectPageId(qv::graphsetup::VariablesPage));
    // f and h share only x: a 2-D graph over 1 to 10 in 25 points.
    ASSERT_NE(temp().XAxisVariable, nullptr);
    EXPECT_EQ(temp().XAxisVariable->name, "x");
    EXPECT_EQ(temp().XAxisVariable->points, 25);
    EXPECT_EQ(temp().ZAxisVariable, nullptr);

    // A limit typed in is taken when the edit loses the focus.
    QWidget* low = variables().ChildWithId(24645)->GetHandle();
    QApplication::setActiveWindow(low->window());
    low->setFocus();
    QApplication::processEvents();
    typeInto(variables(), 24645, "-10");
    variables().ChildWithId(24647)->GetHandle()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(temp().XAxisVariable->low, (Complex{-10, 0}));
    EXPECT_TRUE(temp().XAxisVariable->incremented);

    // More points than a graph holds are refused as they are typed.
    script.answer(IDOK);
    variables().ChildWithId(qv::ctl::setupvariables::XPoints)->GetHandle()->setFocus();
    QApplication::processEvents();
    typeInto(variables(), qv::ctl::setupvariables::XPoints, "50000001");
    low->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(script.messages.empty());
    EXPECT_EQ(script.messages.back(),
              "The number of points to be graphed on the X axis can not be greater than 50000000!");
    EXPECT_EQ(temp().XAxisVariable->points, 25);

    // One function of x and y: x on the x axis, y on the z axis.
    GraphData surface;
    surface.Functions.add(new Function("k[x,y]", "x*y"));
    variables().PrePickXAxisVar(&surface);
    ASSERT_NE(surface.XAxisVariable, nullptr);
    ASSERT_NE(surface.ZAxisVariable, nullptr);
    EXPECT_EQ(surface.XAxisVariable->name, "x");
    EXPECT_EQ(surface.ZAxisVariable->name, "y");
    EXPECT_EQ(surface.GetGraphType(), 2);
}

TEST_F(GraphSetup, TheChecksRefuseWhatCannotBeDrawn) {
    addGraphOfFunctions();
    TGraphVariablesPage& page = variables();

    // More than 10000 points of a 3-D grid are drawn only when the user goes on.
    GraphData surface;
    surface.Functions.add(new Function("h[x,y]", "x+y"));
    setX(surface, "x", 0, 1, 101);
    setZ(surface, "y", 0, 1, 100);
    script.answer(IDNO);
    EXPECT_FALSE(page.CheckData(&surface));
    EXPECT_TRUE(saidLast(24911));
    setX(surface, "x", 0, 1, 100);
    EXPECT_TRUE(page.CheckData(&surface));

    // A pie takes at most 20 points.
    GraphData pie;
    pie.Functions.add(new Function("f[x]", "x^2"));
    pie.Type = 3;
    setX(pie, "x", 1, 2, 21);
    script.answer(IDOK);
    EXPECT_FALSE(page.CheckData(&pie));
    EXPECT_TRUE(saidLast(24618));
    EXPECT_NE(script.messages.back().find("20"), std::string::npos);
    setX(pie, "x", 1, 2, 20);
    EXPECT_TRUE(page.CheckData(&pie));

    // HiLo needs two series; the types page keeps the previous type and its button.
    ASSERT_TRUE(functions().AddFunction("f[x] = x^2"));
    auto* sheet = document().GetGraphSetupPropertySheet();
    ASSERT_TRUE(sheet->SelectPageId(qv::graphsetup::VariablesPage));
    ASSERT_TRUE(sheet->SelectPageId(qv::graphsetup::TypesPage));
    auto* hiLo = dynamic_cast<TRadioButton*>(types().ChildWithId(24731));
    auto* plot = dynamic_cast<TRadioButton*>(types().ChildWithId(24726));
    ASSERT_EQ(plot->GetCheck(), BF_CHECKED);
    hiLo->SetCheck(BF_CHECKED);
    script.answer(IDOK);
    types().Notify2DTypeChange();
    EXPECT_TRUE(saidLast(24801));
    EXPECT_EQ(temp().Type, 1);
    EXPECT_EQ(plot->GetCheck(), BF_CHECKED);
    EXPECT_EQ(hiLo->GetCheck(), BF_UNCHECKED);

    // An upper limit equal to the lower one is not taken and leaves x without a range.
    ASSERT_TRUE(sheet->SelectPageId(qv::graphsetup::VariablesPage));
    typeInto(page, 24647, "1");
    script.answer(IDOK);
    page.GetXAxisVarUpperLimit();
    EXPECT_TRUE(saidLast(24662));
    EXPECT_EQ(temp().XAxisVariable->high, (Complex{10, 0}));
    script.answer(IDOK);
    EXPECT_FALSE(graphs().DataCheck(&temp(), true));
    EXPECT_TRUE(saidLast(24616));
}

TEST_F(GraphSetup, BuildApplySaveAndDrawAgain) {
    addGraphOfFunctions();
    ASSERT_TRUE(functions().AddFunction("f[x] = x^2"));
    ASSERT_TRUE(functions().AddFunction("h[x,y] = x+y"));
    auto* sheet = document().GetGraphSetupPropertySheet();
    ASSERT_TRUE(sheet->SelectPageId(qv::graphsetup::VariablesPage));
    ASSERT_TRUE(sheet->SelectPageId(qv::graphsetup::GraphsPage));

    ASSERT_TRUE(graphs().BuildGraph());
    ASSERT_TRUE(window().IsActiveGraph());
    EXPECT_EQ(chartSets(), 2);
    EXPECT_EQ(points(0).size(), 25u);
    EXPECT_EQ(points(1).front(), (std::pair<double, double>{1, 1}));
    EXPECT_EQ(points(1).back(), (std::pair<double, double>{10, 100}));
    EXPECT_TRUE(graphs().GetErrors().empty());

    ASSERT_TRUE(sheet->Apply());
    GraphData* current = document().GetCurrentGraph();
    ASSERT_EQ(current->Functions.filled, 2);
    EXPECT_EQ(current->Functions.items[0]->full_name, "f[x]");
    ASSERT_NE(current->XAxisVariable, nullptr);
    EXPECT_EQ(current->XAxisVariable->name, "x");
    EXPECT_FALSE(current->GraphChanged);
    EXPECT_TRUE(document().GetGraphsChanged());

    // Opened again, the graph window's Graph Setup sheet draws the graph at once.
    saveAndOpenAgain("graphs.qvd");
    ASSERT_EQ(document().GetGraphList().count(), 1);
    EXPECT_EQ(document().GetGraphList().gethead()->Functions.filled, 2);
    ASSERT_TRUE(document().IsGraphWindowOpen());
    ASSERT_TRUE(window().IsActiveGraph());
    EXPECT_EQ(chartSets(), 2);
    EXPECT_EQ(points(0).size(), 25u);
}

TEST_F(GraphSetup, TheFunctionsAndVariablesPagesOpenTheirOwnManagersAndLibrary) {
    addGraphOfFunctions();
    TGraphFunctionsPage& page = functions();
    EXPECT_TRUE(page.AddFunction("f[x] = x^2"));
    // Yes to a function without common variables opens the page's Functions Manager.
    script.answer(IDYES);
    EXPECT_FALSE(page.AddFunction("g[y] = 2*y"));
    auto* manager = dynamic_cast<TFunctionManagerDialog*>(page.GetOwnFunctionManager());
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsWindow());
    page.CmOpenFunctionLibrary();
    auto* library = dynamic_cast<TFunctionLibraryDialog*>(page.GetOwnFunctionLibrary());
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->IsWindow());
    // A function that the library adds while the page is shown joins the graph.
    EXPECT_TRUE(document().AddFunToGraphListBox("h[x,y] = x+y"));
    EXPECT_EQ(page.GetFunctionsToGraph().size(), 2u);

    // Another page closes them; the Variables page opens its own manager.
    page.BNClickedNext();
    QApplication::processEvents();
    ASSERT_NE(document().GetGraphVariablesPage(false), nullptr);
    EXPECT_EQ(page.GetOwnFunctionManager(), nullptr);
    EXPECT_EQ(page.GetOwnFunctionLibrary(), nullptr);
    variables().BNClickedVarMgr();
    auto* variablesManager =
        dynamic_cast<TVariableManagerDialog*>(variables().GetOwnVariableManager());
    ASSERT_NE(variablesManager, nullptr);
    EXPECT_TRUE(variablesManager->IsWindow());
}

// Yes to an undefined parameter opens a Variables Manager at it, modal, on top of the page
// the user is on; a value given there lets the check go on, a manager quit without one
// ends it.
TEST_F(GraphSetup, AnUndefinedParameterIsDefinedInAVariablesManagerOnTheSpot) {
    enterLine("p[x,b] = x*b");
    enterLine("q[x,c] = x*c");
    addGraphOfFunctions();
    document().OpenVariableManager(nullptr);
    ASSERT_NE(document().GetVariableManager(), nullptr);
    GraphData& current = *document().GetCurrentGraph();
    current.GraphChanged = false;
    temp().FuncsChanged = false;

    GraphData graph;
    graph.Functions.add(new Function("p[x,b]", "x*b"));
    setX(graph, "x", 0, 1, 10);
    TWindow* parent = nullptr;
    std::string shown;
    script.answer(IDYES).then([&](TModalRequest& request) {
        TDialog& manager = dynamic_cast<TDialogRequest&>(request).Dialog;
        EXPECT_EQ(manager.GetResId().Id, 31501);
        parent = manager.GetParent();
        shown = manager.GetDlgItemText(qv::ctl::variablemanager::Name);
        manager.SetDlgItemText(qv::ctl::variablemanager::Value, "3");
        qobject_cast<QAbstractButton*>(manager.GetDlgItem(qv::ctl::variablemanager::AddEdit))
            ->click();
        return IDCANCEL;
    });
    EXPECT_TRUE(variables().CheckData(&graph));
    EXPECT_TRUE(saidLast(24613));
    EXPECT_EQ(document().GetVariableManager(), nullptr);
    EXPECT_EQ(parent, &functions());
    EXPECT_EQ(shown, "b");
    EXPECT_TRUE(parser().is_variable("b"));
    EXPECT_TRUE(current.GraphChanged);
    EXPECT_TRUE(temp().FuncsChanged);

    // From the second function on, a manager quit without a value ends the check.
    graph.Functions.add(new Function("q[x,c]", "x*c"));
    script.answer(IDYES).answer(IDCANCEL).answer(IDOK);
    EXPECT_FALSE(variables().CheckData(&graph));
    EXPECT_TRUE(saidLast(24817));
    EXPECT_NE(script.messages.back().find("' c '"), std::string::npos);
    EXPECT_EQ(script.messages[script.messages.size() - 2].rfind(opening(24818), 0), 0u);
    EXPECT_FALSE(parser().is_variable("c"));
}

// The sheet is as wide as its eight tabs: each shows whole, none behind scroll arrows, also
// with a tab font wider than the one the pages were laid out for.
TEST_F(GraphSetup, EveryTabOfTheSheetShowsAtOnce) {
    TGraphSetupSheet& sheet = openSheet();
    QTabWidget* tabs = sheet.GetHandle()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 8);
    QTabBar* bar = tabs->tabBar();
    for (double grow : {1.0, 1.6}) {
        QFont font = bar->font();
        font.setPointSizeF(font.pointSizeF() * grow);
        bar->setFont(font);
        sheet.GetHandle()->adjustSize();
        QApplication::processEvents();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            const QRect shown = bar->tabRect(tab);
            EXPECT_GE(shown.left(), 0) << tab << " at " << grow;
            EXPECT_LE(shown.right(), bar->width() - 1) << tab << " at " << grow;
            EXPECT_GE(shown.width(), bar->fontMetrics().horizontalAdvance(tabs->tabText(tab)))
                << tab << " at " << grow;
        }
        EXPECT_LE(bar->width(), sheet.GetHandle()->width()) << grow;
    }
}

// Graph Setup from the editor: the command is offered and brings the graph window with the
// sheet, without the quick graph offer in between.
TEST_F(GraphSetup, OpensFromTheEditorWithItsGraphWindow) {
    ASSERT_TRUE(document().IsMathEditorOpen());
    TCommandEnabler enabler(qv::cmd::GraphSetup);
    document().CeGraphFunctionsSetup(enabler);
    EXPECT_TRUE(enabler.Enabled);
    document().CmGraphFunctionsSetup();
    QApplication::processEvents();
    EXPECT_TRUE(script.kinds.empty()); // no offer, no message
    EXPECT_TRUE(document().IsGraphWindowOpen());
    TGraphSetupSheet* sheet = document().GetGraphSetupPropertySheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->IsWindow());

    // Back in the editor the command still opens the sheet again.
    document().CmShowMathWindow();
    EXPECT_EQ(document().GetGraphSetupPropertySheet(), nullptr);
    document().CmGraphFunctionsSetup();
    EXPECT_TRUE(document().IsGraphWindowOpen());
    EXPECT_NE(document().GetGraphSetupPropertySheet(), nullptr);
}

// F1 in the sheet, which is not modal, shows the current page's topic, as the page's Help
// button does, never the help contents.
TEST_F(GraphSetup, F1ShowsTheCurrentPagesHelpAsItsHelpButtonDoes) {
    TGraphSetupSheet& sheet = openSheet();
    sheet.GetHandle()->show();
    sheet.GetHandle()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.GetHandle()));
    auto shownTopic = [] {
        QTextBrowser* help = qv::win::GetHelpWindow();
        return help ? help->source().fileName() : QString();
    };
    QStringList topics;
    for (int index : {0, sheet.GetPageCount() - 1}) {
        ASSERT_TRUE(sheet.SelectPage(index)) << index;
        QApplication::processEvents();
        QWidget* page = sheet.GetPage(index)->GetHandle();
        auto* help = qobject_cast<QAbstractButton*>(FindShownControlWidget(page, IDHELP));
        ASSERT_NE(help, nullptr) << index;
        help->click();
        const QString topic = shownTopic();
        qv::win::CloseHelpWindows();
        QTest::keyClick(page, Qt::Key_F1);
        QApplication::processEvents(); // the help opens once the key is delivered
        EXPECT_EQ(shownTopic(), topic) << index;
        qv::win::CloseHelpWindows();
        topics << topic;
    }
    EXPECT_NE(topics[0], topics[1]);
    EXPECT_FALSE(topics.contains(QStringLiteral("index.html")));
    EXPECT_FALSE(topics.contains(QString()));
}
