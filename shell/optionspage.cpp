/*
 * Gives the pages of the sheet their common handling of buttons, questions and help. The helpers
 * look controls up by id on each call and quietly do nothing when the control or the sheet is
 * missing, so derived pages need no checks of their own.
 */
#include "shell/optionspage.h"

#include "platform/owl/control.h"
#include "platform/owl/messagebox.h"
#include "shell/mainapplication.h"

#include <QAbstractButton>
#include <QButtonGroup>

DEFINE_RESPONSE_TABLE1(TOptionsPage, TPropertyPage)
EV_BN_CLICKED(TOptionsPage::IdHelp, CmHelp), END_RESPONSE_TABLE;

TOptionsPage::TOptionsPage(TPropertySheet* sheet, TResId resId, const char* title, int helpTopic,
                           TZentorApp& app, TZentorClient& client, TDocumentHub& active)
    : TPropertyPage(sheet, resId, title), App(app), Client(client), Active(active),
      HelpTopic(helpTopic) {}

void TOptionsPage::CmHelp() {
    App.CallContextHelp(HelpTopic);
}

void TOptionsPage::TellSheet(bool changed) {
    if (TPropertySheet* sheet = GetSheet()) {
        if (changed)
            sheet->PageChanged(*this);
        else
            sheet->PageUnchanged(*this);
    }
}

bool TOptionsPage::IsChecked(int id) const {
    // The cast gives null for a missing control as well as for one that is not a button; both read
    // as unchecked.
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    return button && button->isChecked();
}

void TOptionsPage::Check(int id, bool on) {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (!button)
        return;
    // An exclusive group keeps one button checked: it lets go only while not exclusive.
    QButtonGroup* group = on ? nullptr : button->group();
    bool exclusive = group && group->exclusive();
    // Exclusivity is lifted only for unchecking and restored right after, so the group may be left
    // with no button checked.
    if (exclusive)
        group->setExclusive(false);
    button->setChecked(on);
    if (exclusive)
        group->setExclusive(true);
}

bool TOptionsPage::AskYes(int textId, int captionId, unsigned icon) {
    return App.DispMessageBox(this, textId, captionId, MB_TASKMODAL | MB_YESNO | icon) == IDYES;
}
