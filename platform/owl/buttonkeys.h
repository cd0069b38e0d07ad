// A key that presses a button clicks it at once, inside the key's delivery: a mnemonic (Alt
// and the underlined letter of a dialog's button) and the letter of a box's answer (Y for
// Yes, N for No). Qt animates such a click: it shows the button pressed and clicks it a
// tenth of a second later. Meanwhile the window stays open with the keyboard, and the keys
// typed behind the letter reach it and are lost (Ctrl+F4 N and a line: the line went
// nowhere; File > Exit with two changed documents and N N: the second N never answered the
// second question). Clicked at once, the window closes or the question is answered before
// the next key is delivered, as with Esc or Return, and the keys behind go on to the window
// that takes the keyboard next (openingwindow.h, keycommandqueue.h).
#pragma once

class QEvent;
class QObject;
class QWidget;

// Clicks the button that `event` (on its way to `receiver`) presses, if any; true when it
// did, and the event is then done with.
bool ClickButtonPressedByKey(QObject* receiver, QEvent* event);

// Makes `dialog` a question of the program's: a letter typed into it (without Alt) presses
// the button whose mnemonic it is, as a message box's answer letters do (N for No). Every
// message box is one.
void AskAsQuestion(QWidget& dialog);
