#include "platform/owl/button.h"
#include "platform/owl/static.h"

#include "resources/icons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <map>
#include <utility>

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

namespace {

// The icon of a glyph and its disabled glyph, made once for the program's life. An icon
// made afresh for every button (a graph window makes its button again at each build)
// leaves a new set of scaled copies in Qt's pixmap cache each time it is drawn. The icons
// are never destroyed: pixmaps may not outlive the Qt application, which ends first.
QIcon glyphIcon(int up, int disabled) {
    static auto* icons = new std::map<std::pair<int, int>, QIcon>;
    auto [at, added] = icons->try_emplace({up, disabled});
    if (added) {
        at->second.addPixmap(qv::res::LoadBitmap(up), QIcon::Normal);
        if (disabled)
            at->second.addPixmap(qv::res::LoadBitmap(disabled), QIcon::Disabled);
    }
    return at->second;
}

} // namespace

void TGlyphButton::ApplyGlyphs() {
    auto* button = qobject_cast<QAbstractButton*>(GetHandle());
    if (!button || !UpGlyph)
        return;
    button->setIcon(glyphIcon(UpGlyph.Id, DisabledGlyph.Id));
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
