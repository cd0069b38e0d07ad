/*
 * Turns a static text control into a link that can be clicked, highlighted, saved as a shortcut
 * file and inspected. Mouse moves switch the highlight on and off in State, which picks the text
 * colour, while SavedState holds the state to return to. A click and the menu's open command both
 * go through EvOpen to Open, which checks the address before the desktop gets it. The two shortcut
 * commands meet in AddToSpecialFolder, which derives a file name and calls Save.
 */
#include "shell/hyperlinkcontrol.h"

#include "platform/owl/menu.h"
#include "platform/win/profile/userfolders.h"
#include "platform/win/services/desktop.h"
#include "resources/shellpageids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <filesystem>

DEFINE_RESPONSE_TABLE1(THLinkCtrl, TStatic)
EV_COMMAND(THLinkCtrl::CmOpenId, EvOpen), EV_COMMAND(THLinkCtrl::CmCopyShortcutId, EvCopyShortcut),
    EV_COMMAND(THLinkCtrl::CmAddToFavoritesId, EvAddToFavorites),
    EV_COMMAND(THLinkCtrl::CmAddToDesktopId, EvAddToDesktop),
    EV_COMMAND(THLinkCtrl::CmPropertiesId, EvProperties), END_RESPONSE_TABLE;

namespace {

const QColor linkColor(0, 0, 255);
const QColor visitedColor(128, 0, 128);
const QColor highlightColor(255, 0, 0);

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

bool IsOpenableLink(const std::string& link) {
    QUrl url(QString::fromStdString(link), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    std::string scheme = lowerCase(url.scheme().toStdString());
    // A mail address has no host, so its path is tested instead: a bare "mailto:" is refused, as
    // is an http address without a host.
    if (scheme == "mailto")
        return !url.path().isEmpty();
    return (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

// For example, "../News/today." becomes ".. News today." when the slashes turn into spaces, ".
// News today." when the double dot shrinks to one, and "News today" after both ends are trimmed.
std::string SafeShortcutName(const std::string& description) {
    std::string name;
    for (char c : description) {
        // Unsigned, because a signed char would put the bytes of UTF-8 letters below 0x20 and drop
        // them.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            continue;
        name += c == '/' || c == '\\' ? ' ' : c;
    }
    for (std::size_t at; (at = name.find("..")) != std::string::npos;)
        name.erase(at, 1);
    auto blankOrDot = [](char c) { return c == ' ' || c == '.'; };
    name.erase(name.begin(), std::find_if_not(name.begin(), name.end(), blankOrDot));
    while (!name.empty() && blankOrDot(name.back()))
        name.pop_back();
    return name;
}

THLinkCtrl::THLinkCtrl(TWindow* parent, int resourceId, unsigned textLimit, TModule* module)
    : TStatic(parent, TResId(resourceId), textLimit, module) {}

void THLinkCtrl::SetupWindow() {
    TStatic::SetupWindow();
    if (QWidget* widget = GetHandle()) {
        QFont font = widget->font();
        font.setUnderline(true);
        widget->setFont(font);
        widget->setCursor(Qt::PointingHandCursor);
        // Without tracking, Qt reports moves only while a button is down, and a plain hover would
        // not highlight the link.
        widget->setMouseTracking(true);
        widget->setFocusPolicy(Qt::NoFocus);
        widget->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
    Repaint();
}

QColor THLinkCtrl::GetTextColor() const {
    switch (State) {
    case Visited:
        return visitedColor;
    case Highlighted:
        return highlightColor;
    default:
        return linkColor;
    }
}

void THLinkCtrl::Repaint() {
    if (QWidget* widget = GetHandle()) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, GetTextColor());
        widget->setPalette(palette);
        widget->update();
    }
}

void THLinkCtrl::SetHyperLink(const std::string& link) {
    Link = link;
    // A description of its own should be set before this call: the narrowing below measures the
    // text shown now, and SetHyperLinkDescription does not repeat it.
    if (GetWindowText().empty())
        SetWindowText(link.c_str());
    if (ShrinkToFit)
        ShrinkToFitEditBox();
}

void THLinkCtrl::SetHyperLinkDescription(const std::string& text) {
    if (!text.empty())
        SetWindowText(text.c_str());
}

void THLinkCtrl::ShrinkToFitEditBox() {
    QWidget* widget = GetHandle();
    if (!widget || !widget->parentWidget())
        return;
    auto* label = qobject_cast<QLabel*>(widget);
    int textWidth =
        QFontMetrics(widget->font()).horizontalAdvance(QString::fromStdString(GetWindowText())) +
        2 * (label ? label->margin() : 0) + 2;
    QRect place = widget->geometry();
    int width = std::min(place.width(), textWidth);
    if (width == place.width())
        return;
    Qt::Alignment alignment = label ? label->alignment() : Qt::AlignLeft;
    // The side the text is aligned to stays put. With left 10, width 100 and a new width of 40,
    // right alignment gives 109 + 1 - 40 = 70 and centring gives 10 + 30 = 40.
    int left = place.left();
    if (alignment & Qt::AlignRight)
        left = place.right() + 1 - width;
    else if (alignment & Qt::AlignHCenter)
        left += (place.width() - width) / 2;
    widget->setGeometry(left, place.top(), width, place.height());
}

bool THLinkCtrl::Open() {
    if (!IsOpenableLink(Link))
        return false;
    return qv::win::OpenWithDesktop(Link);
}

void THLinkCtrl::HighLight(bool on) {
    // The test of State keeps a repeated call from saving Highlighted as the state to return to.
    if (on && State != Highlighted) {
        SavedState = State;
        State = Highlighted;
    } else if (!on && State == Highlighted) {
        State = SavedState;
    } else {
        return;
    }
    Repaint();
}

void THLinkCtrl::EvLButtonDown(unsigned, const TPoint&) {
    EvOpen();
}

void THLinkCtrl::EvMouseMove(unsigned modKeys, const TPoint& point) {
    QWidget* widget = GetHandle();
    bool inside = widget && widget->rect().contains(point);
    if (inside && TrackHighlight && State != Highlighted) {
        HighLight(true);
        // With the mouse grabbed, the move that leaves the control still arrives here, where it
        // ends both the highlight and the grab.
        widget->grabMouse();
    } else if (!inside && State == Highlighted) {
        HighLight(false);
        if (widget)
            widget->releaseMouse();
    }
    TStatic::EvMouseMove(modKeys, point);
}

void THLinkCtrl::EvContextMenu(HWND, int x, int y) {
    QWidget* widget = GetHandle();
    // The highlight and the grab end before the menu opens, since the menu needs the mouse itself.
    HighLight(false);
    if (widget)
        widget->releaseMouse();
    // A position of -1, -1 marks a menu asked for from the keyboard; it opens five pixels inside
    // the control's top left corner.
    if (x == -1 && y == -1 && widget) {
        QPoint corner = widget->mapToGlobal(QPoint(0, 0));
        x = corner.x() + 5;
        y = corner.y() + 5;
    }
    TMenu menu{TResId(ContextMenuId)};
    TMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    MenuShowing = true;
    if (widget)
        widget->setCursor(Qt::ArrowCursor);
    TPopupMenu(*popup).TrackPopupMenu(0, x, y, this);
    MenuShowing = false;
    // The handle is asked for again because the control's window may be gone once the menu closes.
    if (QWidget* still = GetHandle())
        still->setCursor(Qt::PointingHandCursor);
}

void THLinkCtrl::EvOpen() {
    if (Open()) {
        // Under the mouse the link stays red; Visited waits in SavedState until HighLight(false)
        // brings it back.
        if (State == Highlighted)
            SavedState = Visited;
        else
            State = Visited;
        Repaint();
    }
}

void THLinkCtrl::EvCopyShortcut() {
    qv::win::SetClipboardText(Link);
}

void THLinkCtrl::EvAddToFavorites() {
    AddToSpecialFolder(Favorites);
}

void THLinkCtrl::EvAddToDesktop() {
    AddToSpecialFolder(Desktop);
}

void THLinkCtrl::EvProperties() {
    ShowProperties();
}

void THLinkCtrl::ShowProperties() {
    THLinkSheet(GetParentO(), *this).Execute();
}

bool THLinkCtrl::AddToSpecialFolder(TSpecialFolder folder) {
    std::string name = SafeShortcutName(GetHyperLinkDescription());
    if (name.empty())
        return false;
    std::filesystem::path place =
        folder == Favorites ? qv::win::favoritesFolder() : qv::win::desktopFolder();
    std::error_code error;
    std::filesystem::create_directories(place, error);
    // The error code decides, since create_directories also returns false for a folder that
    // already exists.
    if (error)
        return false;
    return Save((place / (name + ".URL")).string());
}

bool THLinkCtrl::Save(const std::string& path) const {
    if (Link.empty())
        return false;
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::string content = "[InternetShortcut]\r\nURL=" + Link + "\r\n";
    file.write(content.data(), static_cast<qint64>(content.size()));
    // QSaveFile puts the new content in place only on commit, and commit fails if the write before
    // it failed. One result therefore covers both steps, and an existing shortcut survives a
    // failure.
    return file.commit();
}

namespace {

// Copies both texts at construction, so the page does not refer to the control afterwards.
class THLinkPage : public TPropertyPage {
public:
    THLinkPage(TPropertySheet* sheet, const THLinkCtrl& link)
        : TPropertyPage(sheet, TResId(105)), Description(link.GetHyperLinkDescription()),
          Address(link.GetHyperLink()) {}

protected:
    void SetupWindow() override {
        TPropertyPage::SetupWindow();
        SetDlgItemText(qv::ctl::hyperlink::Description, Description.c_str());
        SetDlgItemText(qv::ctl::hyperlink::Address, Address.c_str());
    }

private:
    std::string Description, Address;
};

} // namespace

THLinkSheet::THLinkSheet(TWindow* parent, const THLinkCtrl& link)
    : TPropertySheet(parent, qv::res::LoadString(qv::str::PropertiesCaption), 0, false,
                     PSH_NOAPPLYNOW) {
    new THLinkPage(this, link);
}
