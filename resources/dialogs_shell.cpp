// Dialogs of the application shell.
#include "resources/commonids.h"
#include "resources/dialogtemplate.h"
#include "resources/pictureids.h"
#include "resources/shellids.h"

namespace qv::res {

namespace {

// The progress dialog and its variants share the text line 23414, the gauge 23415 and the
// Cancel button 23416.
std::vector<ControlTemplate> progressControls(bool picture) {
    // The variants differ only in the picture and in the space it takes from the text line; gauge
    // and button stay where they are.
    std::vector<ControlTemplate> controls;
    int left = 15;
    if (picture) {
        controls.push_back(
            {ControlKind::Picture, 23417, "", 15, 12, 32, 32, csNone, qv::pic::ProgramIcon});
        left = 60;
    }
    // The width is counted back from a fixed right edge at x 345, where the gauge ends too: 345 -
    // 15 = 330 without the picture and 345 - 60 = 285 with it.
    controls.push_back({ControlKind::Static, qv::ctl::StatusText, "", left, 12, 345 - left, 20});
    controls.push_back({ControlKind::Gauge, qv::ctl::progress::Gauge, "", 15, 40, 330, 20});
    // Centred in the dialog's width of 360, as (360 - 70) / 2 = 145. It has its own id instead of
    // the 2 that the other dialog here gives its declining button.
    controls.push_back({ControlKind::Button, qv::ctl::progress::Cancel, "Cancel", 145, 72, 70, 26,
                        csNone, qv::pic::CancelCross});
    return controls;
}

// The three picture variants have identical controls, so only the dialog id and title tell them
// apart.
const DialogTemplate dialogs[] = {
    {23410, "Progress", 360, 110, progressControls(false)},
    {23411, "Version Check", 360, 110, progressControls(true)},
    {23412, "Syntax Error", 360, 110, progressControls(true)},
    {23413, "Version Check", 360, 110, progressControls(true)},
    {13256,
     "Try The Quick Graph Utility",
     400,
     170,
     {
         {ControlKind::Picture, 1145, "", 15, 15, 32, 32, csNone, qv::pic::TryQuickGraph},
         {ControlKind::Static, 1016,
          "You can quickly create 2-D or 3-D graphs of an expression or function with the "
          "Quick Graph utility of the Math Tools utility. Would you like to try the Quick "
          "Graph utility now?",
          60, 12, 325, 70, csWrap},
         {ControlKind::CheckBox, qv::ctl::DoNotShowAgain, "&Do not show this dialog again", 60, 90,
          300, 20},
         {ControlKind::DefButton, 1, "&Ok", 110, 125, 80, 28, csNone, qv::pic::OkTick},
         {ControlKind::Button, 2, "&No", 210, 125, 80, 28, csNone, qv::pic::CancelCross},
     }},
};

} // namespace

std::span<const DialogTemplate> shellDialogs() {
    return dialogs;
}

} // namespace qv::res
