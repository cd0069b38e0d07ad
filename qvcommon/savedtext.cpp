/*
 * Converts texts to and from the forms that survive the INI reader, with one pair of rules per
 * role: quotes for values and list items, a leading backslash for key and section names. Texts
 * that need no protection pass through unchanged, and the leading mark tells a reader which form
 * it has. JoinList builds on ListItem, which uses QuotedText for items at risk; ReadQuotedItem
 * undoes QuotedText, and SectionNameRead undoes SectionName.
 */
#include "qvcommon/savedtext.h"

#include "platform/win/profile/inidocument.h"
#include "platform/win/profile/storabletext.h"

#include <cctype>

namespace qv::saved {

namespace {

// What the INI reader trims from the ends of a key or a value.
bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isQuoted(std::string_view value) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

constexpr char escape = '\\';

} // namespace

std::string ValueText(std::string_view value) {
    std::string line = qv::win::singleLine(value);
    // Cleaning comes before the test for quotes, since leaving characters out can bring a blank or
    // a quote to an end of the line.
    qv::win::dropUnstorable(line);
    if (line.empty() || !(isBlank(line.front()) || isBlank(line.back()) || isQuoted(line)))
        return line;
    // A text already in quotes gets a second pair, so that ValueRead, which takes off just one,
    // gives back the first.
    return '"' + line + '"';
}

std::string ValueRead(std::string_view written) {
    if (isQuoted(written))
        written = written.substr(1, written.size() - 2);
    return std::string(written);
}

std::string ListItem(std::string_view item, std::string_view separators) {
    const bool plain = item.empty() || (item.find_first_of(separators) == std::string_view::npos &&
                                        item.front() != '"' && !isBlank(item.front()));
    return plain ? std::string(item) : QuotedText(item);
}

std::string QuotedText(std::string_view item) {
    std::string quoted = "\"";
    for (char c : item) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// `separator` is what gets written, `separators` the characters that force quotes. With ", " and
// ",", the items a and b,c become a, "b,c".
std::string JoinList(const std::vector<std::string>& items, std::string_view separator,
                     std::string_view separators) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += separator;
        text += ListItem(items[i], separators);
    }
    return text;
}

// For "a""b",c the item is a"b and the length 6. What follows the closing quote is left to the
// caller; a quote that is never closed gives none.
std::optional<QuotedItem> ReadQuotedItem(std::string_view text) {
    if (text.empty() || text.front() != '"')
        return std::nullopt;
    QuotedItem read{{}, 0};
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            read.item += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            read.item += '"';
            ++i;
        } else {
            read.length = i + 1;
            return read;
        }
    }
    return std::nullopt;
}

// An empty name becomes a lone backslash. The name a=b becomes \a\eb, and since backslashes are
// doubled in this form, \e can only stand for "=".
std::string KeyName(std::string_view name) {
    const bool plain = !name.empty() && name.front() != '[' && name.front() != ';' &&
                       name.front() != escape && !isBlank(name.front()) &&
                       name.find('=') == std::string_view::npos;
    if (plain)
        return std::string(name);
    std::string key(1, escape);
    for (char c : name) {
        if (c == escape)
            key += "\\\\";
        else if (c == '=')
            key += "\\e";
        else
            key += c;
    }
    return key;
}

namespace {

// A character of a section name that its header cannot hold as it is.
bool needsHexEscape(std::string_view name, std::size_t i) {
    const char c = name[i];
    return c == ']' || c == escape || (isBlank(c) && (i == 0 || i + 1 == name.size()));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Here a backslash counts anywhere in the name: a\b becomes \a\5Cb, and a]b becomes \a\5Db.
std::string SectionName(std::string_view name) {
    bool plain = name.empty() || name.front() != escape;
    for (std::size_t i = 0; plain && i < name.size(); ++i)
        plain = !needsHexEscape(name, i);
    if (plain)
        return std::string(name);
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string section(1, escape);
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (!needsHexEscape(name, i)) {
            section += name[i];
            continue;
        }
        // Without the unsigned cast a negative char would give a negative index into digits.
        const auto byte = static_cast<unsigned char>(name[i]);
        section += escape;
        section += digits[byte >> 4];
        section += digits[byte & 0xF];
    }
    return section;
}

std::string SectionNameRead(std::string_view written) {
    if (written.empty() || written.front() != escape)
        return std::string(written);
    std::string name;
    for (std::size_t i = 1; i < written.size(); ++i) {
        const bool room = i + 2 < written.size();
        const int high = room ? hexDigit(written[i + 1]) : -1;
        const int low = room ? hexDigit(written[i + 2]) : -1;
        // Only a backslash with two uppercase hex digits after it is decoded, such as \5D to 5 *
        // 16 + 13 = 93, the "]". Other backslashes are kept as they stand.
        if (written[i] == escape && high >= 0 && low >= 0) {
            name += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            name += written[i];
        }
    }
    return name;
}

} // namespace qv::saved
