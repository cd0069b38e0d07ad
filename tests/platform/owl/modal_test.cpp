// Every modal step goes through the one hook: a script answers message boxes, drives a
// dialog's controls before it returns, fills file dialogs and picks from pop-up menus.
#include "platform/owl/application.h"
#include "platform/owl/button.h"
#include "platform/owl/commondialogs.h"
#include "platform/owl/dialog.h"
#include "platform/owl/edit.h"
#include "platform/owl/menu.h"
#include "resources/commandids.h"
#include "resources/dialogtemplate.h"
#include "tests/support/modalscript.h"
#include "tests/support/scratchfolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using qv::res::ControlKind;

enum { IdName = 101, IdExact = 102 };

const qv::res::DialogTemplate nameDialog{
    0,
    "Variable Name",
    300,
    120,
    {{ControlKind::Edit, IdName, "", 10, 10, 200, 24},
     {ControlKind::CheckBox, IdExact, "Exact", 10, 40, 100, 22},
     {ControlKind::DefButton, IDOK, "OK", 220, 10, 70, 26},
     {ControlKind::Button, IDCANCEL, "Cancel", 220, 42, 70, 26}}};

// A dialog whose OK is refused while the name is empty, as input checks do.
class TNameDialog : public TDialog {
public:
    explicit TNameDialog(TWindow* parent)
        : TDialog(parent, nameDialog), Name(new TEdit(this, TResId(IdName))),
          Exact(new TCheckBox(this, TResId(IdExact))) {}
    bool CanClose() override {
        Taken = Name->GetText();
        return !Taken.empty();
    }
    void BnExact() { ExactClicks++; }
    TEdit* Name;
    TCheckBox* Exact;
    std::string Taken;
    int ExactClicks = 0;
    DECLARE_RESPONSE_TABLE(TNameDialog);
};
DEFINE_RESPONSE_TABLE1(TNameDialog, TDialog)
EV_BN_CLICKED(IdExact, BnExact), END_RESPONSE_TABLE;

struct Modal : ::testing::Test {
    TApplication app{"Quarvel"};
    TWindow* owner = new TWindow(nullptr);
    Modal() { owner->Create(); }
    ~Modal() override {
        owner->Destroy();
        delete owner;
    }
};

TEST_F(Modal, MessageBoxesAnswerFromTheScriptWithTheirTextCaptionAndFlags) {
    ModalScript script;
    script.then([](TModalRequest& request) {
        auto& box = dynamic_cast<TMessageBoxRequest&>(request);
        EXPECT_EQ(box.Caption, "Quarvel");
        EXPECT_EQ(box.Flags, unsigned(MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL));
        return IDNO;
    });
    EXPECT_EQ(owner->MessageBox("Check now?", nullptr, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL),
              IDNO);
    EXPECT_EQ(script.messages, std::vector<std::string>{"Check now?"});
}

// The real box, looked at while it waits: a notice of fixed size whose wrapped text is
// shown whole.
TEST_F(Modal, AMessageBoxIsAFixedSizeNoticeThatShowsAllOfItsText) {
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "This sentence makes the notice wrap its text over several lines. ";
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        inspected = true;
        const Qt::WindowFlags flags = box->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::MSWindowsFixedSizeDialogHint);
        EXPECT_EQ(box->minimumSize(), box->maximumSize()) << "fixed size";
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() != QString::fromStdString(text))
                continue;
            EXPECT_TRUE(label->wordWrap());
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "not cut";
            EXPECT_LE(label->geometry().bottom(), box->height());
        }
        box->accept();
    });
    EXPECT_EQ(TMessageBoxRequest(owner->GetHandle(), text, "Quarvel", MB_OK).RunDefault(), IDOK);
    EXPECT_TRUE(inspected);
}

// A box answered by its letter, or by Alt and the letter, has closed once that key press is
// delivered: the keys typed behind the letter then go on to the window after it. (Qt
// clicks such a button a moment later, and the box took those keys meanwhile.)
TEST_F(Modal, AnAnswerLetterClosesTheBoxWithinItsOwnKeyPress) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int answer;
    };
    const Case cases[] = {{Qt::Key_Y, Qt::NoModifier, IDYES},
                          {Qt::Key_N, Qt::NoModifier, IDNO},
                          {Qt::Key_N, Qt::AltModifier, IDNO},
                          {Qt::Key_Y, Qt::AltModifier, IDYES}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        bool pressed = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QApplication::setActiveWindow(box);
            QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyPress(focus, c.key, c.modifiers);
            pressed = true;
            EXPECT_FALSE(box->isVisible()) << "still open after its answer's key press";
            if (box->isVisible())
                box->reject();
        });
        EXPECT_EQ(TMessageBoxRequest(owner->GetHandle(), "Save changes?", "Quarvel",
                                     MB_YESNOCANCEL | MB_ICONQUESTION)
                      .RunDefault(),
                  c.answer);
        EXPECT_TRUE(pressed);
    }
}

