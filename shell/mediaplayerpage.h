// TMediaPlayerPage: the Media Player page of the Options sheet: the program that plays the
// tutorial videos (OPTIONS MediaPlayerPath), found by the user or taken from the desktop,
// which opens a video with the program it associates with videos.
#pragma once

#include "resources/shellpageids.h"
#include "shell/optionspage.h"

#include <string>

class TMediaPlayerPage : public TOptionsPage {
public:
    static constexpr int DialogId = qv::dlg::MediaPlayer;
    static constexpr int IdPath = qv::ctl::mediaplayer::Path;
    static constexpr int IdFind = qv::ctl::mediaplayer::Find;
    static constexpr int IdSystemDefault = qv::ctl::mediaplayer::SystemDefault;

    TMediaPlayerPage(TPropertySheet* sheet, TZentorApp& app, TZentorClient& client,
                     TDocumentHub& active);

    int Apply(TNotify& notify) override;
    // Lets the user choose the player program; the dialog's result (IDOK when chosen).
    int FindMediaPlayer();
    void CmFind();
    void CmSystemDefault();
    const std::string& GetPlayerPath() const { return PlayerPath; }

protected:
    void SetupWindow() override;

private:
    // The program the desktop plays a tutorial video with; empty when there is no video or
    // no such program.
    std::string DefaultPlayer() const;
    void TakePlayer(const std::string& path);

    std::string PlayerPath;

    DECLARE_RESPONSE_TABLE(TMediaPlayerPage);
};
