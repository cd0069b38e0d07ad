// What the user does while a large document is being opened: its text goes into the
// editor in pieces and the waiting messages are processed between them, so keys, commands
// and closes arrive in the middle of the load. None of them may touch the half-loaded
// document: saves are refused with a notice, keys and clicks wait for the load, a close
// cancels it, and the file on disk stays byte for byte. A file that cannot be read leaves
// one notice and no window.
#include "platform/owl/inputhold.h"
#include "resources/commandids.h"
#include "shell/progressdialog.h"
#include "tests/worksheet/worksheetfixture.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace {

const std::string stillOpening =
    "The document is still being opened and is not saved. Its file stays as it is.";

class LoadingDocument : public WorksheetTest {
protected:
    // A document of a few pieces, saved by the program, and no document open.
    LoadingDocument() {
        startWithDocument();
        for (int i = 0; worksheet.size() < (std::size_t{5} << 19); ++i)
            worksheet += "v" + std::to_string(i % 97) + " = " + std::to_string(i) + ".25\r\n";
        editor().SetWindowText(worksheet.c_str());
        path = scratch.path("large.qvd");
        script.then([this](TModalRequest& request) {
            dynamic_cast<TFileDialogRequest&>(request).Data.FileName = path;
            return IDOK;
        });
        command(qv::cmd::FileSave);
        command(qv::cmd::FileClose);
        QApplication::processEvents();
        bytes = scratch.read("large.qvd");
        EXPECT_EQ(bytes.substr(0, worksheet.size()), worksheet);
        EXPECT_EQ(documents(), 0);
        script.messages.clear();
    }
    ~LoadingDocument() override { TZentorMathEditorWindow::SetLoadPieceHook({}); }

    // Opens the document, doing `during` once while its text goes into the editor.
    bool openDoing(const std::function<void()>& during) {
        bool done = false;
        TZentorMathEditorWindow::SetLoadPieceHook([&] {
            if (std::exchange(done, true))
                return;
            EXPECT_TRUE(current() && current()->IsLoading());
            during();
        });
        const bool opened = client().OpenFile(path.c_str());
        TZentorMathEditorWindow::SetLoadPieceHook({});
        EXPECT_TRUE(done);
        return opened;
    }
    std::string progressText() const {
        TProgressDialog* dialog = app->GetProgressDialog();
        return dialog ? dialog->GetText() : std::string();
    }

    std::string worksheet;
    std::string path;
    std::string bytes;
};

// Text typed ahead while the document opens reaches the progress dialog, which has the
// focus: it is refused with the notice, and Space and Return do not press Cancel.
TEST_F(LoadingDocument, TextTypedIntoTheProgressDialogGetsTheNoticeAndCancelsNothing) {
    ASSERT_TRUE(openDoing([&] {
        QWidget* dialog = app->GetProgressDialog()->GetHandle();
        for (Qt::Key key : {Qt::Key_X, Qt::Key_Space, Qt::Key_Return, Qt::Key_F9}) {
            SCOPED_TRACE(key);
            app->GetProgressDialog()->SetText("");
            QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            QTest::keyClick(focus, key);
            EXPECT_EQ(progressText(), "Wait until the file is open, or press Cancel.");
        }
        EXPECT_FALSE(app->ProgressCancelled());
    }));
    EXPECT_EQ(documents(), 1);
    EXPECT_FALSE(current()->IsPartial());
}

