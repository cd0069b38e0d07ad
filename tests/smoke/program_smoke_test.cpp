// The started program used as a new user uses it, over and over: every menu of the frame,
// of a worksheet and of the graph window opened and left, every context menu shown,
// documents opened through each path of the File menu, typing after an error notice. The
// release build runs it too (test.sh), where faults of memory show as crashes: the test
// passes when the program is still there at its end.
#include "graphs/graphwindow.h"
#include "platform/owl/commondialogs.h"
#include "platform/owl/menu.h"
#include "platform/owl/recentfiles.h"
#include "resources/commandids.h"
#include "tests/support/typeatfocus.h"
#include "tests/tools/toolsfixture.h"

#include <QContextMenuEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <set>

namespace {

namespace cmd = qv::cmd;

// How often each menu is opened; QV_SMOKE_ROUNDS overrides it.
int rounds() {
    const char* text = std::getenv("QV_SMOKE_ROUNDS");
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : 100;
}

class ProgramSmoke : public ToolsTest {
protected:
    ProgramSmoke() {
        // Answers every modal step as a hurried user does: No to questions, OK to notes,
        // the prepared file to a file dialog, Cancel to dialogs. A pop-up menu is shown
        // (its enablers run) and left without a choice.
        previousHook = SetModalHook([this](TModalRequest& request) -> int {
            switch (request.GetKind()) {
            case TModalRequest::Kind::PopupMenu:
                showPopup(dynamic_cast<TPopupMenuRequest&>(request));
                return 0;
            case TModalRequest::Kind::MessageBox: {
                auto& box = dynamic_cast<TMessageBoxRequest&>(request);
                messages.push_back(box.Text);
                const unsigned buttons = box.Flags & 0x0Fu;
                return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : IDOK;
            }
            case TModalRequest::Kind::FileDialog: {
                // A file dialog runs an event loop of its own while the user chooses.
                QEventLoop choosing;
                QTimer::singleShot(0, &choosing, &QEventLoop::quit);
                choosing.exec();
                auto& files = dynamic_cast<TFileDialogRequest&>(request);
                if (nextFile.empty())
                    return IDCANCEL;
                files.Data.FileName = nextFile;
                nextFile.clear();
                return IDOK;
            }
            default:
                return IDCANCEL;
            }
        });
    }
    ~ProgramSmoke() override { SetModalHook(std::move(previousHook)); }

    void showPopup(TPopupMenuRequest& request) {
        QMenu menu(request.GetOwner());
        TWindow* target = request.Target;
        request.Menu.Realize(
            &menu, [target] { return target; }, false);
        menu.popup(request.At);
        QApplication::processEvents();
        menu.hide();
        ++popupsShown;
    }

    QMenuBar* menuBar() const { return static_cast<QMainWindow*>(frame().GetHandle())->menuBar(); }

    // Opens each menu of the bar as a click on its title does, with its sub-menus, and
    // leaves it with Esc (the bar keeps the keyboard until a second Esc).
    void openEveryMenu() {
        QMenuBar* bar = menuBar();
        const QList<QAction*> titles = bar->actions();
        for (QAction* title : titles) {
            if (!title->menu() || !title->isVisible())
                continue;
            QMenu* menu = title->menu();
            bar->setActiveAction(title);
            ASSERT_TRUE(menu->isVisible()) << title->text().toStdString();
            const QList<QAction*> entries = menu->actions();
            for (QAction* entry : entries)
                if (QMenu* sub = entry->menu()) {
                    sub->popup(menu->mapToGlobal(menu->actionGeometry(entry).topRight()));
                    sub->hide();
                }
            QTest::keyClick(menu, Qt::Key_Escape);
            QTest::keyClick(bar, Qt::Key_Escape);
            QApplication::processEvents();
        }
    }

    // Shows the context menu of every window that has one, and the graph window's.
    void openEveryContextMenu() {
        // Widgets that a pop-up's events delete on the way are passed over.
        std::vector<QPointer<QWidget>> widgets;
        for (QWidget* widget : QApplication::allWidgets())
            widgets.emplace_back(widget);
        for (QWidget* widget : widgets) {
            if (!widget || !widget->isVisible())
                continue;
            TWindow* window = TWindow::FindWindowFor(widget);
            if (!window || window->GetHandle() != widget)
                continue;
            if (window->GetContextMenu()) {
                QContextMenuEvent event(QContextMenuEvent::Mouse, widget->rect().center(),
                                        widget->mapToGlobal(widget->rect().center()));
                QApplication::sendEvent(widget, &event);
            } else if (dynamic_cast<TGraphWindow*>(window)) {
                QTest::mouseClick(widget, Qt::RightButton, {}, widget->rect().center());
            }
        }
    }

