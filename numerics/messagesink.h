// How the math classes reach the user without knowing about windows: they hand a
// message-box request to the installed sink. The shell installs one that shows a real
// message box; tests install one that records the requests. With no sink installed,
// nothing is shown.
#pragma once

#include <string>

namespace qv {

// Message-box flags and answers, with the values the whole program uses.
enum MessageBoxFlags : unsigned {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_DEFBUTTON2 = 0x0100, // the second button (No, Cancel) is the default, not the first
    MB_TASKMODAL = 0x2000,
};
enum MessageBoxAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows `text` under `caption` and returns the button the user chose.
    virtual int show(const std::string& text, const std::string& caption, unsigned flags) = 0;
};

// The sink in use; null until the program or a test installs one.
MessageSink* messageSink();
// Installs `sink` (not owned) and returns the previous one.
MessageSink* setMessageSink(MessageSink* sink);
// Shows through the installed sink; answers IDOK when none is installed.
int showMessage(const std::string& text, const std::string& caption, unsigned flags);

} // namespace qv
