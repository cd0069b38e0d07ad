// TDialog: a dialog built from its template (a QDialog holding the template's controls).
// Execute runs it modally through the modal hook and returns how it ended; Create makes
// it modeless and shows it. OK asks CanClose before the dialog closes with IDOK; Cancel,
// Esc and the close button end it with IDCANCEL.
#pragma once

#include "platform/owl/modalhook.h"
#include "platform/owl/window.h"

#include <string>

namespace qv::res {
struct DialogTemplate;
}

class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, TResId resId, TModule* module = nullptr);
    // A dialog from a template given directly (kept by reference: it must outlive the dialog).
    TDialog(TWindow* parent, const qv::res::DialogTemplate& dialogTemplate,
            TModule* module = nullptr);
    ~TDialog() override;

    // Runs the dialog modally; the result is the value it ended with (IDOK, IDCANCEL ...).
    virtual int Execute();
    bool Create() override;
    void Destroy(int retVal = IDCANCEL) override;
    void CloseWindow(int retVal = IDOK) override;
    void EvClose() override;

    bool IsModal() const { return InExecute; }
    // The value the dialog ended with (IDCANCEL until it ends).
    int GetModalResult() const { return ModalResult; }
    TResId GetResId() const { return ResId; }
    const qv::res::DialogTemplate* GetTemplate() const { return Template; }

    // Controls by id, whether or not a control object is bound to them.
    QWidget* GetDlgItem(int id) const;
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const char* text);

    virtual void CmOk();
    virtual void CmCancel();

    // A notice keeps the size it is shown with: the desktop offers no resizing or
    // maximising of it.
    void KeepSizeWhenShown() { KeepSize = true; }
    bool KeepsSizeWhenShown() const { return KeepSize; }

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;
    // Builds the template's controls into `host`.
    void BuildControls(QWidget* host) const;

    TResId ResId;
    const qv::res::DialogTemplate* Template;
    bool InExecute = false;
    int ModalResult = IDCANCEL;
    bool KeepSize = false;

    DECLARE_RESPONSE_TABLE(TDialog);
};

// The request of a modal dialog: the dialog is created (set up, controls bound) and not
// yet shown. A script may read and change its controls, press its buttons, and answer.
class TDialogRequest : public TModalRequest {
public:
    TDialogRequest(QWidget* owner, TDialog& dialog)
        : TModalRequest(Kind::Dialog, owner), Dialog(dialog) {}
    int RunDefault() override;

    TDialog& Dialog;
};