TEST_F(Modal, AScriptDrivesTheDialogsControlsAndItsButtonsEndIt) {
    TNameDialog* dialog = new TNameDialog(owner);
    ModalScript script;
    script.then([&](TModalRequest& request) {
        EXPECT_EQ(&dynamic_cast<TDialogRequest&>(request).Dialog, dialog);
        // Set up and bound, not yet answered.
        EXPECT_TRUE(dialog->Name->IsWindow());
        static_cast<QAbstractButton*>(dialog->GetDlgItem(IdExact))->click();
        static_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK))->click(); // refused: empty
        EXPECT_TRUE(dialog->IsWindow());
        dialog->Name->SetText("alpha");
        static_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK))->click();
        EXPECT_FALSE(dialog->IsWindow());
        return IDCANCEL; // the dialog's own ending wins
    });
    EXPECT_EQ(dialog->Execute(), IDOK);
    EXPECT_EQ(dialog->Taken, "alpha");
    EXPECT_EQ(dialog->ExactClicks, 1);
    EXPECT_EQ(dialog->Exact->GetCheck(), BF_UNCHECKED); // its window is gone
}

TEST_F(Modal, AnAnswerWithoutEndingTheDialogEndsItWithThatAnswer) {
    TNameDialog* dialog = new TNameDialog(owner);
    ModalScript script;
    script.answer(IDCANCEL);
    EXPECT_EQ(dialog->Execute(), IDCANCEL);
    EXPECT_FALSE(dialog->IsWindow());
    EXPECT_TRUE(dialog->Taken.empty()); // Cancel never asks CanClose
}

TEST_F(Modal, FileDialogsAreFilledInByTheScript) {
    TOpenSaveDialog::TData data(OFN_FILEMUSTEXIST,
                                "Quarvel Files(*.qvd)|*.qvd|All Files (*.*)|*.*|", nullptr, "qvd");
    ModalScript script;
    script.then([](TModalRequest& request) {
        auto& file = dynamic_cast<TFileDialogRequest&>(request);
        EXPECT_FALSE(file.Save);
        EXPECT_EQ(file.Title, "Open Quarvel File");
        file.Data.FileName = "/tmp/sheet";
        return IDOK;
    });
    EXPECT_EQ(TFileOpenDialog(owner, data, 0, "Open Quarvel File").Execute(), IDOK);
    EXPECT_EQ(data.FileName, "/tmp/sheet.qvd"); // the default extension was added
    // Each description shows its pattern once.
    EXPECT_EQ(QtNameFilters(data.Filter),
              (QStringList{"Quarvel Files (*.qvd)", "All Files (*.*)"}));
    EXPECT_EQ(QtNameFilters("Points|*.txt;*.dat|"), (QStringList{"Points (*.txt *.dat)"}));

    // The next dialog starts in the folder of the file chosen last; one given a folder of
    // its own starts there and leaves the last folder as it was.
    TOpenSaveDialog::TData own(0, "Examples|*.qvd|", "/usr", "qvd");
    std::vector<std::string> startFolders;
    auto pick = [&](const char* chosen) {
        return [&startFolders, chosen](TModalRequest& request) {
            auto& file = dynamic_cast<TFileDialogRequest&>(request);
            startFolders.push_back(file.StartFolder);
            file.Data.FileName = chosen;
            return IDOK;
        };
    };
    script.then(pick("/usr/example.qvd")).then(pick("/tmp/other.qvd"));
    EXPECT_EQ(TFileOpenDialog(owner, own).Execute(), IDOK);
    EXPECT_EQ(TFileSaveDialog(owner, data).Execute(), IDOK);
    EXPECT_EQ(startFolders, (std::vector<std::string>{"/usr", "/tmp"}));
}

// A file dialog tells the kinds of the files it lists by their names: reading them would
// hold it, and the program, for ever on a file whose read waits, as /proc/kmsg waits for
// the kernel's next message (a save refused under /proc leaves the next dialog there).
TEST_F(Modal, AFileDialogListsAFolderWithoutReadingItsFiles) {
    if (!QFileInfo("/proc/kmsg").isFile())
        GTEST_SKIP() << "no /proc/kmsg here";
    TOpenSaveDialog::TData data(0, "Graph Files (*.g2d)|*.g2d|All Files (*.*)|*.*|", "/proc",
                                "g2d");
    data.FilterIndex = 2;
    TFileDialogRequest request(owner->GetHandle(), true, "Save Graph As", data);
    QString kind;
    bool listed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        listed = QTest::qWaitFor(
            [&] {
                kind = model->type(model->index("/proc/kmsg"));
                return !kind.isEmpty();
            },
            60000);
        dialog->reject();
    });
    EXPECT_EQ(request.RunDefault(), IDCANCEL);
    EXPECT_TRUE(listed) << "the dialog never listed /proc/kmsg";
}

