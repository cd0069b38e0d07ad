// The global keys reach the current document's commands whatever window has the focus,
// with the modifiers held at the time of each key.
#include "platform/owl/framewindow.h"
#include "platform/owl/menuchoice.h"
#include "platform/win/services/help.h"
#include "resources/commandids.h"
#include "resources/stringids.h"
#include "shell/plaindocument.h"
#include "shell/worksheetfactory.h"
#include "tests/shell/shellfixture.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QWindow>

namespace {

namespace cmd = qv::cmd;

std::vector<std::string> calls;

// A point grid and a function solver that record the keys they get.
struct TRecordingGrid : TPointGridKeys {
    bool IsFocusInDataCtrl() override { return FocusInData; }
    void ExecuteDownArrow() override { calls.push_back("next row"); }
    void ExecuteRightArrow(bool) override { calls.push_back("next cell"); }
    bool FocusInData = true;
};

struct TRecordingSolver : TFunctionSolverKeys {
    bool CanExecuteEquals() override { return CanEquals; }
    void CmEquals() override { calls.push_back("solve"); }
    void CmReturnPressed() override { calls.push_back("next field"); }
    void CmShiftReturnPressed() override { calls.push_back("previous field"); }
    bool CanEquals = true;
};

// A document that records what the keys ask of it.
class TRecordingDocument : public TPlainDocument {
public:
    TRecordingDocument() : TPlainDocument(nullptr) {}
    void CmOpenVariableManager() override { calls.push_back("variables manager"); }
    void CmOpenFunctionManager() override { calls.push_back("function manager"); }
    void CmOpenFunctionLibrary() override { calls.push_back("function library"); }
    void ToggleGraphWindow() override { calls.push_back("graph window"); }
    void CmOpenVarListWindow() override { calls.push_back("variables list"); }
    void CmOpenFunListWindow() override { calls.push_back("functions list"); }
    void ProcessComLine(bool newLine, bool reportEmpty, bool inPlace) override {
        calls.push_back("evaluate");
    }
    bool IsGraphWindowShown() const override { return GraphShown; }
    TDocumentKeyTargets GetKeyTargets() const override { return Targets; }
    bool GraphShown = false;
    TDocumentKeyTargets Targets;
};

class TRecordingFactory : public TWorksheetFactory {
public:
    TDocumentHub* MakeDocument(const char*) override { return new TRecordingDocument; }
    TWindow* MakeCalculator(TWindow* client) override {
        auto* calculator = new TWindow(client, "Calculator");
        calculator->Attr.Style = 0;
        return calculator;
    }
};

struct Keys : ShellTest {
    Keys() {
        calls.clear();
        SetWorksheetFactory(std::make_unique<TRecordingFactory>());
    }
    ~Keys() override {
        app.reset();
        SetWorksheetFactory(nullptr);
    }
    QWidget* editor() const { return current()->GetMathEditor()->GetHandle(); }
    // A key's command runs once the key has been delivered, on the next turn of the loop.
    void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        calls.clear();
        QTest::keyClick(target, key, modifiers);
        QApplication::processEvents();
    }
};

TEST_F(Keys, FunctionKeysReachTheCurrentDocument) {
    startAgain();
    const std::pair<Qt::Key, const char*> cases[] = {
        {Qt::Key_F6, "variables manager"}, {Qt::Key_F7, "function manager"},
        {Qt::Key_F8, "function library"},  {Qt::Key_F9, "graph window"},
        {Qt::Key_F11, "variables list"},   {Qt::Key_F12, "functions list"},
    };
    for (auto [key, call] : cases) {
        press(editor(), key);
        EXPECT_EQ(calls, std::vector<std::string>{call}) << call;
    }
    // F11 and F12 leave a document alone while its graph window is shown.
    static_cast<TRecordingDocument*>(current())->GraphShown = true;
    press(editor(), Qt::Key_F11);
    press(editor(), Qt::Key_F12);
    EXPECT_TRUE(calls.empty());
    press(editor(), Qt::Key_F9);
    EXPECT_EQ(calls, std::vector<std::string>{"graph window"});
}

