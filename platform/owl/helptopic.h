// The help topic of a place on the screen: F1 shows the topic of the widget that has the
// focus, or of the nearest widget around it that has one (a pane, a dialog without a Help
// button of its own).
#pragma once

class QObject;
class QWidget;

// Gives `widget` (and what lies in it) the help topic `topic`.
void SetHelpTopic(QWidget* widget, int topic);
// The topic of `object` or of the nearest widget around it that has one; 0 for none.
int HelpTopicAt(const QObject* object);
