/*
 * Runs dialogs built from a template, modally through Execute or shown at once by Create. Execute
 * creates the window, hands a TDialogRequest to the modal hook and returns ModalResult, which
 * Destroy sets when the dialog ends. Esc and the close box arrive as the IDCANCEL command, so a
 * derived dialog can handle them in its response table. InExecute tells Create to leave the
 * showing to the modal run.
 */
#include "platform/owl/dialog.h"

#include "platform/owl/control.h"
#include "platform/owl/templatescale.h"
#include "resources/dialogtemplate.h"

#include <QButtonGroup>
#include <QDialog>
#include <QPointer>
#include <QRadioButton>

namespace {

// A QDialog whose Esc goes to its window object as the Cancel command.
class TQtDialog : public QDialog {
public:
    using QDialog::QDialog;
    // QDialog's own reject is not called: the dialog stays open unless the handler of the command
    // destroys it.
    void reject() override {
        if (TWindow* window = TWindow::GetWindowPtr(this))
            window->RouteCommand(IDCANCEL);
    }

protected:
    // Fixed before the desktop maps the window, so that it frames it without resize handles.
    void showEvent(QShowEvent* event) override {
        if (auto* dialog = dynamic_cast<TDialog*>(TWindow::GetWindowPtr(this));
            dialog && dialog->KeepsSizeWhenShown())
            setFixedSize(size());
        QDialog::showEvent(event);
    }
};

} // namespace

DEFINE_RESPONSE_TABLE1(TDialog, TWindow)
EV_COMMAND(IDOK, CmOk), EV_COMMAND(IDCANCEL, CmCancel), END_RESPONSE_TABLE;

TDialog::TDialog(TWindow* parent, TResId resId, TModule* module)
    : TWindow(parent, nullptr, module), ResId(resId), Template(qv::res::FindDialogTemplate(resId)) {
    Attr.Style = 0;
    if (Template && Template->caption)
        Title = Template->caption;
}

TDialog::TDialog(TWindow* parent, const qv::res::DialogTemplate& dialogTemplate, TModule* module)
    : TWindow(parent, nullptr, module), ResId(dialogTemplate.id), Template(&dialogTemplate) {
    Attr.Style = 0;
    if (Template->caption)
        Title = Template->caption;
}

// Passes on the result reached so far, so that it is not overwritten.
TDialog::~TDialog() {
    Destroy(ModalResult);
}

void TDialog::BuildControls(QWidget* host) const {
    if (!Template)
        return;
    // Four radio buttons with csGroup on the first and third make two groups of two. The bit on
    // another kind of control starts no group.
    QButtonGroup* group = nullptr;
    for (const qv::res::ControlTemplate& control : Template->controls) {
        QWidget* widget = BuildTemplateControl(control, host);
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            // Radio buttons are exclusive within their group, which a csGroup starts.
            if (!group || (control.style & qv::res::csGroup))
                group = new QButtonGroup(host);
            radio->setAutoExclusive(false);
            group->addButton(radio);
        }
    }
}

QWidget* TDialog::CreateHandle(QWidget* parentWidget) {
    // A dialog has a title and a close box: nothing to minimise or maximise.
    auto* dialog = new TQtDialog(parentWidget, Qt::Dialog | Qt::CustomizeWindowHint |
                                                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (Template)
        dialog->resize(TemplateScaleFor(dialog->font()).Map(Template->width, Template->height));
    BuildControls(dialog);
    return dialog;
}

bool TDialog::Create() {
    if (GetHandle())
        return true;
    if (!TWindow::Create())
        return false;
    if (!InExecute && GetHandle())
        GetHandle()->show();
    return GetHandle() != nullptr;
}

int TDialog::Execute() {
    InExecute = true;
    // Holds until Destroy stores another result. A dialog that could not be created answers -1
    // instead.
    ModalResult = IDCANCEL;
    if (!Create()) {
        InExecute = false;
        return -1;
    }
    TDialogRequest request(Parent ? Parent->GetHandle() : nullptr, *this);
    int answer = RunModal(request);
    if (IsWindow()) {
        ModalResult = answer; // the script answered without ending it: it ends so
        Destroy(answer);
    }
    InExecute = false;
    return ModalResult;
}

int TDialogRequest::RunDefault() {
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(Dialog.GetHandle());
    if (!dialog)
        return Dialog.GetModalResult();
    dialog->exec();
    // The return value of exec is not used; Destroy has stored the result by the time the loop
    // ends.
    return Dialog.GetModalResult();
}

void TDialog::Destroy(int retVal) {
    if (!IsWindow())
        return;
    ModalResult = retVal;
    // Fetched before TWindow::Destroy, which may take the handle away; the QPointer turns null if
    // the widget is deleted there. The call to done then ends the exec loop in RunDefault, so
    // ModalResult has to be set before it.
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(GetHandle());
    TWindow::Destroy(retVal);
    if (dialog && dialog->isModal())
        dialog->done(retVal);
}

// CanClose can keep the dialog open here, as on OK. CmCancel calls Destroy directly and does not
// ask.
void TDialog::CloseWindow(int retVal) {
    if (CanClose())
        Destroy(retVal);
}

void TDialog::EvClose() {
    RouteCommand(IDCANCEL);
}

void TDialog::CmOk() {
    CloseWindow(IDOK);
}

void TDialog::CmCancel() {
    Destroy(IDCANCEL);
}

QWidget* TDialog::GetDlgItem(int id) const {
    return FindControlWidget(GetHandle(), id);
}

// An id that is not found gives the same empty text as an empty control.
std::string TDialog::GetDlgItemText(int id) const {
    QWidget* widget = GetDlgItem(id);
    return widget ? ControlWidgetText(widget) : std::string();
}

void TDialog::SetDlgItemText(int id, const char* text) {
    if (QWidget* widget = GetDlgItem(id))
        SetControlWidgetText(widget, text ? text : "");
}
