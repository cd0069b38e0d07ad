// What the server's replies must look like before the program uses them.
#pragma once

#include <string_view>

// One to four fields of decimal digits separated by ".", short enough for the caller's
// buffer.
bool LooksLikeVersion(std::string_view text);
// An http or https address of printable characters without blanks, short enough for the
// caller's buffer.
bool LooksLikeDownloadUrl(std::string_view text);
