// System strings: UTF-16 texts with their length in front, the form in which the shared
// libraries hand error texts to their caller. The caller owns a string it receives and
// frees it with SysFreeString. They live in the C heap, so a string allocated by a library
// can be freed by the program that loaded it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

using OLECHAR = char16_t;
using BSTR = OLECHAR*;

// A new string of `length` characters copied from `text` (zeros when `text` is null),
// followed by a terminating zero; null when it cannot be allocated.
BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length);
// Frees a string; a null string is ignored.
void SysFreeString(BSTR text);
// The number of characters of a string, without the terminator; 0 for null.
std::uint32_t SysStringLen(BSTR text);

// A new string holding a UTF-8 text; invalid bytes become U+FFFD.
BSTR SysAllocStringFromUtf8(std::string_view text);
// The UTF-8 text of a string; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromSysString(BSTR text);
