// The panes of a document window: where the lists stand beside the editor, their rows and
// commands (deleting, inserting, the ranges of variables), and the document's font.
#include "platform/win/services/help.h"
#include "resources/commandids.h"
#include "tests/worksheet/worksheetfixture.h"
#include "worksheet/functionmanager.h"
#include "worksheet/variablemanager.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

namespace cmd = qv::cmd;

using Panes = WorksheetTest;

// Maps the pane's corner into the coordinates of its top-level window, so that panes with
// different parents can be compared. QRect::right() is left + width - 1: a pane at 0 that is 600
// wide ends at 599, so a neighbour starting at 600 still passes a strict less-than.
QRect placeOf(const TWindow* pane) {
    QWidget* widget = pane->GetHandle();
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The cast comes before the division, which would otherwise be done in integers: 600 of 800 gives
// 0.75 and not 0. The whole must not be zero.
double share(int part, int whole) {
    return static_cast<double>(part) / whole;
}

TEST_F(Panes, ListsStandAtTheRightOrAtTheTop) {
    startWithDocument();
    TZentorComLineWindow& hub = document();
    // Pending layout events have to run first, or the rectangles would be read before the panes
    // have their final places.
    QApplication::processEvents();
    QRect math = placeOf(&editor());
    QRect vars = placeOf(hub.GetVarListWindow());
    QRect funs = placeOf(hub.GetFunListWindow());
    // The editor on the left three quarters, the variables list above the functions list.
    EXPECT_LT(math.right(), vars.left());
    EXPECT_EQ(vars.left(), funs.left());
    EXPECT_LT(vars.bottom(), funs.top());
    // Widths of 600 and 200 give 0.75. Only the two panes are added up, so anything between them
    // stays out of the sum, and the tolerance absorbs rounding.
    EXPECT_NEAR(share(math.width(), math.width() + vars.width()), 0.75, 0.05);
    EXPECT_NEAR(share(vars.height(), vars.height() + funs.height()), 0.5, 0.05);

    // A list closed and opened again keeps its width.
    hub.GetHandle()->resize(800, 400);
    QApplication::processEvents();
    int width = placeOf(hub.GetVarListWindow()).width();
    // These commands toggle. Both lists are closed here, so the width checked below has to be
    // restored for a column that had gone completely.
    command(cmd::FunctionsList);
    command(cmd::VariablesList);
    EXPECT_FALSE(hub.IsVarListWindowOpen());
    command(cmd::VariablesList);
    QApplication::processEvents();
    EXPECT_NEAR(placeOf(hub.GetVarListWindow()).width(), width, 12);

    // At the top: the variables list left of the functions list, in a quarter strip.
    command(cmd::FunctionsList);
    // The functions list was closed above and is open again by now, so the move places both lists
    // and both can be measured.
    command(cmd::ListsToTheTop);
    QApplication::processEvents();
    math = placeOf(&editor());
    vars = placeOf(hub.GetVarListWindow());
    funs = placeOf(hub.GetFunListWindow());
    EXPECT_LT(vars.right(), funs.left());
    EXPECT_EQ(vars.top(), funs.top());
    EXPECT_LT(vars.bottom(), math.top());
    EXPECT_NEAR(share(vars.height(), vars.height() + math.height()), 0.25, 0.05);
    // The position reads 0 with the lists at the top and 1 with them at the right, as the end of
    // the test checks.
    EXPECT_EQ(hub.GetListWindowsPos(), 0);

    command(cmd::ListsToTheRight);
    QApplication::processEvents();
    EXPECT_LT(placeOf(&editor()).right(), placeOf(hub.GetVarListWindow()).left());
    EXPECT_EQ(hub.GetListWindowsPos(), 1);
}

// Adds the given rows to the selection one by one. Rows that are not named are left as they are,
// so a caller who needs an exact selection must start with none.
void selectRows(TListWindow* list, std::initializer_list<int> rows) {
    for (int row : rows)
        list->SetSel(row, true);
}

TEST_F(Panes, DeletingSelectedVariablesAsksOnlyForOneOrAUsedOne) {
    startWithDocument();
    // The last line defines a function, so the variables list gets four rows and not five. Of
    // these only d is used by g[t]; a, b and c can go without that warning.
    for (const char* line : {"a = 1", "b = 2", "c = 3", "d = 4", "g[t] = t+d"})
        enterLine(line);
    TZentorVarListWindow* vars = document().GetVarListWindow();
    ASSERT_EQ(vars->GetItemCount(), 4);

    // Three rows at once: no question.
    selectRows(vars, {0, 1, 2});
    // Deletion is driven both by the Delete key, as here, and by the routed command further down,
    // so both ways in are covered.
    QTest::keyClick(vars->GetHandle(), Qt::Key_Delete);
    EXPECT_EQ(rows(vars), std::vector<std::string>{"d = 4"});
    EXPECT_TRUE(played("Delete.wav"));
    EXPECT_TRUE(script.messages.empty());

    // One row that a function uses: its own question; No keeps it.
    script.answer(IDNO);
    selectRows(vars, {0});
    vars->RouteCommand(cmd::DeleteVariable);
    EXPECT_EQ(rows(vars).size(), 1u);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0], "Variable ' d ' is used in the function body of ' g[t] ',\ndo "
                                  "you still want to delete this variable?");

    // A single function row is asked about too.
    script.answer(IDYES);
    TZentorFunListWindow* funs = document().GetFunListWindow();
    selectRows(funs, {0});
    QTest::keyClick(funs->GetHandle(), Qt::Key_Delete);
    EXPECT_EQ(funs->GetItemCount(), 0);
    EXPECT_EQ(script.messages.back(), "Are you sure that you want to delete 'g[t]'?");

    // With g[t] deleted, nothing uses d any longer, so the same row now brings the plain question
    // instead of the one that names the function.
    script.answer(IDYES);
    selectRows(vars, {0});
    QTest::keyClick(vars->GetHandle(), Qt::Key_Delete);
    EXPECT_EQ(vars->GetItemCount(), 0);
    EXPECT_EQ(script.messages.back(), "Are you sure that you want to delete 'd'?");
    // The variable has to leave the parser as well as the list, or later lines could still use it.
    EXPECT_FALSE(parser().is_variable(std::string("d")));
}

