#include "qvcommon/inifile.h"

#include "platform/win/profile/privateprofile.h"
#include "platform/win/profile/utf8encoding.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// The text cut to at most `count` bytes, never inside a UTF-8 character.
std::string cutText(std::string text, std::size_t count) {
    text.resize(qv::win::utf8Prefix(text, count).size());
    return text;
}

// The usual decimal conversion: optional blanks and sign, then leading digits.
int decimal(std::string_view text) {
    return static_cast<int>(std::strtol(std::string(text).c_str(), nullptr, 10));
}

} // namespace

IniFile::IniFile(std::string path) : path(std::move(path)) {}

std::string IniFile::keyName(std::string_view key) {
    std::string name(key);
    ReplaceChar(name, '=');
    return name;
}

void IniFile::ReplaceChar(std::string& key, char character) {
    std::replace(key.begin(), key.end(), character, '|');
}

int IniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    const std::optional<std::string> value = qv::win::readProfileValue(path, section, keyName(key));
    return qv::win::profileInteger(value.value_or("")).value_or(defaultValue);
}

std::string IniFile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue, std::size_t size) const {
    std::string value =
        qv::win::readProfileValue(path, section, keyName(key)).value_or(std::string(defaultValue));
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
    return qv::win::writeProfileValue(path, section, keyName(key), value);
}

bool IniFile::WriteStrings(std::string_view section,
                           std::vector<std::pair<std::string, std::string>> values) const {
    for (auto& entry : values)
        entry.first = keyName(entry.first);
    return qv::win::writeProfileValues(path, section, values);
}

bool IniFile::GetColor(std::string_view section, std::string_view key, COLORREF defaultColor,
                       COLORREF& color) const {
    return ParseColor(GetString(section, key, ""), defaultColor, color);
}

bool IniFile::ParseColor(std::string_view value, COLORREF defaultColor, COLORREF& color) {
    const std::string text = cutText(std::string(value), 27);
    std::size_t first = text.find(',');
    std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (text.empty() || second == std::string::npos) {
        color = defaultColor;
        return false;
    }
    std::string_view view = text;
    color = RGB(decimal(view.substr(0, first)), decimal(view.substr(first + 1, second - first - 1)),
                decimal(view.substr(second + 1)));
    return true;
}

bool IniFile::GetPoint(std::string_view section, std::string_view key, std::string& x,
                       std::string& y, std::string& z, std::size_t size) const {
    return ParsePoint(GetString(section, key, "", size), x, y, z);
}

bool IniFile::ParsePoint(std::string_view text, std::string& x, std::string& y, std::string& z) {
    x.clear();
    y.clear();
    z.clear();
    bool found = false;
    for (std::string* part : {&x, &y, &z}) {
        if (text.empty())
            break;
        std::size_t comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front())))
            piece.remove_prefix(1);
        *part = piece;
        found = found || !piece.empty();
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return found;
}
