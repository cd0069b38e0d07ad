// The application's services: message boxes from the string table, context help, the
// sound switch, the progress dialog with its busy animation and the error notice.
#include "platform/owl/button.h"
#include "platform/win/services/help.h"
#include "resources/commandids.h"
#include "resources/shellids.h"
#include "shell/progressdialog.h"
#include "tests/shell/shellfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTextBrowser>

#include <chrono>

namespace {

namespace cmd = qv::cmd;

TEST_F(ShellTest, MessageBoxesShowStringsFilledInPlaceOrNothing) {
    construct();
    constexpr unsigned warn = MB_TASKMODAL | MB_ICONEXCLAMATION;
    script.answer(IDOK).answer(IDOK).answer(IDOK);
    // Shown: the forms whose strings hold their place markers.
    EXPECT_EQ(app->DispMessageBox(nullptr, 24401, 24400, warn), IDOK);
    EXPECT_EQ(app->DispMessageBox(nullptr, 31741, "a.qvd", 31740, warn), IDOK);
    // A number in a string without "%d": the string that says so, naming the string.
    EXPECT_EQ(app->DispMessageBox(nullptr, 31741, 7, 31740, warn), 0);
    EXPECT_EQ(script.messages,
              (std::vector<std::string>{"You have reached the Math Editor window limit!",
                                        "The file \"a.qvd\" could not be found!",
                                        "Resource String Number 31741 Could Not Be Displayed "
                                        "Because The Format Specifier Could Not Be Found In "
                                        "The String, Please Notify Quarvel!"}));
    // Nothing at all: no flags, no text, no caption, or fewer markers than texts.
    EXPECT_EQ(app->DispMessageBox(nullptr, 24401, 24400, 0), 0);
    EXPECT_EQ(app->DispMessageBox(nullptr, 0, 24400, warn), 0);
    EXPECT_EQ(app->DispMessageBox(nullptr, 24401, 1, warn), 0);
    EXPECT_EQ(app->DispMessageBox(nullptr, 24401, "x", 24400, warn), 0);
    EXPECT_EQ(app->DispMessageBox(nullptr, 31741, "x", "y", 31740, warn), 0);
}

TEST_F(ShellTest, ACommandInContextHelpModeShowsItsTopicAndDoesNotRun) {
    startAgain();
    ASSERT_EQ(documents(), 1);
    command(cmd::ContextHelp);
    EXPECT_TRUE(app->InHelpMode());
    command(cmd::FileNew);
    EXPECT_EQ(documents(), 1);
    EXPECT_FALSE(app->InHelpMode());
    ASSERT_NE(qv::win::GetHelpWindow(), nullptr);
    EXPECT_TRUE(qv::win::GetHelpWindow()->source().toLocalFile().endsWith("19410.html"));
    EXPECT_EQ(qv::win::GetHelpWindow()->windowTitle(), "New");

    // Close All shows its topic and closes nothing.
    command(cmd::ContextHelp);
    command(cmd::CloseChildren);
    EXPECT_EQ(documents(), 1);
    EXPECT_TRUE(qv::win::GetHelpWindow()->source().toLocalFile().endsWith("19440.html"));

    // Out of help mode the command runs.
    command(cmd::FileNew);
    EXPECT_EQ(documents(), 2);

    // Closing the program closes the help window it opened.
    EXPECT_TRUE(app->CanClose());
    QApplication::processEvents();
    EXPECT_EQ(qv::win::GetHelpWindow(), nullptr);
}

TEST_F(ShellTest, TheSoundCommandSwitchesSoundAndIsKept) {
    startAgain();
    ASSERT_TRUE(app->IsSoundOn());
    command(cmd::Sound);
    EXPECT_FALSE(app->IsSoundOn());
    EXPECT_EQ(setting("OPTIONS", "Sound"), "0");
    EXPECT_FALSE(app->PlayWaveFile(nullptr, "Click.wav")); // silent at once
    TCommandEnabler enabler(cmd::Sound);
    app->GetFrame()->RouteCommandEnable(enabler);
    EXPECT_TRUE(enabler.Enabled);
    EXPECT_EQ(enabler.CheckState, TCommandEnabler::Unchecked);
    command(cmd::Sound);
    EXPECT_EQ(setting("OPTIONS", "Sound"), "1");
}

TEST_F(ShellTest, TheProgressDialogRunsItsBusyAnimationUntilItStops) {
    startAgain();
    app->OpenProgressDialog(true, false, false, qv::dlg::Progress);
    TProgressDialog* dialog = app->GetProgressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetCaption(), "Progress");
    // The animation moves the gauge by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->GetPercent() >= 4; }, 5000));

    app->SetProgressDialogInfo("Integrating", 40);
    EXPECT_EQ(dialog->GetText(), "Integrating");
    EXPECT_FALSE(app->ProgressCancelled());
    qobject_cast<QAbstractButton*>(dialog->GetDlgItem(TProgressDialog::IdCancel))->click();
    EXPECT_TRUE(app->ProgressCancelled());

    app->CloseProgressDialog();
    EXPECT_EQ(app->GetProgressDialog(), nullptr);
    EXPECT_FALSE(app->ProgressCancelled());
    app->CloseProgressDialog(); // a second close does nothing
}

