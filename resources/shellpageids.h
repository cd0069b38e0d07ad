// Names of the ids of the option pages and the About, licence, tip and update dialogs. The dialog
// templates and the code that binds their controls both use these names, so each number is written
// only here.
#pragma once

namespace qv::dlg {
inline constexpr int About = 22000;
inline constexpr int HyperlinkProperties = 105;
inline constexpr int License = 13200;
inline constexpr int MathOptions = 24400;
inline constexpr int MediaPlayer = 13240;
inline constexpr int PrecisionFormat = 24201;
inline constexpr int TipOfDay = 18030;
inline constexpr int TutorialDownload = 13220;
inline constexpr int Updates = 13265;
inline constexpr int Upgrade = 13260;
} // namespace qv::dlg

namespace qv::ctl::about {
inline constexpr int Version = 22001;
inline constexpr int Copyright = 22002;
inline constexpr int BuildNote = 22003;
inline constexpr int LicenseAgreement = 22004;
inline constexpr int SupportLink = 22006;
inline constexpr int WebSiteLink = 22007;
inline constexpr int ContactLink = 22009;
inline constexpr int DownloadLink = 22010;
} // namespace qv::ctl::about

namespace qv::ctl::hyperlink {
inline constexpr int Description = 1005;
inline constexpr int Address = 1007;
} // namespace qv::ctl::hyperlink

namespace qv::ctl::license {
inline constexpr int Text = 13202;
} // namespace qv::ctl::license

namespace qv::ctl::mathoptions {
inline constexpr int Radians = 24405;
inline constexpr int Degrees = 24406;
inline constexpr int EnterCalculates = 24408;
inline constexpr int ShiftEnterCalculates = 24409;
inline constexpr int SquareBrackets = 24410;
inline constexpr int EqualsCalculates = 24411;
} // namespace qv::ctl::mathoptions

namespace qv::ctl::mediaplayer {
inline constexpr int Path = 13241;
inline constexpr int Find = 13242;
inline constexpr int SystemDefault = 13243;
} // namespace qv::ctl::mediaplayer

namespace qv::ctl::precisionformat {
inline constexpr int Precision = 24204;
inline constexpr int Lower = 24205;
inline constexpr int Higher = 24206;
inline constexpr int Variables = 24208;
inline constexpr int MathEditor = 24209;
inline constexpr int Decimal = 24211;
inline constexpr int Scientific = 24212;
inline constexpr int LeadingSign = 24213;
inline constexpr int DecimalPoint = 24214;
inline constexpr int ZeroPrecision = 24215;
inline constexpr int ZeroPrecisionUpDown = 24216;
} // namespace qv::ctl::precisionformat

namespace qv::ctl::tipofday {
inline constexpr int NextTip = 18035;
inline constexpr int PreviousTip = 18036;
inline constexpr int ShowAtStartup = 18037;
inline constexpr int Examples = 18051;
inline constexpr int Tutorials = 18052;
} // namespace qv::ctl::tipofday

namespace qv::ctl::tutorialdownload {
inline constexpr int Link = 13222;
} // namespace qv::ctl::tutorialdownload

namespace qv::ctl::updates {
inline constexpr int AutoCheck = 13266;
inline constexpr int Days = 13268;
inline constexpr int ServerHelp = 13269;
inline constexpr int DaysUpDown = 21728;
} // namespace qv::ctl::updates

namespace qv::ctl::upgrade {
inline constexpr int Details = 1016;
inline constexpr int InstallNow = 13264;
inline constexpr int Link = 22010;
} // namespace qv::ctl::upgrade
