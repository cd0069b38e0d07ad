// The calculator keys of the math editor and the calculator buttons that call them: calls
// around the selection, operators on the argument, caret and deleting keys, the memory and
// its messages, and the "=" button.
#include "platform/owl/gadgets.h"
#include "platform/owl/menu.h"
#include "platform/owl/messagebox.h"
#include "resources/commandids.h"
#include "tests/worksheet/worksheetfixture.h"
#include "worksheet/calculatorbuttons.h"

#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

using Key = std::function<void(TZentorMathEditorWindow&)>;

// A text with a selection, a key, and the text and caret after it.
struct KeyCase {
    // Given to the failure messages only, so that a failing case can be told from the others in
    // the table.
    const char* name;
    const char* text;
    // Character offsets into the whole text, with a line break counted as two: in "x\r\n30" the 3
    // stands at offset 3. Equal values mean a caret with no selection.
    int start, end;
    Key key;
    const char* expected;
    // Also an offset into the whole text, not a column of its line.
    int caret;
};

// Makes a key that calls a named function on the editor's text. The lambda copies its values
// because it runs after this function has returned, but name is copied as a pointer and so must be
// a string that lives on, such as a literal.
Key call(const char* name, int type, bool list) {
    return
        [=](TZentorMathEditorWindow& editor) { editor.ExecuteFunction(name, type, list, false); };
}

// Turns a member function without arguments into a key, so that the table can hold such operations
// beside the function calls.
Key key(void (TZentorMathEditorWindow::*operation)()) {
    return [=](TZentorMathEditorWindow& editor) { (editor.*operation)(); };
}

using Calculator = WorksheetTest;
using E = TZentorMathEditorWindow;

// Runs the table against one editor, each row setting its own text and selection, so the rows do
// not depend on their order.
TEST_F(Calculator, KeysEditTheCaretsLine) {
    // The caret shows whether a call still wants input. SIN[] leaves it at 4, between the
    // brackets, while SIN[30] leaves it at 7, behind the closing one. On a later line the offset
    // of that line is added: 3 + 7 = 10. MEAN[{1,2,3,}] stops at 12, before the closing brace,
    // ready for a further list item.
    const KeyCase cases[] = {
        {"SIN on an empty line", "", 0, 0, call("SIN", 1, false), "SIN[]", 4},
        {"SIN before 30", "30", 0, 0, call("SIN", 1, false), "SIN[30]", 7},
        {"SIN on a later line", "x\r\n30", 3, 3, call("SIN", 1, false), "x\r\nSIN[30]", 10},
        {"SIN around a selection", "1+30", 2, 4, call("SIN", 1, false), "1+SIN[30]", 9},
        {"POW on an empty line", "", 0, 0, call("POW", 2, false), "POW[,]", 4},
        {"POW before 2", "2", 0, 0, call("POW", 2, false), "POW[2,]", 6},
        {"MEAN of a selected list", "1,2,3", 0, 5, call("MEAN", 2, true), "MEAN[{1,2,3,}]", 12},
        {"MEAN on an empty line", "", 0, 0, call("MEAN", 2, true), "MEAN[{,}]", 6},
        {"x^2 of a sum", "3+4", 0, 0, key(&E::ExecuteSQR), "(3+4)^2", 7},
        {"x^3 of a number", "2*5", 2, 2, key(&E::ExecuteCUBE), "2*5^3", 5},
        {"1/x of a selection", "2*5", 2, 3, key(&E::ExecuteRECIP), "2*1/5", 5},
        {"10^x", "3", 0, 0, key(&E::Execute10X), "10^3", 4},
        {"x^(1/n)", "8", 1, 1, key(&E::ExecuteINVPOW), "8^(1/)", 5},
        {"n!", "5", 0, 0, key(&E::ExecuteFACT), "5!", 2},
        {"+/- takes a minus away", "-7", 0, 0, key(&E::ExecuteSIGN), "7", 0},
        {"+/- puts a minus", "7", 0, 0, key(&E::ExecuteSIGN), "-7", 1},
        {"+/- on an empty line", "", 0, 0, key(&E::ExecuteSIGN), "", 0},
        {"( ) around the rest", "1+2", 0, 0, key(&E::ExecutePAREN), "(1+2)", 4},
        {"( ) on an empty line", "", 0, 0, key(&E::ExecutePAREN), "()", 1},
        {"( ) around a selection", "1+2*3", 2, 3, key(&E::ExecutePAREN), "1+(2)*3", 7},
        {"back over a line break", "ab\r\ncd", 4, 4, key(&E::ExecuteBACK), "acd", 1},
        {"back at the start", "ab", 0, 0, key(&E::ExecuteBACK), "ab", 0},
        {"delete", "ab", 1, 1, key(&E::ExecuteDELETE), "a", 1},
        {"delete a line break", "ab\r\ncd", 2, 2, key(&E::ExecuteDELETE), "abcd", 2},
        {"left", "ab", 2, 2, key(&E::ExecuteSPACELT), "ab", 1},
        {"right over a line break", "ab\r\ncd", 2, 2, key(&E::ExecuteSPACERT), "ab\r\ncd", 4},
        {"up", "ab\r\ncd", 5, 5, key(&E::ExecuteUP), "ab\r\ncd", 0},
        {"down on the last line", "ab", 1, 1, key(&E::ExecuteDOWN), "ab\r\n", 4},
        {"begin", "ab", 1, 1, key(&E::ExecuteBEGIN), "ab", 0},
        {"end", "ab\r\ncd", 0, 0, key(&E::ExecuteEND), "ab\r\ncd", 2},
    };
    TZentorMathEditorWindow& editor = startWithDocument();
    for (const KeyCase& c : cases) {
        editor.SetWindowText(c.text);
        // Must follow the new text, since the offsets refer to it.
        editor.SetSelection(c.start, c.end);
        c.key(editor);
        // An expectation rather than an assertion, so one wrong key does not keep the rest of the
        // table from being tried.
        EXPECT_EQ(text(), c.expected) << c.name;
        EXPECT_EQ(caret(), c.caret) << c.name;
    }
}

