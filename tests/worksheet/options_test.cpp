// The Options sheet on open documents: the Precision/Format page's scope, settings and zero
// threshold, the Mathematical page's angle unit refused while a tool computes, and the
// Media Player and Version Check pages saved and read back.
#include "platform/owl/controlwidgets.h"
#include "platform/owl/rangecontrols.h"
#include "resources/commandids.h"
#include "resources/commonids.h"
#include "resources/shellpageids.h"
#include "resources/stringtable.h"
#include "shell/mathoptionspage.h"
#include "shell/mediaplayerpage.h"
#include "shell/precisionformatpage.h"
#include "shell/updatespage.h"
#include "tests/worksheet/testtoolpage.h"
#include "tests/worksheet/worksheetfixture.h"
#include "worksheet/toolpagemakers.h"

#include <QAbstractButton>
#include <QTextBrowser>

#include <functional>
#include <map>

namespace {

using Step = std::function<void(TPropertySheet&)>;

class Options : public WorksheetTest {
protected:
    Options() {
        for (int id : {qv::page::Integration, qv::page::Differentiation, qv::page::QuickCalc,
                       qv::page::RootFinder, qv::page::QuickGraph2D, qv::page::QuickGraph3D})
            SetToolPageMaker(
                id, [this, id](TPropertySheet* sheet, TWorksheetHub* hub, const char* function) {
                    auto* page = new TestPage(sheet, hub, id, function);
                    made[hub][id] = page;
                    return page;
                });
    }
    ~Options() override {
        app.reset();
        for (int id : {qv::page::Integration, qv::page::Differentiation, qv::page::QuickCalc,
                       qv::page::RootFinder, qv::page::QuickGraph2D, qv::page::QuickGraph3D})
            SetToolPageMaker(id, nullptr);
    }

    // Runs the Options command; `drive` works the sheet, which then closes with Cancel
    // (what was applied stays).
    void runOptions(const Step& drive) {
        script.then([drive](TModalRequest& request) {
            auto& sheet =
                dynamic_cast<TPropertySheet&>(dynamic_cast<TDialogRequest&>(request).Dialog);
            drive(sheet);
            return IDCANCEL;
        });
        command(qv::cmd::Options);
    }
    template <class Page> static Page& page(TPropertySheet& sheet, int index) {
        EXPECT_TRUE(sheet.SelectPage(index));
        return dynamic_cast<Page&>(*sheet.GetPage(index));
    }
    static void click(TDialog& page, int id) {
        auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    static bool checked(TDialog& page, int id) {
        auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id));
        return button && button->isChecked();
    }
    Parser& parserOf(int index) const {
        return *dynamic_cast<TZentorComLineWindow&>(*client().GetComLineHub(index)).GetParser();
    }

    std::map<TWorksheetHub*, std::map<int, TestPage*>> made;
};

