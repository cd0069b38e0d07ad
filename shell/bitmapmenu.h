// TBmpMenu: draws the program's menus itself, in the flat style of the frame: the menu
// bar, its pop-ups and the documents' context menus. Remapping a menu gives every command
// that has a bitmap (the bitmap whose resource id is the command id) its image, hands the
// menu to the drawing style (a light tint of the highlight inside a thin frame, a column
// for the images, check marks and radio dots, embossed disabled images, bold default
// entries), keeps a record of each entry, answers mnemonic keys (of two entries with the
// same key, the lower one), and gives tool-tip texts made from the menu texts.
#pragma once

#include <QPixmap>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QStyle;
class QWidget;

class TBmpMenu {
public:
    // The record codes of entries that are not commands.
    enum : int { CodePopup = -2, CodeSeparator = -3, CodeMenuBar = -4 };

    struct TBmpMenuItem {
        QPointer<QWidget> Menu; // the QMenu or QMenuBar holding the entry
        int ImageIndex = -1;
        int Code = 0; // the command id, or one of the codes above
        int Position = 0;
        std::string Text; // with "&" and the shortcut after a tab
    };
    struct TBmpMenuImageItem {
        int ImageIndex;
        int CommandId;
    };

    TBmpMenu();
    ~TBmpMenu();
    TBmpMenu(const TBmpMenu&) = delete;
    TBmpMenu& operator=(const TBmpMenu&) = delete;

    // Takes over `menu` (a QMenuBar, popup mode false, or a pop-up QMenu, true) and its
    // pop-ups; remapping the same menu again adds no records.
    void RemapMenu(QWidget* menu, bool popupMode);
    // The position of the entry of `menu` whose mnemonic is `character`: of several, the
    // lowest. False when none has it.
    bool FindKeyboardShortcut(QChar character, const QWidget* menu, int& position) const;
    // The tool tip of a command: its menu text without "&" and trailing dots, followed by
    // its shortcut in parentheses ("Open (Ctrl+O)"); empty when no menu holds it.
    std::string PreGetHintText(int commandId) const;
    void ExcludeBitmap(int commandId);
    // Loads the bitmap of a command once, when it has one and is not excluded.
    void TryToLoadBmpResource(int commandId);
    int FindImageItem(int commandId) const; // -1 when the command has no image
    const std::vector<TBmpMenuItem>& GetMenuItems() const { return MenuItems; }
    bool IsPopupMode() const { return PopupMode; }
    QStyle* GetStyle() const { return Style.get(); }

private:
    void SyncronizeAllMenuItems();
    void RemapMenuRecursiv(QWidget* menu, int depth);
    void AddMenuItem(QWidget* menu, const std::string& text, int code, int position,
                     int imageIndex);
    void AddImageItem(int imageIndex, int commandId);
    void Adopt(QWidget* menu);

    bool PopupMode = false;
    std::vector<int> ExcludedIds;
    std::vector<QPixmap> ImageList;
    std::vector<TBmpMenuImageItem> ImageItems;
    std::vector<TBmpMenuItem> MenuItems;
    std::unique_ptr<QStyle> Style;
    std::unique_ptr<QObject> KeyFilter;
};