// Walks through the memory keys in one sequence in which each step relies on the memory left by
// the step before, then compares all messages at the end, in order.
TEST_F(Calculator, TheMemoryKeepsWhatMsAndMPlusSaved) {
    TZentorMathEditorWindow& editor = startWithDocument();
    // One OK for each of the eight messages listed below. A step that gains or loses a message
    // needs this count changed with the list.
    for (int i = 0; i < 8; ++i)
        script.answer(IDOK);
    editor.ExecuteMEMRECALL(); // nothing saved yet
    editor.ExecuteMEMLAST();   // nothing computed yet
    editor.SetWindowText("2+3");
    editor.SetSelection(0, 0);
    editor.ExecuteMEMSAVE(false); // the whole line
    editor.SetSelection(2, 3);
    editor.ExecuteMEMPLUS();
    // The memory is text, not a number: M+ appends the selected "3" to "2+3", which gives "2+33"
    // and not a sum.
    EXPECT_EQ(editor.GetMemoryString(), "2+33");
    editor.ExecuteMEMMINUS();
    EXPECT_EQ(editor.GetMemoryString(), "2+3");
    // This second call only brings a message. The memory keeps "2+3", as the recall below shows.
    editor.ExecuteMEMMINUS(); // taken back once only
    // Emptied first, so that the text found after the recall can have come from the memory alone.
    editor.SetWindowText("");
    editor.ExecuteMEMRECALL();
    EXPECT_EQ(text(), "2+3");
    editor.ExecuteMEMCLEAR();
    editor.ExecuteMEMCLEAR(); // nothing left: no message
    editor.SetWindowText("");
    editor.ExecuteMEMSAVE(false);
    EXPECT_EQ(script.messages,
              (std::vector<std::string>{
                  "You must first save the text you would like to recall using the memory save "
                  "button MS.",
                  "You must first compute an expression in the Math Editor before you can recall "
                  "it.",
                  "The mathematical text string \"2+3\" has been saved into memory.",
                  "The mathematical text string \"2+33\" has been saved into memory.",
                  "The mathematical text string \"3\" has been removed from the currently saved "
                  "string.",
                  "There is currently no items saved into memory to delete, use the MS button to "
                  "save an item into memory.",
                  "The memory has been cleared.",
                  "You must select the text or place the cursor on the line that you would like "
                  "to save in the Math Editor.",
              }));
    // The eight answers above are matched by the eight messages, so a further one is queued for
    // this step.
    script.answer(IDOK);
    editor.ExecuteRAD();
    EXPECT_EQ(parser().angle_mode, 1);
}