// A new value rewrites the rows in place; a list of another length is filled anew. Either
// way no row stays selected, and the view holds what the list reads.
TEST_F(Panes, AChangedValueRewritesTheRowsAndLeavesNoneSelected) {
    startWithDocument();
    enterLine("a = 1");
    enterLine("b = 2");
    TZentorVarListWindow* vars = document().GetVarListWindow();
    // Reads the rows from the tree widget itself, while rows() asks the list. If the handle is no
    // QTreeWidget the result is empty and the comparison fails instead of crashing.
    auto shown = [vars] {
        auto* view = qobject_cast<QTreeWidget*>(vars->GetHandle());
        std::vector<std::string> texts;
        for (int row = 0; view && row < view->topLevelItemCount(); ++row)
            texts.push_back(view->topLevelItem(row)->text(0).toStdString());
        return texts;
    };
    struct Step {
        const char* line;
        std::vector<std::string> expected;
    };
    // The first two steps keep two rows and change one value each, in the last row and then in the
    // first; the third adds a row. Each step builds on the one before.
    const Step steps[] = {
        {"b = 5", {"a = 1", "b = 5"}},
        {"a = 7", {"a = 7", "b = 5"}},
        {"c = 3", {"a = 7", "b = 5", "c = 3"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        // Row 1 exists in every step, since the list starts with two rows. Selecting it anew each
        // time makes the check for an empty selection mean something.
        selectRows(vars, {1});
        enterLine(step.line);
        EXPECT_EQ(rows(vars), step.expected);
        EXPECT_EQ(vars->GetSelCount(), 0);
        // The view may catch up later than the list, so this keeps handling events until both
        // agree, for ten seconds at most.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == step.expected; }, 10000));
    }
}

TEST_F(Panes, ClearAllIsOfferedOnlyWithEntries) {
    startWithDocument();
    TZentorVarListWindow* vars = document().GetVarListWindow();
    TCommandEnabler empty(cmd::ClearAllVariables);
    vars->RouteCommandEnable(empty);
    EXPECT_FALSE(empty.Enabled);

    enterLine("a = 1");
    enterLine("b = 2");
    script.answer(IDYES);
    vars->RouteCommand(cmd::ClearAllVariables);
    EXPECT_EQ(vars->GetItemCount(), 0);
    EXPECT_EQ(script.messages.back(), "Are you sure that you want to delete all the variables?");
    EXPECT_FALSE(parser().is_variable(0));
}

TEST_F(Panes, InsertPutsTheSelectedNameIntoTheEditor) {
    startWithDocument();
    enterLine("rate = 3");
    enterLine("h[x] = x*rate");
    document().GetVarListWindow()->SetSel(0, true);
    document().GetVarListWindow()->RouteCommand(cmd::InsertVariable);
    type("+");
    document().GetFunListWindow()->SetSel(0, true);
    document().GetFunListWindow()->RouteCommand(cmd::InsertFunction);
    // Only the name is taken from the row "rate = 3", and the function defined as h[x] is inserted
    // in its call form h(x). No Enter follows, so the third line stays unevaluated.
    EXPECT_EQ(text(), "rate = 3\r\nh[x] = x*rate\r\nrate+h(x)");
}

// A click on a list's column header opens its manager, with the selected row's entry.
TEST_F(Panes, TheColumnHeaderOpensTheManagerWithTheSelectedEntry) {
    startWithDocument();
    enterLine("rate = 3");
    enterLine("h[x] = x*rate");
    // The ASSERT inside returns from the lambda only, not from the test, which is why the manager
    // is checked for null again after each click.
    auto clickHeader = [](TWindow* pane) {
        auto* view = qobject_cast<QTreeWidget*>(pane->GetHandle());
        ASSERT_NE(view, nullptr);
        // The section is measured in the header's viewport, the widget that receives the mouse
        // events. Its centre keeps the click away from the edges, where a press could start
        // resizing the column.
        const QRect section(view->header()->sectionViewportPosition(0), 0,
                            view->header()->sectionSize(0), view->header()->height());
        QTest::mouseClick(view->header()->viewport(), Qt::LeftButton, {}, section.center());
        QApplication::processEvents();
    };
    document().GetVarListWindow()->SetSel(0, true);
    clickHeader(document().GetVarListWindow());
    ASSERT_NE(document().GetVariableManager(), nullptr);
    EXPECT_TRUE(document().GetVariableManager()->IsWindow());
    EXPECT_EQ(document().GetVariableManager()->GetNameBox()->GetText(), "rate");

    document().GetFunListWindow()->SetSel(0, true);
    clickHeader(document().GetFunListWindow());
    ASSERT_NE(document().GetFunctionManager(), nullptr);
    EXPECT_TRUE(document().GetFunctionManager()->IsWindow());
    EXPECT_EQ(document().GetFunctionManager()->GetNameBox()->GetText(), "h(x)");
}

// In context-help mode the functions list's Function Manager and Function Solver show their
// topics and open nothing; the focus that comes back to the list as its context menu closes
// is no click on the list, which would show the list's own topic and end the mode first.
TEST_F(Panes, TheFunctionListsManagerAndSolverHaveHelpTopics) {
    startWithDocument();
    enterLine("h[x] = 2*x");
    TZentorFunListWindow* functions = document().GetFunListWindow();
    functions->SetSel(0, true);
    // Only the first element spells out std::pair; the list takes its type from there, and the
    // second pair of braces is converted to it.
    for (const auto& [entry, topic] :
         {std::pair{cmd::FunctionManager, "19444.html"}, {cmd::FunctionSolver, "19477.html"}}) {
        // Showing a topic ends the mode, as checked at the bottom of the loop, so each round has
        // to enter it again.
        command(cmd::ContextHelp);
        ASSERT_TRUE(app->InHelpMode());
        // PopupFocusReason is what tells this focus change from a click. sendEvent delivers it at
        // once, so the event can live on the stack.
        QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
        QApplication::sendEvent(functions->GetHandle(), &back);
        ASSERT_TRUE(app->InHelpMode());
        functions->RouteCommand(entry);
        EXPECT_FALSE(app->InHelpMode());
        ASSERT_NE(qv::win::GetHelpWindow(), nullptr);
        EXPECT_TRUE(qv::win::GetHelpWindow()->source().toLocalFile().endsWith(topic)) << topic;
    }
    // Checked after both rounds: neither command may have created its window while it was showing
    // help.
    EXPECT_EQ(document().GetFunctionManager(), nullptr);
    EXPECT_EQ(document().GetFunctionSolver(), nullptr);
}

TEST_F(Panes, ShowIncrementalsSwitchesTheRangesOfEveryDocument) {
    startWithDocument();
    enterLine("x = 1,5,5");
    command(cmd::FileNew);
    ASSERT_EQ(documents(), 2);
    // The new document holds no variables. Going back to the first one makes document() return the
    // one whose row shows the range of x.
    client().setComLineWindowFocus(0);
    QApplication::processEvents();
    TZentorVarListWindow* vars = document().GetVarListWindow();
    std::string withRange = rows(vars).at(0);
    // The starting value is read and not assumed, so the test holds whichever way the option is
    // set: if it was on, the stored setting must become "0", otherwise "1".
    bool before = app->GetIncrementalVariables();

    vars->RouteCommand(cmd::ShowIncrementals);
    EXPECT_EQ(app->GetIncrementalVariables(), !before);
    EXPECT_EQ(setting("OPTIONS", "IncrementalVariables"), before ? "0" : "1");
    EXPECT_NE(rows(vars).at(0), withRange);
    // Child 1 is the document that was not in front when the command ran; its parser must have
    // followed the switch too.
    auto* other =
        dynamic_cast<TZentorComLineWindow*>(client().GetComLineChild(1)->GetComLineWindow());
    EXPECT_EQ(other->GetParser()->show_inc_vars, !before);
}

TEST_F(Panes, TheFontCommandTakesTheFaceAndKeepsTheTextBlack) {
    startWithDocument();
    // Plays the user in the font dialog: fills in a face and a red colour, then accepts. The cast
    // to a reference throws if another kind of dialog comes up.
    script.then([](TModalRequest& request) {
        auto& dialog = dynamic_cast<TFontDialogRequest&>(request);
        std::strcpy(dialog.Data.LogFont.lfFaceName, "Courier");
        dialog.Data.Color = TColor(255, 0, 0);
        return IDOK;
    });
    // Queued behind the font dialog's handler, this answers the message about coloured text that
    // follows it.
    script.answer(IDOK);
    auto* frame = dynamic_cast<TZentorComLineChild*>(current()->GetComLineChild());
    ASSERT_NE(frame, nullptr);
    frame->RouteCommand(cmd::ChooseFont);
    EXPECT_EQ(script.messages.back(), "Sorry, Colored Text Is Not Supported In This Version Of "
                                      "Quarvel. The Default Color Is Black.");
    EXPECT_EQ(frame->GetDocumentFont().FaceName, "Courier");
    // Zero is black: the red is dropped while the face chosen in the same dialog is kept, and the
    // editor's own widget must show that face.
    EXPECT_EQ(frame->GetDocumentFont().TextColor, 0u);
    EXPECT_EQ(editorWidget()->font().family(), "Courier");
    EXPECT_TRUE(document().GetSetupChanged());
}

} // namespace
