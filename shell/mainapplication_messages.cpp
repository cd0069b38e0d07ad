// The message boxes of the application object: texts and captions from the string
// table, filled in place of their "%s", "%d" or "%c".
#include "platform/win/services/desktopmessages.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"

// Turns string table ids into message texts and shows them in a box. The other overloads load
// their string, put their values in and end in this one, which alone opens the box. Each gives
// back 0 without showing the caller's message when a string is missing, a placeholder cannot be
// filled or the flags are 0, so a caller must not take 0 for a button. A box without an owner
// belongs to the main window, if there is one.
int TZentorApp::DispMessageBox(TWindow* owner, const char* text, int captionId, unsigned flags) {
    const char* caption = captionId ? qv::res::LoadString(captionId) : nullptr;
    if (!text || !caption || flags == 0)
        return 0;
    TWindow* window = owner ? owner : static_cast<TWindow*>(GetMainWindow());
    return qv::win::MessageBox(window ? window->GetHandle() : nullptr, text, caption, flags);
}

int TZentorApp::DispMessageBox(TWindow* owner, int textId, int captionId, unsigned flags) {
    return DispMessageBox(owner, textId ? qv::res::LoadString(textId) : nullptr, captionId, flags);
}

// The filled text lives in a local string, which outlasts the box because the call returns only
// after it.
int TZentorApp::DispMessageBox(TWindow* owner, int textId, const char* text1, int captionId,
                               unsigned flags) {
    const char* format = textId ? qv::res::LoadString(textId) : nullptr;
    std::string text;
    if (!format || !qv::res::FillTexts(format, {text1}, text))
        return 0;
    return DispMessageBox(owner, text.c_str(), captionId, flags);
}

int TZentorApp::DispMessageBox(TWindow* owner, int textId, const char* text1, const char* text2,
                               int captionId, unsigned flags) {
    const char* format = textId ? qv::res::LoadString(textId) : nullptr;
    std::string text;
    if (!format || !qv::res::FillTexts(format, {text1, text2}, text))
        return 0;
    return DispMessageBox(owner, text.c_str(), captionId, flags);
}

int TZentorApp::DispMessageBox(TWindow* owner, int textId, const char* text1, const char* text2,
                               const char* text3, int captionId, unsigned flags) {
    const char* format = textId ? qv::res::LoadString(textId) : nullptr;
    std::string text;
    if (!format || !qv::res::FillTexts(format, {text1, text2, text3}, text))
        return 0;
    return DispMessageBox(owner, text.c_str(), captionId, flags);
}

// Only the first "%d" is replaced, and "%c" is looked for only when there is no "%d".
int TZentorApp::DispMessageBox(TWindow* owner, int textId, int number, int captionId,
                               unsigned flags) {
    const char* format = textId ? qv::res::LoadString(textId) : nullptr;
    if (!format)
        return 0;
    std::string text = format;
    std::size_t at = text.find("%d");
    if (at != std::string::npos) {
        text.replace(at, 2, std::to_string(number));
    } else if ((at = text.find("%c")) != std::string::npos) {
        // The number is taken as a character code here: 65 puts in "A", where "%d" would give
        // "65".
        text.replace(at, 2, std::string(1, static_cast<char>(number)));
    } else {
        // The string cannot show its number: say which string that is.
        DispMessageBox(owner, qv::str::ResourceStringNumberCould, textId, captionId, flags);
        // The box just shown was about the string, so its answer is not passed on as one to the
        // caller's question.
        return 0;
    }
    return DispMessageBox(owner, text.c_str(), captionId, flags);
}
