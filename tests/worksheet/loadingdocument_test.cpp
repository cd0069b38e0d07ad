// What the user does while a large document is being opened: its text goes into the
// editor in pieces and the waiting messages are processed between them, so keys, commands
// and closes arrive in the middle of the load. None of them may touch the half-loaded
// document: commands that save are refused with a notice, clicks are refused, keys wait
// until the document is open and then act in it in their order, a close cancels the load,
// and the file on disk stays byte for byte until a key typed meanwhile saves the whole
// document. A file that cannot be read leaves one notice and no window. Keys typed for an
// opening that makes no document go nowhere, and a box the opening shows takes its keys.
// Keys typed during a save go into the document once it is saved.
#include "platform/owl/inputhold.h"
#include "platform/win/profile/filestore.h"
#include "resources/commandids.h"
#include "shell/progressdialog.h"
#include "tests/worksheet/worksheetfixture.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>

namespace {

const std::string stillOpening =
    "The document is still being opened and is not saved. Its file stays as it is.";

class LoadingDocument : public WorksheetTest {
protected:
    // A document of a few pieces, saved by the program, and no document open.
    LoadingDocument() {
        startWithDocument();
        // A comment first: Return typed at the start of the text evaluates nothing.
        worksheet = "// a table\r\n";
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
        return openDoing(during, [&] { return client().OpenFile(path.c_str()); });
    }
    // The same, begun by Ctrl+O typed into `inFront`, whose dialog is answered with the
    // document's name.
    bool openByCtrlODoing(QWidget* inFront, const std::function<void()>& during) {
        return openDoing(during, [&] {
            const int before = documents();
            openByCtrlO(inFront, path);
            return documents() > before;
        });
    }
    bool openDoing(const std::function<void()>& during, const std::function<bool()>& open) {
        bool done = false;
        TZentorMathEditorWindow::SetLoadPieceHook([&] {
            if (std::exchange(done, true))
                return;
            EXPECT_TRUE(current() && current()->IsLoading());
            during();
        });
        const bool opened = open();
        TZentorMathEditorWindow::SetLoadPieceHook({});
        EXPECT_TRUE(done);
        return opened;
    }
    // Ctrl+O typed into `inFront`, followed by `typed`, its dialog answered with `named`
    // (`answered` runs then, and the script's steps that `scriptAfter` adds come after that
    // answer); returns once the opening has ended (no box, no progress).
    void openByCtrlO(QWidget* inFront, const std::string& named, const std::string& typed = "",
                     const std::function<void()>& answered = {},
                     const std::function<void()>& scriptAfter = {}) {
        bool asked = false;
        script.then([&](TModalRequest& request) {
            asked = true;
            dynamic_cast<TFileDialogRequest&>(request).Data.FileName = named;
            if (answered)
                answered();
            return IDOK;
        });
        if (scriptAfter)
            scriptAfter();
        QTest::keyClick(inFront, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClicks(inFront, QString::fromStdString(typed));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return asked && !QApplication::activeModalWidget() && !app->GetProgressDialog() &&
                       !(current() && current()->IsLoading());
            },
            10000));
    }
    // Waits (within a generous limit) until the keys typed during the load have acted.
    bool textBecomes(const std::string& expected) const {
        return QTest::qWaitFor([&] { return text() == expected; }, 10000);
    }
    // A new document in front, empty, whose editor takes keys typed during an opening.
    QWidget* documentInFront() {
        command(qv::cmd::FileNew);
        QApplication::processEvents();
        EXPECT_EQ(documents(), 1);
        return editorWidget();
    }
    void clickCancel() const {
        QWidget* dialog = app->GetProgressDialog()->GetHandle();
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text() == "Cancel")
                QTest::mouseClick(button, Qt::LeftButton);
    }
    std::string progressText() const {
        TProgressDialog* dialog = app->GetProgressDialog();
        return dialog ? dialog->GetText() : std::string();
    }

    std::string worksheet;
    std::string path;
    std::string bytes;
};

// Keys typed ahead while the document opens reach the progress dialog, which has the
// focus: Return and Space do not press its Cancel, and the keys wait until the document is
// open; then they act in their order where the load put the caret, at the start of the text.
TEST_F(LoadingDocument, KeysTypedIntoTheProgressDialogWaitForTheDocumentAndCancelNothing) {
    ASSERT_TRUE(openDoing([&] {
        QWidget* dialog = app->GetProgressDialog()->GetHandle();
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_X, Qt::Key_Space})
            QTest::keyClick(focus, key);
        EXPECT_FALSE(app->ProgressCancelled());
        EXPECT_FALSE(text().starts_with("\r\n")) << "a key acted while the text went in";
    }));
    EXPECT_TRUE(textBecomes("\r\nx " + worksheet)) << text().substr(0, 40);
    EXPECT_FALSE(current()->IsPartial());
}

