// The frame: its menu bar from a template with merged MDI menus, tool-bar buttons that
// ask their enablers on idle, the status bar, and the pre-filter that sees keys before
// any accelerator.
#include "platform/owl/application.h"
#include "platform/owl/gadgetwindow.h"
#include "platform/owl/inputdelivery.h"
#include "platform/owl/mdi.h"
#include "resources/commandids.h"
#include "resources/menutemplate.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using qv::res::MenuItemTemplate;

const qv::res::MenuTemplate frameMenu{
    0, {{"&File", {{"&New\tCtrl+N", 24331}, {"E&xit", 32199}}}, {"&Help", {{"&Contents", 24386}}}}};
const qv::res::MenuTemplate documentMenu{
    0, {{"&Edit", {{"&Copy\tCtrl+C", 24323}}}, {"&Window", {{"&Cascade", 24361}}}}};

class TTestApp : public TApplication {
public:
    TTestApp() : TApplication("Quarvel") {}
    bool ProcessAppMsg(TMsg& msg) override {
        if (msg.Message == WM_KEYDOWN && msg.WParam == 'N' && (msg.KeyState & MK_CONTROL)) {
            filtered++;
            return takeKeys;
        }
        return TApplication::ProcessAppMsg(msg);
    }
    void CmFileNew() { news++; }
    int filtered = 0, news = 0;
    bool takeKeys = true;
    DECLARE_RESPONSE_TABLE(TTestApp);
};
DEFINE_RESPONSE_TABLE1(TTestApp, TApplication)
EV_COMMAND(qv::cmd::FileNew, CmFileNew), END_RESPONSE_TABLE;

class TDocumentPane : public TWindow {
public:
    using TWindow::TWindow;
    void CeFractions(TCommandEnabler& ce) {
        ce.SetCheck(fractions ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
    }
    void CmFractions() { fractions = !fractions; }
    void CeCopy(TCommandEnabler& ce) { ce.Enable(true); }
    bool fractions = false;
    DECLARE_RESPONSE_TABLE(TDocumentPane);
};
DEFINE_RESPONSE_TABLE1(TDocumentPane, TWindow)
EV_COMMAND(qv::cmd::Fractions, CmFractions), EV_COMMAND_ENABLE(qv::cmd::Fractions, CeFractions),
    EV_COMMAND_ENABLE(qv::cmd::EditCopy, CeCopy), END_RESPONSE_TABLE;

struct Frame : ::testing::Test {
    TTestApp app;
    TMDIClient* client = new TMDIClient;
    TDecoratedMDIFrame* frame = new TDecoratedMDIFrame("Quarvel", 0, *client);
    TControlBar* bar = new TControlBar(frame);
    TStatusBar* status = new TStatusBar(frame, TGadget::Recessed, TStatusBar::CapsLock);
    TButtonGadget* fractions = new TButtonGadget(24490, 24490, TButtonGadget::NonExclusive);
    TTextGadget* line = new TTextGadget(0, TGadget::Recessed, TTextGadget::Left, 10);
    Frame() {
        int counts[] = {1, 0, 0, 0, 0, 1};
        frame->SetMenuDescr(TMenuDescr(TMenu(frameMenu), counts));
        bar->Insert(*new TButtonGadget(24331, 24331));
        bar->Insert(*new TSeparatorGadget);
        bar->Insert(*fractions);
        status->Insert(*line);
        frame->Insert(*bar, TDecoratedFrame::Top);
        frame->Insert(*status, TDecoratedFrame::Bottom);
        app.SetMainWindow(frame);
        frame->Create();
        frame->Show(SW_SHOW);
    }
    // A document with its menu, in the active window, whose pane has the keyboard focus.
    TDocumentPane* openDocumentWithFocusedPane() {
        auto* document = new TWindow(nullptr);
        auto* pane = new TDocumentPane(document);
        auto* child = new TMDIChild(*client, "1", document);
        int counts[] = {0, 1, 0, 0, 1, 0};
        child->SetMenuDescr(TMenuDescr(TMenu(documentMenu), counts));
        child->Create();
        child->Activate();
        pane->GetHandle()->setFocusPolicy(Qt::StrongFocus);
        frame->GetHandle()->activateWindow();
        if (QTest::qWaitForWindowActive(frame->GetHandle()))
            pane->GetHandle()->setFocus();
        return pane;
    }
    QStringList menuTitles() const {
        QStringList titles;
        for (QAction* action : static_cast<QMainWindow*>(frame->GetHandle())->menuBar()->actions())
            titles << action->text();
        return titles;
    }
};

TEST_F(Frame, TheActiveChildsMenuMergesIntoTheBarByGroup) {
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&Help"}));
    auto* child = new TMDIChild(*client, "1 - MATH EDITOR", new TDocumentPane(nullptr));
    int counts[] = {0, 1, 0, 0, 1, 0};
    child->SetMenuDescr(TMenuDescr(TMenu(documentMenu), counts));
    child->Create();
    child->Activate();
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&Edit", "&Window", "&Help"}));
    child->CloseWindow();
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&Help"}));
}

// Keys typed while a menu was open are meant for the menu's window; one of them may run a
// command that rebuilds the menu bar and then runs a loop (a file dialog). The old menu
// must outlive that key, or Qt hands the key's press to a deleted window.
TEST_F(Frame, AMenuReplacedDuringAKeyGoesOnlyOnceTheKeyIsDone) {
    auto* bar = static_cast<QMainWindow*>(frame->GetHandle())->menuBar();
    QPointer<QMenu> old = bar->actions().front()->menu();
    ASSERT_TRUE(old);
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
        TInputDelivery delivering(&key);
        frame->RestoreMenu();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(old);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(old);
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&Help"}));
}

// Esc closes a menu opened with Alt+letter and leaves the menu bar holding the focus; the
// next Alt+letter opens a menu for the pane that had the focus all the same (not for the
// document window around it), and Esc from the bar gives the focus back to that pane.
TEST_F(Frame, AMenuOpenedAgainFromTheMenuBarServesThePaneThatHadTheFocus) {
    TDocumentPane* pane = openDocumentWithFocusedPane();
    QWidget* editor = pane->GetHandle();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    auto* bar = static_cast<QMainWindow*>(frame->GetHandle())->menuBar();

    auto openEditMenu = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QList<QAction*> actions = menu ? menu->actions() : QList<QAction*>();
        auto copy = std::find_if(actions.cbegin(), actions.cend(), [](QAction* action) {
            return CommandIdOf(action) == qv::cmd::EditCopy;
        });
        return copy != actions.cend() && (*copy)->isEnabled();
    };
    auto escape = [] {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : QApplication::focusWidget(), Qt::Key_Escape);
    };
    EXPECT_TRUE(openEditMenu());
    escape();
    EXPECT_EQ(QApplication::focusWidget(), bar); // the bar keeps the keys after Esc
    EXPECT_TRUE(openEditMenu());
    escape();
    escape();
    EXPECT_EQ(QApplication::focusWidget(), editor);
}

