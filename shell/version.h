// The program's version, as the installation values and the crash report name it.
#pragma once

namespace qv {

inline constexpr const char* ProgramVersion = "1.5.0.3";
inline constexpr const char* ProgramVersionNumber = "13";
inline constexpr const char* ProductName = "Quarvel";
inline constexpr const char* LegalCopyright = "Copyright \xC2\xA9 2026 Quarvel, LLC.";
// The text that marks a special build; empty for the released program.
inline constexpr const char* SpecialBuild = "";

} // namespace qv
