#include "platform/owl/buttonkeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QShortcutEvent>

namespace {

// The button whose mnemonic `event` is: Qt sends it to the button itself.
QAbstractButton* buttonOfShortcut(QObject* receiver, const QShortcutEvent& event) {
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (!button || event.isAmbiguous() || button->shortcut() != event.key())
        return nullptr;
    return button;
}

// The button of a box whose answer letter `event` is, typed without Alt, Ctrl or Meta into
// the box or one of its buttons (which pass a letter on to the box).
QAbstractButton* answerOfLetter(QObject* receiver, const QKeyEvent& event) {
    if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return nullptr;
    auto* box = qobject_cast<QMessageBox*>(receiver);
    if (!box)
        if (auto* button = qobject_cast<QAbstractButton*>(receiver))
            box = qobject_cast<QMessageBox*>(button->window());
    if (!box)
        return nullptr;
    for (QAbstractButton* answer : box->buttons())
        if (const QKeySequence letter = answer->shortcut();
            !letter.isEmpty() && letter[0].key() == event.key())
            return answer;
    return nullptr;
}

QAbstractButton* buttonPressedBy(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::Shortcut:
        return buttonOfShortcut(receiver, *static_cast<QShortcutEvent*>(event));
    case QEvent::KeyPress:
        return answerOfLetter(receiver, *static_cast<QKeyEvent*>(event));
    default:
        return nullptr;
    }
}

} // namespace

bool ClickButtonPressedByKey(QObject* receiver, QEvent* event) {
    QAbstractButton* button = buttonPressedBy(receiver, event);
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    // As Qt's animated click does: a check box or radio button pressed by its key takes the
    // focus, so that the user sees which one changed.
    if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
        button->setFocus(Qt::ShortcutFocusReason);
    event->accept();
    button->click();
    return true;
}
