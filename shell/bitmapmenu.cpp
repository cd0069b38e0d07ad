/*
 * Gives Qt menus a common style, command bitmaps and keyboard choice by mnemonic, and keeps a
 * record of their entries. RemapMenu first drops outdated records, then walks the menu and its
 * submenus, adopting each one and recording its entries in MenuItems. A popup is walked again
 * whenever it is about to show, so entries added late are included. The key filter and the hint
 * texts work from these records, while bitmaps are loaded once per command and found again by id.
 */
#include "shell/bitmapmenu.h"

#include "platform/owl/menu.h"
#include "resources/icons.h"
#include "shell/bitmapmenustyle.h"
#include "shell/menudraw.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cctype>

namespace {

QList<QAction*> entriesOf(const QWidget* menu) {
    return menu ? menu->actions() : QList<QAction*>();
}

// The mnemonic of an entry's text: the character after its first "&", in lower case.
QChar mnemonicOf(const std::string& text) {
    // "Save &As" gives 'a'. A text without "&", or with it as the last character, gives a null
    // character, which matches no typed letter or digit.
    QString shown = QString::fromStdString(text);
    qsizetype amp = shown.indexOf(QLatin1Char('&'));
    return amp >= 0 && amp + 1 < shown.size() ? shown.at(amp + 1).toLower() : QChar();
}

// Sends a letter typed in a remapped menu to its entry.
class TMnemonicFilter : public QObject {
public:
    // Keeps only a reference, so the menu object has to outlive the filter; it does, as it owns
    // the filter through KeyFilter.
    explicit TMnemonicFilter(const TBmpMenu& owner) : Owner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* menu = qobject_cast<QMenu*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a single letter or digit without Ctrl or Alt is taken. Shift is let through, since
        // the search ignores case. Everything else goes on to the menu's own handling.
        if (!menu || key->text().size() != 1 || !key->text().at(0).isLetterOrNumber() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        int position = -1;
        if (!Owner.FindKeyboardShortcut(key->text().at(0), menu, position))
            return false;
        // value() gives null for a position past the end, which can occur when the menu has shrunk
        // since it was recorded.
        QAction* action = menu->actions().value(position);
        if (!action || !action->isEnabled())
            return false;
        // The entry is made active and then confirmed with Return, so the menu itself runs the
        // command or opens the submenu. The Return event passes through this filter too, but it
        // carries no text and is therefore let through, so there is no recursion.
        menu->setActiveAction(action);
        QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &choose);
        return true;
    }

private:
    const TBmpMenu& Owner;
};

} // namespace

TBmpMenu::TBmpMenu()
    : Style(std::make_unique<TBmpMenuStyle>()),
      KeyFilter(std::make_unique<TMnemonicFilter>(*this)) {}

TBmpMenu::~TBmpMenu() = default;

void TBmpMenu::RemapMenu(QWidget* menu, bool popupMode) {
    // Outdated records are removed first, even when the widget turns out to be neither a menu nor
    // a menu bar and nothing more is done.
    SyncronizeAllMenuItems();
    if (!qobject_cast<QMenu*>(menu) && !qobject_cast<QMenuBar*>(menu))
        return;
    PopupMode = popupMode;
    RemapMenuRecursiv(menu, 1);
}

void TBmpMenu::Adopt(QWidget* menu) {
    // A widget does not take ownership of the style set on it, so this object must outlive the
    // menus it adopts. The comparison avoids setting the same style again on every walk.
    if (menu->style() != Style.get())
        menu->setStyle(Style.get());
    if (auto* popup = qobject_cast<QMenu*>(menu); popup && !popup->property("qvBmpMenu").toBool()) {
        // The property marks the popup as adopted. Without it each further walk would add another
        // connection, and one opening would then repeat the work several times.
        popup->setProperty("qvBmpMenu", true);
        popup->installEventFilter(KeyFilter.get());
        // Entries added as the menu opens (the recent files) are taken over too.
        QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] {
            SyncronizeAllMenuItems();
            // Depth 2 marks the popup as being below the top level, so its submenus are recorded
            // as CodePopup whatever PopupMode says.
            RemapMenuRecursiv(popup, 2);
        });
    }
}

void TBmpMenu::RemapMenuRecursiv(QWidget* menu, int depth) {
    Adopt(menu);
    const QList<QAction*> entries = entriesOf(menu);
    // Entries are recorded from last to first, and a submenu's entries before the submenu itself.
    // PreGetHintText takes the first record of a command, so this order matters when a command
    // appears twice.
    for (qsizetype position = entries.size() - 1; position >= 0; --position) {
        QAction* action = entries[position];
        std::string text = action->text().toStdString();
        if (QMenu* popup = action->menu()) {
            RemapMenuRecursiv(popup, depth + 1);
            // A submenu without a title gets no record of its own, but its entries have already
            // been walked.
            if (!text.empty())
                AddMenuItem(menu, text, !PopupMode && depth == 1 ? CodeMenuBar : CodePopup,
                            static_cast<int>(position), CodePopup);
            continue;
        }
        int id = CommandIdOf(action);
        // An entry without a command id is recorded like a separator; SyncronizeAllMenuItems
        // applies the same test when it checks the record.
        if (action->isSeparator() || id == 0) {
            AddMenuItem(menu, "--", CodeSeparator, static_cast<int>(position), CodeSeparator);
            continue;
        }
        if (text.empty())
            continue;
        TryToLoadBmpResource(id);
        int image = FindImageItem(id);
        // An icon the action already has is kept; the bitmap's index, or -1 for none, is recorded
        // either way.
        if (image >= 0 && action->icon().isNull())
            action->setIcon(QIcon(ImageList[image]));
        AddMenuItem(menu, text, id, static_cast<int>(position), image);
    }
}

