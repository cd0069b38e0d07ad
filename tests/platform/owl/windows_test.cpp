// Lifetimes of window objects and widgets, the event bridge, MDI children and panes.
#include "platform/owl/application.h"
#include "platform/owl/edit.h"
#include "platform/owl/mdi.h"
#include "platform/owl/panesplitter.h"

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QPointer>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared log of what the tracked windows and edits did, in order. It stands outside the objects so
// that it can still be read after they are deleted.
std::vector<std::string> events;

// Writes its setup, cleanup and deletion into the log. SetupWindow logs before it calls the base,
// which sets up the children, so a parent's entry comes ahead of its children's.
class TTracked : public TWindow {
public:
    TTracked(TWindow* parent, std::string name) : TWindow(parent), Name(std::move(name)) {}
    ~TTracked() override { events.push_back("delete " + Name); }
    void SetupWindow() override {
        events.push_back("setup " + Name);
        TWindow::SetupWindow();
    }
    void CleanupWindow() override { events.push_back("cleanup " + Name); }
    // With Agree false the base is not asked at all, and the close is refused.
    bool CanClose() override { return Agree && TWindow::CanClose(); }
    bool Agree = true;
    std::string Name;
};

struct Windows : ::testing::Test {
    TApplication app{"Test"};
    Windows() { events.clear(); }
    // Qt holds back objects given to deleteLater until an event loop runs. Sending the
    // DeferredDelete events with a null receiver deletes them all now, so a test can check that
    // they are gone.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(Windows, ParentsOwnChildrenAndEachObjectIsDeletedOnce) {
    auto* parent = new TTracked(nullptr, "parent");
    auto* first = new TTracked(parent, "first");
    new TTracked(parent, "second");
    parent->Create();
    EXPECT_EQ(events, (std::vector<std::string>{"setup parent", "setup first", "setup second"}));
    QPointer<QWidget> firstWidget = first->GetHandle();
    EXPECT_EQ(firstWidget->parentWidget(), parent->GetHandle());

    events.clear();
    // No "cleanup first" is expected here: once the destructor of TTracked has run, a virtual call
    // from the base destructor can't reach its CleanupWindow. Parent and second are deleted
    // through their owner and cleaned up while still whole, so theirs are logged.
    delete first; // the parent forgets it
    EXPECT_EQ(parent->GetChildren().size(), 1u);
    auto* owner = new TWindow(nullptr);
    parent->SetParent(owner);
    delete owner; // each window is cleaned up before its object goes; ASan checks the rest
    EXPECT_EQ(events, (std::vector<std::string>{"delete first", "cleanup parent", "cleanup second",
                                                "delete parent", "delete second"}));
    // The widget's deletion may still be pending, so the pointer is checked only after the flush.
    flush();
    EXPECT_TRUE(firstWidget.isNull());
}

TEST_F(Windows, AWidgetThatQtDeletesIsForgottenByItsWindow) {
    auto* parent = new TTracked(nullptr, "parent");
    auto* child = new TTracked(parent, "child");
    parent->Create();
    // This goes past Destroy, so both window objects must notice that their widgets are gone;
    // otherwise the Destroy and delete below would work on dead widgets.
    delete parent->GetHandle(); // Qt takes the child widget along
    EXPECT_FALSE(child->IsWindow());
    child->Destroy(); // nothing left to destroy
    delete parent;
}

// Logs each key before deciding whether the base class sees it. The base call is the default
// processing, so leaving it out keeps the key from the edit.
class TKeyEdit : public TEdit {
public:
    using TEdit::TEdit;
    void EvKeyDown(unsigned key, unsigned repeat, unsigned flags) override {
        events.push_back("down " + std::to_string(key));
        if (key != VK_F4)
            TEdit::EvKeyDown(key, repeat, flags);
    }
    void EvChar(unsigned key, unsigned repeat, unsigned flags) override {
        events.push_back("char " + std::to_string(key));
        if (key != '\r')
            TEdit::EvChar(key, repeat, flags);
    }
};

