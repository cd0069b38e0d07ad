// Dialogs of the shell: the Options pages, the upgrade notice, the About box with its
// licence viewer, the tip of the day and the hyperlink's properties page.
#include "dialogtemplate.h"

namespace qv::res {

namespace {

using K = ControlKind;

// The two scope radio buttons of the Precision/Format and Mathematical pages.
std::vector<ControlTemplate> withScope(std::vector<ControlTemplate> controls) {
    controls.push_back(
        {K::RadioButton, 24402, "Apply To File In Focus", 15, 250, 180, 20, csGroup});
    controls.push_back({K::RadioButton, 24403, "Apply To All Files", 200, 250, 160, 20});
    controls.push_back({K::Button, 24388, "Help", 300, 280, 70, 26, csNone, 1056});
    return controls;
}

const DialogTemplate dialogs[] = {
    {24201, "Precision/Format", 390, 320,
     withScope({
         {K::GroupBox, 24203, "Precision", 10, 10, 175, 70},
         {K::Edit, 24204, "", 25, 38, 50, 24, csDisabled | csCenter},
         {K::Button, 24206, "Higher", 85, 26, 85, 22, csNone, 1072},
         {K::Button, 24205, "Lower", 85, 50, 85, 22, csNone, 1074},
         {K::GroupBox, 24210, "Format", 195, 10, 185, 70},
         {K::RadioButton, 24211, "Decimal", 205, 30, 170, 20, csGroup},
         {K::RadioButton, 24212, "Scientific Notation", 205, 52, 170, 20},
         {K::CheckBox, 24214, "Show Decimal Point", 15, 90, 170, 20},
         {K::CheckBox, 24213, "Show Leading Sign", 195, 90, 170, 20},
         {K::Static, 0, "Round Values Smaller Than", 15, 125, 170, 20},
         {K::Edit, 24215, "", 185, 122, 80, 24, csDisabled | csCenter},
         {K::UpDown, 24216, "", 267, 122, 20, 24},
         {K::Static, 0, " To 0.0", 292, 125, 80, 20},
         {K::GroupBox, 24207, "Window", 10, 160, 370, 75},
         {K::RadioButton, 24209, "Math Editor", 25, 182, 160, 20, csGroup},
         {K::RadioButton, 24208, "Variables", 25, 206, 160, 20},
     })},
    {24400, "Mathematical", 390, 320,
     withScope({
         {K::GroupBox, 24404, "Trigonometric", 10, 10, 370, 50},
         {K::RadioButton, 24406, "Degrees", 25, 30, 120, 20, csGroup},
         {K::RadioButton, 24405, "Radians", 200, 30, 120, 20},
         {K::GroupBox, 24407, "Calculation Keys", 10, 70, 370, 95},
         {K::RadioButton, 24408, "Use the Enter button or F4 to calculate", 25, 90, 340, 20,
          csGroup},
         {K::RadioButton, 24409, "Use Shift+Enter button or F4 to calculate", 25, 112, 340, 20},
         {K::RadioButton, 24411, "Use the Equals ( = ) key or F4 to calculate", 25, 134, 340, 20},
         {K::CheckBox, 24410, "Use square brackets [ ] for function delimiters", 15, 180, 360, 20},
     })},
    {13240,
     "Media Player",
     390,
     320,
     {
         {K::GroupBox, 1047, "Executable File Path", 10, 10, 370, 70},
         {K::Edit, 13241, "", 25, 38, 290, 24, csReadOnly},
         {K::Button, 13242, "...", 320, 38, 45, 24},
         {K::CheckBox, 13243, "Use system default media player to play tutorials", 15, 95, 360, 20},
         {K::Button, 24388, "Help", 300, 280, 70, 26, csNone, 1056},
     }},
    {13265,
     "Version Check",
     390,
     320,
     {
         {K::CheckBox, 13266, "Automatically check for Quarvel updates", 15, 15, 360, 20},
         {K::Static, 0, "Check for updates every ", 15, 50, 160, 20},
         {K::Edit, 13268, "", 175, 47, 45, 24, csReadOnly | csCenter},
         {K::UpDown, 21728, "", 221, 47, 20, 24},
         {K::Static, 0, "days", 250, 50, 60, 20},
         {K::Static, 1018,
          "The version check needs an open internet connection that allows a TCP/IP "
          "connection to the Quarvel version server.  When the connection cannot be made, "
          "the page below lists possible reasons and solutions.",
          15, 90, 360, 80, csWrap},
         {K::Static, 13269, "Why can the version server not be reached?", 15, 180, 360, 20},
         {K::Button, 24388, "Help", 300, 280, 70, 26, csNone, 1056},
     }},
    {13260,
     "Quarvel Upgrade Now Available For Download",
     420,
     260,
     {
         {K::Static, 1016, "", 15, 15, 390, 150, csWrap},
         {K::Static, 22010, "", 15, 175, 390, 20},
         {K::Button, 1, "Download Now", 90, 215, 120, 28, csNone, 1159},
         {K::Button, 13264, "Install Now", 90, 215, 120, 28, csNone, 1158},
         {K::Button, 2, "Install Later", 220, 215, 120, 28, csNone, 1052},
     }},
    {22000,
     "About Quarvel",
     420,
     400,
     {
         {K::Picture, 0, "", 15, 15, 32, 32, csNone, 1001},
         {K::Static, 0, "Quarvel Math Solver", 60, 15, 340, 20},
         {K::Static, 22001, "Version", 60, 38, 340, 20},
         {K::Static, 22002, "", 60, 60, 340, 20},
         {K::Static, 22003, "", 60, 82, 340, 20},
         {K::Static, 1010, "", 15, 110, 390, 2},
         {K::Static, 0, "Please send your comments suggestions and bug reports to:", 15, 120, 390,
          20},
         {K::Static, 22006, "", 30, 142, 370, 20},
         {K::Static, 0, "or", 30, 164, 370, 20},
         {K::Static, 22009, "", 30, 186, 370, 20},
         {K::Static, 0, "To check the latest released version of Quarvel :", 15, 214, 390, 20},
         {K::Static, 22010, "", 30, 236, 370, 20},
         {K::Static, 0, "Also, For the latest information on Quarvel", 15, 264, 390, 20},
         {K::Static, 0, "Visit our web site at:", 15, 286, 390, 20},
         {K::Static, 22007, "", 30, 308, 370, 20},
         {K::Button, 22004, "License Agreement", 60, 350, 150, 28, csNone, 1113},
         {K::DefButton, 1, "Ok", 250, 350, 100, 28, csNone, 1050},
     }},
    {13200,
     "Quarvel License Agreement",
     520,
     420,
     {
         {K::Picture, 0, "", 15, 15, 32, 32, csNone, 1113},
         {K::Static, 0, "The Quarvel License Agreement", 60, 20, 440, 20},
         {K::Edit, 13202, "", 15, 60, 490, 300, csMultiLine | csReadOnly | csWrap},
         {K::DefButton, 1, "Ok", 210, 375, 100, 28, csNone, 1050},
     }},
    {18030,
     "Tip of the day",
     440,
     260,
     {
         {K::Static, 18032, "", 10, 10, 420, 170},
         {K::Picture, 15651, "", 20, 20, 32, 32, csNone, 18038},
         {K::Static, 18033, "", 65, 20, 355, 24},
         {K::Static, 18034, "", 65, 50, 355, 120, csWrap},
         {K::Button, 18052, "Tutorials", 10, 190, 100, 26, csNone, 24395},
         {K::Button, 18051, "Examples", 10, 190, 100, 26},
         {K::CheckBox, 18037, "&Show tips at startup", 120, 193, 170, 20},
         {K::Button, 18036, "&Prev Tip", 10, 225, 100, 26, csNone, 1093},
         {K::Button, 18035, "&Next Tip", 120, 225, 100, 26, csNone, 1094},
         {K::DefButton, 1, "&Close", 330, 225, 100, 26, csNone, 1052},
     }},
    {13220,
     "Download Tutorial File Installer",
     420,
     200,
     {
         {K::Static, 1016,
          "More tutorials can be downloaded from the Quarvel website.  Click on the hyperlink "
          "below to visit our downloads page for the latest tutorials installation program.  "
          "Please check our website periodically for additional tutorials.",
          15, 15, 390, 80, csWrap},
         {K::Static, 13222, "", 15, 100, 390, 20},
         {K::CheckBox, 13221, "Do not show this dialog again", 15, 130, 250, 20},
         {K::DefButton, 1, "OK", 310, 160, 95, 28, csNone, 1050},
     }},
    {105,
     "General",
     380,
     150,
     {
         {K::Static, 0, "Description:", 15, 20, 90, 20},
         {K::Edit, 1005, "", 110, 17, 255, 24, csReadOnly},
         {K::Static, 0, "Link:", 15, 60, 90, 20},
         {K::Edit, 1007, "", 110, 57, 255, 24, csReadOnly},
     }},
};

} // namespace

std::span<const DialogTemplate> shellPageDialogs() {
    return dialogs;
}

} // namespace qv::res