TEST_F(Options, PrecisionAppliesToTheFileInFocusOrToAllAndOnlyAllIsSaved) {
    startWithDocument();
    command(qv::cmd::FileNew); // the second document is current
    const std::string savedBefore = setting("PARSER OPTIONS", "AnsPrecision");

    runOptions([&](TPropertySheet& sheet) {
        auto& format = page<TPrecisionFormatPage>(sheet, 0);
        EXPECT_TRUE(checked(format, 24403)); // all files, as the settings say by default
        click(format, 24402);                // no change pending: no question
        click(format, 24205);                // Lower: 14 to 13
        EXPECT_EQ(format.GetDlgItemText(qv::ctl::precisionformat::Precision), "13");
        EXPECT_TRUE(sheet.IsApplyEnabled());
        EXPECT_TRUE(sheet.Apply());
        EXPECT_FALSE(sheet.IsApplyEnabled());
    });
    EXPECT_EQ(parserOf(1).answer_format().Precision, 13);
    EXPECT_EQ(parserOf(0).answer_format().Precision, 14);
    EXPECT_FALSE(client().GetApplyPrecisionFormatToAll());
    EXPECT_EQ(setting("PARSER OPTIONS", "AnsPrecision"), savedBefore);
    EXPECT_EQ(setting("PARSER OPTIONS", "ApplyPrecisionFormatToAll"), "0");
    EXPECT_TRUE(document().GetSetupChanged());

    runOptions([&](TPropertySheet& sheet) {
        auto& format = page<TPrecisionFormatPage>(sheet, 0);
        EXPECT_EQ(format.GetDlgItemText(qv::ctl::precisionformat::Precision), "13");
        click(format, 24403);
        click(format, 24208); // the variables' format: no change pending, no question
        click(format, 24212); // scientific notation
        click(format, 24214); // show the decimal point
        EXPECT_TRUE(sheet.Apply());
    });
    for (int i : {0, 1}) {
        EXPECT_EQ(parserOf(i).variable_format().Format, 1) << i;
        EXPECT_TRUE(parserOf(i).variable_format().DecPoint) << i;
        EXPECT_EQ(parserOf(i).answer_format().Precision, 13) << i; // both sets go to every file
    }
    EXPECT_EQ(setting("PARSER OPTIONS", "AnsPrecision"), "13");
    EXPECT_EQ(setting("PARSER OPTIONS", "VarFormat"), "1");
    EXPECT_EQ(setting("PARSER OPTIONS", "VarDecPoint"), "1");
    EXPECT_EQ(setting("PARSER OPTIONS", "ApplyPrecisionFormatToAll"), "1");
}

TEST_F(Options, PrecisionStopsAtItsLimitsAndTheZeroThresholdStepsByPowersOfTen) {
    startWithDocument();
    PrecformType format = parser().answer_format();
    format.ZeroPrecision = 1.0e-9f;
    parser().set_answer_format(format);
    runOptions([&](TPropertySheet& sheet) {
        auto& format = page<TPrecisionFormatPage>(sheet, 0);
        for (int i = 0; i < 3; ++i)
            click(format, 24206); // Higher, already at 14
        EXPECT_EQ(format.GetDlgItemText(qv::ctl::precisionformat::Precision), "14");
        EXPECT_FALSE(format.HasChanges());

        EXPECT_EQ(format.GetDlgItemText(qv::ctl::precisionformat::ZeroPrecision), "1.0e-09");
        TNmUpDown up{0, 1}, down{0, -1};
        format.UdnZeroPrecision(up);
        EXPECT_EQ(format.GetDlgItemText(qv::ctl::precisionformat::ZeroPrecision), "1.0e-10");
        EXPECT_FLOAT_EQ(format.GetFormat(TPrecisionFormatPage::AnswerSet).ZeroPrecision, 1.0e-10f);
        format.UdnZeroPrecision(down);
        EXPECT_EQ(format.GetDlgItemText(qv::ctl::precisionformat::ZeroPrecision), "1.0e-09");
        for (int i = 0; i < 12; ++i)
            format.UdnZeroPrecision(down);
        EXPECT_EQ(format.GetDlgItemText(qv::ctl::precisionformat::ZeroPrecision),
                  "1.0e-01"); // never above 1.0e-01
        EXPECT_TRUE(format.HasChanges());

        format.SetDlgItemText(qv::ctl::precisionformat::ZeroPrecision, "");
        script.then([](TModalRequest& request) {
            auto& box = dynamic_cast<TMessageBoxRequest&>(request);
            EXPECT_EQ(box.Text, qv::res::LoadString(24234));
            return IDOK;
        });
        format.UdnZeroPrecision(up);

        // Switching the shown set with pending changes asks; No keeps them pending.
        script.answer(IDNO);
        click(format, 24208);
        EXPECT_EQ(script.messages.back(), qv::res::LoadString(24238));
        EXPECT_TRUE(format.HasChanges());
        EXPECT_EQ(format.GetShownSet(), TPrecisionFormatPage::VariableSet);
    });
    EXPECT_FLOAT_EQ(parser().answer_format().ZeroPrecision, 1.0e-9f); // never applied
}