// A save dialog gives back only a name it may write: an existing file after Yes to the
// desktop's question, a file the program refuses never (another document's; the saving
// document's own file is asked about like any other), and after No or a refusal it opens
// again on the name chosen.
TEST_F(Modal, ASaveDialogAsksBeforeReplacingAndNeverTakesAFileHeldElsewhere) {
    ScratchFolder scratch;
    scratch.write("old.txt", "kept");
    scratch.write("held.qvd", "a document");
    const std::string old = scratch.path("old.txt");
    const std::string held = scratch.path("held.qvd");
    const std::string fresh = scratch.path("new.txt");
    const std::string refusal = "\"" + held + "\" is another document's";
    SetSaveRefusal([&](const std::string& path, const std::string& ownFile) {
        return path == held && ownFile != held ? refusal : std::string();
    });
    std::vector<std::string> proposed;
    auto choose = [&proposed](const std::string& name) {
        return [&proposed, name](TModalRequest& request) {
            auto& file = dynamic_cast<TFileDialogRequest&>(request);
            proposed.push_back(file.Data.FileName);
            file.Data.FileName = name;
            return IDOK;
        };
    };
    auto box = [](int answer, unsigned flags) {
        return [answer, flags](TModalRequest& request) {
            auto& message = dynamic_cast<TMessageBoxRequest&>(request);
            EXPECT_EQ(message.Caption, "Save Data Point File");
            EXPECT_EQ(message.Flags, flags);
            return answer;
        };
    };
    const std::string replace = old + " already exists.\nDo you want to replace it?";

    TOpenSaveDialog::TData data(OFN_OVERWRITEPROMPT, "Text|*.txt|", nullptr, "txt");
    {
        ModalScript script;
        script.then(choose(old))
            .then(box(IDNO, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2))
            .then(choose(held))
            .then(box(IDOK, MB_OK | MB_ICONEXCLAMATION))
            .then(choose(fresh));
        EXPECT_EQ(TFileSaveDialog(owner, data, 0, "Save Data Point File").Execute(), IDOK);
        EXPECT_EQ(data.FileName, fresh);
        EXPECT_EQ(proposed, (std::vector<std::string>{"", old, held}));
        EXPECT_EQ(script.messages, (std::vector<std::string>{replace, refusal}));
    }
    struct Case {
        const char* what;
        unsigned long flags;
        std::string ownFile;
        std::string chosen;
        std::vector<int> answers; // of the boxes, then of the dialog when it opens again
        int result;
    };
    const Case cases[] = {
        {"Yes replaces", OFN_OVERWRITEPROMPT, "", old, {IDYES}, IDOK},
        {"its own file is asked about", OFN_OVERWRITEPROMPT, held, held, {IDYES}, IDOK},
        {"no question without the flag", 0, "", old, {}, IDOK},
        {"a held file without the flag", 0, "", held, {IDOK, IDCANCEL}, IDCANCEL},
        {"a new file", OFN_OVERWRITEPROMPT, "", fresh, {}, IDOK},
        {"No, then Cancel", OFN_OVERWRITEPROMPT, "", old, {IDNO, IDCANCEL}, IDCANCEL},
    };
    for (const Case& c : cases) {
        ModalScript script;
        script.then(choose(c.chosen));
        for (int answer : c.answers)
            script.answer(answer);
        TOpenSaveDialog::TData record(c.flags, "Text|*.txt|", nullptr, "txt");
        TFileSaveDialog dialog(owner, record, 0, "Save Data Point File");
        dialog.SetOwnFile(c.ownFile);
        EXPECT_EQ(dialog.Execute(), c.result) << c.what;
        if (c.result == IDOK) {
            EXPECT_EQ(record.FileName, c.chosen) << c.what;
        }
    }
    EXPECT_EQ(scratch.read("old.txt"), "kept");
    SetSaveRefusal(nullptr);
}

