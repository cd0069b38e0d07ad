#include "platform/win/profile/privateprofile.h"

#include "platform/win/profile/filestore.h"
#include "platform/win/profile/inidocument.h"
#include "platform/win/profile/inifilecache.h"
#include "platform/win/profile/textdecoding.h"
#include "platform/win/profile/winerror.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace qv::win {

namespace {

// The content of a file that the user named or opened, as a write that rewrites it from
// its own reading may take it: null with errno ENOENT when it is missing, or with the error
// of the reading, or with the refusal (textdecoding.h, readingDoubtError) of a reading that
// the program may not write over: bytes left out or replaced, read in two forms, UTF-8
// mixed with Western bytes, UTF-16 found by a guess. Whatever the change, nothing of such a
// file would be kept as it was written.
std::shared_ptr<const IniDocument> userFileContent(const std::string& file) {
    std::optional<DecodedText> reading = readTextFile(file);
    if (!reading)
        return nullptr;
    if (const int refusal = readingDoubtError(readingDoubt(*reading))) {
        errno = refusal;
        return nullptr;
    }
    std::optional<IniDocument> parsed = IniDocument::read(reading->text, {});
    if (!parsed)
        return nullptr;
    return std::make_shared<const IniDocument>(std::move(*parsed));
}

// Applies `change` to the file's current content under the folder lock and writes the
// result back when the change reports that it changed something. A file that does not
// exist is created only by a change that adds something; a file marked read only is not
// replaced (writeIniFile). A file the user named or opened (`userFile`) is refused by that
// rule before it is read, whatever the change, and after it was read when the reading is
// not one to write over (userFileContent). Returns 0, or the error of the step that
// failed, also recorded as the last error.
int changeProfileFile(const std::string& file, const std::function<bool(IniDocument&)>& change,
                      bool userFile = false) {
    FolderLock lock(folderOf(file), file);
    auto failed = [](int error) {
        setLastErrorFromErrno(error);
        return error;
    };
    if (const int refusal = userFile ? userFileRefusal(file) : 0)
        return failed(refusal);
    std::shared_ptr<const IniDocument> current =
        userFile ? userFileContent(file) : readIniFile(file);
    if (!current && errno != ENOENT)
        return failed(errno);
    IniDocument document = current ? *current : IniDocument();
    if (!change(document))
        return 0;
    if (int error = writeIniFile(file, std::move(document)))
        return failed(error);
    return 0;
}

bool changeProfile(const std::string& file, const std::function<bool(IniDocument&)>& change) {
    return changeProfileFile(file, change) == 0;
}

// Sets the keys in their order in the section.
std::function<bool(IniDocument&)>
settingValues(std::string_view section,
              const std::vector<std::pair<std::string, std::string>>& values) {
    return [section, &values](IniDocument& document) {
        for (const auto& [key, value] : values)
            document.setValue(section, key, value);
        return !values.empty();
    };
}

// Copies NUL-terminated names followed by an empty name into the buffer.
DWORD copyNameList(const std::vector<std::string>& names, char* buffer, DWORD size) {
    if (buffer == nullptr || size == 0)
        return 0;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    DWORD used = 0;
    for (const std::string& name : names) {
        if (used + name.size() + 1 > size - 1) {
            // Cut: as much of the name as fits, then the two terminators.
            DWORD room = used + 2 <= size ? size - 2 - used : 0;
            std::memcpy(buffer + used, name.data(), room);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + used, name.data(), name.size());
        used += static_cast<DWORD>(name.size());
        buffer[used++] = '\0';
    }
    buffer[used] = '\0';
    return used;
}

} // namespace

std::optional<std::string> readProfileValue(const std::string& file, std::string_view section,
                                            std::string_view key) {
    return readIniFileOrEmpty(file)->value(section, key);
}

std::vector<std::string> readProfileKeys(const std::string& file, std::string_view section) {
    std::vector<std::string> keys;
    for (IniEntry& entry : readIniFileOrEmpty(file)->entries(section))
        keys.push_back(std::move(entry.key));
    return keys;
}

std::vector<std::string> readProfileSections(const std::string& file) {
    return readIniFileOrEmpty(file)->sectionNames();
}

bool writeProfileValue(const std::string& file, std::string_view section, std::string_view key,
                       std::string_view value) {
    return changeProfile(file, [&](IniDocument& document) {
        document.setValue(section, key, value);
        return true;
    });
}

bool writeProfileValues(const std::string& file, std::string_view section,
                        const std::vector<std::pair<std::string, std::string>>& values) {
    return changeProfile(file, settingValues(section, values));
}

int writeUserProfileValues(const std::string& file, std::string_view section,
                           const std::vector<std::pair<std::string, std::string>>& values) {
    return changeProfileFile(file, settingValues(section, values), true);
}

bool deleteProfileKey(const std::string& file, std::string_view section, std::string_view key) {
    return changeProfile(file,
                         [&](IniDocument& document) { return document.removeKey(section, key); });
}

bool deleteProfileSection(const std::string& file, std::string_view section) {
    return changeProfile(file,
                         [&](IniDocument& document) { return document.removeSection(section); });
}

std::optional<int> profileInteger(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // from_chars takes a minus but no plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end)
        return std::nullopt;
    return value;
}

} // namespace qv::win

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                              char* buffer, DWORD size, const char* file) {
    using namespace qv::win;
    if (file == nullptr)
        return 0;
    if (section == nullptr)
        return copyNameList(readProfileSections(file), buffer, size);
    if (key == nullptr)
        return copyNameList(readProfileKeys(file, section), buffer, size);
    if (buffer == nullptr || size == 0)
        return 0;
    std::string value =
        readProfileValue(file, section, key).value_or(defaultValue ? defaultValue : "");
    DWORD count = static_cast<DWORD>(std::min<std::size_t>(value.size(), size - 1));
    std::memcpy(buffer, value.data(), count);
    buffer[count] = '\0';
    return count;
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file) {
    if (section == nullptr || key == nullptr || file == nullptr)
        return defaultValue;
    const std::optional<std::string> value = qv::win::readProfileValue(file, section, key);
    return qv::win::profileInteger(value.value_or("")).value_or(defaultValue);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
    using namespace qv::win;
    if (section == nullptr || file == nullptr) {
        SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return false;
    }
    if (key == nullptr)
        return deleteProfileSection(file, section);
    if (value == nullptr)
        return deleteProfileKey(file, section, key);
    return writeProfileValue(file, section, key, value);
}
