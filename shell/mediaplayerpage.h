// TMediaPlayerPage: the Media Player page of the Options sheet: the program that plays the
// tutorial videos (OPTIONS MediaPlayerPath), found by the user or taken from the desktop,
// which opens a video with the program it associates with videos.
#pragma once

#include "optionspage.h"

#include <string>

class TMediaPlayerPage : public TOptionsPage {
public:
    static constexpr int DialogId = 13240;
    static constexpr int IdPath = 13241;
    static constexpr int IdFind = 13242;
    static constexpr int IdSystemDefault = 13243;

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
