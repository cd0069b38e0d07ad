// The main window's title names the document in front while one is maximized, and only
// the program once every document has gone, however they went.
#include "resources/commandids.h"
#include "tests/support/typeatfocus.h"
#include "tests/worksheet/worksheetfixture.h"

#include <functional>
#include <string>

namespace {

struct FrameTitle : WorksheetTest {
    FrameTitle() { startWithDocument(); }

    std::string title() const { return frame().GetHandle()->windowTitle().toStdString(); }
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

} // namespace
