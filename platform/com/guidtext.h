// The registry form of an identifier: braces around upper-case hexadecimal groups.
#pragma once

#include "platform/com/comtypes.h"

#include <string>

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
std::string GuidToString(const GUID& guid);
