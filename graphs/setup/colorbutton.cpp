/*
 * Paints a dialog's push button as a flat colour field through a Qt style sheet, once at setup and
 * again on each new colour.
 */
#include "graphs/setup/colorbutton.h"

#include <QPushButton>
#include <QString>

TColorButton::TColorButton(TWindow* parent, int resourceId, TModule* module)
    : TButton(parent, TResId(resourceId), module) {}

void TColorButton::SetupWindow() {
    TButton::SetupWindow();
    Redraw();
}

void TColorButton::SetColor(TColor color) {
    Color = color;
    Redraw();
}

void TColorButton::Redraw() {
    // Without a push button there is nothing to paint; the colour stays in Color and SetupWindow
    // draws it later.
    auto* button = qobject_cast<QPushButton*>(GetHandle());
    if (!button)
        return;
    // A swatch shows its colour, not its caption.
    button->setText(QString());
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid black; }")
            .arg(Color.ToQColor().name()));
}
