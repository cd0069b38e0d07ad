// The graph window in the editor's place: F9 switches, the lists follow their main pane,
// the quick graph offer, and no switch or close while a graph is being built.
#include "tests/graphs/graphfixture.h"
#include "tests/support/typeatfocus.h"

#include "platform/owl/dialog.h"
#include "resources/commonids.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <tuple>

TEST_F(GraphTest, F9SwitchesBetweenTheEditorAndTheGraphWindowWithTheirOwnLists) {
    EXPECT_TRUE(document().IsVarListWindowOpen());
    script.answer(IDCANCEL); // the quick graph offer declined
    press(Qt::Key_F9);
    EXPECT_TRUE(document().IsGraphWindowOpen());
    EXPECT_FALSE(document().IsMathEditorOpen());
    EXPECT_FALSE(document().IsVarListWindowOpen());
    EXPECT_FALSE(document().IsFunListWindowOpen());
    EXPECT_EQ(script.kinds, std::vector<TModalRequest::Kind>{TModalRequest::Kind::Dialog});

    // A list opened beside the graph comes back with the graph; those of the editor with it.
    document().CmOpenVariablesWindow();
    EXPECT_TRUE(document().IsVarListWindowOpen());
    QTest::keyClick(window().GetHandle(), Qt::Key_F9);
    QApplication::processEvents(); // the key's command runs after the key
    EXPECT_TRUE(document().IsMathEditorOpen());
    EXPECT_TRUE(document().IsVarListWindowOpen());
    EXPECT_TRUE(document().IsFunListWindowOpen());
    document().CmOpenFunctionsWindow(); // closed beside the editor
    script.answer(IDCANCEL);
    press(Qt::Key_F9);
    EXPECT_TRUE(document().IsVarListWindowOpen());
    EXPECT_FALSE(document().IsFunListWindowOpen());
    document().ToggleGraphWindow();
    EXPECT_TRUE(document().IsVarListWindowOpen());
    EXPECT_FALSE(document().IsFunListWindowOpen());
    EXPECT_TRUE(played("Click.wav"));
}

TEST_F(GraphTest, TheQuickGraphOfferKeepsTheEditorAndCanBeSwitchedOff) {
    script.then([](TModalRequest& request) {
        auto& offer = dynamic_cast<TDialogRequest&>(request);
        EXPECT_EQ(offer.Dialog.GetResId().Id, 13256);
        if (auto* box = qobject_cast<QCheckBox*>(offer.Dialog.GetDlgItem(qv::ctl::DoNotShowAgain)))
            box->click();
        return IDOK;
    });
    document().CmShowGraphWindow();
    EXPECT_TRUE(document().IsMathEditorOpen());
    EXPECT_EQ(setting("OPTIONS", "TryQuickGraphDialog"), "0");
    document().CmShowGraphWindow(); // not offered again
    EXPECT_TRUE(document().IsGraphWindowOpen());
}

TEST_F(GraphTest, NothingSwitchesOrClosesTheWindowWhileItBuildsAGraph) {
    enterLine("f[x] = 1/x");
    GraphData& graph = addGraph("Busy");
    addFunction(graph, "f[x]");
    setX(graph, "x", -1, 1, 3);
    // Errors are listed during the build: the user acts right then.
    bool closable = true;
    errors.OnError = [&] {
        closable = window().CanClose();
        document().CmShowMathWindow();
    };
    const std::string busy = "You are currently building a graph, you must first stop the "
                             "computation process before closing the window?";
    script.answer(IDOK).answer(IDOK);
    show(graph);
    EXPECT_FALSE(closable);
    EXPECT_EQ(script.messages, (std::vector<std::string>{busy, busy}));
    EXPECT_TRUE(document().IsGraphWindowOpen());
    EXPECT_FALSE(document().IsMathEditorOpen());

    // After the hub's close of the pane the window agrees at once.
    errors.OnError = nullptr;
    window().SetForcedClose();
    EXPECT_TRUE(window().CanClose());
}

TEST_F(GraphTest, AGraphThatUsesAFunctionAsksBeforeItIsDeleted) {
    enterLine("f[x] = x");
    GraphData& graph = addGraph("Uses f");
    addFunction(graph, "f[x]");
    EXPECT_TRUE(document().FunUsedInGraph("f[x]"));
    script.answer(IDNO);
    EXPECT_FALSE(document().DeleteFunction(0, true, false));
    EXPECT_EQ(script.messages.back(), "Function \"f[x]\" is required for one or more defined "
                                      "graphs, do you still want to delete the function?");
}

