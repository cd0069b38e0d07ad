// The program's version, as the installation values and the crash report name it.
#pragma once

namespace qv {

inline constexpr const char* ProgramVersion = "1.5.0.3";
inline constexpr const char* ProgramVersionNumber = "13";

} // namespace qv
