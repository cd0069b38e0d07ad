/*
 * Sends direct calls and the math classes' messages through the same ShowMessageBox call, whose
 * answer goes back to the caller.
 */
#include "platform/win/services/desktopmessages.h"

#include "platform/owl/messagebox.h"

#include <QApplication>

namespace qv::win {

int MessageBox(QWidget* owner, const std::string& text, const std::string& caption,
               unsigned flags) {
    return ShowMessageBox(owner, text, caption, flags);
}

int DesktopMessageSink::show(const std::string& text, const std::string& caption, unsigned flags) {
    return MessageBox(QApplication::activeWindow(), text, caption, flags);
}

MessageSink& InstallDesktopMessageSink() {
    // Static because the registered pointer must outlive this call; calling again installs the
    // same object.
    static DesktopMessageSink sink;
    setMessageSink(&sink);
    return sink;
}

} // namespace qv::win