TEST_F(GraphTest, GraphNamesAreMadeUniqueAndTheDataLayoutIsDecided) {
    addGraph("Plot");
    addGraph("Plot #1");
    std::string name = "Plot";
    document().GetUniqueGraphName(name);
    EXPECT_EQ(name, "Plot #2");
    GraphData& own = addGraph("Mine");
    EXPECT_TRUE(document().IsUniqueGraphName("Mine", &own));
    EXPECT_FALSE(document().IsUniqueGraphName("Mine", nullptr));

    GraphData& sets = addGraph("Sets");
    std::vector<const char*> tens = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    std::vector<const char*> decimals = {"1.0", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    addPoints(sets, "a", tens, tens);
    addPoints(sets, "b", decimals, tens);
    EXPECT_TRUE(document().SetGraphDataType(&sets));
    EXPECT_EQ(sets.DataLayout, 1);
    sets.DataSets.gethead()->DeleteDataPoint(9);
    EXPECT_TRUE(document().SetGraphDataType(&sets));
    EXPECT_EQ(sets.DataLayout, 2);
}

// The frame's caption names the graph shown; the document's entry in the tool bar's list
// names the document: its untitled name, or its file's name, whichever pane shows.
TEST_F(GraphTest, TheWindowShowingAGraphSaysSoAndNamesTheDocumentsFileAsItIs) {
    TComboBox* list = frame().GetToolBar()->GetDocumentList();
    auto entry = [list] { return list->GetString(list->GetSelIndex()); };
    enterLine("f[x] = x");
    GraphData& graph = addGraph("Walk");
    addFunction(graph, "f[x]");
    setX(graph, "x", 0, 1, 5);
    show(graph);
    EXPECT_EQ(caption(0), "1 - GRAPH WINDOW : Walk");
    EXPECT_EQ(entry(), "1 - GRAPH WINDOW");
    document().CmShowMathWindow();
    EXPECT_EQ(caption(0), "1 - MATH EDITOR");
    EXPECT_EQ(entry(), "1 - MATH EDITOR");
    document().GetMathEditorWindow()->SetFileName("/Home/User/Docs/walk1.qvd");
    show(graph);
    EXPECT_EQ(caption(0), "GRAPH WINDOW - /Home/User/Docs/walk1.qvd : Walk");
    EXPECT_EQ(entry(), "walk1.qvd");
    document().CmShowMathWindow();
    EXPECT_EQ(caption(0), "MATH EDITOR - /Home/User/Docs/walk1.qvd");
    EXPECT_EQ(entry(), "walk1.qvd");

    // Saved under another name while the graph shows: the caption and the entry follow.
    show(graph);
    const std::string renamed = scratch.path("walk2.qvd");
    script.then([&](TModalRequest& request) {
        dynamic_cast<TFileDialogRequest&>(request).Data.FileName = renamed;
        return IDOK;
    });
    document().CmFileSaveAs();
    EXPECT_EQ(caption(0), "GRAPH WINDOW - " + renamed + " : Walk");
    EXPECT_EQ(entry(), "walk2.qvd");
    EXPECT_EQ(list->GetCount(), 1);
}

// The editor comes back from the graph window as it was left: its selection (made upwards,
// so with the caret at its top), the lines in view and the focus; what is typed next
// lands there, not at the start of the text.
TEST_F(GraphTest, TheEditorComesBackFromTheGraphWindowWithItsCaretViewAndFocus) {
    enterLine("f[x] = x");
    std::string lines;
    for (int line = 1; line <= 200; ++line)
        lines += "// line " + std::to_string(line) + "\r\n";
    editor().SetWindowText(lines.c_str());
    const int line = 119;
    const int lineStart = editor().GetLineIndex(line);
    editor().SetSelection(lineStart + editor().GetLineLength(line), lineStart);
    auto* edit = qobject_cast<QPlainTextEdit*>(editorWidget());
    ASSERT_NE(edit, nullptr);
    const QTextCursor before = edit->textCursor();
    // The caret's line near the top of the view, where showing the caret alone would not
    // put it.
    edit->verticalScrollBar()->setValue(line - 5);
    const int top = edit->verticalScrollBar()->value();
    ASSERT_EQ(top, line - 5);
    frame().GetHandle()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame().GetHandle()));
    editor().SetFocus();

    GraphData& graph = addGraph("Away");
    addFunction(graph, "f[x]");
    setX(graph, "x", 0, 1, 5);
    show(graph);
    ASSERT_TRUE(document().IsGraphWindowOpen());
    QTest::keyClick(window().GetHandle(), Qt::Key_F9);
    QApplication::processEvents();
    ASSERT_TRUE(document().IsMathEditorOpen());
    // The test's platform activates every window it shows, the calculator coming back
    // too, which the desktop shows without activating it: the main window is made the
    // active one again, and its focus is where the editor put it.
    frame().GetHandle()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame().GetHandle()));
    QApplication::processEvents();

    edit = qobject_cast<QPlainTextEdit*>(editorWidget());
    EXPECT_EQ(edit->textCursor().anchor(), before.anchor());
    EXPECT_EQ(edit->textCursor().position(), before.position());
    EXPECT_EQ(edit->verticalScrollBar()->value(), top);
    EXPECT_EQ(QApplication::focusWidget(), editorWidget());
    TypeAtFocus("7*6\n");
    EXPECT_EQ(editor().GetLine(line), "7*6 = 42");
    EXPECT_EQ(editor().GetLine(0), "// line 1");
}

