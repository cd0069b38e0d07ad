// The application's Help dialogs: the About box and the tip of the day.
#include "shell/aboutdialog.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/tipofday.h"

void TZentorApp::CmHelpAbout() {
    PlayWaveFile(Frame, "QClick.wav");
    TZentorAboutDlg(Frame, *this).Execute();
}

void TZentorApp::CmTipOfTheDay() {
    PlayWaveFile(Frame, "QClick.wav");
    TTipOfTheDayDialog(Frame, *this).Execute();
}

void TZentorApp::ShowStartupTip() {
    if (Settings->GetInt("TipOfTheDay", "Startup", 0) != 0)
        TTipOfTheDayDialog(Frame, *this).Execute();
}