    // Chooses the entry of an open menu of the bar as a click does.
    void choose(int titleIndex, const std::function<bool(QAction*)>& which) {
        QMenuBar* bar = menuBar();
        QAction* title = bar->actions().value(titleIndex);
        ASSERT_TRUE(title && title->menu());
        QMenu* menu = title->menu();
        bar->setActiveAction(title);
        const QList<QAction*> entries = menu->actions();
        auto entry = std::find_if(entries.begin(), entries.end(), which);
        ASSERT_NE(entry, entries.end());
        ASSERT_TRUE((*entry)->isEnabled()) << (*entry)->text().toStdString();
        // The click comes from the event loop, as the user's does; the chosen command runs
        // once the menu has closed.
        const QPoint at = menu->actionGeometry(*entry).center();
        QTimer::singleShot(0, menu,
                           [menu, at] { QTest::mouseClick(menu, Qt::LeftButton, {}, at); });
        QEventLoop loop;
        QTimer closed;
        QPointer<QMenu> shown(menu); // the command may rebuild the menu bar
        QObject::connect(&closed, &QTimer::timeout, [&] {
            if (!shown || !shown->isVisible())
                loop.quit();
        });
        closed.start(10);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_TRUE(!shown || !shown->isVisible());
        QApplication::processEvents();
    }
    void chooseCommand(int titleIndex, int id) {
        choose(titleIndex, [id](QAction* a) { return CommandIdOf(a) == id; });
    }

    // A copy of the example document in the scratch folder, named `name`.
    std::string exampleCopy(const std::string& name) {
        const std::string path = scratch.path(name);
        std::filesystem::copy_file(stageFolder() + "Examples/Getting Started.qvd", path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    std::vector<std::string> messages;
    std::string nextFile;
    int popupsShown = 0;
    TModalHook previousHook;
};

TEST_F(ProgramSmoke, EveryMenuOpensAgainAndAgain) {
    startWithDocument();
    const int n = rounds();
    // A worksheet's menus, its editor's and lists' context menus.
    document().CmOpenVarListWindow();
    document().CmOpenFunListWindow();
    QApplication::processEvents();
    for (int i = 0; i < n; ++i) {
        openEveryMenu();
        openEveryContextMenu();
    }
    EXPECT_GE(popupsShown, n); // the editor's own at least

    // The graph window's menus and its pop-up.
    document().ToggleGraphWindow();
    QApplication::processEvents();
    ASSERT_TRUE(document().IsGraphWindowShown());
    popupsShown = 0;
    for (int i = 0; i < n; ++i) {
        openEveryMenu();
        openEveryContextMenu();
    }
    EXPECT_GE(popupsShown, n);
    document().ToggleGraphWindow();
    QApplication::processEvents();

    // The frame's own menus, with no document open.
    command(cmd::CloseChildren);
    QApplication::processEvents();
    ASSERT_EQ(documents(), 0);
    for (int i = 0; i < n; ++i)
        openEveryMenu();
}

TEST_F(ProgramSmoke, DocumentsOpenThroughEachPathOfTheFileMenu) {
    startWithDocument();
    const std::string first = exampleCopy("first.qvd");
    const std::string second = exampleCopy("second.qvd");
    const std::string third = exampleCopy("third.qvd");
    auto isOpen = [this](const std::string& path) {
        for (int i = 0; i < documents(); ++i)
            if (client().GetComLineChild(i)->GetComLineWindow()->GetFileName() == path)
                return true;
        return false;
    };

    nextFile = first;
    chooseCommand(0, cmd::FileOpen);
    EXPECT_TRUE(isOpen(first));

    nextFile = second;
    chooseCommand(0, cmd::Examples);
    EXPECT_TRUE(isOpen(second));

    // Closed, then opened again from the recent files of the File menu.
    command(cmd::CloseChildren);
    QApplication::processEvents();
    ASSERT_FALSE(isOpen(first));
    choose(0, [&](QAction* a) { return a->toolTip().toStdString() == first; });
    EXPECT_TRUE(isOpen(first));

    // Again, with the menus of the new document merged each time.
    for (int i = 0; i < 10; ++i) {
        nextFile = third;
        chooseCommand(0, cmd::FileOpen);
        ASSERT_TRUE(isOpen(third));
        chooseCommand(0, cmd::FileClose);
        ASSERT_FALSE(isOpen(third));
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(ProgramSmoke, TypingAfterAnErrorNoticeReachesTheEditor) {
    startWithDocument();
    frame().GetHandle()->activateWindow();
    editor().SetFocus();
    QApplication::processEvents();
    for (int i = 0; i < 20; ++i) {
        TypeAtFocus("2+\n");
        QApplication::processEvents();
        ASSERT_TRUE(app->IsErrorNoticeShown());
        TypeAtFocus("3+4\n");
        QApplication::processEvents();
        EXPECT_FALSE(app->IsErrorNoticeShown());
    }
    const std::string typed = text();
    EXPECT_EQ(std::count(typed.begin(), typed.end(), '+'), 40) << typed;
    EXPECT_NE(typed.find("3+4 = 7"), std::string::npos) << typed;
}

} // namespace
