#include "button.h"
#include "static.h"

#include "icons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

QWidget* TStatic::MakeControl(QWidget* parentWidget) {
    auto* label = new QLabel(parentWidget);
    label->setWordWrap(true);
    return label;
}

QWidget* TGroupBox::MakeControl(QWidget* parentWidget) {
    return new QGroupBox(parentWidget);
}

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                 bool isDefault, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module), IsDefault(isDefault) {}

QWidget* TButton::MakeControl(QWidget* parentWidget) {
    auto* button = new QPushButton(parentWidget);
    button->setDefault(IsDefault);
    return button;
}

void TButton::Click() {
    if (auto* button = qobject_cast<QAbstractButton*>(GetHandle()))
        button->click();
}

void TGlyphButton::SetGlyph(TResId bitmapId, TGlyphType type) {
    (type == gtUp ? UpGlyph : DisabledGlyph) = bitmapId;
    ApplyGlyphs();
}

void TGlyphButton::SetupWindow() {
    TButton::SetupWindow();
    ApplyGlyphs();
}

void TGlyphButton::ApplyGlyphs() {
    auto* button = qobject_cast<QAbstractButton*>(GetHandle());
    if (!button || !UpGlyph)
        return;
    QIcon icon;
    icon.addPixmap(qv::res::LoadBitmap(UpGlyph), QIcon::Normal);
    if (DisabledGlyph)
        icon.addPixmap(qv::res::LoadBitmap(DisabledGlyph), QIcon::Disabled);
    button->setIcon(icon);
}

int TCheckBox::GetCheck() const {
    auto* box = qobject_cast<const QAbstractButton*>(GetHandle());
    if (!box)
        return BF_UNCHECKED;
    if (auto* check = qobject_cast<const QCheckBox*>(box);
        check && check->checkState() == Qt::PartiallyChecked)
        return BF_GRAYED;
    return box->isChecked() ? BF_CHECKED : BF_UNCHECKED;
}

void TCheckBox::SetCheck(int state) {
    if (auto* check = qobject_cast<QCheckBox*>(GetHandle())) {
        if (state == BF_GRAYED)
            check->setTristate(true);
        check->setCheckState(state == BF_CHECKED  ? Qt::Checked
                             : state == BF_GRAYED ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
    } else if (auto* button = qobject_cast<QAbstractButton*>(GetHandle())) {
        button->setChecked(state == BF_CHECKED);
    }
}

QWidget* TCheckBox::MakeControl(QWidget* parentWidget) {
    return new QCheckBox(parentWidget);
}

QWidget* TRadioButton::MakeControl(QWidget* parentWidget) {
    return new QRadioButton(parentWidget);
}
