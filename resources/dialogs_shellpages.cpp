// Dialogs of the shell: the Options pages, the upgrade notice, the About box with its
// licence viewer, the tip of the day and the hyperlink's properties page.
#include "resources/commonids.h"
#include "resources/dialogtemplate.h"
#include "resources/pictureids.h"
#include "resources/shellpageids.h"

namespace qv::res {

namespace {

using K = ControlKind;

// The two scope radio buttons of the Precision/Format and Mathematical pages.
std::vector<ControlTemplate> withScope(std::vector<ControlTemplate> controls) {
    // Appended after the page's own controls, so csGroup is needed here to open a new radio group.
    // Without it the scope buttons would continue the page's last group, the Window choice or the
    // Calculation Keys choice, and picking a scope would clear that setting. The row at y 250 is
    // free on both pages: the Window box of Precision/Format ends at 160 + 75 = 235, and the
    // lowest check box of Mathematical ends at 180 + 20 = 200. A page passed in here has to keep
    // its controls above that line.
    controls.push_back({K::RadioButton, qv::ctl::ApplyToFileInFocus, "Apply To File In Focus", 15,
                        250, 180, 20, csGroup});
    // Follows its partner directly and has no csGroup, which makes the two one choice. Neither
    // button is marked as chosen here, so the initial scope has to come from the page's code. A
    // control with csGroup placed between the two would split them into separate groups, and both
    // could then be on at once.
    controls.push_back(
        {K::RadioButton, qv::ctl::ApplyToAllFiles, "Apply To All Files", 200, 250, 160, 20});
    // Stands at the same place, 300, 280, as the Help button that the Media Player and Version
    // Check pages list for themselves. All four pages are 390 by 320, so the button does not jump
    // when the user changes pages. Moving it here means moving it in those two entries as well,
    // and a page that goes through this function must not list a Help button of its own, or it
    // would have two with the same id.
    controls.push_back({K::Button, qv::ctl::Help, "Help", 300, 280, 70, 26, csNone, 1056});
    // The list was taken by value, so the additions touch only this function's copy, and returning
    // the parameter moves it out instead of copying every control again.
    return controls;
}

// Some buttons share a rectangle without either being hidden here: Download Now with Install Now
// in the upgrade notice, and Tutorials with Examples in the tip of the day. The code that opens
// the dialog has to leave just one of them visible. Id 0 repeats within a dialog, so a control
// that code must find needs an id of its own. Id 1 is on the button that accepts or closes and 2
// on the one that declines. Precision, ZeroPrecision and Days cannot be typed into, being disabled
// or read-only; each has buttons or an up-down beside it.
const DialogTemplate dialogs[] = {
    {24201, "Precision/Format", 390, 320,
     withScope({
         {K::GroupBox, 24203, "Precision", 10, 10, 175, 70},
         {K::Edit, qv::ctl::precisionformat::Precision, "", 25, 38, 50, 24, csDisabled | csCenter},
         {K::Button, qv::ctl::precisionformat::Higher, "Higher", 85, 26, 85, 22, csNone, 1072},
         {K::Button, qv::ctl::precisionformat::Lower, "Lower", 85, 50, 85, 22, csNone, 1074},
         {K::GroupBox, 24210, "Format", 195, 10, 185, 70},
         {K::RadioButton, qv::ctl::precisionformat::Decimal, "Decimal", 205, 30, 170, 20, csGroup},
         {K::RadioButton, qv::ctl::precisionformat::Scientific, "Scientific Notation", 205, 52, 170,
          20},
         {K::CheckBox, qv::ctl::precisionformat::DecimalPoint, "Show Decimal Point", 15, 90, 170,
          20},
         {K::CheckBox, qv::ctl::precisionformat::LeadingSign, "Show Leading Sign", 195, 90, 170,
          20},
         {K::Static, 0, "Round Values Smaller Than", 15, 125, 170, 20},
         {K::Edit, qv::ctl::precisionformat::ZeroPrecision, "", 185, 122, 80, 24,
          csDisabled | csCenter},
         {K::UpDown, qv::ctl::precisionformat::ZeroPrecisionUpDown, "", 267, 122, 20, 24},
         {K::Static, 0, " To 0.0", 292, 125, 80, 20},
         {K::GroupBox, 24207, "Window", 10, 160, 370, 75},
         {K::RadioButton, qv::ctl::precisionformat::MathEditor, "Math Editor", 25, 182, 160, 20,
          csGroup},
         {K::RadioButton, qv::ctl::precisionformat::Variables, "Variables", 25, 206, 160, 20},
     })},
    {24400, "Mathematical", 390, 320,
     withScope({
         {K::GroupBox, 24404, "Trigonometric", 10, 10, 370, 50},
         {K::RadioButton, qv::ctl::mathoptions::Degrees, "Degrees", 25, 30, 120, 20, csGroup},
         {K::RadioButton, qv::ctl::mathoptions::Radians, "Radians", 200, 30, 120, 20},
         {K::GroupBox, 24407, "Calculation Keys", 10, 70, 370, 95},
         {K::RadioButton, qv::ctl::mathoptions::EnterCalculates,
          "Use the Enter button or F4 to calculate", 25, 90, 340, 20, csGroup},
         {K::RadioButton, qv::ctl::mathoptions::ShiftEnterCalculates,
          "Use Shift+Enter button or F4 to calculate", 25, 112, 340, 20},
         {K::RadioButton, qv::ctl::mathoptions::EqualsCalculates,
          "Use the Equals ( = ) key or F4 to calculate", 25, 134, 340, 20},
         {K::CheckBox, qv::ctl::mathoptions::SquareBrackets,
          "Use square brackets [ ] for function delimiters", 15, 180, 360, 20},
     })},
    {13240,
     "Media Player",
     390,
     320,
     {
         {K::GroupBox, 1047, "Executable File Path", 10, 10, 370, 70},
         {K::Edit, qv::ctl::mediaplayer::Path, "", 25, 38, 290, 24, csReadOnly},
         {K::Button, qv::ctl::mediaplayer::Find, "...", 320, 38, 45, 24},
         {K::CheckBox, qv::ctl::mediaplayer::SystemDefault,
          "Use system default media player to play tutorials", 15, 95, 360, 20},
         {K::Button, qv::ctl::Help, "Help", 300, 280, 70, 26, csNone, 1056},
     }},
    {13265,
     "Version Check",
     390,
     320,
     {
         {K::CheckBox, qv::ctl::updates::AutoCheck, "Automatically check for Quarvel updates", 15,
          15, 360, 20},
         {K::Static, 0, "Check for updates every ", 15, 50, 160, 20},
         {K::Edit, qv::ctl::updates::Days, "", 175, 47, 45, 24, csReadOnly | csCenter},
         {K::UpDown, qv::ctl::updates::DaysUpDown, "", 221, 47, 20, 24},
         {K::Static, 0, "days", 250, 50, 60, 20},
         {K::Static, 1018,
          "The version check needs an open internet connection that allows a TCP/IP "
          "connection to the Quarvel version server.  When the connection cannot be made, "
          "the page below lists possible reasons and solutions.",
          15, 90, 360, 80, csWrap},
         {K::Static, qv::ctl::updates::ServerHelp, "Why can the version server not be reached?", 15,
          180, 360, 20},
         {K::Button, qv::ctl::Help, "Help", 300, 280, 70, 26, csNone, 1056},
     }},
    {13260,
     "Quarvel Upgrade Now Available For Download",
     420,
     260,
     {
         {K::Static, qv::ctl::upgrade::Details, "", 15, 15, 390, 150, csWrap},
         {K::Static, qv::ctl::upgrade::Link, "", 15, 175, 390, 20},
         {K::Button, 1, "Download Now", 90, 215, 120, 28, csNone, 1159},
         {K::Button, qv::ctl::upgrade::InstallNow, "Install Now", 90, 215, 120, 28, csNone, 1158},
         {K::Button, 2, "Install Later", 220, 215, 120, 28, csNone, qv::pic::CancelCross},
     }},
    {22000,
     "About Quarvel",
     420,
     400,
     {
         {K::Picture, 0, "", 15, 15, 32, 32, csNone, qv::pic::ProgramIcon},
         {K::Static, 0, "Quarvel Math Solver", 60, 15, 340, 20},
         {K::Static, qv::ctl::about::Version, "Version", 60, 38, 340, 20},
         {K::Static, qv::ctl::about::Copyright, "", 60, 60, 340, 20},
         {K::Static, qv::ctl::about::BuildNote, "", 60, 82, 340, 20},
         {K::Static, 1010, "", 15, 110, 390, 2},
         {K::Static, 0, "Please send your comments suggestions and bug reports to:", 15, 120, 390,
          20},
         {K::Static, qv::ctl::about::SupportLink, "", 30, 142, 370, 20},
         {K::Static, 0, "or", 30, 164, 370, 20},
         {K::Static, qv::ctl::about::ContactLink, "", 30, 186, 370, 20},
         {K::Static, 0, "To check the latest released version of Quarvel :", 15, 214, 390, 20},
         {K::Static, qv::ctl::about::DownloadLink, "", 30, 236, 370, 20},
         {K::Static, 0, "Also, For the latest information on Quarvel", 15, 264, 390, 20},
         {K::Static, 0, "Visit our web site at:", 15, 286, 390, 20},
         {K::Static, qv::ctl::about::WebSiteLink, "", 30, 308, 370, 20},
         {K::Button, qv::ctl::about::LicenseAgreement, "License Agreement", 60, 350, 150, 28,
          csNone, qv::pic::LicenceAgreement},
         {K::DefButton, 1, "Ok", 250, 350, 100, 28, csNone, qv::pic::OkTick},
     }},
    {13200,
     "Quarvel License Agreement",
     520,
     420,
     {
         {K::Picture, 0, "", 15, 15, 32, 32, csNone, qv::pic::LicenceAgreement},
         {K::Static, 0, "The Quarvel License Agreement", 60, 20, 440, 20},
         {K::Edit, qv::ctl::license::Text, "", 15, 60, 490, 300, csMultiLine | csReadOnly | csWrap},
         {K::DefButton, 1, "Ok", 210, 375, 100, 28, csNone, qv::pic::OkTick},
     }},
    {18030,
     "Tip of the day",
     440,
     260,
     {
         {K::Static, 18032, "", 10, 10, 420, 170},
         {K::Picture, 15651, "", 20, 20, 32, 32, csNone, qv::pic::TipOfTheDay},
         {K::Static, 18033, "", 65, 20, 355, 24},
         {K::Static, 18034, "", 65, 50, 355, 120, csWrap},
         {K::Button, qv::ctl::tipofday::Tutorials, "Tutorials", 10, 190, 100, 26, csNone, 24395},
         {K::Button, qv::ctl::tipofday::Examples, "Examples", 10, 190, 100, 26},
         {K::CheckBox, qv::ctl::tipofday::ShowAtStartup, "&Show tips at startup", 120, 193, 170,
          20},
         {K::Button, qv::ctl::tipofday::PreviousTip, "&Prev Tip", 10, 225, 100, 26, csNone, 1093},
         {K::Button, qv::ctl::tipofday::NextTip, "&Next Tip", 120, 225, 100, 26, csNone, 1094},
         {K::DefButton, 1, "&Close", 330, 225, 100, 26, csNone, qv::pic::CancelCross},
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
         {K::Static, qv::ctl::tutorialdownload::Link, "", 15, 100, 390, 20},
         {K::CheckBox, qv::ctl::DoNotShowAgain, "Do not show this dialog again", 15, 130, 250, 20},
         {K::DefButton, 1, "OK", 310, 160, 95, 28, csNone, qv::pic::OkTick},
     }},
    {105,
     "General",
     380,
     150,
     {
         {K::Static, 0, "Description:", 15, 20, 90, 20},
         {K::Edit, qv::ctl::hyperlink::Description, "", 110, 17, 255, 24, csReadOnly},
         {K::Static, 0, "Link:", 15, 60, 90, 20},
         {K::Edit, qv::ctl::hyperlink::Address, "", 110, 57, 255, 24, csReadOnly},
     }},
};

} // namespace

// The span views the file's own array and copies nothing, so it stays usable as long as the
// program runs, and a new entry in the array is included without a change here. The array is
// filled by code during static initialisation, since its control lists are vectors and two of them
// pass through withScope. Static objects in other source files should not look up dialogs while
// they are being constructed, as their order against this array is not fixed.
std::span<const DialogTemplate> shellPageDialogs() {
    return dialogs;
}

} // namespace qv::res