TEST_F(Options, AngleChangeIsRefusedWhileAToolComputesAndBracketsChangeEverywhere) {
    startWithDocument();
    command(qv::cmd::FileNew);
    auto& busy = dynamic_cast<TZentorComLineWindow&>(*client().GetComLineHub(0));
    busy.OpenCalculusUtility(nullptr, 0);
    busy.OpenQuickGraphUtility(nullptr, 0);
    made[&busy][qv::page::Integration]->Computing = true;
    made[&busy][qv::page::Differentiation]->Computing = true;
    made[&busy][qv::page::QuickGraph2D]->Computing = true;
    client().setComLineWindowFocus(1);
    ASSERT_EQ(current(), client().GetComLineHub(1));

    runOptions([&](TPropertySheet& sheet) {
        auto& math = page<TMathOptionsPage>(sheet, 1);
        EXPECT_TRUE(checked(math, 24406)); // degrees
        click(math, 24405);                // radians
        click(math, 24410);                // square brackets
        click(math, 24411);                // the equals key
        script.answer(IDOK).answer(IDOK);
        EXPECT_TRUE(sheet.Apply());
    });
    // The busy document says why, one message for each group, and keeps its unit.
    ASSERT_GE(script.messages.size(), 2u);
    EXPECT_EQ(script.messages[script.messages.size() - 2], qv::res::LoadString(24302));
    EXPECT_EQ(script.messages.back(), qv::res::LoadString(24305));
    EXPECT_EQ(parserOf(0).angle_mode, 0);
    EXPECT_EQ(parserOf(1).angle_mode, 1);
    EXPECT_EQ(app->GetCalculationMethod(), 2);
    EXPECT_EQ(setting("OPTIONS", "CalculationMethod"), "2");
    EXPECT_EQ(setting("PARSER OPTIONS", "AngleType"), "1");

    // With the file in focus only, the angle stays in the other file, the brackets do not.
    made[&busy][qv::page::Integration]->Computing = false;
    made[&busy][qv::page::Differentiation]->Computing = false;
    made[&busy][qv::page::QuickGraph2D]->Computing = false;
    runOptions([&](TPropertySheet& sheet) {
        auto& math = page<TMathOptionsPage>(sheet, 1);
        EXPECT_TRUE(checked(math, 24405));
        click(math, 24402);
        click(math, 24406);
        click(math, 24410);
        EXPECT_TRUE(sheet.Apply());
    });
    EXPECT_EQ(parserOf(1).angle_mode, 0);
    EXPECT_EQ(parserOf(0).angle_mode, 0);
    EXPECT_FALSE(parserOf(0).square_brackets);
    EXPECT_FALSE(parserOf(1).square_brackets);
    EXPECT_EQ(setting("PARSER OPTIONS", "ApplyTrigOptionsToAll"), "0");
}

