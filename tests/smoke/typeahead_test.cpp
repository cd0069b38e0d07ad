// Keys typed ahead: while the program is busy for a moment, the keys typed meanwhile wait
// in the queue and are then delivered one right after the other, before anything repaints.
// A key that closes a window or a document must leave nothing behind for the keys after
// it: they reach what is still there, or nothing. The keys are posted together and
// processed in one go, as they come from the queue; the sanitizer build reports any use of
// what the first one deleted.
#include "graphs/setup/graphsetupsheet.h"
#include "platform/owl/windowguard.h"
#include "resources/commandids.h"
#include "resources/stringids.h"
#include "tests/worksheet/worksheetfixture.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

using TKey = std::pair<Qt::Key, Qt::KeyboardModifiers>;

// The keys wait in the queue together, each pressed and released. A key's command runs on
// the turn of the loop after the key, and the keys behind it wait for it.
void typeAhead(QWidget* receiver, const std::vector<TKey>& keys) {
    for (auto [key, modifiers] : keys) {
        QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key, modifiers));
        QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
    }
    QApplication::processEvents();
    QApplication::processEvents();
}

// Characters typed ahead, each pressed and released with its text.
std::vector<QKeyEvent*> typedText(const QString& text) {
    std::vector<QKeyEvent*> events;
    for (QChar ch : text) {
        const int key = ch.toUpper().unicode();
        events.push_back(new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(ch)));
        events.push_back(new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch)));
    }
    return events;
}

// How many dialogs or boxes the keys left open, so that runRealDialog closed them.
int leftOpen = 0;

// Runs the real dialog of a modal step; one that the keys did not close is closed after a
// while, so that a test of keys that went elsewhere fails rather than waits.
int runRealDialog(TModalRequest& request) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            ++leftOpen;
            dialog->close();
        }
    });
    watchdog.start(10000);
    return request.RunDefault();
}

struct TypeAhead : WorksheetTest {
    TypeAhead() { startWithDocument(); }

    // The key `key`, then `text` and Return, all waiting in the queue together.
    void keyThenText(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) const {
        QWidget* receiver = editorWidget();
        QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key, modifiers));
        QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
        for (QKeyEvent* event : typedText(text))
            QCoreApplication::postEvent(receiver, event);
        QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return,
                                                            Qt::NoModifier, QStringLiteral("\r")));
        QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return,
                                                            Qt::NoModifier, QStringLiteral("\r")));
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

// The keys typed behind a key that opens a dialog go into that dialog once it is open:
// Ctrl+O, a file's name and Return open the file (the Open dialog starts in the home
// folder).
TEST_F(TypeAhead, AFileNameTypedBehindCtrlOOpensThatFile) {
    scratch.write("home/typed.qvd", "2+3\n");
    const std::string path = "typed.qvd";
    script.then(runRealDialog);
    keyThenText(Qt::Key_O, Qt::ControlModifier, QString::fromStdString(path));
    ASSERT_EQ(documents(), 2);
    EXPECT_NE(caption(1).find("typed.qvd"), std::string::npos) << caption(1);
    EXPECT_EQ(text(), "2+3");
}

// From the empty main window (every document closed) Ctrl+O is the frame's accelerator: the
// name typed behind it reaches the Open dialog whole, and the letters and Ctrl+S typed
// behind its Return wait until the file is open, then go in at the start of its text, where
// the load put the caret, and save it. Each key is typed (as from the window system) before
// the program has run the one before.
TEST_F(TypeAhead, FromTheEmptyMainWindowANameAndKeysTypedBehindCtrlOOpenTheFileAndActInIt) {
    scratch.write("home/typed.qvd", "2+3\r\n");
    command(qv::cmd::FileClose);
    QApplication::processEvents();
    ASSERT_EQ(documents(), 0);
    script.then(runRealDialog);
    QWidget* main = frame().GetHandle();
    QTest::keyClick(main, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClicks(main, "typed.qvd");
    QTest::keyClick(main, Qt::Key_Return);
    QTest::keyClicks(main, "k");
    QTest::keyClick(main, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return scratch.read("home/typed.qvd").starts_with("k2+3\r\n"); }, 20000))
        << scratch.read("home/typed.qvd");
    ASSERT_EQ(documents(), 1);
    EXPECT_EQ(text(), "k2+3");
}

