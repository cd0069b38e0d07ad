// Feeds arbitrary bytes to the function library reader as a user library file, in any
// encoding and with any line ends. Every function it finds (its category, full name and
// body) and each function's description in its category are written through the library
// writer into a new file, and that file is read and written again: the second file must
// hold the same bytes as the first (a fixed point after one save). Any crash, leak, hang
// or difference is a finding.
#include "fuzz/scratchfolder.h"
#include "platform/win/profile/filestore.h"
#include "qvcommon/functionfiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

const std::string& scratchFolder() {
    static const qv::fuzz::ScratchFolder folder("qvlibraryfuzz");
    return folder.path();
}

struct Entry {
    VarFunIniFile::LibraryFunction function;
    std::string description; // empty: none
};

// What the reader finds in the library file at `path`.
std::vector<Entry> readAll(const std::string& path) {
    VarFunIniFile file(path);
    std::vector<Entry> entries;
    for (VarFunIniFile::LibraryFunction& function : file.GetAllFunctions()) {
        std::string description;
        file.GetFunctionValue(function.fullName.substr(0, function.fullName.find('[')), description,
                              function.category);
        entries.push_back({std::move(function), std::move(description)});
    }
    return entries;
}

// Writes the entries into a new library file at `path`, as the library writer writes a
// category (WriteFunction, and the description under the bare name), one replace of the
// file per category; returns the file's bytes.
std::string writeAll(const std::vector<Entry>& entries, const std::string& path) {
    std::remove(path.c_str());
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>
        categories;
    for (const Entry& entry : entries) {
        const VarFunIniFile::LibraryFunction& function = entry.function;
        auto category = std::find_if(categories.begin(), categories.end(),
                                     [&](const auto& c) { return c.first == function.category; });
        if (category == categories.end())
            category = categories.insert(categories.end(), {function.category, {}});
        category->second.emplace_back(function.fullName, function.body);
        if (!entry.description.empty())
            category->second.emplace_back(function.fullName.substr(0, function.fullName.find('[')),
                                          entry.description);
    }
    const VarFunIniFile file(path);
    for (auto& [category, values] : categories)
        file.WriteStrings(category, std::move(values));
    return qv::win::readWholeFile(path).value_or("");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = scratchFolder() + "in.lib";
    // The input needs no safe replace: a plain write spares the flush to disk.
    if (!(std::ofstream(in, std::ios::binary | std::ios::trunc)
          << std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    const std::string first = writeAll(readAll(in), scratchFolder() + "first.lib");
    const std::string second =
        writeAll(readAll(scratchFolder() + "first.lib"), scratchFolder() + "second.lib");
    if (second != first)
        std::abort();
    return 0;
}