class TMenuOwner : public TWindow {
public:
    using TWindow::TWindow;
    void CmCopy() { copies++; }
    void CeCopy(TCommandEnabler& ce) { ce.Enable(allowCopy); }
    int copies = 0;
    bool allowCopy = false;
    DECLARE_RESPONSE_TABLE(TMenuOwner);
};
DEFINE_RESPONSE_TABLE1(TMenuOwner, TWindow)
EV_COMMAND(qv::cmd::EditCopy, CmCopy),
    EV_COMMAND_ENABLE(qv::cmd::EditCopy, CeCopy), END_RESPONSE_TABLE;

TEST_F(Modal, APopupMenuChoiceIsRoutedFromItsOwner) {
    auto* menuOwner = new TMenuOwner(owner);
    menuOwner->Create();
    TPopupMenu popup;
    popup.AppendMenu(MF_STRING, 24321, "&Undo");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, 24323, "&Copy");
    ModalScript script;
    script.then([](TModalRequest& request) {
        auto& menu = dynamic_cast<TPopupMenuRequest&>(request);
        EXPECT_FALSE(menu.IsEnabled(24323)); // its enabler says no
        EXPECT_EQ(menu.Menu.GetMenuItemCount(), 3);
        return 24323;
    });
    popup.TrackPopupMenu(0, 10, 10, menuOwner);
    EXPECT_EQ(menuOwner->copies, 1);
}

// The program's own answer to a font request: the real font dialog, opened on the font
// asked for; cancelled, it leaves the font as it was.
TEST_F(Modal, TheDefaultFontDialogOpensOnTheFontAskedForAndCancelKeepsIt) {
    TChooseFontDialog::TData data;
    std::strncpy(data.LogFont.lfFaceName, "DejaVu Sans", sizeof data.LogFont.lfFaceName - 1);
    data.LogFont.lfHeight = -13;
    data.LogFont.lfWeight = 700;
    QString shownFamily;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownFamily = dialog->currentFont().family();
        dialog->reject();
    });
    TFontDialogRequest request(owner->GetHandle(), data);
    EXPECT_EQ(request.RunDefault(), IDCANCEL);
    EXPECT_EQ(shownFamily, QStringLiteral("DejaVu Sans"));
    EXPECT_STREQ(data.LogFont.lfFaceName, "DejaVu Sans");
    EXPECT_EQ(data.LogFont.lfHeight, -13);
}

// A window deleted while a box, dialog or menu that it owns is open (its document closed
// under it) takes the open one along, once: the code that runs it gets no OK (no choice,
// for a menu), and a dialog made on the caller's stack is let go, not deleted.
TEST_F(Modal, AWindowDeletedUnderItsOpenBoxDialogOrMenuEndsItWithoutDeletingItTwice) {
    const std::pair<const char*, std::function<int(TWindow*)>> cases[] = {
        {"message box",
         [](TWindow* window) { return window->MessageBox("Sure?", nullptr, MB_YESNO); }},
        {"pop-up menu",
         [](TWindow* window) {
             TPopupMenu popup;
             popup.AppendMenu(MF_STRING, 24321, "&Undo");
             return popup.TrackPopupMenu(TPM_RETURNCMD, 10, 10, window) ? IDOK : 0;
         }},
        {"file dialog",
         [](TWindow* window) {
             TOpenSaveDialog::TData data;
             return TFileOpenDialog(window, data).Execute();
         }},
        {"colour dialog",
         [](TWindow* window) {
             TChooseColorDialog::TData data;
             return TChooseColorDialog(window, data).Execute();
         }},
        {"font dialog",
         [](TWindow* window) {
             TChooseFontDialog::TData data;
             return TChooseFontDialog(window, data).Execute();
         }},
        {"dialog on the stack", [](TWindow* window) { return TNameDialog(window).Execute(); }},
    };
    for (const auto& [name, run] : cases) {
        auto* closing = new TWindow(owner);
        closing->Create();
        int answer = IDOK;
        bool stillOpen = false;
        // Everything runs from the event loop, as what the user starts does; the window
        // goes once the loop of the open one runs.
        QEventLoop program;
        // Were the open one left behind, it is closed, so that the test goes on.
        QTimer leftBehind;
        leftBehind.setSingleShot(true);
        QObject::connect(&leftBehind, &QTimer::timeout, [&] {
            for (QWidget* open :
                 {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
                if (open) {
                    stillOpen = true;
                    open->close();
                }
        });
        QTimer::singleShot(0, &program, [&] {
            QTimer::singleShot(0, [closing] {
                closing->Destroy();
                delete closing;
            });
            leftBehind.start(20000);
            answer = run(closing);
            program.quit();
        });
        program.exec();
        EXPECT_NE(answer, IDOK) << name;
        EXPECT_FALSE(stillOpen) << name;
    }
}

} // namespace