TEST_F(ShellTest, TheGaugeKeepsEveryPercentAndCancelIsSeenBetweenItsPaints) {
    startAgain();
    app->OpenProgressDialog(false, false, false, qv::dlg::Progress);
    TProgressDialog* dialog = app->GetProgressDialog();
    // Many steps in quick succession, as a graph reports them: each value is kept at once,
    // although the gauge is painted only now and then.
    for (int percent = 1; percent <= 100; ++percent) {
        app->SetProgressDialogPercent(percent);
        EXPECT_EQ(dialog->GetPercent(), percent);
    }
    // A press of Cancel waiting in the queue reaches the dialog through the reports alone,
    // as it must while a computation holds the thread.
    auto* cancel = qobject_cast<QAbstractButton*>(dialog->GetDlgItem(TProgressDialog::IdCancel));
    QMetaObject::invokeMethod(cancel, &QAbstractButton::click, Qt::QueuedConnection);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!app->ProgressCancelled() && std::chrono::steady_clock::now() < giveUp)
        app->SetProgressDialogPercent(50);
    EXPECT_TRUE(app->ProgressCancelled());
    app->CloseProgressDialog();
}

TEST_F(ShellTest, TheBusyAnimationStepsByTwoAndStartsAgainAfterTheFullGauge) {
    startAgain();
    app->OpenProgressDialog(false, false, false);
    TProgressDialog* dialog = app->GetProgressDialog();
    std::vector<int> seen;
    for (int i = 0; i < 52; ++i) {
        app->IncProgressDialog();
        seen.push_back(dialog->GetPercent());
    }
    EXPECT_EQ(seen[0], 2);
    EXPECT_EQ(seen[49], 100);
    EXPECT_EQ(seen[50], 2);
    EXPECT_EQ(seen[51], 4);
    app->CloseProgressDialog();
}

TEST_F(ShellTest, ASecondOpeningKeepsTheFirstDialog) {
    startAgain();
    app->OpenProgressDialog(false, false, false, qv::dlg::Progress);
    TProgressDialog* first = app->GetProgressDialog();
    app->OpenProgressDialog(false, true, false, qv::dlg::VersionCheckProgress);
    EXPECT_EQ(app->GetProgressDialog(), first);
    EXPECT_EQ(first->GetResId(), 23410);
    app->CloseProgressDialog();
    EXPECT_EQ(app->GetProgressDialog(), nullptr);
}

TEST_F(ShellTest, TheComputationErrorNoticeShowsItsTextUntilTheNextAction) {
    startAgain();
    app->OpenErrorDialog(nullptr);
    EXPECT_EQ(app->GetProgressDialog(), nullptr);
    app->OpenErrorDialog("Division by zero");
    TProgressDialog* notice = app->GetProgressDialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(app->IsErrorNoticeShown());
    EXPECT_EQ(notice->GetResId(), 23412);
    EXPECT_EQ(notice->GetCaption(), "Computation Error");
    EXPECT_EQ(notice->GetText(), "Division by zero");
    EXPECT_TRUE(notice->GetDlgItem(TProgressDialog::IdCancel)->isHidden());
    EXPECT_TRUE(notice->GetDlgItem(TProgressDialog::IdGauge)->isHidden());
    app->CloseErrorDialog();
    EXPECT_EQ(app->GetProgressDialog(), nullptr);
    EXPECT_FALSE(app->IsErrorNoticeShown());
}

// A text of several lines is shown whole; the notice has no button, and a click on it is
// the action that closes it.
TEST_F(ShellTest, TheErrorNoticeShowsALongTextWholeAndAClickClosesIt) {
    startAgain();
    const std::string text = "' foo ' can not be identified as a variable or a constant! It is "
                             "neither defined in this document nor one of the constants.";
    app->OpenErrorDialog(text.c_str());
    TProgressDialog* notice = app->GetProgressDialog();
    ASSERT_NE(notice, nullptr);
    auto* line = qobject_cast<QLabel*>(notice->GetDlgItem(TProgressDialog::IdText));
    ASSERT_NE(line, nullptr);
    EXPECT_GE(line->height(), line->heightForWidth(line->width()));
    EXPECT_GT(line->heightForWidth(line->width()), line->fontMetrics().height()) << "wrapped";
    EXPECT_LE(line->geometry().bottom(), notice->GetHandle()->height());
    QTest::mouseClick(line, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(app->GetProgressDialog(), nullptr);
    EXPECT_FALSE(app->IsErrorNoticeShown());
}

TEST_F(ShellTest, TheCustomColoursAreReadAndWrittenAsTriples) {
    IniFile(settingsPath()).WriteString("Custom Colors", "CustColor2", "255,128,0");
    IniFile(settingsPath()).WriteString("Custom Colors", "CustColor3", "12,34");
    construct();
    EXPECT_EQ(app->GetCustomColorArray()[0], TColor(255, 255, 255));
    EXPECT_EQ(app->GetCustomColorArray()[1], TColor(255, 128, 0));
    EXPECT_EQ(app->GetCustomColorArray()[2], TColor(255, 255, 255));
    app->GetCustomColorArray()[15] = TColor(1, 2, 3);
    app.reset();
    EXPECT_EQ(setting("Custom Colors", "CustColor16"), "1,2,3");
    EXPECT_EQ(setting("Custom Colors", "CustColor2"), "255,128,0");
}

} // namespace
