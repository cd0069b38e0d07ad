// The message box: text, caption and the message-box flags (icon, buttons and the default
// button), answered with IDOK, IDCANCEL, IDYES or IDNO. It goes through the modal hook.
#pragma once

#include "platform/owl/modalhook.h"

#include <string>

class TMessageBoxRequest : public TModalRequest {
public:
    TMessageBoxRequest(QWidget* owner, std::string text, std::string caption, unsigned flags)
        : TModalRequest(Kind::MessageBox, owner), Text(std::move(text)),
          Caption(std::move(caption)), Flags(flags) {}

    int RunDefault() override;

    std::string Text;
    std::string Caption;
    unsigned Flags;
};

class QMessageBox;
// Makes a box a notice of fixed size, with no minimise or maximise button.
void PrepareMessageBox(QMessageBox& box);

// Shows a message box through the modal hook and returns the chosen button.
int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                   unsigned flags);
