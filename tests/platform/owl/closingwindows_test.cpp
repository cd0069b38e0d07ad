// Windows that a command closes while other input is already on its way to them: a key
// queued behind the command, a close that a question's loop lets in, a box deleted while
// its owner asks its children whether they may close. None of it may reach what is gone;
// the sanitizer build reports any use of a deleted window.
#include "platform/owl/application.h"
#include "platform/owl/edit.h"
#include "platform/owl/mdi.h"
#include "platform/owl/propertysheet.h"
#include "tests/platform/owl/loggingpage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> heard;

// A window whose CanClose is the test's: a question whose loop lets other commands in.
class TAsking : public TWindow {
public:
    TAsking(TWindow* parent, std::string name) : TWindow(parent), Name(std::move(name)) {}
    ~TAsking() override { heard.push_back("delete " + Name); }
    bool CanClose() override {
        heard.push_back("ask " + Name);
        if (std::function<void()> question = std::exchange(Question, nullptr))
            question();
        return TWindow::CanClose();
    }
    std::function<void()> Question;
    std::string Name;
};

// A key delivered later, as a key typed ahead waits in the queue.
void postTypedKey(QWidget* receiver, Qt::Key key,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

class TClosingKeyEdit : public TEdit {
public:
    TClosingKeyEdit(TWindow* parent, std::function<void()> close)
        : TEdit(parent, 7, nullptr, 0, 0, 100, 60, 0, true), Close(std::move(close)) {}
    void EvKeyDown(unsigned key, unsigned, unsigned) override {
        if (key == VK_F9 && Close)
            std::exchange(Close, nullptr)();
    }
    std::function<void()> Close;
};

// A page whose question on Cancel is the test's: its loop lets other commands in.
class TCancelAskingPage : public TPropertyPage {
public:
    TCancelAskingPage(TPropertySheet* sheet, std::string name, std::function<void()> question)
        : TPropertyPage(sheet, TResId(0), name.c_str()), Name(std::move(name)),
          Question(std::move(question)) {}
    bool QueryCancel(TNotify&) override {
        heard.push_back("ask " + Name);
        if (std::function<void()> question = std::exchange(Question, nullptr))
            question();
        return true;
    }
    void Reset(TNotify&) override { heard.push_back("reset " + Name); }

private:
    std::string Name;
    std::function<void()> Question;
};

struct ClosingWindows : ::testing::Test {
    TApplication app{"Test"};
    ClosingWindows() { heard.clear(); }
};

// F9 closes the sheet; the Ctrl+Tab or Space typed right behind it still reaches the
// sheet's tab widget or OK button, which Qt deletes only later.
TEST_F(ClosingWindows, InputQueuedBehindASheetsCloseReachesNothingOfTheSheet) {
    struct TCase {
        const char* name;
        bool deleteSheet; // or only destroy its window
        bool toOkButton;  // or Ctrl+Tab to the tabs
    };
    for (const TCase& c :
         {TCase{"deleted, Ctrl+Tab", true, false}, TCase{"deleted, Space on OK", true, true},
          TCase{"destroyed, Ctrl+Tab", false, false}}) {
        SCOPED_TRACE(c.name);
        heard.clear();
        auto* sheet = new TPropertySheet(nullptr, "Sheet");
        new TLoggingPage(sheet, "first", heard);
        new TLoggingPage(sheet, "second", heard);
        sheet->Create();
        QTabWidget* tabs = sheet->GetHandle()->findChild<QTabWidget*>();
        QPushButton* ok = sheet->GetHandle()->findChild<QPushButton*>();
        ASSERT_TRUE(tabs && ok);
        auto* owner = new TWindow(nullptr);
        new TClosingKeyEdit(owner, [&] {
            if (c.deleteSheet)
                delete std::exchange(sheet, nullptr);
            else
                sheet->Destroy();
        });
        owner->Create();
        heard.clear();

        postTypedKey(owner->GetChildren().front()->GetHandle(), Qt::Key_F9);
        if (c.toOkButton)
            postTypedKey(ok, Qt::Key_Space);
        else
            postTypedKey(tabs, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::processEvents();

        EXPECT_EQ(heard, std::vector<std::string>{});
        delete sheet;
        delete owner;
        QApplication::processEvents();
    }
}

// The error notice is closed (and deleted by its owner) when a document asks its question
// on the way out; the main window's CanClose then meets it further down its list.
TEST_F(ClosingWindows, CanClosePassesOverAChildDeletedWhileAnEarlierOneAsks) {
    auto* frame = new TWindow(nullptr);
    auto* document = new TAsking(frame, "document");
    auto notice = std::make_unique<TAsking>(frame, "notice");
    new TAsking(frame, "last");
    frame->Create();
    document->Question = [&] { notice.reset(); };

    EXPECT_TRUE(frame->CanClose());
    EXPECT_EQ(heard, (std::vector<std::string>{"ask document", "delete notice", "ask last"}));
    delete frame;
}

// Cancel asks each page; the first one's question lets in a command that deletes the
// whole sheet. Cancel stops there: no other page is asked or reset.
TEST_F(ClosingWindows, CancelStopsWhenAPagesQuestionLetsInTheSheetsDeletion) {
    auto* sheet = new TPropertySheet(nullptr, "Sheet");
    new TCancelAskingPage(sheet, "first", [&sheet] { delete std::exchange(sheet, nullptr); });
    new TCancelAskingPage(sheet, "second", nullptr);
    sheet->Create();
    ASSERT_TRUE(sheet->SelectPage(1)); // both pages made
    ASSERT_TRUE(sheet->SelectPage(0));

    sheet->PressButton(PSBTN_CANCEL);
    EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"ask first"});
    QApplication::processEvents();
}