// Two lines are computed so that the recall has to choose: it inserts 6, the value of the later
// line, and neither the 3 of the first nor the text "x = 2*3".
TEST_F(Calculator, TheLastAnswerIsRecalledIntoTheLine) {
    TZentorMathEditorWindow& editor = startWithDocument();
    enterLine("SQRT[9]");
    enterLine("x = 2*3");
    type("1+");
    editor.ExecuteMEMLAST();
    EXPECT_EQ(text(), "SQRT[9] = 3 : -3\r\nx = 2*3 = 6\r\n1+6");
}

// Clicks the calculator's button of command `id`.
void click(TWindow& calculator, int id) {
    // Buttons are found by their commandId property, so the test does not depend on captions or
    // layout. A button without that property reads as 0, so 0 is no usable id here.
    for (QToolButton* button : calculator.GetHandle()->findChildren<QToolButton*>())
        if (button->property("commandId").toInt() == id) {
            button->click();
            return;
        }
    // Does not end the calling test, which goes on with its next step.
    ADD_FAILURE() << "no button " << id;
}

TEST_F(Calculator, ButtonsTypeCallAndEvaluate) {
    startWithDocument();
    TWindow* calculator = client().GetCalculator();
    ASSERT_NE(calculator, nullptr);
    if (!calculator->IsWindow())
        command(qv::cmd::Calculator);
    ASSERT_TRUE(calculator->IsWindow());

    // 7 + SQRT[9] =
    for (int id : {24164, 24187, 24124, 24166, 24198})
        click(*calculator, id);
    // The call button leaves the caret between its brackets, so the 9 lands inside them. Both
    // roots are carried through the sum: 7 + 3 = 10 and 7 - 3 = 4. The line break after the result
    // puts the caret on a fresh line.
    EXPECT_EQ(text(), "7+SQRT[9] = 10 : 4\r\n");

    // "=" on an empty line: the notice; the next button takes it away.
    click(*calculator, 24198);
    EXPECT_TRUE(app->IsErrorNoticeShown());
    click(*calculator, 24174);
    EXPECT_FALSE(app->IsErrorNoticeShown());
    EXPECT_EQ(text(), "7+SQRT[9] = 10 : 4\r\n4");

    // The key buttons: x^2 of the line, then the line deleted.
    editor().SetSelection(21, 21);
    // Offset 21 is the end of the text: 18 characters in the first line, 2 for the line break and
    // 1 for the "4".
    click(*calculator, 24134);
    EXPECT_EQ(text(), "7+SQRT[9] = 10 : 4\r\n4^2");
    click(*calculator, 24168);
    // Deleting the line also takes the line break before it, so no empty line is left behind.
    EXPECT_EQ(text(), "7+SQRT[9] = 10 : 4");
}

TEST_F(Calculator, TheCloseBoxHidesTheCalculatorUntilAskedAgain) {
    startWithDocument();
    TWindow* calculator = client().GetCalculator();
    if (!calculator->IsWindow())
        command(qv::cmd::Calculator);
    QPoint moved(321, 234);
    calculator->GetHandle()->move(moved);
    calculator->EvClose();
    EXPECT_FALSE(calculator->IsWindow());
    EXPECT_FALSE(app->IsCalculatorShown());
    command(qv::cmd::Calculator);
    ASSERT_TRUE(calculator->IsWindow());
    // The handle is asked for again instead of being kept from before the close, because the
    // window was gone in between.
    EXPECT_EQ(calculator->GetHandle()->pos(), moved);
}

