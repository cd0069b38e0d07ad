/*
 * Lets the user pick the media player and keeps its path in the settings. SetupWindow shows the
 * stored path or, without one, what DefaultPlayer finds. The file dialog and the check box for the
 * system default both hand a new path to TakePlayer, and Apply writes it to the settings.
 */
#include "shell/mediaplayerpage.h"

#include "platform/owl/commondialogs.h"
#include "platform/owl/messagebox.h"
#include "qvcommon/commontools.h"
#include "resources/stringids.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"

#include <vector>

DEFINE_RESPONSE_TABLE1(TMediaPlayerPage, TOptionsPage)
EV_BN_CLICKED(TMediaPlayerPage::IdFind, CmFind),
    EV_BN_CLICKED(TMediaPlayerPage::IdSystemDefault, CmSystemDefault), END_RESPONSE_TABLE;

namespace {

// The desktop's opener, which starts the program the desktop associates with a file.
constexpr const char* desktopOpener = "/usr/bin/xdg-open";
constexpr int captionId = qv::str::MediaPlayer;

} // namespace

TMediaPlayerPage::TMediaPlayerPage(TPropertySheet* sheet, TZentorApp& app, TZentorClient& client,
                                   TDocumentHub& active)
    : TOptionsPage(sheet, TResId(DialogId), "Media Player", 19492, app, client, active) {}

// The desktop's opener is offered only when the tutorials folder exists and holds at least one
// .wmv file. An empty result means that there is no default, and callers test for it.
std::string TMediaPlayerPage::DefaultPlayer() const {
    const std::string& folder = App.GetTutorialsDir();
    std::vector<std::string> videos;
    if (!DoesDirectoryExist(folder) || GetFilesInPath(folder, "*.wmv", videos) == 0)
        return {};
    return DoesFileExist(desktopOpener) ? desktopOpener : std::string();
}

void TMediaPlayerPage::SetupWindow() {
    TOptionsPage::SetupWindow();
    std::string stored = App.GetSettings().GetString("OPTIONS", "MediaPlayerPath", "");
    if (stored.size() > 512)
        stored.resize(512);
    std::string player = DefaultPlayer();
    if (!stored.empty()) {
        PlayerPath = stored;
        SetDlgItemText(IdPath, stored.c_str());
        // A stored path wins over the default; the box is checked only when the two are the same.
        Check(IdSystemDefault, !player.empty() && player == stored);
    } else if (!player.empty()) {
        // The sheet is not told of a change here, but since PlayerPath is set, Apply will store
        // the default.
        PlayerPath = player;
        SetDlgItemText(IdPath, player.c_str());
        Check(IdSystemDefault, true);
    }
}

void TMediaPlayerPage::TakePlayer(const std::string& path) {
    PlayerPath = path;
    SetDlgItemText(IdPath, path.c_str());
    TellSheet(true);
}

int TMediaPlayerPage::FindMediaPlayer() {
    // The data belongs to the client and can still hold the name from an earlier dialog.
    Client.PlayerData.FileName.clear();
    int result = TFileOpenDialog(this, Client.PlayerData, 0, "Media Player Executable").Execute();
    if (result == IDOK)
        TakePlayer(Client.PlayerData.FileName);
    // The result lets CmSystemDefault tell a chosen player from a cancelled dialog.
    return result;
}

void TMediaPlayerPage::CmFind() {
    FindMediaPlayer();
}

void TMediaPlayerPage::CmSystemDefault() {
    constexpr unsigned warning = MB_ICONEXCLAMATION;
    // The box has already switched when this runs, so a checked box means that the user has just
    // asked for the default.
    if (IsChecked(IdSystemDefault)) {
        std::string player = DefaultPlayer();
        std::string shown = GetDlgItemText(IdPath);
        // The question is put only when a different path would be replaced: an empty field takes
        // the default at once, and an equal one needs nothing.
        if (player.empty())
            App.DispMessageBox(this, qv::str::DefaultMediaPlayerCouldNotFound, captionId,
                               MB_TASKMODAL | warning);
        else if (shown.empty() || (shown != player && AskYes(qv::str::ContinuingChangeCurrentMedia,
                                                             captionId, warning)))
            TakePlayer(player);
        return;
    }
    // Clearing the box means choosing another player. After a No the dialog is not opened, and a
    // No or a cancelled dialog checks the box again because the player has not changed.
    if (!AskYes(qv::str::ContinuingChangeCurrentMedia, captionId, warning) ||
        FindMediaPlayer() != IDOK)
        Check(IdSystemDefault, true);
}

int TMediaPlayerPage::Apply(TNotify& notify) {
    int result = TOptionsPage::Apply(notify);
    // An empty path is not written, so the page never stores a blank player.
    if (!PlayerPath.empty())
        App.GetSettings().WriteString("OPTIONS", "MediaPlayerPath", PlayerPath);
    return result;
}
