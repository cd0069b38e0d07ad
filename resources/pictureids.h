// Names of the program's own pictures: the glyphs drawn on buttons and in dialogs, the
// window icons and the drawn bitmaps. The picture table, the dialog templates and the
// code that shows a picture use these names. (The tool-bar icons go by command id.)
#pragma once

namespace qv::pic {

inline constexpr int ProgramIcon = 1001;
inline constexpr int DocumentIcon = 1002;
inline constexpr int OkTick = 1050;
inline constexpr int OkTickDisabled = 1051;
inline constexpr int CancelCross = 1052;
inline constexpr int CancelCrossDisabled = 1053;
inline constexpr int ClientBackground = 1079;
inline constexpr int LicenceAgreement = 1113;
inline constexpr int TryQuickGraph = 1145;
inline constexpr int Splash = 1147;
inline constexpr int TipOfTheDay = 18038;

} // namespace qv::pic
