#include "platform/owl/buttonkeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QShortcutEvent>
#include <QVariant>
#include <QWidget>

namespace {

// The button whose mnemonic `event` is: Qt sends it to the button itself.
QAbstractButton* buttonOfShortcut(QObject* receiver, const QShortcutEvent& event) {
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (!button || event.isAmbiguous() || button->shortcut() != event.key())
        return nullptr;
    return button;
}

// Marks a dialog that AskAsQuestion made a question.
constexpr const char* questionProperty = "qvQuestion";

bool isQuestion(const QWidget& window) {
    return qobject_cast<const QMessageBox*>(&window) || window.property(questionProperty).toBool();
}

// The button of a question whose answer letter `event` is, typed without Alt, Ctrl or Meta
// into the question or one of its buttons (which pass a letter on to it).
QAbstractButton* answerOfLetter(QObject* receiver, const QKeyEvent& event) {
    if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return nullptr;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || (widget != widget->window() && !qobject_cast<QAbstractButton*>(widget)))
        return nullptr;
    QWidget* question = widget->window();
    if (!isQuestion(*question))
        return nullptr;
    auto* box = qobject_cast<QMessageBox*>(question);
    const QList<QAbstractButton*> answers =
        box ? box->buttons() : question->findChildren<QAbstractButton*>();
    for (QAbstractButton* answer : answers)
        if (const QKeySequence letter = answer->shortcut();
            answer->isVisible() && !letter.isEmpty() && letter[0].key() == event.key())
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

void AskAsQuestion(QWidget& dialog) {
    dialog.setProperty(questionProperty, true);
}
