// The error text a shared library hands out through its error-message export, as the
// program reads it.
#pragma once

#include "platform/com/systemstring.h"

#include <string>

// Asks `getErrorMsg` for the text and frees the system string; "(none)" when the library
// leaves the variable alone. The export's own answer goes to `result` when given.
inline std::string LibraryErrorText(int (*getErrorMsg)(BSTR*), int* result = nullptr) {
    BSTR text = nullptr;
    const int answer = getErrorMsg(&text);
    if (result)
        *result = answer;
    if (!text)
        return "(none)";
    std::string utf8 = Utf8FromSysString(text);
    SysFreeString(text);
    return utf8;
}
