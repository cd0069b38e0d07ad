/*
 * Builds a message in one pass over its format, from left to right.
 */
#include "engine/messagetext.h"

namespace qv {

std::string formatMessage(std::string_view format, std::initializer_list<std::string_view> texts) {
    std::string out;
    auto next = texts.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // "%s of %d" with the single text "x" gives "x of "; surplus texts are dropped and any
        // other "%" is copied.
        if (c == '%' && i + 1 < format.size() &&
            (format[i + 1] == 's' || format[i + 1] == 'c' || format[i + 1] == 'd')) {
            if (next != texts.end()) {
                out += *next++;
            }
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace qv
