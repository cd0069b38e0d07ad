/*
 * Shows one tip at a time and keeps the place in the settings instead of in the dialog. Set-up,
 * Next and Previous each read the stored position, step from it and pass the result to GetTip,
 * which fills the window and writes the position back. A step therefore depends on GetTip having
 * stored the tip before it. The Tutorials and Examples buttons pass their commands on to the
 * client window.
 */
#include "shell/tipofday.h"

#include "platform/owl/button.h"
#include "resources/shellpageids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"

#include <QFont>
#include <QWidget>
#include <algorithm>

DEFINE_RESPONSE_TABLE1(TTipOfTheDayDialog, TDialog)
EV_BN_CLICKED(qv::ctl::tipofday::NextTip, CmNextTip),
    EV_BN_CLICKED(qv::ctl::tipofday::PreviousTip, CmPrevTip),
    EV_BN_CLICKED(qv::ctl::tipofday::ShowAtStartup, CmStartup),
    EV_BN_CLICKED(qv::ctl::tipofday::Tutorials, CmTutorials),
    EV_BN_CLICKED(qv::ctl::tipofday::Examples, CmExamples), END_RESPONSE_TABLE;

namespace {

constexpr int titleId = 18033;
constexpr int textId = 18034;
constexpr int panelId = 18032;
constexpr int tutorialsId = qv::ctl::tipofday::Tutorials;
constexpr int examplesId = qv::ctl::tipofday::Examples;
constexpr int untitledString = qv::str::DidKnow;
constexpr int firstTipWithoutTutorials = qv::str::FirstTipWithoutTutorials;

} // namespace

TTipOfTheDayDialog::TTipOfTheDayDialog(TWindow* parent, TZentorApp& app)
    : TDialog(parent, TResId(DialogId)), App(app),
      Startup(new TCheckBox(this, TResId(qv::ctl::tipofday::ShowAtStartup))) {
    KeepSizeWhenShown();
}

void TTipOfTheDayDialog::SetupWindow() {
    TDialog::SetupWindow();
    if (QWidget* panel = GetDlgItem(panelId))
        panel->setStyleSheet("background: white;");
    if (QWidget* text = GetDlgItem(textId))
        text->setStyleSheet("background: transparent;");
    if (QWidget* title = GetDlgItem(titleId)) {
        QFont font("Arial");
        font.setPixelSize(16);
        font.setBold(true);
        title->setFont(font);
        title->setStyleSheet("background: transparent; color: rgb(0, 0, 255);");
    }
    Startup->SetCheck(App.GetSettings().GetInt("TipOfTheDay", "Startup", 0) != 0 ? BF_CHECKED
                                                                                 : BF_UNCHECKED);
    // The dialog opens on the tip after the stored one: 4 opens 5, and 42, the last, opens 0. With
    // no stored position the default 0 opens tip 1.
    int next = StoredPos() + 1;
    GetTip(next >= TipCount ? 0 : next);
}

int TTipOfTheDayDialog::StoredPos() const {
    // Every position outside the tips reads like the nearest one just outside them, so a
    // damaged value cannot overflow when the callers step from it.
    return std::clamp(App.GetSettings().GetInt("TipOfTheDay", "Pos", 0), -1, TipCount);
}

// Numbers outside the range and strings that cannot be loaded fall back to tip 0 before anything
// is shown, so the buttons, the text and the stored position all follow the corrected number.
void TTipOfTheDayDialog::GetTip(int n) {
    if (n < 0 || n >= TipCount || !qv::res::LoadString(FirstTipString + n))
        n = 0;
    // The first tip points to the tutorials, or to the examples while none is installed.
    const bool tutorials = App.CountTutorials() > 0;
    const char* tip =
        qv::res::LoadString(n == 0 && !tutorials ? firstTipWithoutTutorials : FirstTipString + n);
    std::string whole = tip ? tip : "";
    // Tip 0 shows exactly one of the two buttons, depending on whether tutorials are installed;
    // tip 1 shows Examples, and later tips show neither.
    if (QWidget* button = GetDlgItem(tutorialsId))
        button->setVisible(n == 0 && tutorials);
    if (QWidget* button = GetDlgItem(examplesId))
        button->setVisible(n == 1 || (n == 0 && !tutorials));
    std::size_t bar = whole.find('|');
    std::string title, text;
    // A tip reads "title|text". A bar at the very start or from byte 50 on is taken as part of the
    // text, and the whole string then appears under the general title.
    if (bar != std::string::npos && bar > 0 && bar < 50) {
        title = whole.substr(0, bar);
        text = whole.substr(bar + 1);
    } else {
        const char* untitled = qv::res::LoadString(untitledString);
        title = untitled ? untitled : "";
        text = whole;
    }
    SetDlgItemText(titleId, title.c_str());
    SetDlgItemText(textId, text.c_str());
    Shown = n;
    App.GetSettings().WriteInt("TipOfTheDay", "Pos", n);
}

std::string TTipOfTheDayDialog::GetTitle() const {
    return GetDlgItemText(titleId);
}

std::string TTipOfTheDayDialog::GetText() const {
    return GetDlgItemText(textId);
}

void TTipOfTheDayDialog::CmNextTip() {
    // A stored 42 gives 43 and wraps to 0; a stored value below the range reads as -1 and also
    // gives 0.
    int next = StoredPos() + 1;
    GetTip(next >= TipCount || next < 0 ? 0 : next);
}

void TTipOfTheDayDialog::CmPrevTip() {
    // From tip 0 the step gives -1 and wraps to 42. A position beyond the tips reads as 43 and
    // gives 42 too.
    int previous = StoredPos() - 1;
    GetTip(previous < 0 || previous >= TipCount ? TipCount - 1 : previous);
}

void TTipOfTheDayDialog::CmStartup() {
    // Written at the click, so the choice holds however the dialog is closed.
    App.GetSettings().WriteInt("TipOfTheDay", "Startup", Startup->GetCheck() == BF_CHECKED ? 1 : 0);
}

void TTipOfTheDayDialog::CmTutorials() {
    // Without a client window the button does nothing.
    if (TZentorClient* client = App.GetClient())
        client->CmTutorials();
}

void TTipOfTheDayDialog::CmExamples() {
    if (TZentorClient* client = App.GetClient())
        client->CmExamples();
}