// A key typed in the first moment of the load, while the file is still read, gets the
// notice, and the notice stays while the reading goes on from part to part (their lines
// would replace it before it could be read).
TEST_F(LoadingDocument, TheNoticeStaysWhileTheFileIsReadOn) {
    // The key comes as the progress dialog shows, and is taken at the reading's next turn
    // of the event loop.
    struct TTypeAsTheDialogShows : QObject {
        TTypeAsTheDialogShows(TZentorApp& app, QWidget* frame) : App(app), Frame(frame) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            TProgressDialog* dialog = App.GetProgressDialog();
            if (!Typed && event->type() == QEvent::Show && dialog &&
                watched == dialog->GetHandle()) {
                Typed = true;
                for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                    QCoreApplication::postEvent(
                        Frame, new QKeyEvent(type, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
            }
            return false;
        }
        TZentorApp& App;
        QWidget* Frame;
        bool Typed = false;
    } typist(*app, frame().GetHandle());
    qApp->installEventFilter(&typist);
    std::string shown;
    ASSERT_TRUE(openDoing([&] {
        if (shown.empty())
            shown = progressText();
    }));
    qApp->removeEventFilter(&typist);
    EXPECT_TRUE(typist.Typed);
    EXPECT_EQ(shown, "Wait until the file is open, or press Cancel.");
}

TEST_F(LoadingDocument, SavesKeysAndTypingDuringTheLoadLeaveTheFileAndTheTextWhole) {
    script.answer(IDOK).answer(IDOK);
    ASSERT_TRUE(openDoing([&] {
        // The user's keys wait for the load, and the dialog says so; the dialog itself
        // takes no command keys.
        QTest::keyClick(frame().GetHandle(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(progressText(), "Wait until the file is open, or press Cancel.");
        QTest::keyClick(app->GetProgressDialog()->GetHandle(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClicks(editorWidget(), "typed");
        QTest::keyClick(editorWidget(), Qt::Key_Return);
        // The commands, however they come, are greyed or refused.
        TCommandEnabler save(qv::cmd::FileSave);
        editor().CeFileSave(save);
        EXPECT_FALSE(save.Enabled);
        command(qv::cmd::FileSave);
        command(qv::cmd::FileSaveAs);
        command(qv::cmd::FilePrint);
        EXPECT_EQ(scratch.read("large.qvd"), bytes);
    }));
    EXPECT_EQ(script.messages, std::vector<std::string>({stillOpening, stillOpening}));
    EXPECT_EQ(scratch.read("large.qvd"), bytes);
    EXPECT_EQ(text(), worksheet);
    EXPECT_FALSE(editor().IsModifiedAnyhow());
    EXPECT_FALSE(current()->IsLoading());
}

TEST_F(LoadingDocument, ClosingDuringTheLoadCancelsItWithoutAQuestion) {
    EXPECT_FALSE(openDoing([&] {
        for (QWidget* window : {frame().GetHandle(), app->GetProgressDialog()->GetHandle()})
            QTest::keyClick(window, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_EQ(documents(), 1);
        command(qv::cmd::FileClose);
    }));
    QApplication::processEvents();
    EXPECT_EQ(documents(), 0);
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(scratch.read("large.qvd"), bytes);
    // The program goes on and opens the file whole.
    ASSERT_TRUE(client().OpenFile(path.c_str()));
    EXPECT_EQ(text(), worksheet);
}

TEST_F(LoadingDocument, TheProgressDialogsCancelStillAnswersAndTheDocumentGoes) {
    EXPECT_FALSE(openDoing([&] {
        QWidget* dialog = app->GetProgressDialog()->GetHandle();
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text() == "Cancel")
                QTest::mouseClick(button, Qt::LeftButton);
    }));
    QApplication::processEvents();
    EXPECT_EQ(documents(), 0);
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(scratch.read("large.qvd"), bytes);
}

TEST_F(LoadingDocument, ExitDuringTheLoadCancelsItAndThenClosesTheProgram) {
    EXPECT_FALSE(openDoing([&] {
        frame().GetHandle()->close();
        EXPECT_TRUE(frame().IsWindow());
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame().IsWindow(); }, 5000));
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(scratch.read("large.qvd"), bytes);
}

// A load cut off by an exception still ends: the progress dialog goes, the other windows
// take input again, and the document, which holds only part of its file, is never saved
// over it and closes without a question.
TEST_F(LoadingDocument, ALoadCutOffByAnExceptionEndsAndTheDocumentStillCloses) {
    struct PieceFailed {};
    TZentorMathEditorWindow::SetLoadPieceHook([] { throw PieceFailed(); });
    EXPECT_THROW(client().OpenFile(path.c_str()), PieceFailed);
    TZentorMathEditorWindow::SetLoadPieceHook({});
    QApplication::processEvents();
    ASSERT_EQ(documents(), 1);
    EXPECT_FALSE(current()->IsLoading());
    EXPECT_FALSE(TInputHold::Active());
    EXPECT_EQ(app->GetProgressDialog(), nullptr);

    script.answer(IDOK);
    command(qv::cmd::FileSave);
    EXPECT_EQ(script.messages, std::vector<std::string>({stillOpening}));
    command(qv::cmd::FileClose);
    QApplication::processEvents();
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(scratch.read("large.qvd"), bytes);
}

// An opening that fails or is cancelled leaves the document that was open as it was: still
// maximized, and the main window's title still naming it.
TEST_F(LoadingDocument, AFailedOrCancelledOpeningLeavesTheOpenDocumentMaximizedAndNamed) {
    const std::function<bool()> openings[] = {
        [&] {
            return openDoing([&] {
                QWidget* dialog = app->GetProgressDialog()->GetHandle();
                for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                    if (button->text() == "Cancel")
                        QTest::mouseClick(button, Qt::LeftButton);
            });
        },
        [&] {
            script.answer(IDOK);
            return client().OpenFile("/proc/self/mem");
        },
    };
    for (const auto& opening : openings) {
        command(qv::cmd::FileNew);
        QApplication::processEvents();
        ASSERT_EQ(documents(), 1);
        TMDIChild* open = client().GetActiveMDIChild();
        ASSERT_TRUE(open && open->IsZoomed());
        const std::string title = frame().GetHandle()->windowTitle().toStdString();
        EXPECT_NE(title.find(caption(0)), std::string::npos) << title;

        EXPECT_FALSE(opening());
        QApplication::processEvents();
        EXPECT_EQ(documents(), 1);
        EXPECT_EQ(client().GetActiveMDIChild(), open);
        EXPECT_TRUE(open->IsZoomed());
        EXPECT_EQ(frame().GetHandle()->windowTitle().toStdString(), title);
        command(qv::cmd::FileClose);
        QApplication::processEvents();
    }
}

// The file passed the checks before the document window was made, then it went away,
// became a folder, or could not be read after all.
TEST_F(LoadingDocument, AFileThatFailsToReadGivesOneNoticeAndNoWindow) {
    const std::function<void()> changes[] = {
        [&] { std::filesystem::remove(path); },
        [&] {
            std::filesystem::remove(path);
            std::filesystem::create_directory(path);
        },
    };
    for (const auto& change : changes) {
        std::filesystem::remove_all(path);
        scratch.write("large.qvd", bytes);
        script.messages.clear();
        script.answer(IDOK);
        QTimer::singleShot(0, change);
        EXPECT_FALSE(client().OpenFile(path.c_str()));
        QApplication::processEvents();
        EXPECT_EQ(documents(), 0);
        EXPECT_EQ(script.messages.size(), 1u);
        std::filesystem::remove_all(path);
    }
    script.messages.clear();
    script.answer(IDOK);
    EXPECT_FALSE(client().OpenFile("/proc/self/mem"));
    QApplication::processEvents();
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(script.messages.size(), 1u);
}

} // namespace
