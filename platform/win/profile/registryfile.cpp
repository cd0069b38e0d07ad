/*
 * Translates registry paths and values to and from the sections and entries of an INI document.
 * sectionOf, valueKeyOf and storedText write the escaped forms, while decode and parseStored read
 * them back, so both sides have to change together. The tree is not stored as such: subkeyNames
 * and removeKey derive it by comparing decoded section names as paths. Nothing here locks or
 * touches a file; the functions act on the document they are given.
 */
#include "platform/win/profile/registryfile.h"

#include "platform/win/profile/registry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qv::win::registry {

namespace {

using qv::win::equalsIgnoringCase;

// Texts in the file: "%XX" stands for a byte that would break the line structure.
std::string encode(std::string_view text, std::string_view special, bool edgeBlanks) {
    // Blanks outside [first, last) are escaped below: " a b " becomes %20a b%20. In a text of
    // blanks alone `first` reaches the end, so each blank is escaped.
    std::size_t first = 0;
    std::size_t last = text.size();
    if (edgeBlanks) {
        while (first < text.size() && text[first] == ' ')
            ++first;
        while (last > first && text[last - 1] == ' ')
            --last;
    }
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The percent sign has to be in `special`, as the three callers see to; otherwise a
        // literal %41 would come back as A.
        bool escape = byte < 0x20 || byte == 0x7F || special.find(text[i]) != std::string::npos ||
                      i < first || i >= last;
        if (escape) {
            // Room for the percent sign, two digits and the terminating zero.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            result += code;
        } else {
            result += text[i];
        }
    }
    return result;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string decode(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two more characters must follow the percent sign. One without two hexadecimal digits
        // behind it stays as it is, so a hand-written 100% reads as 100%.
        int high = i + 2 < text.size() && text[i] == '%' ? hexDigit(text[i + 1]) : -1;
        int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            result += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::optional<std::string> valueNameOf(std::string_view key) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    // Two quotes with nothing between them are the default value's empty name.
    if (key.size() < 2 || key.front() != '"' || key.back() != '"')
        return std::nullopt;
    return decode(key.substr(1, key.size() - 2));
}

// True when `path` lies below `ancestor` (the root's empty path is above every key).
bool isBelow(std::string_view path, std::string_view ancestor) {
    if (ancestor.empty())
        return !path.empty();
    // The backslash must stand right behind the ancestor: Software\App is below Software,
    // Softwares\App is not. The size test comes first because it keeps the index in range.
    return path.size() > ancestor.size() + 1 && path[ancestor.size()] == '\\' &&
           equalsIgnoringCase(path.substr(0, ancestor.size()), ancestor);
}

// Decoded, because callers compare the results with plain paths, while a section name may hold
// %XX.
std::vector<std::string> keyPaths(const IniDocument& document) {
    std::vector<std::string> paths;
    for (const std::string& section : document.sectionNames())
        paths.push_back(decode(section));
    return paths;
}

} // namespace

std::string sectionOf(std::string_view path) {
    // A closing bracket inside the path could be taken for the end of the section header.
    return encode(path, "%]", true);
}

std::string valueKeyOf(const char* name) {
    // A quote or an equals sign in the name would blur where the key ends. Edge blanks stay plain,
    // as the quotes enclose them.
    return "\"" + encode(name ? name : "", "%\"=", false) + "\"";
}

std::string storedText(DWORD type, std::string_view bytes) {
    if (type == REG_DWORD) {
        std::uint32_t number = 0;
        // Needs at least 4 bytes, which RegSetValueEx ensures. They are taken in the machine's
        // byte order, the same way parseStored gives them back; the number 255 becomes
        // dword:000000FF.
        std::memcpy(&number, bytes.data(), sizeof number);
        char text[20];
        std::snprintf(text, sizeof text, "dword:%08X", number);
        return text;
    }
    return "sz:" + encode(bytes, "%", true);
}

