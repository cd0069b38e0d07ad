/*
 * Turns typed settings (text, whole numbers, colours, points) into stored profile values and back.
 * Reads go through readProfileValue and then ValueRead, and writes go through ValueText on the way
 * out, so both directions must keep to the same value convention. Colours and points are fetched
 * as plain text by GetString and then split by static parsers that touch no file. The only state
 * is the path, which is handed to the profile functions on each call.
 */
#include "qvcommon/inifile.h"

#include "platform/win/profile/privateprofile.h"
#include "platform/win/profile/utf8encoding.h"
#include "qvcommon/savedtext.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// The text cut to at most `count` bytes, never inside a UTF-8 character.
std::string cutText(std::string text, std::size_t count) {
    text.resize(qv::win::utf8Prefix(text, count).size());
    return text;
}

} // namespace

IniFile::IniFile(std::string path) : path(std::move(path)) {}

std::string IniFile::keyName(std::string_view key) {
    // Reads and writes must both use this mapping, or a key holding "=" would not be found again.
    // "a=b" and "a|b" name the same stored entry.
    std::string name(key);
    ReplaceChar(name, '=');
    return name;
}

void IniFile::ReplaceChar(std::string& key, char character) {
    std::replace(key.begin(), key.end(), character, '|');
}

int IniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    const std::optional<std::string> value = qv::win::readProfileValue(path, section, keyName(key));
    // A missing key continues as empty text, and the default stands in whenever profileInteger
    // yields no number.
    return qv::win::profileInteger(qv::saved::ValueRead(value.value_or(""))).value_or(defaultValue);
}

std::string IniFile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue, std::size_t size) const {
    const std::optional<std::string> written =
        qv::win::readProfileValue(path, section, keyName(key));
    // The default is used as given, without ValueRead, but it is cut to the size like a stored
    // value.
    std::string value = written ? qv::saved::ValueRead(*written) : std::string(defaultValue);
    // The size counts a terminator, so 10 keeps at most 9 bytes. Zero is tested first because 0 -
    // 1 would wrap round to the largest size_t and cut nothing.
    return cutText(std::move(value), size == 0 ? 0 : size - 1);
}

std::vector<std::string> IniFile::GetKeyNames(std::string_view section) const {
    return qv::win::readProfileKeys(path, section);
}

bool IniFile::WriteInt(std::string_view section, std::string_view key, int value) const {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) const {
    return qv::win::writeProfileValue(path, section, keyName(key), qv::saved::ValueText(value));
}

std::vector<std::pair<std::string, std::string>>
IniFile::StoredEntries(std::vector<std::pair<std::string, std::string>> values) {
    for (auto& [key, value] : values) {
        key = keyName(key);
        value = qv::saved::ValueText(value);
    }
    return values;
}

bool IniFile::WriteStrings(std::string_view section,
                           std::vector<std::pair<std::string, std::string>> values) const {
    return qv::win::writeProfileValues(path, section, StoredEntries(std::move(values)));
}

int IniFile::WriteUserStrings(std::string_view section,
                              std::vector<std::pair<std::string, std::string>> values) const {
    return qv::win::writeUserProfileValues(path, section, StoredEntries(std::move(values)));
}

bool IniFile::GetColor(std::string_view section, std::string_view key, COLORREF defaultColor,
                       COLORREF& color) const {
    return ParseColor(GetString(section, key, ""), defaultColor, color);
}

bool IniFile::ParseColor(std::string_view text, COLORREF defaultColor, COLORREF& color) {
    // Exactly three whole numbers from 0 to 255, blanks around each allowed: what
    // "%d,%d,%d" writes. Anything else is damage and gives the default.
    int parts[3] = {};
    std::string_view rest = text;
    for (int k = 0; k < 3; ++k) {
        // The last part looks for no comma and takes all the rest, so "1,2,3,4" hands "3,4" to
        // profileInteger as its third number.
        const std::size_t comma = k < 2 ? rest.find(',') : std::string_view::npos;
        if (k < 2 && comma == std::string_view::npos)
            break;
        const std::optional<int> part = qv::win::profileInteger(rest.substr(0, comma));
        if (!part || *part < 0 || *part > 255) {
            color = defaultColor;
            return false;
        }
        parts[k] = *part;
        if (k == 2) {
            color = RGB(parts[0], parts[1], parts[2]);
            return true;
        }
        rest.remove_prefix(comma + 1);
    }
    // Reached only when a comma is missing: "10,20" stops at the second part, and empty text at
    // the first.
    color = defaultColor;
    return false;
}

bool IniFile::GetPoint(std::string_view section, std::string_view key, std::string& x,
                       std::string& y, std::string& z, std::size_t size) const {
    // The cut comes before the split, so an overlong value loses characters from its last parts.
    return ParsePoint(GetString(section, key, "", size), x, y, z);
}

bool IniFile::ParsePoint(std::string_view text, std::string& x, std::string& y, std::string& z) {
    // Clearing first leaves missing parts empty, so the text must not be a view into x, y or z.
    x.clear();
    y.clear();
    z.clear();
    bool found = false;
    for (std::string* part : {&x, &y, &z}) {
        if (text.empty())
            break;
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
            text.remove_prefix(1);
        // A part written in quotes (it holds a comma, or starts with a blank or a quote);
        // anything else after the closing quote makes it a plain part, as it was read
        // before quotes were written.
        std::optional<qv::saved::QuotedItem> quoted = qv::saved::ReadQuotedItem(text);
        if (quoted && (quoted->length == text.size() || text[quoted->length] == ',')) {
            *part = std::move(quoted->item);
            text.remove_prefix(quoted->length);
        } else {
            *part = text.substr(0, text.find(','));
            // The plain part keeps its trailing blanks, so its size is exactly what was consumed
            // and the text now starts at the comma or is empty.
            text.remove_prefix(part->size());
        }
        found = found || !part->empty();
        if (text.empty())
            break;
        // Drops the comma. ",,5" gives two empty parts and "5", and text after a third comma is
        // ignored.
        text.remove_prefix(1);
    }
    return found;
}

std::string IniFile::PointText(const std::string& x, const std::string& y, const std::string& z) {
    return qv::saved::JoinList({x, y, z}, ",", ",");
}
