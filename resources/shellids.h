// Names of the ids of the application's own dialogs: progress and the quick graph offer. The
// dialog templates and the code that binds their controls both use these names, so each number is
// written only here.
#pragma once

namespace qv::dlg {
inline constexpr int LatestVersion = 23413;
inline constexpr int Progress = 23410;
inline constexpr int SyntaxCheckProgress = 23412;
inline constexpr int TryQuickGraph = 13256;
inline constexpr int VersionCheckProgress = 23411;
} // namespace qv::dlg

namespace qv::ctl::progress {
inline constexpr int Gauge = 23415;
inline constexpr int Cancel = 23416;
} // namespace qv::ctl::progress
