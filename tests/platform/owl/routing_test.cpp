// Commands and enablers reach the handler their table names: the focused window's class,
// then its bases, then its parents, the frame and the application.
#include "platform/owl/application.h"
#include "platform/owl/framewindow.h"
#include "platform/owl/inputhold.h"
#include "platform/owl/menuchoice.h"
#include "platform/owl/messagebox.h"
#include "platform/owl/owldefinitions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ran;

enum {
    CmShared = 101,
    CmBaseOnly = 102,
    CmParentOnly = 103,
    CmAppOnly = 104,
    CmNowhere = 105,
    CmDisabled = 106,
    CmHelped = 107
};

class TPane : public TWindow {
public:
    using TWindow::TWindow;
    void CmSharedPane() { ran.push_back("pane"); }
    void CmBase() { ran.push_back("pane base"); }
    void CeDisabled(TCommandEnabler& ce) {
        ce.Enable(false);
        ce.SetCheck(TCommandEnabler::Checked);
    }
    DECLARE_RESPONSE_TABLE(TPane);
};
DEFINE_RESPONSE_TABLE1(TPane, TWindow)
EV_COMMAND(CmBaseOnly, CmBase), EV_COMMAND_ENABLE(CmDisabled, CeDisabled), END_RESPONSE_TABLE;

class TEditorPane : public TPane {
public:
    using TPane::TPane;
    void CmSharedEditor() { ran.push_back("editor"); }
    void CmHelp() { ran.push_back("helped command ran"); }
    DECLARE_RESPONSE_TABLE(TEditorPane);
};
DEFINE_RESPONSE_TABLE1(TEditorPane, TPane)
EV_COMMAND(CmShared, CmSharedEditor), EV_COMMAND_HELP(CmHelped, CmHelp, 19410), END_RESPONSE_TABLE;

class TDocument : public TWindow {
public:
    using TWindow::TWindow;
    void CmSharedDocument() { ran.push_back("document"); }
    void CmParent() { ran.push_back("document only"); }
    void CmDisabledRuns() { ran.push_back("disabled"); }
    DECLARE_RESPONSE_TABLE(TDocument);
};
DEFINE_RESPONSE_TABLE1(TDocument, TWindow)
EV_COMMAND(CmShared, CmSharedDocument), EV_COMMAND(CmParentOnly, CmParent),
    EV_COMMAND(CmDisabled, CmDisabledRuns), END_RESPONSE_TABLE;

class TTestApp : public TApplication {
public:
    TTestApp() : TApplication("Test") {}
    bool helpMode = false;
    std::vector<int> topics;
    bool InHelpMode() const override { return helpMode; }
    void ShowCommandHelp(int topic) override { topics.push_back(topic); }
    void CmApp() { ran.push_back("application"); }
    DECLARE_RESPONSE_TABLE(TTestApp);
};
DEFINE_RESPONSE_TABLE1(TTestApp, TApplication)
EV_COMMAND(CmAppOnly, CmApp), END_RESPONSE_TABLE;

struct Routing : ::testing::Test {
    TTestApp app;
    TFrameWindow* frame = new TFrameWindow(nullptr, "Frame");
    TDocument* document = new TDocument(frame);
    TEditorPane* editor = new TEditorPane(document);
    Routing() {
        ran.clear();
        frame->SetClientWindow(document);
        app.SetMainWindow(frame);
        frame->Create();
        frame->Show(SW_SHOW);
    }
    // A text field in the frame, with the keyboard.
    QLineEdit* focusedField() const {
        auto* field = new QLineEdit(frame->GetHandle());
        field->show();
        field->activateWindow();
        field->setFocus();
        return field;
    }
};