// A click into the main window while the file is still read is refused with the notice,
// which stays while the reading goes on from part to part (their lines would replace it
// before it could be read). A key typed at the same moment waits for the document.
TEST_F(LoadingDocument, TheNoticeOfARefusedClickStaysWhileTheFileIsReadOn) {
    // The click and the key come as the progress dialog shows, and are taken at the
    // reading's next turn of the event loop.
    struct TClickAsTheDialogShows : QObject {
        TClickAsTheDialogShows(TZentorApp& app, QWidget* frame) : App(app), Frame(frame) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            TProgressDialog* dialog = App.GetProgressDialog();
            if (!Done && event->type() == QEvent::Show && dialog &&
                watched == dialog->GetHandle()) {
                Done = true;
                const QPointF at(10, 10);
                for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                    QCoreApplication::postEvent(
                        Frame, new QMouseEvent(type, at, Frame->mapToGlobal(at), Qt::LeftButton,
                                               type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                : Qt::NoButton,
                                               Qt::NoModifier));
                for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                    QCoreApplication::postEvent(
                        Frame, new QKeyEvent(type, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
            }
            return false;
        }
        TZentorApp& App;
        QWidget* Frame;
        bool Done = false;
    } user(*app, frame().GetHandle());
    qApp->installEventFilter(&user);
    std::string shown;
    ASSERT_TRUE(openDoing([&] {
        if (shown.empty())
            shown = progressText();
    }));
    qApp->removeEventFilter(&user);
    EXPECT_TRUE(user.Done);
    EXPECT_EQ(shown, "Wait until the file is open, or press Cancel.");
    EXPECT_TRUE(textBecomes("x" + worksheet)) << text().substr(0, 40);
}

// The commands that would save or print the half-loaded document are greyed or refused,
// and the file stays as it is while the text goes in. The letters and the Ctrl+S typed
// meanwhile act once the document is open, in their order: the file is saved whole, with
// the letters where the load put the caret.
TEST_F(LoadingDocument, CommandsDuringTheLoadAreRefusedAndKeysTypedMeanwhileSaveTheWholeDocument) {
    script.answer(IDOK).answer(IDOK);
    ASSERT_TRUE(openDoing([&] {
        QTest::keyClicks(editorWidget(), "typed");
        QTest::keyClick(app->GetProgressDialog()->GetHandle(), Qt::Key_S, Qt::ControlModifier);
        TCommandEnabler save(qv::cmd::FileSave);
        editor().CeFileSave(save);
        EXPECT_FALSE(save.Enabled);
        command(qv::cmd::FileSave);
        command(qv::cmd::FileSaveAs);
        command(qv::cmd::FilePrint);
        EXPECT_EQ(scratch.read("large.qvd"), bytes);
        EXPECT_FALSE(text().starts_with("typed")) << "a key acted while the text went in";
    }));
    EXPECT_EQ(script.messages, std::vector<std::string>({stillOpening, stillOpening}));
    EXPECT_TRUE(textBecomes("typed" + worksheet)) << text().substr(0, 40);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor().IsModifiedAnyhow(); }, 10000));
    EXPECT_EQ(scratch.read("large.qvd"), "typed" + bytes);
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
    EXPECT_FALSE(openDoing([&] { clickCancel(); }));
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

// Runs `act` once, at the first turn of the event loop after the progress dialog shows:
// the first moment at which it paints and its Cancel answers. `readsAtShow` is how many
// files had been opened for reading when it showed.
class TAtTheProgressFirstTurn : public QObject {
public:
    TAtTheProgressFirstTurn(TZentorApp& app, std::function<void()> act)
        : App(app), Act(std::move(act)) {
        qApp->installEventFilter(this);
    }
    ~TAtTheProgressFirstTurn() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        TProgressDialog* dialog = App.GetProgressDialog();
        if (!Shown && event->type() == QEvent::Show && dialog && watched == dialog->GetHandle()) {
            Shown = true;
            readsAtShow = qv::win::wholeFileReadCount();
            QTimer::singleShot(0, this, [this] {
                Acted = true;
                Act();
            });
        }
        return false;
    }

    std::uint64_t readsAtShow = 0;
    bool Acted = false;

