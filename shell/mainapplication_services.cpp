// The services of the application object: sounds, context help and the help window, the
// help and note cursors, and the list box scroll width.
#include "platform/owl/listbox.h"
#include "platform/win/services/help.h"
#include "platform/win/services/sound.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

// Plays sounds, opens help pages and switches the help and note cursors, with flags of the
// application object holding the state between calls. Help requests go through RunHtmlHelp, which
// refuses them with a notice while HtmlHelpAvailable is false. Each cursor has a flag that pairs
// one setting with one restoring. Two further methods fit a list box's scroll width to its texts.
bool TZentorApp::PlayWaveFile(TWindow*, const char* fileName) {
    if (!SoundOn || !fileName)
        return false;
    return qv::win::PlayWaveFile(ProgramFolder + "Sounds/" + fileName);
}

void TZentorApp::CmMessageBeep() {
    // Played before the switch: turning the sound off is still heard, turning it on is not.
    PlayWaveFile(nullptr, "QClick.wav");
    SoundOn = !SoundOn;
    Settings->WriteInt("OPTIONS", "Sound", SoundOn ? 1 : 0);
}

void TZentorApp::CeMessageBeep(TCommandEnabler& enabler) {
    enabler.Enable(true);
    enabler.SetCheck(SoundOn ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

// Context help shows the same pages as the help window: nothing to set up beforehand.
bool TZentorApp::InitCSH() {
    return true;
}

// Help counts as present when its folder has an index.html; otherwise the user is told which
// folder was searched.
bool TZentorApp::LoadHtmlHelp() {
    if (DoesFileExist(HelpFolder + "index.html"))
        return true;
    DispMessageBox(Frame, qv::str::HelpFolderCouldNot, HelpFolder.c_str(), qv::str::HelpCaption,
                   MB_TASKMODAL | MB_ICONEXCLAMATION);
    return false;
}

void TZentorApp::FreeHtmlHelp() {
    HtmlHelpAvailable = false;
}

bool TZentorApp::RunHtmlHelp(THtmlHelpCommand command, int data) {
    if (!HtmlHelpAvailable) {
        DispMessageBox(Frame, qv::str::HelpSystemCurrentlyNot, qv::str::HelpCaption,
                       MB_TASKMODAL | MB_ICONEXCLAMATION);
        return false;
    }
    switch (command) {
    case HH_DISPLAY_TOC:
        return qv::win::ShowHelpContents(HelpFolder);
    case HH_HELP_CONTEXT:
        return qv::win::ShowHelpTopic(HelpFolder, data);
    case HH_CLOSE_ALL:
        qv::win::CloseHelpWindows();
        return true;
    }
    // Reached only by a command without a case above.
    return false;
}

bool TZentorApp::CallContextHelp(int contextId) {
    // Help mode ends first, so the cursor is back to normal even when no page can be shown.
    KillHelpCursor();
    bool shown = RunHtmlHelp(HH_HELP_CONTEXT, contextId);
    // Once true, this stays true: a later failed call does not clear it.
    HelpOpened = HelpOpened || shown;
    return shown;
}

void TZentorApp::ShowCommandHelp(int topic) {
    PlayWaveFile(nullptr, "QClick.wav");
    CallContextHelp(topic);
}

void TZentorApp::CmContextHelp() {
    PlayWaveFile(nullptr, "QClick.wav");
    // A second call while help mode is on leaves it again.
    if (HelpMode) {
        KillHelpCursor();
        return;
    }
    HelpMode = true;
    HelpCursorShown = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

// Qt keeps override cursors on a stack, so restoring without a cursor of our own there would take
// off someone else's. HelpCursorShown prevents that when this is called repeatedly.
void TZentorApp::KillHelpCursor() {
    HelpMode = false;
    if (!HelpCursorShown)
        return;
    HelpCursorShown = false;
    QApplication::restoreOverrideCursor();
}

void TZentorApp::CreateNoteCursor() {
    PlayWaveFile(nullptr, "QClick.wav");
    // A second override would need a second restore, and KillNoteCursor does just one.
    if (NoteMode)
        return;
    NoteMode = true;
    QApplication::setOverrideCursor(Qt::CrossCursor);
}

void TZentorApp::KillNoteCursor() {
    if (!NoteMode)
        return;
    NoteMode = false;
    QApplication::restoreOverrideCursor();
}

void TZentorApp::CmHelpContents() {
    PlayWaveFile(nullptr, "QClick.wav");
    KillHelpCursor();
    // The call stands on the left of the || so that it runs even when HelpOpened is already true.
    HelpOpened = RunHtmlHelp(HH_DISPLAY_TOC) || HelpOpened;
}

void TZentorApp::CmHelpMathFunctions() {
    PlayWaveFile(nullptr, "QClick.wav");
    CallContextHelp(19403);
}

void TZentorApp::CmHelpClick() {
    PlayWaveFile(nullptr, "QClick.wav");
}

// Measures every entry anew, in the given font or else the list box's own. With a widest text of
// 80 pixels the extent becomes 90; an empty list gets 0.
void TZentorApp::SetListBoxHScrollWidth(TListBox& listBox, const QFont* font) const {
    QWidget* widget = listBox.GetHandle();
    if (!widget)
        return;
    QFontMetrics metrics(font ? *font : widget->font());
    int widest = 0;
    for (int i = 0; i < listBox.GetCount(); ++i)
        widest = std::max(widest,
                          metrics.horizontalAdvance(QString::fromStdString(listBox.GetString(i))));
    listBox.SetHorizontalExtent(listBox.GetCount() ? widest + 10 : 0);
}

// For one added text, without measuring the others; the extent only grows. At an extent of 90, a
// text 70 wide changes nothing, and one 100 wide makes it 110.
void TZentorApp::WidenListBoxHScroll(TListBox& listBox, const std::string& text) const {
    QWidget* widget = listBox.GetHandle();
    if (!widget)
        return;
    const int width = QFontMetrics(widget->font()).horizontalAdvance(QString::fromStdString(text));
    listBox.SetHorizontalExtent(std::max(listBox.GetHorizontalExtent(), width + 10));
}
