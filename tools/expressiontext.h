// The texts of a tool page's inputs: the expression as it is computed, variable names and
// the short name of a listed function.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::tools {

// The text without blanks at either end.
std::string Trim(std::string_view text);
// True when the name holds none of the characters that a variable name may not hold:
// ! + - < > * / % ^ = ( ) [ ] { } , ; : # $ @ & ? ~ ` ' " | \ and the blank.
bool IsValidVariableName(std::string_view name);
// The refused characters as the messages list them.
const char* RefusedNameCharacters();
// The expression that a page computes from its combo's text: a listed function
// definition (`isEntry`) is cut at its first blank, leaving its call form; any other text
// with "=" loses its blanks and keeps only what follows the last "=".
std::string ModifyString(const std::string& text, bool isEntry);
// The name that an engine error "' name ' can not be identified as a variable or a
// constant!" is about, without its blanks; none for any other text.
std::optional<std::string> UnidentifiedName(std::string_view error);
// The names that an expression reads, each once, in the order they first appear: the runs
// of name characters that do not begin with a digit or "." (numbers) and are not followed
// by "[" or "(" (calls).
std::vector<std::string> NamesIn(std::string_view expression);
// The listed function's name up to and including its first "]"; none without one.
std::optional<std::string> ShortFunctionName(std::string_view entry);

} // namespace qv::tools
