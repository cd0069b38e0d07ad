// F1 shows the help topic of the place it is typed in, the one that context help shows
// there: the worksheet editor's, a list's, each dialog's (Find, Replace, the file dialogs,
// the Font dialog of the Setup menu).
#include "platform/win/services/help.h"
#include "resources/commandids.h"
#include "tests/worksheet/worksheetfixture.h"

#include <QDialog>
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

// F1 in a dialog without a Help button shows the dialog's own topic, not the one of the
// editor or window that opened it, nor the help's contents.
TEST_F(HelpKeys, F1InEachDialogShowsItsTopic) {
    struct Dialog {
        const char* title;
        int command;
        int topic;
        bool modal;
    };
    const Dialog dialogs[] = {
        {"Find", qv::cmd::EditFind, 19418, false},
        {"Replace", qv::cmd::EditReplace, 19433, false},
        {"Open Quarvel File", qv::cmd::FileOpen, 19411, true},
        {"Open Quarvel Example File", qv::cmd::Examples, 19474, true},
        {"Font", qv::cmd::ChooseFont, 19436, true},
    };
    auto pressF1In = [](QWidget* dialog) {
        pressF1(dialog->focusWidget() ? dialog->focusWidget() : dialog);
        const std::string page = shownPage();
        dialog->close();
        return page;
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.title);
        const std::string expected = pageOf(dialog.topic);
        ASSERT_FALSE(expected.ends_with("index.html"));
        qv::win::CloseHelpWindows();
        std::string shown;
        if (dialog.modal) {
            script.then([&](TModalRequest& request) {
                QTimer::singleShot(0, [&] {
                    if (QWidget* open = QApplication::activeModalWidget())
                        shown = pressF1In(open);
                });
                return request.RunDefault();
            });
            editor().RouteCommand(dialog.command); // given in the worksheet
        } else {
            editor().RouteCommand(dialog.command);
            QApplication::processEvents();
            // The help window shows the topic's title too: only the dialog is meant.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (qobject_cast<QDialog*>(window) && window->isVisible() &&
                    window->windowTitle() == dialog.title)
                    shown = pressF1In(window);
        }
        EXPECT_EQ(shown, expected);
    }
}

} // namespace