TEST_F(Windows, KeysReachKeyDownThenCharAndTheEditOnlyByDefaultProcessing) {
    auto* parent = new TWindow(nullptr);
    auto* edit = new TKeyEdit(parent, 7, nullptr, 0, 0, 100, 60, 0, true);
    parent->Create();
    QTest::keyClick(edit->GetHandle(), Qt::Key_A);
    QTest::keyClick(edit->GetHandle(), Qt::Key_Return); // its character is dropped
    QTest::keyClick(edit->GetHandle(), Qt::Key_F4);     // swallowed at key-down
    // The A key gives key code 65 but character 97, a lower-case a, since no Shift is held. Return
    // gives 13 both times, and F4 (115) has no character entry.
    EXPECT_EQ(events,
              (std::vector<std::string>{"down 65", "char 97", "down 13", "char 13", "down 115"}));
    EXPECT_EQ(edit->GetText(), "a");
    delete parent;
}

TEST_F(Windows, MdiChildrenActivateMergeIntoRoutingAndAreDeletedAfterClosing) {
    auto* client = new TMDIClient;
    auto* frame = new TDecoratedMDIFrame("Frame", 0, *client);
    app.SetMainWindow(frame);
    frame->Create();
    frame->Show(SW_SHOW);
    auto* pane1 = new TTracked(nullptr, "pane1");
    auto* child1 = new TMDIChild(*client, "1 - MATH EDITOR", pane1);
    child1->Create();
    child1->Activate();
    auto* pane2 = new TTracked(nullptr, "pane2");
    auto* child2 = new TMDIChild(*client, "2 - MATH EDITOR", pane2);
    child2->Create();
    child2->Activate();
    EXPECT_EQ(client->GetActiveMDIChild(), child2);
    // Commands go to the window inside the active child, not to the child's frame.
    EXPECT_EQ(frame->GetCommandTarget(), pane2);

    // The child asks the pane it holds before closing, so the pane's refusal keeps the child's
    // window.
    pane2->Agree = false;
    child2->CloseWindow();
    EXPECT_TRUE(child2->IsWindow()); // refused
    pane2->Agree = true;
    events.clear();
    client->CloseChildren();
    EXPECT_EQ(client->GetMDIChildren().size(), 0u);
    QApplication::processEvents(); // the client deletes closed children on the next turn
    flush();
    EXPECT_EQ(client->GetChildren().size(), 0u);
    // Only presence is checked, so the order in which the two panes are deleted is left open.
    EXPECT_NE(std::find(events.begin(), events.end(), "delete pane1"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "delete pane2"), events.end());
}

TEST_F(Windows, PanesSplitRemoveAndSwapKeepingTheirFractions) {
    auto* hub = new TPaneSplitter(nullptr);
    hub->Attr.W = 400;
    hub->Attr.H = 200;
    hub->Create();
    hub->GetHandle()->resize(400, 200);
    auto* editor = new TWindow(hub);
    auto* vars = new TWindow(hub);
    auto* funs = new TWindow(hub);
    editor->Create();
    vars->Create();
    funs->Create();
    // The first pane has nothing to be split from, so it goes in with no partner and no direction.
    ASSERT_TRUE(hub->SplitPane(editor, nullptr, TPaneSplitter::psNone));
    // The direction names the dividing line: a vertical line puts panes side by side, which Qt
    // calls horizontal. The fraction is the share the existing pane keeps, so of 400 pixels the
    // editor gets about 300 and vars about 100.
    ASSERT_TRUE(hub->SplitPane(editor, vars, TPaneSplitter::psVertical, 0.75f));
    ASSERT_TRUE(hub->SplitPane(vars, funs, TPaneSplitter::psHorizontal, 0.5f));
    EXPECT_EQ(hub->PaneCount(), 3);
    auto* outer = qobject_cast<QSplitter*>(editor->GetHandle()->parentWidget());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->orientation(), Qt::Horizontal); // the new pane stands at the right
    EXPECT_EQ(outer->indexOf(editor->GetHandle()), 0);
    // The sizes leave out the splitter's handle, so the share is taken from their sum, with a
    // small tolerance for rounding.
    QList<int> sizes = outer->sizes();
    EXPECT_NEAR(double(sizes[0]) / (sizes[0] + sizes[1]), 0.75, 0.02);

    ASSERT_TRUE(hub->SwapPanes(vars, funs));
    auto* inner = qobject_cast<QSplitter*>(funs->GetHandle()->parentWidget());
    EXPECT_EQ(inner->indexOf(funs->GetHandle()), 0);

    // This leaves funs alone in the inner splitter, so it must move up into the outer one.
    ASSERT_TRUE(hub->RemovePane(vars));
    EXPECT_FALSE(vars->IsWindow()); // its window goes, the object stays
    EXPECT_EQ(hub->PaneCount(), 2);
    EXPECT_EQ(funs->GetHandle()->parentWidget(), outer); // the emptied splitter is gone
    delete hub;
}