// A command chosen in a menu runs once the menu has closed, when for a moment no widget
// has the focus (the keyboard is on its way back from the menu to the window): it is meant
// for the pane that had the focus, not for the document window around it.
TEST_F(Frame, ACommandWhileNoWidgetHasTheFocusServesThePaneThatHadIt) {
    TDocumentPane* pane = openDocumentWithFocusedPane();
    QWidget* editor = pane->GetHandle();
    ASSERT_EQ(QApplication::focusWidget(), editor);

    editor->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(frame->GetCommandTarget(), pane);
    // A pane hidden meanwhile is not served.
    editor->hide();
    EXPECT_NE(frame->GetCommandTarget(), pane);
}

TEST_F(Frame, ToolBarButtonsFollowTheirEnablersOnIdleAndRouteTheirCommands) {
    auto* pane = new TDocumentPane(nullptr);
    auto* child = new TMDIChild(*client, "1", pane);
    child->Create();
    child->Activate();
    app.IdleAction(0);
    EXPECT_TRUE(fractions->GetEnabled()); // a handler exists on the way
    EXPECT_EQ(fractions->GetButtonState(), TButtonGadget::Up);
    fractions->GetAction()->trigger();
    EXPECT_TRUE(pane->fractions);
    app.IdleAction(0);
    EXPECT_EQ(fractions->GetButtonState(), TButtonGadget::Down);

    TGadget* removed = bar->Remove(*fractions);
    EXPECT_EQ(removed, fractions);
    EXPECT_EQ(bar->GadgetCount(), 2);
    bar->Insert(*fractions, TGadgetWindow::Before, bar->GadgetWithId(24331));
    EXPECT_EQ(static_cast<QToolBar*>(bar->GetHandle())->actions().first(), fractions->GetAction());
}

TEST_F(Frame, StatusTextAndTextGadgets) {
    status->SetText("Loading Quarvel File, Please Wait!");
    line->SetText("Line: 3");
    auto* statusBar = static_cast<QMainWindow*>(frame->GetHandle())->statusBar();
    EXPECT_EQ(statusBar, status->GetHandle());
    QStringList texts;
    for (QLabel* label : statusBar->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Loading Quarvel File, Please Wait!"));
    EXPECT_TRUE(texts.contains("Line: 3"));
}

TEST_F(Frame, ThePreFilterSeesAKeyBeforeTheFramesAccelerator) {
    frame->AddAccelerator("Ctrl+N", 24331);
    QWidget* target = frame->GetHandle();
    QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(app.filtered, 1);
    EXPECT_EQ(app.news, 0); // taken by the pre-filter
    app.takeKeys = false;
    QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(app.filtered, 2); // seen once more, then left to the accelerator
}

// The document area steps through its documents on Ctrl+Tab; a dialog that a document
// opened keeps Ctrl+Tab (and a long press of Ctrl) for its own pages instead.
TEST_F(Frame, CtrlTabInADocumentsDialogTurnsItsPagesAndLeavesTheDocumentsAlone) {
    auto* child1 = new TMDIChild(*client, "1 - MATH EDITOR", new TDocumentPane(nullptr));
    child1->Create();
    child1->Activate();
    auto* pane2 = new TDocumentPane(nullptr);
    auto* child2 = new TMDIChild(*client, "2 - MATH EDITOR", pane2);
    child2->Create();
    child2->Activate();
    ASSERT_EQ(client->GetActiveMDIChild(), child2);

    QDialog dialog(pane2->GetHandle());
    auto* pages = new QTabWidget(&dialog);
    auto* field = new QLineEdit;
    pages->addTab(field, "One");
    pages->addTab(new QLineEdit, "Two");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    field->setFocus();

    QTest::keyPress(field, Qt::Key_Control);
    QTest::qWait(600); // held long enough for the area to pick a document
    QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(field, Qt::Key_Control);
    QApplication::processEvents();
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(client->GetActiveMDIChild(), child2);

    // In the frame itself Ctrl+Tab still steps to the other document.
    QApplication::setActiveWindow(frame->GetHandle());
    QWidget* inFrame = pane2->GetHandle();
    QTest::keyPress(inFrame, Qt::Key_Control);
    QTest::keyClick(inFrame, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(inFrame, Qt::Key_Control);
    QApplication::processEvents();
    EXPECT_EQ(client->GetActiveMDIChild(), child1);
}

} // namespace
