// The help window: pages of the Help folder shown in one browser window of the program.
// A topic number or context id n is the page "n.html"; the table of contents is
// "index.html". Links between pages work inside the window.
#pragma once

#include <string>

class QTextBrowser;
class QWidget;

namespace qv::win {

// Shows the page of `topic`; false (and nothing shown) when the folder has no such page.
bool ShowHelpTopic(const std::string& helpFolder, int topic);
bool ShowHelpContents(const std::string& helpFolder);
// The window the help window stays in front of (the program's main window); the help
// window opened after this belongs to it.
void SetHelpWindowOwner(QWidget* mainWindow);
// The next page shown comes to the front without taking the keyboard from the window
// that has it.
void ShowNextHelpWithoutActivating();
// Closes the help window when it is open.
void CloseHelpWindows();
// The help window, or null when none is open.
QTextBrowser* GetHelpWindow();

} // namespace qv::win
