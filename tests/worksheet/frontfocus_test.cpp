// The keyboard after the front document changes: whichever way another document comes to
// the front (a close, Close All, the Window menu, Ctrl+Tab, the tool bar's list, a save
// question, an opening that fails or is cancelled), the next key goes where the focus last
// was in that document, its editor unless the user chose another pane; never into a list
// that Qt handed the focus to when the focused widget went.
#include "resources/commandids.h"
#include "tests/support/typeatfocus.h"
#include "tests/worksheet/worksheetfixture.h"

#include <QMenu>

#include <functional>
#include <string>

namespace {

struct FrontFocus : WorksheetTest {
    FrontFocus() { startWithDocument(); }

    static std::string textOf(TZentorComLineWindow& document) {
        return document.GetMathEditorWindow()->GetWindowText();
    }
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void newDocument() const {
        key(Qt::Key_N);
        ASSERT_EQ(documents(), 2);
    }
    TZentorComLineWindow& firstDocument() const {
        return dynamic_cast<TZentorComLineWindow&>(*client().GetComLineHub(0));
    }
    static void minimizeAndRestore(TZentorComLineWindow& document) {
        QWidget* sub = document.GetComLineChild()->GetHandle();
        sub->showMinimized();
        QApplication::processEvents();
        sub->showNormal();
        QApplication::processEvents();
    }
};

TEST_F(FrontFocus, ATypedKeyLandsInTheEditorOfTheDocumentThatComesToTheFront) {
    struct Way {
        const char* name;
        std::function<void()> change;
    };
    const Way ways[] = {
        {"Ctrl+F4 on a new document",
         [&] {
             newDocument();
             key(Qt::Key_F4);
         }},
        {"File > Close of a new document",
         [&] {
             command(qv::cmd::FileNew);
             command(qv::cmd::FileClose);
         }},
        {"Close All, the changed document's question answered Cancel",
         [&] {
             newDocument();
             script.answer(IDCANCEL);
             command(qv::cmd::CloseChildren);
         }},
        {"a changed document closed after its save question",
         [&] {
             newDocument();
             TypeAtFocus("x=3");
             script.answer(IDNO);
             key(Qt::Key_F4);
         }},
        {"the Window menu",
         [&] {
             newDocument();
             chooseFirstInWindowMenu();
         }},
        {"Ctrl+Tab",
         [&] {
             newDocument();
             QWidget* focus = QApplication::focusWidget();
             QTest::keyPress(focus, Qt::Key_Control);
             QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
             QTest::keyRelease(focus, Qt::Key_Control);
             QApplication::processEvents();
         }},
        {"the tool bar's document list",
         [&] {
             newDocument();
             client().setComLineWindowFocus(0);
             QApplication::processEvents();
         }},
        {"a failed opening",
         [&] {
             script.answer(IDOK);
             client().OpenFile("/proc/self/mem");
             QApplication::processEvents();
         }},
        {"a cancelled Open dialog",
         [&] {
             script.answer(IDCANCEL);
             key(Qt::Key_O);
         }},
        {"File > Exit, the question about the changed document behind answered Cancel",
         [&] {
             newDocument();
             script.answer(IDCANCEL);
             command(qv::cmd::Exit);
             QApplication::processEvents();
         }},
        {"minimized and restored", [&] { minimizeAndRestore(firstDocument()); }},
        {"restored, then chosen again from the Window menu",
         [&] {
             minimizeAndRestore(firstDocument());
             newDocument();
             chooseFirstInWindowMenu();
         }},
        {"a click on its title bar",
         [&] {
             newDocument();
             QWidget* sub = firstDocument().GetComLineChild()->GetHandle();
             QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 2, 4));
             QApplication::processEvents();
         }},
    };
    TZentorComLineWindow& first = document();
    TypeAtFocus("a=1");
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string before = textOf(first);
        way.change();
        ASSERT_EQ(current(), &first);
        TypeAtFocus("7");
        EXPECT_EQ(textOf(first), before + "7");
        EXPECT_EQ(QApplication::focusWidget(), first.GetMathEditorWindow()->GetHandle());
        // The new document that a switch left behind goes (unchanged, without a question).
        while (documents() > 1) {
            client().setComLineWindowFocus(1);
            command(qv::cmd::FileClose);
            QApplication::processEvents();
        }
    }
}

// Close All whose questions are all answered Cancel closes nothing, but each question
// brought its document to the front on the way: the next key goes into the editor of the
// document left in front, not into a list of the one that went behind.
TEST_F(FrontFocus, ATypedKeyLandsInTheFrontEditorAfterCloseAllIsRefusedByEveryDocument) {
    TZentorComLineWindow& first = document();
    TypeAtFocus("a=1");
    newDocument();
    TZentorComLineWindow& second = document();
    TypeAtFocus("z=9");
    script.answer(IDCANCEL).answer(IDCANCEL);
    command(qv::cmd::CloseChildren);
    QApplication::processEvents();
    ASSERT_EQ(documents(), 2);
    auto& front = dynamic_cast<TZentorComLineWindow&>(*current());
    ASSERT_TRUE(&front == &first || &front == &second);
    const std::string before = textOf(front);
    TypeAtFocus("7");
    EXPECT_EQ(textOf(front), before + "7");
    EXPECT_EQ(QApplication::focusWidget(), front.GetMathEditorWindow()->GetHandle());
}

// The pane the user chose in a document keeps the focus when the document comes back.
TEST_F(FrontFocus, TheListTheUserClickedKeepsTheFocusWhenItsDocumentComesBack) {
    TZentorComLineWindow& first = document();
    QWidget* list = first.GetVarListWindow()->GetHandle();
    QWidget* rows = list->focusProxy() ? list->focusProxy() : list;
    QTest::mouseClick(rows, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(list->hasFocus() || list->isAncestorOf(QApplication::focusWidget()));

    newDocument();
    key(Qt::Key_F4);
    ASSERT_EQ(current(), &first);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == list || list->isAncestorOf(focus));
}

} // namespace