TEST_F(Routing, CommandsTravelFromTheStartingWindowUpToTheApplication) {
    struct Case {
        int id;
        bool handled;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {CmShared, true, {"editor"}},            // the class's own table first
        {CmBaseOnly, true, {"pane base"}},       // then its base class
        {CmParentOnly, true, {"document only"}}, // then the parent window
        {CmAppOnly, true, {"application"}},      // the application last
        {CmNowhere, false, {}},
    };
    for (const Case& c : cases) {
        ran.clear();
        EXPECT_EQ(editor->RouteCommand(c.id), c.handled) << c.id;
        EXPECT_EQ(ran, c.trace) << c.id;
    }
}

TEST_F(Routing, FrameCommandsStartAtTheFocusedWindow) {
    editor->SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(frame->GetCommandTarget(), editor);
    frame->GetCommandTarget()->RouteCommand(CmShared);
    EXPECT_EQ(ran, std::vector<std::string>{"editor"});
}

TEST_F(Routing, EnablersAnswerFirstOnTheWayElseAHandlerEnables) {
    TCommandEnabler disabled(CmDisabled);
    editor->RouteCommandEnable(disabled);
    EXPECT_FALSE(disabled.Enabled); // the pane's enabler, before the document's handler
    EXPECT_EQ(disabled.CheckState, TCommandEnabler::Checked);

    TCommandEnabler handledAbove(CmAppOnly);
    editor->RouteCommandEnable(handledAbove);
    EXPECT_TRUE(handledAbove.Enabled);

    TCommandEnabler nobody(CmNowhere);
    editor->RouteCommandEnable(nobody);
    EXPECT_FALSE(nobody.Enabled);
}

TEST_F(Routing, InContextHelpModeACommandShowsItsTopicInsteadOfRunning) {
    app.helpMode = true;
    editor->RouteCommand(CmHelped);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(app.topics, std::vector<int>{19410});
    app.helpMode = false;
    editor->RouteCommand(CmHelped);
    EXPECT_EQ(ran, std::vector<std::string>{"helped command ran"});
}

} // namespace

// A menu choice runs once the menu is done with the click, even when the menu went
// meanwhile: a window the choice made current merges its own menus, and a box opened by
// a click just after may run the choice in its loop or after it.
TEST_F(Routing, AMenuChoiceRunsAfterItsMenuWent) {
    auto* menu = new QMenu;
    QObject::connect(menu, &QMenu::triggered, [this] {
        PostMenuChoice([this] { return frame->GetCommandTarget(); }, CmParentOnly);
    });
    menu->addAction("Parent only")->trigger();
    EXPECT_TRUE(ran.empty()) << "not inside the click";
    delete menu;
    QApplication::processEvents();
    EXPECT_EQ(ran, std::vector<std::string>{"document only"});
}

namespace {

// Types `key` into the box that a command shows next, once it is open.
void AnswerTheNextBoxWith(Qt::Key key) {
    QTimer::singleShot(0, [key] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
    });
}

} // namespace

// A widget that, as a menu does for the letter of an entry, sends itself a Return to choose,
// and whose Return makes the choice.
class TLetterChooses : public QWidget {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_M) {
            QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(this, &choose);
        } else if (event->key() == Qt::Key_Return && !event->spontaneous()) {
            Choose();
        }
    }

public:
    std::function<void()> Choose;
};

// The keys typed after a menu letter wait for the command it chose, also a Return: the
// Return the menu sent itself is not the key that was typed.
TEST_F(Routing, AReturnTypedAfterAMenuLetterWaitsForTheChoice) {
    TLetterChooses menu;
    menu.Choose = [this] {
        PostMenuChoice([this] { return frame->GetCommandTarget(); }, CmParentOnly);
    };
    auto* field = new QLineEdit(frame->GetHandle());
    QObject::connect(field, &QLineEdit::returnPressed, [] { ran.push_back("return"); });
    field->show();
    field->activateWindow();
    field->setFocus();
    QTest::keyClick(&menu, Qt::Key_M);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(ran.empty()) << "the Return went ahead of the command";
    for (int turn = 0; turn < 100 && ran.size() < 2; ++turn)
        QApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"document only", "return"}));
}