TEST_F(Options, MediaPlayerAndVersionCheckPagesAreSavedAndReadBack) {
    startWithDocument();
    runOptions([&](TPropertySheet& sheet) {
        auto& player = page<TMediaPlayerPage>(sheet, 2);
        // No tutorial video is installed: there is no default player to take.
        script.answer(IDOK);
        click(player, TMediaPlayerPage::IdSystemDefault);
        EXPECT_EQ(script.messages.back(), qv::res::LoadString(30601));
        EXPECT_EQ(player.GetDlgItemText(TMediaPlayerPage::IdPath), "");
        script.then([](TModalRequest& request) {
            dynamic_cast<TFileDialogRequest&>(request).Data.FileName = "/usr/bin/mpv";
            return IDOK;
        });
        click(player, TMediaPlayerPage::IdFind);

        auto& updates = page<TUpdatesPage>(sheet, 3);
        EXPECT_FALSE(checked(updates, TUpdatesPage::IdAutoCheck));
        EXPECT_EQ(updates.GetDlgItemText(TUpdatesPage::IdDays), "7");
        click(updates, TUpdatesPage::IdAutoCheck);
        auto* arrows = dynamic_cast<TQtUpDown*>(updates.GetDaysUpDown().GetHandle());
        ASSERT_NE(arrows, nullptr);
        for (int i = 0; i < 30; ++i)
            arrows->Step(1);
        EXPECT_EQ(updates.GetDlgItemText(TUpdatesPage::IdDays), "30"); // stops at 30
        arrows->Step(-1);
        EXPECT_TRUE(sheet.Apply());
    });
    EXPECT_EQ(setting("OPTIONS", "MediaPlayerPath"), "/usr/bin/mpv");
    EXPECT_EQ(setting("OPTIONS", "AutoCheckVersion"), "1");
    EXPECT_EQ(setting("OPTIONS", "AutoCheckDays"), "29");

    runOptions([&](TPropertySheet& sheet) {
        auto& player = page<TMediaPlayerPage>(sheet, 2);
        EXPECT_EQ(player.GetDlgItemText(TMediaPlayerPage::IdPath), "/usr/bin/mpv");
        auto& updates = page<TUpdatesPage>(sheet, 3);
        EXPECT_TRUE(checked(updates, TUpdatesPage::IdAutoCheck));
        EXPECT_EQ(updates.GetDlgItemText(TUpdatesPage::IdDays), "29");
    });

    // Days the page does not offer: read as the default, typed ones kept within its range.
    IniFile(settingsPath()).WriteInt("OPTIONS", "AutoCheckDays", -5);
    runOptions([&](TPropertySheet& sheet) {
        auto& updates = page<TUpdatesPage>(sheet, 3);
        EXPECT_EQ(updates.GetDlgItemText(TUpdatesPage::IdDays), "7");
        updates.SetDlgItemText(TUpdatesPage::IdDays, "400");
        EXPECT_TRUE(sheet.Apply());
    });
    EXPECT_EQ(setting("OPTIONS", "AutoCheckDays"), "30");
}

} // namespace

namespace {

// F1 in the Options sheet, a modal dialog, shows the current page's help topic as the
// page's Help button does, and Shift+F1 switches the help mode on and off; the keys that
// would make, close or switch a document still wait until the sheet is closed.
TEST_F(Options, F1ShowsThePageHelpWhileTheDocumentKeysWaitForTheSheet) {
    startWithDocument();
    auto shownTopic = [] {
        QTextBrowser* help = qv::win::GetHelpWindow();
        return help ? help->source().fileName() : QString();
    };
    runOptions([&](TPropertySheet& sheet) {
        // Shown, modal and active, as the sheet runs.
        sheet.GetHandle()->setWindowModality(Qt::ApplicationModal);
        sheet.GetHandle()->show();
        sheet.GetHandle()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.GetHandle()));
        QStringList topics;
        for (int index : {0, 1}) {
            TDialog& shown = page<TDialog>(sheet, index);
            click(shown, qv::ctl::Help);
            const QString topic = shownTopic();
            qv::win::CloseHelpWindows();
            QTest::keyClick(shown.GetHandle(), Qt::Key_F1);
            QApplication::processEvents(); // the help opens once the key is delivered
            EXPECT_EQ(shownTopic(), topic) << index;
            qv::win::CloseHelpWindows();
            topics << topic;
        }
        EXPECT_NE(topics[0], topics[1]);
        EXPECT_FALSE(topics.contains(QStringLiteral("index.html")));

        QWidget* inside = sheet.GetPage(1)->GetHandle();
        QTest::keyClick(inside, Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_TRUE(app->InHelpMode());
        QTest::keyClick(inside, Qt::Key_F1, Qt::ShiftModifier);
        EXPECT_FALSE(app->InHelpMode());

        QTest::keyClick(inside, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(inside, Qt::Key_F9);
        QApplication::processEvents();
        EXPECT_EQ(documents(), 1);
        EXPECT_FALSE(document().IsGraphWindowOpen());
        EXPECT_TRUE(sheet.IsWindow());
    });
}

} // namespace
