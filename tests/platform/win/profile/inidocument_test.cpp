// The parsed INI text finds sections and keys through its index: after any series of
// changes every lookup answers what a scan of its text line by line answers, and every
// change does to the text what it does to the same text parsed afresh.
#include "platform/win/profile/inidocument.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool sameName(std::string_view a, std::string_view b) {
    a = trimmed(a);
    b = trimmed(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The value of the key as the private-profile rules give it, found by reading the text
// from its first line: the first section of the name, the first key of the name in it.
std::optional<std::string> scannedValue(const std::vector<std::string_view>& lines,
                                        std::string_view section, std::string_view key) {
    auto isHeader = [](std::string_view line) {
        return !trimmed(line).empty() && trimmed(line).front() == '[';
    };
    auto headerName = [](std::string_view line) {
        std::string_view name = trimmed(line).substr(1);
        return name.substr(0, name.find(']'));
    };
    std::size_t i = 0;
    while (i < lines.size() && !(isHeader(lines[i]) && sameName(headerName(lines[i]), section)))
        ++i;
    for (++i; i < lines.size() && !isHeader(lines[i]); ++i) {
        std::string_view line = trimmed(lines[i]);
        if (line.empty() || line.front() == ';')
            continue;
        const std::size_t equals = line.find('=');
        if (!trimmed(line.substr(0, equals)).empty() && sameName(line.substr(0, equals), key))
            return std::string(equals == std::string_view::npos ? ""
                                                                : trimmed(line.substr(equals + 1)));
    }
    return std::nullopt;
}

// Names that meet the edges of the rules: case, blanks, a bracket inside a section name, a
// key that reads as a header or a comment once written.
const std::vector<std::string> sectionNames = {"Graph", "GRAPH", " graph ", "Data",
                                               "a]b",   "a",     "",        "Empty"};
const std::vector<std::string> keyNames = {"Header",    "header", " Type", "SetLabel1",
                                           "SetLabel2", "[Data",  ";note", "x"};

} // namespace

TEST(IniDocument, AnswersEveryLookupAsAScanOfItsTextAfterAnyChanges) {
    const std::string start = "x = 1\r\n"
                              "[Data]\r\n"
                              "Header=first\r\n"
                              "; comment\r\n"
                              "\r\n"
                              "[Graph]\r\n"
                              "Type=2\r\n"
                              "HEADER = upper\r\n"
                              "\r\n"
                              "[data]\r\n"
                              "Header=second of the name\r\n"
                              "[Empty]\r\n";
    std::mt19937 random(59);
    for (int round = 0; round < 40; ++round) {
        qv::win::IniDocument document(start);
        for (int step = 0; step < 60; ++step) {
            const std::string& section = sectionNames[random() % sectionNames.size()];
            const std::string& key = keyNames[random() % keyNames.size()];
            const unsigned change = random() % 6;
            auto apply = [&](qv::win::IniDocument& changed) {
                if (change <= 2)
                    changed.setValue(section, key, "v" + std::to_string(step));
                else if (change == 3)
                    changed.addSection(section);
                else if (change == 4)
                    changed.removeKey(section, key);
                else
                    changed.removeSection(section);
            };
            qv::win::IniDocument afresh(document.text());
            apply(document);
            apply(afresh);
            const std::string text = document.text();
            ASSERT_EQ(text, afresh.text()) << "round " << round << " step " << step;
            std::vector<std::string_view> lines;
            for (std::string_view rest = text; !rest.empty();) {
                const std::size_t end = rest.find("\r\n");
                lines.push_back(rest.substr(0, end));
                rest.remove_prefix(end + 2);
            }
            for (const std::string& s : sectionNames)
                for (const std::string& k : keyNames)
                    ASSERT_EQ(document.value(s, k), scannedValue(lines, s, k))
                        << "round " << round << " step " << step << ": [" << s << "] " << k
                        << " in\n"
                        << text;
        }
        // The sections read in one pass from the text are the document's.
        const std::vector<qv::win::IniSection> listed = document.sections();
        const std::vector<qv::win::IniSection> read = qv::win::readSections(document.text());
        ASSERT_EQ(read.size(), listed.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].name, listed[i].name);
            ASSERT_EQ(read[i].entries.size(), listed[i].entries.size());
            for (std::size_t k = 0; k < read[i].entries.size(); ++k) {
                EXPECT_EQ(read[i].entries[k].key, listed[i].entries[k].key);
                EXPECT_EQ(read[i].entries[k].value, listed[i].entries[k].value);
            }
        }
    }
}
