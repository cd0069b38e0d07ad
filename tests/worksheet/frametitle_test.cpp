// The main window's title names the document in front while one is maximized, and only
// the program once every document has gone, however they went.
#include "resources/commandids.h"
#include "tests/support/typeatfocus.h"
#include "tests/worksheet/worksheetfixture.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>

#include <functional>
#include <string>

namespace {

struct FrameTitle : WorksheetTest {
    FrameTitle() { startWithDocument(); }

    std::string title() const { return frame().GetHandle()->windowTitle().toStdString(); }
    // The program's name, and the name of the document in front after it.
    std::string frontTitle() const {
        TMDIChild* front = client().GetActiveMDIChild();
        const std::string name = front ? front->GetHandle()->windowTitle().toStdString() : "";
        return frame().GetCaption() + (name.empty() ? "" : " - [" + name + "]");
    }
    void newDocument() const {
        command(qv::cmd::FileNew);
        QApplication::processEvents();
    }
};

TEST_F(FrameTitle, NamesNoDocumentOnceTheLastHasGone) {
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"Close All, the document behind answered No",
         [&] {
             script.answer(IDNO);
             command(qv::cmd::CloseChildren);
         }},
        {"the front document closed, then the changed one answered No",
         [&] {
             command(qv::cmd::FileClose);
             QApplication::processEvents();
             script.answer(IDNO);
             command(qv::cmd::FileClose);
         }},
    };
    const std::string empty = frame().GetCaption();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        if (documents() == 0) {
            command(qv::cmd::FileNew);
            QApplication::processEvents();
        }
        ASSERT_EQ(documents(), 1);
        TypeAtFocus("a=1");
        command(qv::cmd::FileNew);
        QApplication::processEvents();
        ASSERT_EQ(documents(), 2);
        ASSERT_NE(title(), empty);

        way.close();
        QApplication::processEvents();
        ASSERT_EQ(documents(), 0);
        EXPECT_EQ(title(), empty);
    }
}

// Documents opened, switched and closed in every way while others stay: the title names
// the program and the document in front, never one that stood in front before.
TEST_F(FrameTitle, NamesOnlyTheDocumentInFrontWhileOthersStay) {
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a second document", [&] { newDocument(); }},
        {"a third, the second changed",
         [&] {
             TypeAtFocus("a=1");
             newDocument();
         }},
        {"the Window menu's first", [&] { chooseFirstInWindowMenu(); }},
        {"Close All, every question answered Cancel",
         [&] {
             script.answer(IDCANCEL);
             command(qv::cmd::CloseChildren);
             QApplication::processEvents();
         }},
        {"a new one", [&] { newDocument(); }},
        {"the changed one, chosen in the tool bar's list, closed with No",
         [&] {
             client().setComLineWindowFocus(0);
             QApplication::processEvents();
             script.answer(IDNO);
             command(qv::cmd::FileClose);
             QApplication::processEvents();
         }},
        {"two more",
         [&] {
             newDocument();
             newDocument();
         }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        ASSERT_GT(documents(), 0);
        EXPECT_EQ(title(), frontTitle());
    }
}

} // namespace