// No dialog shows under the calculator: it stands aside while a real one runs, nested
// ones too, and comes back where it was.
TEST_F(Calculator, TheCalculatorStandsAsideWhileADialogRuns) {
    startWithDocument();
    TWindow* calculator = client().GetCalculator();
    if (!calculator->IsWindow())
        command(qv::cmd::Calculator);
    QWidget* window = calculator->GetHandle();
    const QRect place(QPoint(300, 200), window->size());
    window->setGeometry(place);
    // With no hook the message boxes truly run and block. This local name hides the fixture's
    // script and keeps the old hook, which is put back below.
    const TModalHook script = SetModalHook(nullptr); // the real boxes
    std::vector<bool> shownDuring;
    // Has to be called before the box is shown: ShowMessageBox blocks, and the timer fires within
    // the box's own event loop. There it notes whether the calculator is visible, runs the inner
    // step if there is one, and accepts the box so that the blocked call returns.
    auto answerBox = [&](std::function<void()> inner) {
        QTimer::singleShot(0, [&shownDuring, window, inner] {
            // Taken before the inner step opens a box of its own, so that the box accepted below
            // is the one this timer was set for.
            QWidget* box = QApplication::activeModalWidget();
            shownDuring.push_back(window->isVisible());
            if (inner)
                inner();
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->accept();
        });
    };
    answerBox([&] {
        answerBox(nullptr);
        ShowMessageBox(nullptr, "inner", "Quarvel", MB_OK);
        // The inner box has closed but the outer one still runs, so the calculator must not have
        // come back yet.
        shownDuring.push_back(window->isVisible());
    });
    ShowMessageBox(nullptr, "outer", "Quarvel", MB_OK);
    SetModalHook(script);
    // The three entries are, in order, during the outer box, during the inner box, and after the
    // inner box while the outer one still runs.
    EXPECT_EQ(shownDuring, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), place);
}

// The tool bar and the menus ask their enablers of the document, wherever the focus went:
// the frame's menu bar after Esc, the frame itself after the calculator closed.
TEST_F(Calculator, CommandsStayEnabledWhereverTheFocusGoes) {
    startWithDocument();
    auto* window = static_cast<QMainWindow*>(frame().GetHandle());
    window->activateWindow();
    const int commands[] = {qv::cmd::FileNew, qv::cmd::FileOpen, qv::cmd::Fractions,
                            qv::cmd::RecallLastValue};
    auto expectEnabled = [&](const char* where) {
        // The buttons' enabled state is brought up to date in idle time, so this comes before they
        // are read.
        idle();
        for (int id : commands) {
            auto* button = dynamic_cast<TButtonGadget*>(frame().GetToolBar()->GadgetWithId(id));
            ASSERT_NE(button, nullptr) << id;
            EXPECT_TRUE(button->GetEnabled()) << where << ": button " << id;
        }
        // The Tools menu, as it is about to show.
        const QList<QAction*> titles = window->menuBar()->actions();
        for (QAction* title : titles) {
            QMenu* menu = title->menu();
            if (!menu || title->text() != "&Tools")
                continue;
            // Sending the signal by hand lets the entries be updated without opening the menu,
            // which would take the focus that is being tested.
            emit menu->aboutToShow();
            const QList<QAction*> entries = menu->actions();
            for (QAction* entry : entries) {
                const int id = CommandIdOf(entry);
                if (id == qv::cmd::Fractions || id == qv::cmd::RecallLastValue) {
                    EXPECT_TRUE(entry->isEnabled()) << where << ": menu " << id;
                }
            }
        }
    };
    editor().SetFocus();
    expectEnabled("the editor");
    window->menuBar()->setFocus();
    QApplication::processEvents();
    expectEnabled("the menu bar");
    window->setFocus();
    QApplication::processEvents();
    expectEnabled("the frame");
    press(Qt::Key_F5);
    QApplication::processEvents();
    // The second F5 goes to whichever widget has the focus by now, and is left out when none has,
    // since keyClick needs a widget.
    if (QApplication::focusWidget())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QApplication::processEvents();
    expectEnabled("the calculator closed");
}

} // namespace