struct ClosingDocuments : ClosingWindows {
    TMDIClient* client = new TMDIClient;
    TDecoratedMDIFrame* frame = new TDecoratedMDIFrame("Frame", 0, *client);
    std::vector<TAsking*> panes;
    std::vector<TMDIChild*> children;

    ClosingDocuments() {
        app.SetMainWindow(frame);
        frame->Create();
        frame->Show(SW_SHOW);
        for (const char* name : {"1", "2", "3"}) {
            panes.push_back(new TAsking(nullptr, name));
            children.push_back(new TMDIChild(*client, name, panes.back()));
            children.back()->Create();
            children.back()->Activate();
        }
        heard.clear();
    }
    // The question's loop runs what was queued: here the close of another document, and
    // the next turn of the loop, which deletes it.
    std::function<void()> closesAndDeletes(TMDIChild* other) {
        return [other] {
            other->CloseWindow();
            QApplication::processEvents();
        };
    }
};

// Window > Close All and File > Exit walk the documents; the first one's question lets in
// the close of the second.
TEST_F(ClosingDocuments, CloseAllAndExitPassOverADocumentClosedDuringAnEarliersQuestion) {
    panes[0]->Question = closesAndDeletes(children[1]);
    EXPECT_TRUE(client->CanClose());
    EXPECT_EQ(heard, (std::vector<std::string>{"ask 1", "ask 2", "delete 2", "ask 3"}));

    heard.clear();
    panes[0]->Question = closesAndDeletes(children[2]);
    EXPECT_TRUE(client->CloseChildren());
    EXPECT_EQ(heard, (std::vector<std::string>{"ask 1", "ask 3", "delete 3"}));
    QApplication::processEvents();
    EXPECT_EQ(client->GetChildren().size(), 0u);
}

// Ctrl+F4 asks the active document; a second close queued behind the first (Ctrl+W, a
// menu's Close) reaches it while it asks. The document is no longer the active one for
// commands then, asks once and goes once.
TEST_F(ClosingDocuments, ASecondCloseOfADocumentThatAsksIsLeftToTheFirst) {
    TMDIChild* last = children[2];
    ASSERT_EQ(client->GetActiveMDIChild(), last);
    TMDIChild* activeWhileAsking = last;
    panes[2]->Question = [&] {
        activeWhileAsking = client->GetActiveMDIChild();
        closesAndDeletes(last)();
    };
    last->CloseWindow();
    EXPECT_EQ(activeWhileAsking, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(heard, (std::vector<std::string>{"ask 3", "delete 3"}));
    EXPECT_EQ(client->GetMDIChildren().size(), 2u);
}

// An error that ends a document's question (the evaluation's recovery, caught by the
// event loop) leaves the document open, neither asking nor going: it can be closed again,
// and Exit is not refused for it.
TEST_F(ClosingDocuments, AnErrorInAQuestionLeavesTheDocumentClosableAgain) {
    TMDIChild* last = children[2];
    panes[2]->Question = [] { throw std::runtime_error("the question ended by an error"); };
    EXPECT_THROW(last->CloseWindow(), std::runtime_error);
    EXPECT_FALSE(last->IsClosing());
    EXPECT_EQ(client->GetActiveMDIChild(), last);

    EXPECT_TRUE(client->CanClose());
    last->CloseWindow();
    QApplication::processEvents();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"ask 3", "ask 1", "ask 2", "ask 3", "ask 3", "delete 3"}));
    EXPECT_EQ(client->GetMDIChildren().size(), 2u);
}

} // namespace