std::optional<StoredValue> parseStored(std::string_view text) {
    if (text.substr(0, 3) == "sz:") {
        std::string bytes = decode(text.substr(3));
        // The file holds the text without its zero, but a query counts it: sz:abc gives 4 bytes.
        bytes.push_back('\0');
        return StoredValue{REG_SZ, bytes};
    }
    if (text.substr(0, 6) == "dword:" && text.size() > 6) {
        // strtoul needs a terminated string, which a view does not promise.
        std::string digits(text.substr(6));
        char* end = nullptr;
        unsigned long number = std::strtoul(digits.c_str(), &end, 16);
        // Hexadecimal digits of a 32-bit value only: no blank, sign or wrapped value.
        if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(digits[0])) ||
            number > 0xFFFFFFFFul)
            return std::nullopt;
        auto value = static_cast<std::uint32_t>(number);
        return StoredValue{REG_DWORD, std::string(reinterpret_cast<char*>(&value), 4)};
    }
    return std::nullopt;
}

std::vector<std::string> components(std::string_view path) {
    std::vector<std::string> parts;
    while (!path.empty()) {
        std::size_t end = path.find('\\');
        // A backslash at the front means an empty component, which is dropped: \A\\B gives A and
        // B.
        if (end != 0)
            parts.emplace_back(path.substr(0, end));
        if (end == std::string_view::npos)
            break;
        path.remove_prefix(end + 1);
    }
    return parts;
}

// `count` must not exceed the number of parts; A, B and C with a count of 2 give A\B.
std::string joined(const std::vector<std::string>& parts, std::size_t count) {
    std::string path;
    for (std::size_t i = 0; i < count; ++i)
        path += (i ? "\\" : "") + parts[i];
    return path;
}

bool exists(const IniDocument& document, std::string_view path) {
    // A root needs no section, so it exists even in an empty document.
    return path.empty() || document.hasSection(sectionOf(path));
}

std::vector<std::string> subkeyNames(const IniDocument& document, std::string_view path) {
    std::vector<std::string> names;
    for (const std::string& keyPath : keyPaths(document)) {
        if (!isBelow(keyPath, path))
            continue;
        // Cuts off the ancestor and its backslash; the name then runs up to the next one, so below
        // A the path A\B\C gives B.
        std::string_view rest =
            std::string_view(keyPath).substr(path.empty() ? 0 : path.size() + 1);
        std::string name(rest.substr(0, rest.find('\\')));
        // Several sections can lead to the same direct subkey, as A\B and A\B\C do below A; the
        // spelling met first is kept.
        bool known = std::any_of(names.begin(), names.end(), [&](const std::string& other) {
            return equalsIgnoringCase(other, name);
        });
        if (!known)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) {
                                                // tolower is undefined for most negative values,
                                                // which a char above 0x7F may be, hence the cast.
                                                return std::tolower(static_cast<unsigned char>(x)) <
                                                       std::tolower(static_cast<unsigned char>(y));
                                            });
    });
    return names;
}

void removeKey(IniDocument& document, std::string_view path, bool withSubkeys) {
    // keyPaths returns a separate list, so sections can be removed while going through it. The
    // inner loop also takes further sections of the same name.
    for (const std::string& keyPath : keyPaths(document))
        if (equalsIgnoringCase(keyPath, path) || (withSubkeys && isBelow(keyPath, path)))
            while (document.removeSection(sectionOf(keyPath))) {
            }
}

std::vector<std::pair<std::string, StoredValue>> valuesOf(const IniDocument& document,
                                                          std::string_view path) {
    std::vector<std::pair<std::string, StoredValue>> values;
    for (const qv::win::IniEntry& entry : document.entries(sectionOf(path))) {
        std::optional<std::string> name = valueNameOf(entry.key);
        std::optional<StoredValue> value = parseStored(entry.value);
        // Entries that are not a quoted name with a readable value are left out, so they take up
        // no index in RegEnumValue.
        if (name && value)
            values.emplace_back(std::move(*name), std::move(*value));
    }
    return values;
}

} // namespace qv::win::registry
