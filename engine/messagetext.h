// Filling the placeholders of the engine's message texts.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace qv {

// Puts `texts` in order for the "%s", "%c" and "%d" placeholders of `format`; a
// placeholder without a text left becomes empty. The texts are copied as they are, never
// read as formats themselves.
std::string formatMessage(std::string_view format, std::initializer_list<std::string_view> texts);

} // namespace qv