// A key typed into a window that a key before it closes (Esc) leaves its release with no
// window to go to while no window of the program has the keyboard: the release means nothing
// to any other window, and must not hold up the keys typed behind it, which go on to the
// window they were typed into.
TEST_F(Routing, AReleaseLeftWithoutAWindowDoesNotHoldUpTheKeysBehindIt) {
    auto* field = new QLineEdit(frame->GetHandle());
    field->show();
    QWidget closing;
    closing.show();
    closing.activateWindow();
    TLetterChooses menu;
    menu.Choose = [&] {
        app.PostKeyCommand([&] {
            closing.hide();
            ran.push_back("closed");
        });
    };
    QTest::keyClick(&menu, Qt::Key_M);
    QTest::keyRelease(&closing, Qt::Key_Escape);
    QTest::keyClick(field, Qt::Key_X);
    for (int turn = 0; turn < 100 && field->text().isEmpty(); ++turn)
        QApplication::processEvents();
    EXPECT_EQ(ran, std::vector<std::string>{"closed"});
    EXPECT_EQ(field->text(), "x");
}

// The keys held for a step of the program's own (a document's opening) go, once it ends,
// into the window the step made for them while no window has the keyboard (it is on its way
// back from the step's work window), not into the window they were typed into.
TEST_F(Routing, KeysHeldForAStepGoIntoItsWindowWhileNoWindowHasTheKeyboard) {
    auto* typedInto = new QLineEdit(frame->GetHandle());
    typedInto->show();
    auto* made = new QLineEdit(frame->GetHandle());
    made->show();
    QWidget work;
    work.show();
    work.activateWindow();
    app.HoldTypedKeys();
    QTest::keyClick(typedInto, Qt::Key_X);
    work.hide();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    app.ReleaseTypedKeys(made);
    for (int turn = 0; turn < 100 && made->text().isEmpty(); ++turn)
        QApplication::processEvents();
    EXPECT_EQ(made->text(), "x");
    EXPECT_EQ(typedInto->text(), "");
}

// A command that asks two questions in turn (File > Exit with two changed documents): a key
// typed behind the first answer that comes before the second question is shown answers that
// question, rather than going into the window under it.
TEST_F(Routing, AKeyTypedBetweenTwoQuestionsOfACommandAnswersTheSecond) {
    QLineEdit* field = focusedField();
    std::vector<int> answers;
    // Ends a question that nothing answered, so that a fault fails the test rather than hang.
    QTimer unanswered;
    unanswered.setSingleShot(true);
    QObject::connect(&unanswered, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    TLetterChooses menu;
    menu.Choose = [&] {
        app.PostKeyCommand([&] {
            AnswerTheNextBoxWith(Qt::Key_N);
            answers.push_back(ShowMessageBox(frame->GetHandle(), "First?", "Test", MB_YESNO));
            QTest::keyClick(field, Qt::Key_N); // typed behind the first answer
            unanswered.start(30000);
            answers.push_back(ShowMessageBox(frame->GetHandle(), "Second?", "Test", MB_YESNO));
        });
    };
    QTest::keyClick(&menu, Qt::Key_M);
    for (int turn = 0; turn < 100 && answers.size() < 2; ++turn)
        QApplication::processEvents();
    EXPECT_EQ(answers, (std::vector<int>{IDNO, IDNO}));
    EXPECT_EQ(field->text(), "");
}

// A key typed behind the answer that closes a command's question can come before the
// question's loop has ended, once its window has gone and the window under it has the
// keyboard again (Return in the Open dialog): it waits for what the command goes on to do
// with the answer, rather than reaching that window first.
TEST_F(Routing, AKeyThatComesAsAQuestionClosesWaitsForTheCommandToGoOn) {
    QLineEdit* field = focusedField();
    std::vector<int> answers;
    TLetterChooses menu;
    menu.Choose = [&] {
        app.PostKeyCommand([&] {
            QTimer::singleShot(0, [field] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Y);
                ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
                QTest::keyClick(field, Qt::Key_X); // the box's loop has not ended yet
            });
            answers.push_back(ShowMessageBox(frame->GetHandle(), "Open?", "Test", MB_YESNO));
            field->setText("opened ");
        });
    };
    QTest::keyClick(&menu, Qt::Key_M);
    for (int turn = 0; turn < 100 && field->text() != "opened x"; ++turn)
        QApplication::processEvents();
    EXPECT_EQ(answers, std::vector<int>{IDYES});
    EXPECT_EQ(field->text().toStdString(), "opened x");
}