// File > Close chosen just before F6 or F7: the close, queued first, runs first, and the
// key's command finds its document closed; it opens nothing that would outlive it.
TEST_F(Keys, AKeyOfADocumentClosedBeforeItsCommandRunsOpensNothing) {
    startAgain();
    press(editor(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(documents(), 2);
    for (Qt::Key key : {Qt::Key_F6, Qt::Key_F7}) {
        calls.clear();
        PostMenuChoice([this] { return frame().GetCommandTarget(); }, cmd::FileClose);
        QTest::keyClick(editor(), key);
        QApplication::processEvents();
        EXPECT_TRUE(calls.empty()) << testing::PrintToString(calls);
    }
    EXPECT_EQ(documents(), 0);
}

TEST_F(Keys, F5SwitchesTheCalculatorAndCtrlKeysRunTheFileCommands) {
    startAgain();
    TWindow* calculator = client().GetCalculator();
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(calculator->IsWindow()); // shown with the first document
    press(editor(), Qt::Key_F5);
    EXPECT_FALSE(calculator->IsWindow());
    EXPECT_FALSE(app->IsCalculatorShown());
    press(editor(), Qt::Key_F5);
    EXPECT_TRUE(calculator->IsWindow());
    EXPECT_TRUE(app->IsCalculatorShown());

    press(editor(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(documents(), 2);
    // A plain N is typed: the Ctrl key of the earlier press is not remembered.
    press(editor(), Qt::Key_N);
    EXPECT_EQ(documents(), 2);
    EXPECT_EQ(current()->GetMathEditor()->GetWindowText(), "n");
}

TEST_F(Keys, CtrlF4ClosesTheCurrentDocumentAsCtrlWDoes) {
    startAgain();
    press(editor(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(documents(), 2);
    press(editor(), Qt::Key_F4); // without Ctrl, F4 closes nothing
    QApplication::processEvents();
    EXPECT_EQ(documents(), 2);
    press(editor(), Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(documents(), 1);
    EXPECT_EQ(caption(0), "1 - MATH EDITOR");
    press(editor(), Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(documents(), 0);
}

// A key that would open, save or close a document while a modal step waits (a question,
// the file dialog of a save) would pull the document from under it. The keys go to the
// modal window, which is the active one; only the help keys act.
TEST_F(Keys, WhileAModalStepWaitsTheDocumentKeysAreLeftAlone) {
    startAgain();
    script.then([&](TModalRequest&) {
        QLineEdit modal;
        modal.show();
        QApplication::setActiveWindow(&modal);
        for (Qt::Key key : {Qt::Key_F4, Qt::Key_N, Qt::Key_S})
            press(&modal, key, Qt::ControlModifier);
        press(&modal, Qt::Key_F9);
        QApplication::processEvents();
        EXPECT_EQ(documents(), 1);
        EXPECT_TRUE(calls.empty());
        // The help closes nothing: F1 opens it also here, where no Help button is shown.
        press(&modal, Qt::Key_F1);
        EXPECT_NE(qv::win::GetHelpWindow(), nullptr);
        return IDOK;
    });
    app->DispMessageBox(&frame(), "A question", qv::str::ProgramName, MB_OK | MB_ICONQUESTION);
    EXPECT_EQ(script.kinds.size(), 1u);
    EXPECT_EQ(documents(), 1);
}

TEST_F(Keys, WithoutADocumentTheKeysAreLeftAlone) {
    startAgain();
    command(cmd::FileClose);
    QApplication::processEvents();
    ASSERT_EQ(documents(), 0);
    press(frame().GetHandle(), Qt::Key_F6);
    EXPECT_TRUE(calls.empty());
    // Ctrl+N still makes a document, through the frame's own shortcut.
    press(frame().GetHandle(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(documents(), 1);
}

TEST_F(Keys, EqualsEvaluatesTheWorksheetLineWhenThatIsTheMethod) {
    IniFile(settingsPath()).WriteInt("OPTIONS", "CalculationMethod", 2);
    startAgain();
    TEditFile* edit = current()->GetMathEditor();
    edit->Insert("2+3");
    press(editor(), Qt::Key_Equal);
    EXPECT_EQ(calls, std::vector<std::string>{"evaluate"});
    EXPECT_EQ(edit->GetWindowText(), "2+3");

    // After ":" the "=" is typed, for ":=".
    edit->Insert(" x:");
    press(editor(), Qt::Key_Equal);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(edit->GetWindowText(), "2+3 x:=");

    // Typed into another field, it stays an "=".
    QLineEdit field;
    field.show();
    press(&field, Qt::Key_Equal);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(field.text(), "=");
}

TEST_F(Keys, WithEnterAsTheMethodEqualsIsTyped) {
    startAgain();
    press(editor(), Qt::Key_Equal);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(current()->GetMathEditor()->GetWindowText(), "=");
}

TEST_F(Keys, F1OpensTheHelpAndShiftF1AndEscLeaveHelpMode) {
    startAgain();
    press(editor(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(app->InHelpMode());
    press(editor(), Qt::Key_Escape);
    EXPECT_FALSE(app->InHelpMode());
    press(editor(), Qt::Key_F1, Qt::ShiftModifier);
    press(editor(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_FALSE(app->InHelpMode());

    press(editor(), Qt::Key_F1);
    ASSERT_NE(qv::win::GetHelpWindow(), nullptr);
    EXPECT_TRUE(qv::win::GetHelpWindow()->source().toLocalFile().endsWith("index.html"));
    // Esc closes it, as it closes the other windows in front of the worksheet.
    const QPointer<QTextBrowser> help = qv::win::GetHelpWindow();
    press(help, Qt::Key_Escape);
    EXPECT_TRUE(!help || help->isHidden());
    EXPECT_EQ(qv::win::GetHelpWindow(), nullptr);
}

// Ctrl+O typed into the help window opens the file dialog. Its loop lets the window manager
// close the help window, which is then deleted; Qt, which delivers the key to that window in
// steps, must not be left holding it: the command runs once the key is done.
TEST_F(Keys, AWindowClosedInTheLoopOfAKeysCommandOutlivesTheKey) {
    startAgain();
    press(editor(), Qt::Key_F1);
    QPointer<QTextBrowser> help = qv::win::GetHelpWindow();
    ASSERT_TRUE(help);
    QWindow* target = help->windowHandle();
    ASSERT_NE(target, nullptr);
    script.then([&](TModalRequest&) {
        QCloseEvent close; // as the window manager closes a window: to its native window
        QApplication::sendEvent(target, &close);
        QTest::qWait(20); // the dialog's loop: deferred deletions run here
        return IDCANCEL;
    });
    // Through the window system, as a key typed at the screen comes: a shortcut check, then
    // the press, both aimed at `target` (its release would go where the focus is then).
    QTest::keyPress(target, Qt::Key_O, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_EQ(script.kinds, std::vector{TModalRequest::Kind::FileDialog});
    // Deleted once the dialog is over and the key done, not inside the dialog's loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !help; }, 5000));
}

// A window of its own, made the active one.
std::unique_ptr<TFrameWindow> activeWindow(const char* title) {
    auto window = std::make_unique<TFrameWindow>(nullptr, title);
    window->Create();
    window->Show(SW_SHOW);
    window->GetHandle()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window->GetHandle()));
    return window;
}

TEST_F(Keys, EnterAndTabMoveThroughThePointGridsOfTheActiveSheet) {
    startAgain();
    auto* document = static_cast<TRecordingDocument*>(current());
    TRecordingGrid points, dataPoints;
    auto sheet = activeWindow("Graph Setup");
    document->Targets.GraphSetupSheet = sheet.get();
    document->Targets.PointsPage = &points;
    press(sheet->GetHandle(), Qt::Key_Return);
    EXPECT_EQ(calls, std::vector<std::string>{"next row"});
    press(sheet->GetHandle(), Qt::Key_Tab);
    EXPECT_EQ(calls, std::vector<std::string>{"next cell"});
    points.FocusInData = false;
    press(sheet->GetHandle(), Qt::Key_Tab);
    EXPECT_TRUE(calls.empty());
    // Another page: Enter is still kept from the sheet's default button.
    document->Targets.PointsPage = nullptr;
    press(sheet->GetHandle(), Qt::Key_Return);
    EXPECT_TRUE(calls.empty());

    auto dialog = activeWindow("Data Points");
    document->Targets.DataPointsDialog = dialog.get();
    document->Targets.DataPointsGrid = &dataPoints;
    press(dialog->GetHandle(), Qt::Key_Return);
    press(dialog->GetHandle(), Qt::Key_Tab);
    EXPECT_EQ(calls, std::vector<std::string>{"next cell"});
}

TEST_F(Keys, TheActiveFunctionSolverTakesTabAndEquals) {
    startAgain();
    auto* document = static_cast<TRecordingDocument*>(current());
    TRecordingSolver solver;
    auto window = activeWindow("Function Solver");
    document->Targets.LibraryFunctionSolver = window.get();
    document->Targets.LibraryFunctionSolverKeys = &solver;
    press(window->GetHandle(), Qt::Key_Tab);
    EXPECT_EQ(calls, std::vector<std::string>{"next field"});
    press(window->GetHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(calls, std::vector<std::string>{"previous field"});
    press(window->GetHandle(), Qt::Key_Equal);
    EXPECT_EQ(calls, std::vector<std::string>{"solve"});
    solver.CanEquals = false;
    press(window->GetHandle(), Qt::Key_Equal);
    EXPECT_TRUE(calls.empty());
}

} // namespace