namespace {

// The find or replace dialog of that title that is shown, or null.
QDialog* shownSearchDialog(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget);
            dialog && dialog->isVisible() && dialog->windowTitle() == title)
            return dialog;
    return nullptr;
}

} // namespace

// Find or Replace closed (or left open) before the graph window took the editor's place
// does not come back with the editor, and the editor gets the keys typed next.
TEST_F(GraphTest, FindAndReplaceStayClosedAcrossTheGraphWindow) {
    enum class Close { Escape, CancelButton, LeftOpen };
    const std::tuple<Qt::Key, QString, Close> cases[] = {
        {Qt::Key_F, QStringLiteral("Find"), Close::Escape},
        {Qt::Key_F, QStringLiteral("Find"), Close::CancelButton},
        {Qt::Key_R, QStringLiteral("Replace"), Close::CancelButton},
        {Qt::Key_R, QStringLiteral("Replace"), Close::Escape},
        {Qt::Key_F, QStringLiteral("Find"), Close::LeftOpen},
    };
    for (auto [key, title, close] : cases) {
        SCOPED_TRACE(title.toStdString() + " " + std::to_string(static_cast<int>(close)));
        editor().SetWindowText("1+1");
        press(key, Qt::ControlModifier);
        QDialog* dialog = shownSearchDialog(title);
        ASSERT_NE(dialog, nullptr);
        if (close == Close::Escape) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (close == Close::CancelButton) {
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                if (button->text() == QStringLiteral("Cancel"))
                    button->click();
        }
        QApplication::processEvents();
        if (close != Close::LeftOpen) {
            ASSERT_EQ(shownSearchDialog(title), nullptr);
        }

        script.answer(IDCANCEL); // the quick graph offer declined
        press(Qt::Key_F9);
        ASSERT_TRUE(document().IsGraphWindowOpen());
        QTest::keyClick(window().GetHandle(), Qt::Key_F9);
        QApplication::processEvents();
        ASSERT_TRUE(document().IsMathEditorOpen());
        EXPECT_EQ(shownSearchDialog(QStringLiteral("Find")), nullptr);
        EXPECT_EQ(shownSearchDialog(QStringLiteral("Replace")), nullptr);

        frame().GetHandle()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame().GetHandle()));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), editorWidget());
    }
}

TEST_F(GraphTest, WhileA3DGraphIsShownTheStatusBarNamesTheKeysThatTurnMoveAndZoomIt) {
    enterLine("f[x] = x");
    GraphData& surface = addSurface();
    GraphData& curve = addGraph("Curve");
    addFunction(curve, "f[x]");
    setX(curve, "x", 0, 1, 5);
    const std::string keys =
        "3-D graph: Shift+drag turns it, Ctrl+drag moves it, Shift+Ctrl+drag zooms it";
    show(surface);
    idle();
    EXPECT_EQ(frame().GetStatusBar()->GetText(), keys);
    show(curve);
    idle();
    EXPECT_EQ(frame().GetStatusBar()->GetText(), "");
    show(surface);
    idle();
    document().CmShowMathWindow();
    idle();
    EXPECT_EQ(frame().GetStatusBar()->GetText(), "");
}

TEST_F(GraphTest, ThePlotAreaIsWhereTheChartDrawsItsDataInsideTheWindow) {
    enterLine("f[x] = x^2");
    GraphData& curve = addGraph("Curve");
    addFunction(curve, "f[x]");
    setX(curve, "x", -1, 1, 11);
    curve.SetHeader("A header above the plot", true);
    GraphData& surface = addSurface();

    // 2-D: the graph area with its axes, below the header; the chart fills the window.
    show(curve);
    const QRect whole = window().GetHandle()->rect();
    QRect plot = window().GetPlotArea();
    EXPECT_TRUE(whole.contains(plot));
    EXPECT_LT(plot.height(), whole.height());
    const XrtHandle chart = window().GetChart2D()->GetChart();
    int headerY = 0, headerHeight = 0;
    XrtGetValues(chart, xrt2d::HeaderY, &headerY, xrt2d::HeaderHeight, &headerHeight, 0);
    EXPECT_GE(plot.top(), headerY + headerHeight);
    XrtPickResult pick{};
    EXPECT_EQ(XrtPick(chart, 1, plot.center().x(), plot.center().y(), &pick, XrtFocusXY),
              XrtRegionPlotArea);

    // 3-D: the box as drawn, smaller than the window both ways.
    show(surface);
    plot = window().GetPlotArea();
    EXPECT_TRUE(whole.contains(plot));
    EXPECT_LT(plot.width(), whole.width());
    EXPECT_LT(plot.height(), whole.height());
}
