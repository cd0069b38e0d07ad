// The hyperlink control: its texts and width, opening only web and mail links through the
// desktop, its colours, its context menu, and Internet shortcuts with safe file names.
#include "platform/owl/menu.h"
#include "platform/win/profile/userfolders.h"
#include "platform/win/services/desktop.h"
#include "resources/commandids.h"
#include "shell/aboutdialog.h"
#include "shell/hyperlinkcontrol.h"
#include "shell/weblinks.h"
#include "tests/shell/shellfixture.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Records the addresses the desktop was asked to open, instead of opening them.
class OpenedLinks {
public:
    // The opener keeps a pointer to this object, so the object must stay where it is and outlive
    // the opener. Returning true tells the caller that the address was opened.
    OpenedLinks() {
        previous = qv::win::SetDesktopOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    // Putting the former opener back is required: the recording one would otherwise be called
    // after this object is gone.
    ~OpenedLinks() { qv::win::SetDesktopOpener(std::move(previous)); }
    std::vector<std::string> opened;

private:
    qv::win::DesktopOpener previous;
};

// The recorder is a member of the fixture, so it is in place before a test body starts and no test
// here opens a real browser or mail program.
class HyperLink : public ShellTest {
protected:
    // Drives the links of an About box.
    void withAbout(const std::function<void(TZentorAboutDlg&)>& drive) {
        // The drive function runs while the About box is open, and IDCANCEL closes the box
        // afterwards. References to its links must not be kept beyond that call.
        script.then([drive](TModalRequest& request) {
            drive(dynamic_cast<TZentorAboutDlg&>(dynamic_cast<TDialogRequest&>(request).Dialog));
            return IDCANCEL;
        });
        command(qv::cmd::HelpAbout);
    }
    static std::string read(const std::string& path) {
        // Binary mode keeps the line ends as they are, which the comparison with "\r\n" relies on.
        // A file that cannot be opened yields an empty string.
        std::ifstream file(path, std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }
    OpenedLinks links;
};

TEST(HyperLinkRules, OnlyWebAndMailAddressesOpenAndShortcutNamesAreMadeSafe) {
    const std::pair<const char*, bool> addresses[] = {
        {"https://www.quarvel.example/download", true},
        {"http://quarvel.example", true},
        {"mailto:support@quarvel.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https://", false},
        {"", false},
    };
    for (auto [address, openable] : addresses)
        EXPECT_EQ(IsOpenableLink(address), openable) << address;

    // Slashes of both kinds become blanks, while control characters vanish without one: "a/b\c"
    // gives "a b c", but the tab and the line break leave "tabherenew". Dots and blanks at the
    // start are cut, so ".." ends up empty.
    const std::pair<const char*, const char*> names[] = {
        {"Quarvel Home", "Quarvel Home"},
        {"../../.bashrc", "bashrc"},
        {"a/b\\c", "a b c"},
        {"tab\there\nnew", "tabherenew"},
        {"..", ""},
        {"  ", ""},
    };
    for (auto [description, name] : names)
        EXPECT_EQ(SafeShortcutName(description), name) << description;
}

TEST_F(HyperLink, ALinkShowsItsAddressOpensThroughTheDesktopAndTurnsVisited) {
    startAgain();
    withAbout([&](TZentorAboutDlg& about) {
        THLinkCtrl& link = *about.GetLink(22010);
        EXPECT_EQ(link.GetHyperLinkDescription(), qv::DownloadPageLink);
        EXPECT_EQ(link.GetTextColor(), QColor(0, 0, 255));
        // An empty description falls back to the address, so the link never shows up as blank.
        link.SetHyperLinkDescription("");
        EXPECT_EQ(link.GetHyperLinkDescription(), qv::DownloadPageLink);
        // The control narrows to its text; a wider text leaves the width.
        const int narrowed = link.GetHandle()->width();
        EXPECT_LT(narrowed, 370);
        // 200 wide letters need more room than the control has. Fitting may only narrow it, so the
        // width stays at the value measured before.
        link.SetHyperLinkDescription(std::string(200, 'W'));
        link.ShrinkToFitEditBox();
        EXPECT_EQ(link.GetHandle()->width(), narrowed);

        // Highlighting takes precedence over the link's state. The link is opened while red, and
        // the purple of a visited link shows only once the highlight is off.
        link.HighLight(true);
        EXPECT_EQ(link.GetTextColor(), QColor(255, 0, 0));
        link.RouteCommand(THLinkCtrl::CmOpenId);
        link.HighLight(false);
        EXPECT_EQ(link.GetState(), THLinkCtrl::Visited);
        EXPECT_EQ(link.GetTextColor(), QColor(128, 0, 128));

        // An address the control must not open is left alone.
        link.SetActualHyperLink("file:///etc/passwd");
        EXPECT_FALSE(link.Open());
    });
    // The list holds just the one address, so the refused file link did not reach the desktop
    // opener either.
    EXPECT_EQ(links.opened, std::vector<std::string>{qv::DownloadPageLink});
}

TEST_F(HyperLink, TheKeyboardContextMenuOpensBesideTheLinkWithTheArrowCursor) {
    startAgain();
    withAbout([&](TZentorAboutDlg& about) {
        THLinkCtrl& link = *about.GetLink(22006);
        // EvContextMenu returns only after the menu has been answered, so the flag and the arrow
        // cursor are checked in here, while it is open. The returned id counts as the chosen entry
        // and copies the address to the clipboard.
        script.then([&](TModalRequest& request) {
            auto& menu = dynamic_cast<TPopupMenuRequest&>(request);
            EXPECT_EQ(menu.At, link.GetHandle()->mapToGlobal(QPoint(0, 0)) + QPoint(5, 5));
            EXPECT_TRUE(link.IsMenuShowing());
            EXPECT_EQ(link.GetHandle()->cursor().shape(), Qt::ArrowCursor);
            return THLinkCtrl::CmCopyShortcutId;
        });
        // The position -1, -1 is how Windows marks a context menu asked for by keyboard. As there
        // is no mouse position to use, the menu opens 5 pixels right of and below the link's top
        // left corner.
        link.EvContextMenu(link.GetHandle(), -1, -1);
        EXPECT_FALSE(link.IsMenuShowing());
        EXPECT_EQ(link.GetHandle()->cursor().shape(), Qt::PointingHandCursor);
    });
    EXPECT_EQ(qv::win::GetClipboardText(), qv::SupportMailLink);
}

TEST_F(HyperLink, ShortcutsGoToTheDesktopAndFavoritesUnderASafeName) {
    startAgain();
    withAbout([&](TZentorAboutDlg& about) {
        THLinkCtrl& link = *about.GetLink(22007);
        link.SetHyperLinkDescription("Quarvel Home");
        link.RouteCommand(THLinkCtrl::CmAddToDesktopId);
        // The shortcut's file name is taken from the description, so it is set before each
        // command. Here the slashes and dots on both sides of "escape" fall away, which leaves
        // "escape.URL" inside the favorites folder.
        link.SetHyperLinkDescription("../../escape/..");
        link.RouteCommand(THLinkCtrl::CmAddToFavoritesId);
    });
    std::string desktop = qv::win::desktopFolder() + "/Quarvel Home.URL";
    EXPECT_EQ(read(desktop), "[InternetShortcut]\r\nURL=" + std::string(qv::WebSiteLink) + "\r\n");
    EXPECT_TRUE(std::filesystem::exists(qv::win::favoritesFolder() + "/escape.URL"));
    EXPECT_FALSE(std::filesystem::exists(scratch.path("escape.URL")));
}

} // namespace
