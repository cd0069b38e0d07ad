// F1 shows the help topic of the place it is typed in, the one that context help shows
// there: the worksheet editor's, a list's, the Font dialog's of the Setup menu.
#include "platform/win/services/help.h"
#include "resources/commandids.h"
#include "tests/worksheet/worksheetfixture.h"

#include <QTextBrowser>
#include <QTimer>

#include <string>

namespace {

struct HelpKeys : WorksheetTest {
    HelpKeys() { startWithDocument(); }

    // The page that the help window shows for `topic`, opened directly.
    std::string pageOf(int topic) const {
        app->CallContextHelp(topic);
        return shownPage();
    }
    static std::string shownPage() {
        QTextBrowser* help = qv::win::GetHelpWindow();
        return help ? help->source().toLocalFile().toStdString() : std::string();
    }
    static void pressF1(QWidget* widget) {
        qv::win::CloseHelpWindows();
        QTest::keyClick(widget, Qt::Key_F1);
        QApplication::processEvents();
    }
};

TEST_F(HelpKeys, F1InTheEditorAndTheListsShowsTheirTopics) {
    struct Place {
        const char* name;
        QWidget* widget;
        int topic;
    };
    const Place places[] = {
        {"editor", editorWidget(), 19400},
        {"variables list", document().GetVarListWindow()->GetHandle(), 19401},
        {"functions list", document().GetFunListWindow()->GetHandle(), 19402},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const std::string expected = pageOf(place.topic);
        ASSERT_FALSE(expected.empty());
        EXPECT_FALSE(expected.ends_with("index.html"));
        pressF1(place.widget);
        EXPECT_EQ(shownPage(), expected);
    }
}

TEST_F(HelpKeys, F1InTheFontDialogShowsItsTopic) {
    const std::string expected = pageOf(19436);
    std::string shown;
    script.then([&](TModalRequest& request) {
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            pressF1(dialog->focusWidget() ? dialog->focusWidget() : dialog);
            shown = shownPage();
            dialog->close();
        });
        return request.RunDefault();
    });
    command(qv::cmd::ChooseFont);
    EXPECT_EQ(script.kinds, std::vector{TModalRequest::Kind::FontDialog});
    EXPECT_EQ(shown, expected);
}

} // namespace
