// Keys pressed while a message box or a context menu is open, and the paste key with
// nothing copied: each of these once crashed the program. The box and the menu are the
// real ones, shown by their own loops; the keys reach them through the application as
// the user's do. The release build runs these too (test.sh), where a widget deleted twice
// crashes, and the sanitizer build reports it.
#include "platform/owl/listwindow.h"
#include "platform/owl/menu.h"
#include "tests/support/modalscript.h"
#include "tests/worksheet/worksheetfixture.h"
#include "worksheet/functionmanager.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

// A modal step shown for real; once its loop runs, `keys` are pressed in the open box or
// menu, and a moment later Esc (the menu) or Enter (the box) answers it, if it is still
// there.
ModalScript::Step showAndPress(std::function<void(QWidget*)> keys) {
    return [keys](TModalRequest& request) {
        QTimer::singleShot(0, [keys] {
            QPointer<QWidget> open = QApplication::activePopupWidget();
            if (!open) {
                // A box is the active window, as on the desktop, so that no shortcut of
                // the window under it takes the keys.
                open = QApplication::activeModalWidget();
                ASSERT_TRUE(open);
                open->activateWindow();
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == open; }));
            }
            ASSERT_TRUE(open);
            keys(open);
            // The loop runs on until the answer, as it does while the user reaches for
            // the next key: whatever the keys closed is deleted meanwhile.
            QTimer::singleShot(50, [open] {
                if (open)
                    QTest::keyClick(open,
                                    qobject_cast<QMenu*>(open) ? Qt::Key_Escape : Qt::Key_Return);
            });
        });
        return request.RunDefault();
    };
}

struct OpenBoxKeys : WorksheetTest {
    OpenBoxKeys() { startWithDocument(); }
};

// F7 opens the function manager; Enter there, with no name typed, answers with a box
// that says so; Ctrl+F4 in that box once closed the document under it.
TEST_F(OpenBoxKeys, CtrlF4InAMessageBoxLeavesTheDocumentOpen) {
    press(Qt::Key_F7);
    TFunctionManagerDialog* manager = document().GetFunctionManager();
    ASSERT_TRUE(manager && manager->IsWindow());
    ModalScript script;
    script.then(showAndPress([](QWidget* box) {
        QTest::keyClick(box, Qt::Key_F4, Qt::ControlModifier);
        for (Qt::Key key : {Qt::Key_F5, Qt::Key_F9, Qt::Key_F11, Qt::Key_F12})
            QTest::keyClick(box, key);
    }));
    QTest::keyClick(manager->GetHandle(), Qt::Key_Return);
    ASSERT_EQ(script.kinds, std::vector{TModalRequest::Kind::MessageBox});
    QApplication::processEvents();
    EXPECT_EQ(documents(), 1);
    EXPECT_TRUE(manager->IsWindow());
    EXPECT_FALSE(document().IsGraphWindowShown());
}

// F11 while the Variables list's context menu is open once closed the list under it.
TEST_F(OpenBoxKeys, F11InTheVariablesListsContextMenuLeavesTheListOpen) {
    if (!document().IsVarListWindowOpen())
        document().CmOpenVarListWindow();
    QApplication::processEvents();
    TZentorVarListWindow* list = document().GetVarListWindow();
    ASSERT_TRUE(list && list->IsWindow());
    QWidget* viewport = static_cast<QTreeWidget*>(list->GetHandle())->viewport();
    ModalScript script;
    script.then(showAndPress([](QWidget* menu) {
        for (Qt::Key key : {Qt::Key_F11, Qt::Key_F12, Qt::Key_F6})
            QTest::keyClick(menu, key);
    }));
    const QPoint at = viewport->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    // The right click comes from the program's event loop, as the user's does.
    QEventLoop program;
    QTimer::singleShot(0, &program, [&] {
        QApplication::sendEvent(viewport, &rightClick);
        program.quit();
    });
    program.exec();
    ASSERT_EQ(script.kinds, std::vector{TModalRequest::Kind::PopupMenu});
    QApplication::processEvents();
    EXPECT_EQ(document().GetVarListWindow(), list);
    EXPECT_TRUE(list->IsWindow());
}

// The paste key in the worksheet before anything was copied.
TEST_F(OpenBoxKeys, ThePasteKeyWithNothingCopiedChangesNothing) {
    type("x = 5");
    QGuiApplication::clipboard()->clear();
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), "x = 5");
}

} // namespace
