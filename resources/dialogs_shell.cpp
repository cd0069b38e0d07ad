// Dialogs of the application shell.
#include "dialogtemplate.h"

namespace qv::res {

namespace {

// The progress dialog and its variants share the text line 23414, the gauge 23415 and the
// Cancel button 23416.
std::vector<ControlTemplate> progressControls(bool picture) {
    std::vector<ControlTemplate> controls;
    int left = 15;
    if (picture) {
        controls.push_back({ControlKind::Picture, 23417, "", 15, 12, 32, 32, csNone, 1001});
        left = 60;
    }
    controls.push_back({ControlKind::Static, 23414, "", left, 12, 345 - left, 20});
    controls.push_back({ControlKind::Gauge, 23415, "", 15, 40, 330, 20});
    controls.push_back({ControlKind::Button, 23416, "Cancel", 145, 72, 70, 26, csNone, 1052});
    return controls;
}

const DialogTemplate dialogs[] = {
    {23410, "Progress", 360, 110, progressControls(false)},
    {23411, "Version Check", 360, 110, progressControls(true)},
    {23412, "Syntax Error", 360, 110, progressControls(true)},
    {23413, "Version Check", 360, 110, progressControls(true)},
};

} // namespace

std::span<const DialogTemplate> shellDialogs() {
    return dialogs;
}

} // namespace qv::res