TEST_F(Windows, SwappedPanesTakeEachOthersShareInAShownSplitter) {
    auto* hub = new TPaneSplitter(nullptr);
    hub->Create();
    hub->GetHandle()->resize(400, 400);
    hub->Show(SW_SHOW);
    auto* editor = new TWindow(hub);
    auto* list = new TWindow(hub);
    editor->Create();
    list->Create();
    ASSERT_TRUE(hub->SplitPane(editor, nullptr, TPaneSplitter::psNone));
    QApplication::processEvents();
    // The editor stands above with a quarter of the height. The share belongs to the place, so
    // after the swap the list has that quarter.
    ASSERT_TRUE(hub->SplitPane(editor, list, TPaneSplitter::psHorizontal, 0.25f));
    ASSERT_TRUE(hub->SwapPanes(editor, list));
    QApplication::processEvents();
    auto* splitter = qobject_cast<QSplitter*>(list->GetHandle()->parentWidget());
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->indexOf(list->GetHandle()), 0); // the list above
    QList<int> sizes = splitter->sizes();
    EXPECT_NEAR(double(sizes[0]) / (sizes[0] + sizes[1]), 0.25, 0.02);
    delete hub;
}

// A key whose handler closes the top-level window it was sent to, from a modal loop, and
// then pumps messages (Ctrl+O over a manager dialog: the Open dialog's loop, then the
// document that opens) once deleted that window on the way, while Qt still had the key's
// press to deliver to it. The window now stays until the key is done.
class TClosedByItsKey : public TWindow {
public:
    using TWindow::TWindow;
    // The timer fires inside the nested loop, so Destroy runs while this handler is still on the
    // stack. The pumping afterwards gives a deletion that comes too early its chance to happen,
    // and the result is noted before returning to Qt.
    void EvKeyDown(unsigned, unsigned, unsigned) override {
        Native = GetHandle()->windowHandle();
        QEventLoop choosing;
        QTimer::singleShot(0, &choosing, [this, &choosing] {
            Destroy();
            choosing.quit();
        });
        choosing.exec();
        QCoreApplication::processEvents();
        AliveAfterPumping = !Native.isNull();
    }
    // Turns null by itself when Qt deletes the native window, so it can be tested after Destroy.
    QPointer<QWindow> Native;
    bool AliveAfterPumping = false;
};

TEST_F(Windows, AWindowClosedDuringItsKeyIsDeletedOnlyAfterTheKey) {
    TClosedByItsKey window(nullptr);
    window.Create();
    window.Show(SW_SHOW);
    QTest::keyClick(window.GetHandle(), Qt::Key_O, Qt::ControlModifier);
    // Still there after the key click; the flush then carries out the waiting deletion.
    ASSERT_TRUE(window.Native);
    EXPECT_TRUE(window.AliveAfterPumping);
    flush();
    EXPECT_TRUE(window.Native.isNull());
}

} // namespace
