// The program's message box (text, caption, message-box flags; answers IDOK, IDCANCEL,
// IDYES, IDNO), shown through the window layer's modal hook, and the message sink that
// lets the math classes show their messages with it.
#pragma once

#include "numerics/messagesink.h"

#include <string>

class QWidget;

namespace qv::win {

int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned flags);

// Shows the math classes' messages as message boxes owned by the active window.
class DesktopMessageSink : public MessageSink {
public:
    int show(const std::string& text, const std::string& caption, unsigned flags) override;
};

// Installs one desktop sink for the program (and returns it).
MessageSink& InstallDesktopMessageSink();

} // namespace qv::win
