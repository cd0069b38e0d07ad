// The Help menu's dialogs: the tip of the day stepping and wrapping through its tips, and
// the About box with its version line, links and licence viewer.
#include "platform/win/profile/privateprofile.h"
#include "resources/commandids.h"
#include "resources/shellpageids.h"
#include "resources/stringtable.h"
#include "shell/aboutdialog.h"
#include "shell/hyperlinkcontrol.h"
#include "shell/tipofday.h"
#include "shell/tutorialdownload.h"
#include "shell/weblinks.h"
#include "tests/shell/shellfixture.h"

#include <QAbstractButton>

#include <functional>

namespace {

// Runs `command` and drives the dialog of type D it opens with `drive`.
template <class D>
void runDialog(ModalScript& script, const std::function<void()>& command,
               const std::function<void(D&)>& drive) {
    // The handler is queued first because command() returns only once the dialog has been
    // answered. Casting to references makes a wrong dialog throw std::bad_cast instead of handing
    // drive a null pointer. IDCANCEL then ends the dialog, so callers can check what survives a
    // cancel.
    script.then([drive](TModalRequest& request) {
        drive(dynamic_cast<D&>(dynamic_cast<TDialogRequest&>(request).Dialog));
        return IDCANCEL;
    });
    command();
}

TEST_F(ShellTest, TipsCycleForwardAndBackAndWrapAtBothEnds) {
    startAgain();
    // Pos holds the tip shown last, and opening moves on by one: 40 stored gives tip 41. Two steps
    // further, 42 is followed by 0, so the tips are numbered 0 to 42.
    IniFile(settingsPath()).WriteInt("TipOfTheDay", "Pos", 40);
    auto open = [&] { command(qv::cmd::TipOfTheDay); };
    runDialog<TTipOfTheDayDialog>(script, open, [&](TTipOfTheDayDialog& tip) {
        EXPECT_EQ(tip.GetShownTip(), 41);
        EXPECT_EQ(tip.GetTitle(), qv::res::LoadString(18039)); // an untitled tip
        tip.CmNextTip();
        EXPECT_EQ(tip.GetShownTip(), 42);
        tip.CmNextTip();
        EXPECT_EQ(tip.GetShownTip(), 0);
        EXPECT_EQ(tip.GetTitle(), "Tip for first time users...");
        // No tutorial video is installed: the first tip says so and offers the examples.
        EXPECT_NE(tip.GetText().find("No tutorial videos are installed"), std::string::npos);
        EXPECT_NE(tip.GetText().find("README"), std::string::npos);
        // isVisibleTo asks whether the control would show if the dialog did, so the answer does
        // not depend on the dialog being on the screen.
        EXPECT_FALSE(tip.GetDlgItem(qv::ctl::tipofday::Tutorials)
                         ->isVisibleTo(tip.GetHandle())); // Tutorials
        EXPECT_TRUE(
            tip.GetDlgItem(qv::ctl::tipofday::Examples)->isVisibleTo(tip.GetHandle())); // Examples
        tip.CmPrevTip();
        EXPECT_EQ(tip.GetShownTip(), 42);
        // The step back from 0 wraps to 42 and is stored while the dialog is still open; it does
        // not wait for the dialog to close.
        EXPECT_EQ(setting("TipOfTheDay", "Pos"), "42");
    });
    // Opening again shows the next tip; a Pos of 42 wraps to 0, one of -1 shows tip 0 too,
    // as do the extremes a damaged settings file may hold, and a missing one tip 1.
    const std::pair<const char*, int> openings[] = {
        {"42", 0}, {"-1", 0}, {"2147483647", 0}, {"-2147483648", 0}, {nullptr, 1}};
    for (auto [stored, shown] : openings) {
        // Every round sets or deletes the key itself, so no case depends on the position the
        // previous dialog left behind.
        IniFile settings(settingsPath());
        if (stored)
            settings.WriteString("TipOfTheDay", "Pos", stored);
        else
            qv::win::deleteProfileKey(settingsPath(), "TipOfTheDay", "Pos");
        runDialog<TTipOfTheDayDialog>(script, open, [shown](TTipOfTheDayDialog& tip) {
            EXPECT_EQ(tip.GetShownTip(), shown);
        });
    }
}

TEST_F(ShellTest, UncheckingShowTipsAtStartupIsStoredAtOnce) {
    startAgain();
    // The box must start out checked, because the click below only toggles it. With 0 stored it
    // would turn the setting on instead.
    IniFile(settingsPath()).WriteInt("TipOfTheDay", "Startup", 1);
    runDialog<TTipOfTheDayDialog>(
        script, [&] { command(qv::cmd::TipOfTheDay); },
        [&](TTipOfTheDayDialog& tip) {
            qobject_cast<QAbstractButton*>(tip.GetDlgItem(qv::ctl::tipofday::ShowAtStartup))
                ->click();
            EXPECT_EQ(setting("TipOfTheDay", "Startup"), "0");
        });
    // The dialog has ended with IDCANCEL by now. Reading the setting again shows that cancelling
    // does not bring the old value back.
    EXPECT_EQ(setting("TipOfTheDay", "Startup"), "0");
}

TEST_F(ShellTest, AboutShowsTheVersionTheLinksAndTheLicence) {
    startAgain();
    runDialog<TZentorAboutDlg>(
        script, [&] { command(qv::cmd::HelpAbout); },
        [&](TZentorAboutDlg& about) {
            EXPECT_EQ(about.GetDlgItemText(qv::ctl::about::Version), "Quarvel Version 1.5.0.3");
            EXPECT_NE(about.GetDlgItemText(qv::ctl::about::Copyright).find("Quarvel"),
                      std::string::npos);
            EXPECT_EQ(about.GetDlgItemText(qv::ctl::about::BuildNote), "");
            EXPECT_EQ(about.GetLink(22006)->GetHyperLink(), qv::SupportMailLink);
            EXPECT_EQ(about.GetLink(22006)->GetHyperLinkDescription(), qv::SupportMailLink);
            EXPECT_EQ(about.GetLink(22007)->GetHyperLink(), qv::WebSiteLink);

            // This answer is queued from inside the handler of the About box, which is still open.
            // It is used up by the viewer that the click below opens on top of it.
            script.then([](TModalRequest& request) {
                auto& viewer = dynamic_cast<TDialogRequest&>(request).Dialog;
                EXPECT_NE(
                    viewer.GetDlgItemText(qv::ctl::license::Text).find("QUARVEL LICENSE AGREEMENT"),
                    std::string::npos);
                return IDOK;
            });
            // The click returns only after the viewer has been answered, so the checks on the
            // licence text have run before the About box itself is closed.
            qobject_cast<QAbstractButton*>(about.GetDlgItem(qv::ctl::about::LicenseAgreement))
                ->click();
        });
}

TEST_F(ShellTest, AMissingLicenceIsReportedAndTheViewerDoesNotOpen) {
    startAgain();
    script.then([](TModalRequest& request) {
        auto& box = dynamic_cast<TMessageBoxRequest&>(request);
        EXPECT_EQ(box.Text, qv::res::LoadString(13203));
        EXPECT_EQ(box.Caption, qv::res::LoadString(13204));
        return IDOK;
    });
    // Nothing creates the "missing" folder, so the file cannot be read. Execute reports this in
    // the message box answered above and returns IDCANCEL without having made a window.
    TZentorViewLicenseDlg viewer(&frame(), *app, scratch.path("missing/Eula.txt"));
    EXPECT_EQ(viewer.Execute(), IDCANCEL);
    EXPECT_FALSE(viewer.IsWindow());
}

TEST_F(ShellTest, TheTutorialNoticeStaysAwayOnceItsBoxWasCheckedEvenWhenClosedByTheCloseBox) {
    startAgain();
    // runDialog ends the notice with IDCANCEL, which stands in for the close box. The choice must
    // therefore be stored for that way out too, not just for OK.
    runDialog<TTutorialDownload>(
        script, [&] { TTutorialDownload(&frame(), *app).Execute(); },
        [](TTutorialDownload& notice) {
            qobject_cast<QAbstractButton*>(notice.GetDlgItem(TTutorialDownload::IdDoNotShow))
                ->click();
        });
    EXPECT_EQ(setting("OPTIONS", "ShowTutorialDownloadDialog"), "0");
}

TEST_F(ShellTest, WithNoTutorialInstalledTheCommandSaysSoPlainlyAndNamesTheReadme) {
    startAgain();
    // The message below appears only when no tutorials are found, so an installed one would make
    // the rest of the test meaningless.
    ASSERT_EQ(app->CountTutorials(), 0);
    script.answer(IDOK);
    command(qv::cmd::Tutorials);
    // This has to be an ASSERT, since the lines below index the first message. Exactly one message
    // and one request of any kind show that nothing else was opened.
    ASSERT_EQ(script.messages.size(), 1u) << "no download offer, no file dialog";
    EXPECT_EQ(script.kinds.size(), 1u);
    EXPECT_NE(script.messages[0].find("No tutorial videos are installed"), std::string::npos);
    EXPECT_NE(script.messages[0].find("README"), std::string::npos);
}

} // namespace