private:
    TZentorApp& App;
    std::function<void()> Act;
    bool Shown = false;
};

// The progress window of an opening shows and answers before the file is read: its Cancel,
// clicked at its first turn of the event loop, stops the reading, and no document is left.
TEST_F(LoadingDocument, TheProgressAnswersBeforeTheFileIsReadAndItsCancelLeavesNoDocument) {
    std::uint64_t readsAtFirstTurn = 0;
    TAtTheProgressFirstTurn first(*app, [&] {
        readsAtFirstTurn = qv::win::wholeFileReadCount();
        clickCancel();
    });
    EXPECT_FALSE(client().OpenFile(path.c_str()));
    ASSERT_TRUE(first.Acted);
    EXPECT_EQ(readsAtFirstTurn, first.readsAtShow)
        << "the file was read before the window answered";
    QApplication::processEvents();
    EXPECT_EQ(documents(), 0);
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(scratch.read("large.qvd"), bytes);
}

// The progress window of a save shows and answers before the text is taken from the
// editor: its Cancel, clicked at its first turn of the event loop, stops the save, which
// says the file was not saved and leaves it as it was.
TEST_F(LoadingDocument, TheSavesProgressAnswersBeforeTheTextIsTakenAndItsCancelKeepsTheFile) {
    ASSERT_TRUE(client().OpenFile(path.c_str()));
    type("k");
    TAtTheProgressFirstTurn first(*app, [&] { clickCancel(); });
    script.answer(IDOK);
    command(qv::cmd::FileSave);
    EXPECT_TRUE(first.Acted);
    EXPECT_EQ(script.messages, std::vector<std::string>({"File was not saved!"}));
    EXPECT_EQ(scratch.read("large.qvd"), bytes);
    EXPECT_EQ(text(), "k" + worksheet);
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
        [&] { return openDoing([&] { clickCancel(); }); },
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

// The keys typed while a document opens belong to its opening: one that makes no document
// (cancelled by Cancel or by Esc, or its file failed to read) takes them with it, and the
// document in front stays as it was (a Return among them would evaluate a line there, a
// Ctrl+S save it). An Esc typed into the progress window stops the opening although keys
// typed before it wait. The keys typed after the opening act there as usual.
TEST_F(LoadingDocument, KeysTypedDuringAnOpeningThatMakesNoDocumentGoNowhere) {
    const auto typeIntoProgress = [&](const char* letters, std::initializer_list<Qt::Key> keys) {
        QWidget* dialog = app->GetProgressDialog()->GetHandle();
        QTest::keyClicks(dialog, letters);
        for (Qt::Key key : keys)
            QTest::keyClick(dialog, key);
    };
    const std::function<bool(QWidget*)> openings[] = {
        [&](QWidget* inFront) {
            return openDoing([&] {
                QTest::keyClicks(inFront, "zz");
                typeIntoProgress("", {Qt::Key_Return});
                clickCancel();
            });
        },
        [&](QWidget* inFront) {
            script.answer(IDOK); // the notice that the file could not be opened
            QTimer::singleShot(0, [&] {
                std::filesystem::remove(path);
                QTest::keyClicks(inFront, "zz");
                QTest::keyClick(inFront, Qt::Key_Return);
            });
            return client().OpenFile(path.c_str());
        },
        [&](QWidget* inFront) {
            return openDoing([&] {
                QTest::keyClicks(inFront, "zz");
                typeIntoProgress("", {Qt::Key_Return, Qt::Key_Escape});
            });
        },
        [&](QWidget* inFront) {
            return openByCtrlODoing(inFront, [&] {
                typeIntoProgress("zz", {Qt::Key_Return, Qt::Key_Escape});
            });
        },
    };
    for (const auto& opening : openings) {
        SCOPED_TRACE(&opening - openings);
        scratch.write("large.qvd", bytes);
        QWidget* inFront = documentInFront();
        EXPECT_FALSE(opening(inFront));
        QApplication::processEvents();
        ASSERT_EQ(documents(), 1);
        EXPECT_EQ(text(), "");
        EXPECT_FALSE(editor().IsModifiedAnyhow());
        type("k");
        EXPECT_EQ(text(), "k");
        script.answer(IDNO); // not saved
        command(qv::cmd::FileClose);
        QApplication::processEvents();
    }
}

// A box that an opening shows (its notice that the file was read as Western text, or that
// it could not be opened, before or after its window was made) takes the keys typed while
// it is open, also when keys were typed before it: the Return closes it. The keys typed
// before it go into the opened document once it is shown, in their order, or nowhere when
// the opening makes none. So for an opening begun by Ctrl+O, whose keys typed behind the
// Return of its Open dialog are held for the document.
TEST_F(LoadingDocument, ABoxOfAnOpeningTakesItsKeysThoughKeysWereTypedBeforeIt) {
    enum class TFile { Western, GoesBeforeItIsRead, Folder };
    struct Row {
        const char* what;
        TFile file;
        bool byCtrlO;
    };
    const Row rows[] = {
        {"read as Western, opened by a call", TFile::Western, false},
        {"gone before it is read, opened by a call", TFile::GoesBeforeItIsRead, false},
        {"read as Western, opened by Ctrl+O", TFile::Western, true},
        {"gone before it is read, opened by Ctrl+O", TFile::GoesBeforeItIsRead, true},
        {"a folder, refused before any window opens, by Ctrl+O", TFile::Folder, true},
    };
    const std::string western = "// caf\xe9\r\nx = 1\r\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const bool opens = row.file == TFile::Western;
        // Letters for a document that opens; else a Return too, which would close the box.
        const std::string typed = opens ? "ab" : "zz\r";
        script.messages.clear();
        const std::string named = scratch.path("notice.qvd");
        std::filesystem::remove_all(named);
        if (row.file == TFile::Folder)
            std::filesystem::create_directory(named);
        else
            scratch.write("notice.qvd", opens ? western : "x = 1\r\n");
        QWidget* inFront = documentInFront();
        bool closedByReturn = false;
        const auto answerBoxWithReturn = [&] {
            script.then([&](TModalRequest& request) {
                QTimer::singleShot(0, [&] {
                    const QPointer<QWidget> box = QApplication::activeModalWidget();
                    ASSERT_TRUE(box);
                    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box.data(),
                                    Qt::Key_Return);
                    closedByReturn = !box || !box->isVisible();
                    if (!closedByReturn)
                        box->close();
                });
                return request.RunDefault();
            });
        };
        // The file goes once the opening has passed its checks, at its first turn of the
        // event loop.
        const auto goesBeforeItIsRead = [&] {
            if (row.file == TFile::GoesBeforeItIsRead)
                QTimer::singleShot(0, [&] { std::filesystem::remove(named); });
        };
        if (row.byCtrlO) {
            // Typed behind Ctrl+O, before its dialog is answered.
            openByCtrlO(inFront, named, typed, goesBeforeItIsRead, answerBoxWithReturn);
            EXPECT_EQ(documents(), opens ? 2 : 1);
        } else {
            // Typed as the opening begins, before the box shows.
            answerBoxWithReturn();
            goesBeforeItIsRead();
            QTimer::singleShot(0,
                               [&] { QTest::keyClicks(inFront, QString::fromStdString(typed)); });
            EXPECT_EQ(client().OpenFile(named.c_str()), opens);
        }
        QApplication::processEvents();
        EXPECT_TRUE(closedByReturn);
        ASSERT_EQ(script.messages.size(), 1u);
        const char* notice =
            opens ? "was read as Western (Windows-1252) encoding" : "Could Not Be Opened!";
        EXPECT_NE(script.messages[0].find(notice), std::string::npos) << script.messages[0];
        if (opens) {
            ASSERT_EQ(documents(), 2);
            EXPECT_TRUE(textBecomes("ab// caf\xc3\xa9\r\nx = 1")) << text();
            script.answer(IDNO); // not saved
            command(qv::cmd::FileClose);
            QApplication::processEvents();
        }
        ASSERT_EQ(documents(), 1);
        EXPECT_EQ(text(), "");
        command(qv::cmd::FileClose);
        QApplication::processEvents();
    }
}

// The keys typed while a document is saved (into its editor, or into the progress window,
// which has the keyboard) go into the document once the save has ended, in their order,
// after the text that was saved.
TEST_F(LoadingDocument, KeysTypedDuringASaveGoIntoTheDocumentAfterIt) {
    ASSERT_TRUE(client().OpenFile(path.c_str()));
    type("k");
    TAtTheProgressFirstTurn first(*app, [&] {
        QTest::keyClicks(editorWidget(), "ab");
        QTest::keyClicks(app->GetProgressDialog()->GetHandle(), " c");
    });
    command(qv::cmd::FileSave);
    EXPECT_TRUE(first.Acted);
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(scratch.read("large.qvd"), "k" + bytes);
    EXPECT_TRUE(textBecomes("kab c" + worksheet)) << text().substr(0, 40);
    EXPECT_TRUE(editor().IsModifiedAnyhow());
}

} // namespace