// A command whose answer begins work that holds input (Ctrl+F4's Yes saves the document
// under a progress window): the letters typed behind the answer that reach the progress
// window while it works are not refused, they follow into the window that has the focus
// once the command has ended; Esc, which the progress window keeps, still reaches it.
class TEscapeCounter : public QWidget {
public:
    explicit TEscapeCounter(int& escapes) : Escapes(escapes) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            ++Escapes;
    }

private:
    int& Escapes;
};

TEST_F(Routing, KeysTypedBehindAnAnswerWaitOutTheWorkItBegan) {
    QLineEdit* field = focusedField();
    int refused = 0;
    int escapes = 0;
    std::vector<int> answers;
    TLetterChooses menu;
    menu.Choose = [&] {
        app.PostKeyCommand([&] {
            AnswerTheNextBoxWith(Qt::Key_Y);
            answers.push_back(ShowMessageBox(frame->GetHandle(), "Save?", "Test", MB_YESNO));
            {
                // The work: its window has the keyboard while the letters come.
                auto work = std::make_unique<TEscapeCounter>(escapes);
                work->show();
                TInputHold hold(work.get(), [&] { ++refused; });
                QTest::keyClick(work.get(), Qt::Key_Escape);
                QTest::keyClick(work.get(), Qt::Key_A);
                QTest::keyClick(work.get(), Qt::Key_B);
                QApplication::processEvents();
            }
            // The window manager gives the keyboard back to the window under the work's.
            field->activateWindow();
        });
    };
    QTest::keyClick(&menu, Qt::Key_M);
    // The keys wait for a window to have the keyboard, which they look for again now and
    // then: a generous limit, not a decision.
    for (int turn = 0; turn < 3000 && field->text().size() < 2; ++turn)
        QTest::qWait(10);
    EXPECT_EQ(answers, std::vector<int>{IDYES});
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(field->text(), "ab");
}

namespace {

// A field whose key W begins a work that holds input, with its progress window in front,
// until Esc stops it (a long Replace All).
class TWorkStarter : public QLineEdit {
public:
    TWorkStarter(QWidget* parent, int& escapes) : QLineEdit(parent), Escapes(escapes) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_W) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        auto work = std::make_unique<TEscapeCounter>(Escapes);
        work->show();
        TInputHold hold(work.get());
        // The work goes on until it is stopped: a generous limit, not a decision.
        [[maybe_unused]] const bool stopped =
            QTest::qWaitFor([this] { return Escapes > 0; }, 30000);
    }

private:
    int& Escapes;
};

TEST_F(Routing, AnEscTypedBehindTheKeyOfAWorkStopsItAndTheKeysAfterWait) {
    int escapes = 0;
    auto* field = new TWorkStarter(frame->GetHandle(), escapes);
    field->show();
    field->activateWindow();
    field->setFocus();
    TLetterChooses menu;
    menu.Choose = [&] { app.PostKeyCommand([] { ran.push_back("command"); }); };
    // The command's key, then W, Esc and a letter typed behind it in one go: W is delivered
    // once the command has run, and its work takes the Esc that waits behind it.
    QTest::keyClick(&menu, Qt::Key_M);
    QTest::keyClick(field, Qt::Key_W);
    QTest::keyClick(field, Qt::Key_Escape);
    QTest::keyClick(field, Qt::Key_C);
    for (int turn = 0; turn < 3000 && field->text().isEmpty(); ++turn)
        QTest::qWait(10);
    EXPECT_EQ(ran, std::vector<std::string>{"command"});
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(field->text(), "c");
}

} // namespace
