// THLinkCtrl: a text control of a dialog turned into a hyperlink. It shows its description
// in the link colour (purple once opened, red under the mouse), underlined, with the hand
// cursor; a click opens the link through the desktop, and its context menu opens, copies,
// saves it as an Internet shortcut (in the Favorites folder or on the desktop) or shows its
// properties. Only web (http, https) and mail (mailto) addresses are ever opened.
#pragma once

#include "platform/owl/propertysheet.h"
#include "platform/owl/static.h"

#include <QColor>

#include <string>

class THLinkCtrl : public TStatic {
public:
    enum TState { NotVisited = 0, Visited = 1, Highlighted = 2 };
    enum TSpecialFolder { Desktop = 0, Favorites = 6 };

    static constexpr int CmOpenId = 32776;
    static constexpr int CmCopyShortcutId = 32771;
    static constexpr int CmPropertiesId = 32773;
    static constexpr int CmAddToFavoritesId = 32774;
    static constexpr int CmAddToDesktopId = 32775;
    static constexpr int ContextMenuId = 103;

    THLinkCtrl(TWindow* parent, int resourceId, unsigned textLimit = 0, TModule* module = nullptr);

    // Stores the link; an empty description becomes the link; then the control narrows to
    // its text.
    void SetHyperLink(const std::string& link);
    void SetActualHyperLink(const std::string& link) { Link = link; }
    const std::string& GetHyperLink() const { return Link; }
    // Sets the description unless `text` is empty.
    void SetHyperLinkDescription(const std::string& text);
    std::string GetHyperLinkDescription() const { return GetWindowText(); }
    void ShrinkToFitEditBox();

    // Opens the link; true when the desktop took it.
    bool Open();
    void HighLight(bool on);
    TState GetState() const { return State; }
    QColor GetTextColor() const;
    bool IsMenuShowing() const { return MenuShowing; }

    void ShowProperties();
    // Writes an Internet shortcut named after the description into the folder; true on
    // success.
    bool AddToSpecialFolder(TSpecialFolder folder);
    // Writes the link as an Internet shortcut file at `path`; true on success.
    bool Save(const std::string& path) const;

    void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
    void EvMouseMove(unsigned modKeys, const TPoint& point) override;
    void EvContextMenu(HWND childHwnd, int x, int y) override;
    void EvOpen();
    void EvCopyShortcut();
    void EvAddToFavorites();
    void EvAddToDesktop();
    void EvProperties();

protected:
    void SetupWindow() override;

private:
    void Repaint();

    std::string Link;
    TState State = NotVisited;
    TState SavedState = NotVisited;
    bool MenuShowing = false;
    bool ShrinkToFit = true;
    bool TrackHighlight = true;

    DECLARE_RESPONSE_TABLE(THLinkCtrl);
};

// The modal properties sheet of a link: its description and its address.
class THLinkSheet : public TPropertySheet {
public:
    THLinkSheet(TWindow* parent, const THLinkCtrl& link);
};

// True for the addresses a link may open: http, https and mailto.
bool IsOpenableLink(const std::string& link);
// The file name a shortcut of `description` gets: no path separators, no "..", no control
// characters; empty when nothing usable is left.
std::string SafeShortcutName(const std::string& description);