void TBmpMenu::AddMenuItem(QWidget* menu, const std::string& text, int code, int position,
                           int imageIndex) {
    // Popups are walked at each opening, so records that agree in menu, code, position and text
    // are not added twice. The image index is not compared.
    for (const TBmpMenuItem& item : MenuItems)
        if (item.Menu == menu && item.Code == code && item.Position == position &&
            item.Text == text)
            return;
    MenuItems.push_back({menu, imageIndex, code, position, text});
}

void TBmpMenu::SyncronizeAllMenuItems() {
    std::erase_if(MenuItems, [](const TBmpMenuItem& item) {
        if (!item.Menu)
            return true;
        const QList<QAction*> entries = entriesOf(item.Menu);
        // A command's record stays as long as its menu still has an entry with that id, even at
        // another position. Separators and submenus have no id of their own and are checked by
        // position below.
        if (item.Code >= 0)
            return std::none_of(entries.begin(), entries.end(), [&](QAction* action) {
                return !action->menu() && CommandIdOf(action) == item.Code;
            });
        // This bounds check must come before the entry at that position is read.
        if (item.Position >= entries.size())
            return true;
        QAction* action = entries[item.Position];
        if (item.Code == CodeSeparator)
            return !(action->isSeparator() || (!action->menu() && CommandIdOf(action) == 0));
        return action->menu() == nullptr;
    });
}

bool TBmpMenu::FindKeyboardShortcut(QChar character, const QWidget* menu, int& position) const {
    QChar wanted = character.toLower();
    int found = -1;
    for (const TBmpMenuItem& item : MenuItems) {
        if (item.Menu != menu || item.Code == CodeSeparator || mnemonicOf(item.Text) != wanted)
            continue;
        // When several entries share a mnemonic, the lowest one in the menu wins: matches at
        // positions 2 and 5 give 5. `position` is left alone when nothing matches.
        found = std::max(found, item.Position);
    }
    if (found < 0)
        return false;
    position = found;
    return true;
}

// Turns a menu text into a hint: "&Open...\tCtrl+O" is split at the tab, loses its dots and its
// "&", and becomes "Open (Ctrl+O)". An unknown command gives an empty text.
std::string TBmpMenu::PreGetHintText(int commandId) const {
    auto item = std::find_if(MenuItems.begin(), MenuItems.end(),
                             [commandId](const TBmpMenuItem& i) { return i.Code == commandId; });
    if (item == MenuItems.end() || !item->Menu)
        return {};
    std::string text = item->Text;
    std::string shortcut;
    std::size_t cut = text.find('\t');
    if (cut == std::string::npos)
        cut = text.find('\b');
    // The shortcut has to be split off before the dots are trimmed, as they are at the end of the
    // text only then.
    if (cut != std::string::npos) {
        shortcut = text.substr(cut + 1);
        text.erase(cut);
    }
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    if (std::size_t amp = text.find('&'); amp != std::string::npos)
        text.erase(amp, 1);
    if (!shortcut.empty())
        text += " (" + shortcut + ")";
    return text;
}

// Call this before the menus are remapped: it prevents loading, but a bitmap already loaded for
// the id is still found and used.
void TBmpMenu::ExcludeBitmap(int commandId) {
    if (std::find(ExcludedIds.begin(), ExcludedIds.end(), commandId) == ExcludedIds.end())
        ExcludedIds.push_back(commandId);
}

void TBmpMenu::TryToLoadBmpResource(int commandId) {
    // A bitmap already in the list is not loaded again. An id for which none was found is not
    // remembered, so it is asked for at each walk.
    if (std::find(ExcludedIds.begin(), ExcludedIds.end(), commandId) != ExcludedIds.end() ||
        FindImageItem(commandId) >= 0)
        return;
    QPixmap bitmap = qv::res::LoadBitmap(commandId);
    if (bitmap.isNull())
        return;
    bitmap = bitmap.scaled(qv::menu::ImageSize, qv::menu::ImageSize, Qt::KeepAspectRatio,
                           Qt::SmoothTransformation);
    // Light grey is the bitmaps' transparent colour.
    QImage image = bitmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Only pixels of exactly this opaque grey become transparent; a nearby shade stays visible.
    // The ARGB32 format provides the alpha channel that this needs.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(192, 192, 192))
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
    ImageList.push_back(QPixmap::fromImage(image));
    // The index is taken after the bitmap is appended, so it is the new last element; with three
    // bitmaps in the list it is 2.
    AddImageItem(static_cast<int>(ImageList.size()) - 1, commandId);
}

void TBmpMenu::AddImageItem(int imageIndex, int commandId) {
    if (imageIndex >= 0)
        ImageItems.push_back({imageIndex, commandId});
}

// Returns an index into ImageList, or -1 when the command has no bitmap, so callers must test it
// before using it.
int TBmpMenu::FindImageItem(int commandId) const {
    for (const TBmpMenuImageItem& item : ImageItems)
        if (item.CommandId == commandId)
            return item.ImageIndex;
    return -1;
}