// A Return typed behind a name that no file has opens the dialog's box that says so, over
// the dialog: the keys typed after it go into that box, the first Esc closes it and the
// second the dialog.
TEST_F(TypeAhead, EscTypedBehindANameThatNoFileHasClosesTheBoxThatSaysSoThenTheDialog) {
    leftOpen = 0;
    script.then(runRealDialog);
    QWidget* receiver = editorWidget();
    std::vector<QKeyEvent*> events{
        new QKeyEvent(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier),
        new QKeyEvent(QEvent::KeyRelease, Qt::Key_O, Qt::ControlModifier)};
    for (QKeyEvent* event : typedText(QStringLiteral("nothing.qvd")))
        events.push_back(event);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Escape}) {
        events.push_back(new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        events.push_back(new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    }
    for (QKeyEvent* event : events)
        QCoreApplication::postEvent(receiver, event);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(leftOpen, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(documents(), 1);
    EXPECT_EQ(text(), "");
}

// F9 in a document without a graph offers the quick graph utility; the Return typed behind
// it takes the offer.
TEST_F(TypeAhead, ReturnTypedBehindF9AnswersTheQuickGraphOffer) {
    script.then(runRealDialog);
    keyThenText(Qt::Key_F9, Qt::NoModifier, QString());
    EXPECT_EQ(script.kinds, std::vector{TModalRequest::Kind::Dialog});
    EXPECT_TRUE(document().IsQuickGraphOpen());
    EXPECT_EQ(text(), "");
}

// The quick graph offer is a question: the letter of its No typed behind F9 answers it as a
// box's letter does, and the graph window takes the editor's place.
TEST_F(TypeAhead, NTypedBehindF9AnswersTheQuickGraphOfferNo) {
    leftOpen = 0;
    script.then(runRealDialog);
    typeAhead(editorWidget(), {{Qt::Key_F9, Qt::NoModifier}, {Qt::Key_N, Qt::NoModifier}});
    EXPECT_EQ(script.kinds, std::vector{TModalRequest::Kind::Dialog});
    EXPECT_EQ(leftOpen, 0);
    EXPECT_TRUE(document().IsGraphWindowOpen());
    EXPECT_FALSE(document().IsQuickGraphOpen());
    EXPECT_EQ(text(), "");
}

// F9 takes the document back to its editor and deletes the Graph Setup sheet; the Ctrl+Tab
// typed with it still goes to the sheet's tabs, which Qt deletes only later.
TEST_F(TypeAhead, F9WithCtrlTabClosesTheGraphWindowAndItsSheetAndNothingMore) {
    document().CmGraphFunctionsSetup();
    QApplication::processEvents();
    TGraphSetupSheet* sheet = document().GetGraphSetupPropertySheet();
    ASSERT_TRUE(sheet && sheet->IsWindow());
    auto* tabs = sheet->GetHandle()->findChild<QTabWidget*>();
    ASSERT_TRUE(tabs);

    typeAhead(tabs, {{Qt::Key_F9, Qt::NoModifier}, {Qt::Key_Tab, Qt::ControlModifier}});

    EXPECT_EQ(document().GetGraphSetupPropertySheet(), nullptr);
    EXPECT_FALSE(document().IsGraphWindowOpen());
    EXPECT_TRUE(document().IsMathEditorOpen());
}

// Ctrl+F4 asks whether to save the changed document. A command queued behind it (the File
// menu's Close, Save, Show Graph Window) runs inside that question's loop: the document
// asking is no longer the current one, so the command leaves it to its question.
TEST_F(TypeAhead, CommandsQueuedBehindACloseLeaveTheAskingDocumentAlone) {
    for (int id : {qv::cmd::FileClose, qv::cmd::FileSave, qv::cmd::ShowGraphWindow}) {
        SCOPED_TRACE(id);
        client().CmFileNew();
        type("x = 1");
        const int before = documents();
        TDocumentHub* currentWhileAsking = current();
        script.then([&](TModalRequest&) {
            currentWhileAsking = current();
            command(id);
            QApplication::processEvents();
            return IDNO;
        });
        typeAhead(editorWidget(), {{Qt::Key_F4, Qt::ControlModifier}});
        EXPECT_EQ(currentWhileAsking, nullptr);
        EXPECT_EQ(documents(), before - 1);
        QApplication::processEvents(); // the closed document is deleted
    }
    EXPECT_EQ(script.kinds.size(), 3u); // one question each
}

// F9 offers the quick graph utility; File > Close, chosen just before, runs inside the
// offer's loop and closes the document. The document waits for its deletion until the offer
// has its answer, and its graph command then ends there.
TEST_F(TypeAhead, ADocumentClosedInsideItsOwnGraphOfferIsKeptUntilTheOfferEnds) {
    TWindowGuard closing(&document());
    bool keptWhileOffered = false;
    script.then([&](TModalRequest&) {
        command(qv::cmd::FileClose);
        QApplication::processEvents();
        keptWhileOffered = closing.Get() && !closing.Get()->IsWindow();
        return IDCANCEL;
    });
    typeAhead(editorWidget(), {{Qt::Key_F9, Qt::NoModifier}});
    EXPECT_EQ(script.kinds, std::vector{TModalRequest::Kind::Dialog});
    EXPECT_TRUE(keptWhileOffered);
    EXPECT_EQ(documents(), 0);
    QTest::qWait(200); // back in the program's own loop
    EXPECT_EQ(closing.Get(), nullptr);
}

// A document whose window is gone waits for its deletion; until then it is nobody's current
// document, and a graph command that reaches it anyway (its graph window cannot open now)
// opens nothing rather than trying again and again.
TEST_F(TypeAhead, ADocumentThatIsGoingIsNotCurrentAndOpensNoGraphWindow) {
    TZentorComLineWindow& going = document();
    TDocumentFrame* frame = client().GetComLineChild(0);
    frame->Destroy();
    EXPECT_EQ(current(), nullptr);

    going.CmGraphFunctionsSetup();
    going.ShowGraphWindow(nullptr, false);
    EXPECT_FALSE(going.IsGraphWindowOpen());
    EXPECT_EQ(going.GetGraphSetupPropertySheet(), nullptr);
    client().Condemn(frame);
    QApplication::processEvents();
}

// A key's command whose turn comes while a box is open (one that opened just after the key)
// waits until the box is answered, and then runs.
TEST_F(TypeAhead, AKeyCommandWhoseTurnComesInsideABoxRunsAfterIt) {
    int documentsInsideTheBox = 0;
    script.then([&](TModalRequest&) {
        QApplication::processEvents();
        documentsInsideTheBox = documents();
        return IDOK;
    });
    QWidget* receiver = editorWidget();
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier));
    QCoreApplication::postEvent(receiver,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_N, Qt::ControlModifier));
    QMetaObject::invokeMethod(
        receiver,
        [this] {
            app->DispMessageBox(nullptr, "a box", qv::str::ProgramName,
                                MB_TASKMODAL | MB_ICONINFORMATION);
        },
        Qt::QueuedConnection);
    for (int turn = 0; turn < 500 && documents() < 2; ++turn)
        QTest::qWait(10);
    EXPECT_EQ(documentsInsideTheBox, 1);
    EXPECT_EQ(documents(), 2);
}

} // namespace
