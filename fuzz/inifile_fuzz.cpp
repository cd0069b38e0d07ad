// Feeds arbitrary bytes to the settings file reader as an INI file: the settings file, or
// a graph file, whose attribute section follows its chart data and is read by the same
// reader. Every key of every section is read through IniFile and written into a new file
// the same way, and that file is read and written again: the second file must hold the
// same bytes as the first (a fixed point after one save). Any crash, leak, hang or
// difference is a finding.
#include "fuzz/scratchfolder.h"
#include "platform/win/profile/filestore.h"
#include "platform/win/profile/privateprofile.h"
#include "qvcommon/inifile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string& scratchFolder() {
    static const qv::fuzz::ScratchFolder folder("qvinifuzz");
    return folder.path();
}

using Sections =
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

// Every value of the file as IniFile reads it, section by section in file order.
Sections readAll(const std::string& path) {
    const IniFile file(path);
    Sections sections;
    for (const std::string& section : qv::win::readProfileSections(path)) {
        std::vector<std::pair<std::string, std::string>> values;
        for (const std::string& key : file.GetKeyNames(section))
            values.emplace_back(key, file.GetString(section, key, ""));
        sections.emplace_back(section, std::move(values));
    }
    return sections;
}

// Writes the values into a new file at `path` and returns its bytes.
std::string writeAll(const Sections& sections, const std::string& path) {
    std::remove(path.c_str());
    const IniFile file(path);
    for (const auto& [section, values] : sections)
        file.WriteStrings(section, values);
    return qv::win::readWholeFile(path).value_or("");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = scratchFolder() + "in.ini";
    if (qv::win::replaceFileContent(in, std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    // Dated a second back, as a settings file is that was not written this instant: the
    // reader keeps its content while every key is read, instead of reading it per key.
    const timespec back[2] = {{std::time(nullptr) - 1, 0}, {std::time(nullptr) - 1, 0}};
    utimensat(AT_FDCWD, in.c_str(), back, 0);
    const std::string first = writeAll(readAll(in), scratchFolder() + "first.ini");
    const std::string second =
        writeAll(readAll(scratchFolder() + "first.ini"), scratchFolder() + "second.ini");
    if (second != first)
        std::abort();
    return 0;
}
