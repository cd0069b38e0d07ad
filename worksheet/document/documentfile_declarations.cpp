// The sections of the declared variables and the user functions. Both are read by
// position, key after key, so that two names that differ only in case come back as two
// declarations.
#include "worksheet/document/documentfile.h"

#include "engine/parser.h"
#include "platform/win/profile/inidocument.h"
#include "platform/win/profile/utf8encoding.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

constexpr std::string_view variableSection = "DECLARED VARIABLES";
constexpr std::string_view functionSection = "DECLARED FUNCTIONS";

// The percentage after item `done` of `count`, from `start` up to 100.
int stepPercent(int start, std::size_t done, std::size_t count) {
    return start + static_cast<int>((100 - start) * done / (count ? count : 1));
}

} // namespace

void DocumentFile::NotLoaded(std::string_view kind, const qv::win::IniEntry& entry,
                             std::string_view why) {
    // Enough of the value to recognise it; the file keeps all of it.
    constexpr std::size_t shown = 60;
    const std::string_view value = qv::win::utf8Prefix(entry.value, shown);
    Repaired(std::string(kind) + " " + entry.key + "=" + std::string(value) +
             (value.size() < entry.value.size() ? "..." : "") + " " + std::string(why) +
             ": not loaded, kept as written.");
}

bool DocumentFile::WriteDeclarations(std::string_view section, std::string_view line, int percent,
                                     const DeclarationAt& declaration,
                                     const std::vector<KeptEntry>& kept) {
    int count = 0;
    while (declaration(count).first != nullptr)
        ++count;
    if (count == 0 && kept.empty() && !markTextEnd)
        return true;
    Announce(line, percent);
    writer->Section(section);
    // Each kept entry goes back behind the declaration it followed in the file: it failed
    // with what stood above it loaded, and is read back so again (s=x kept above x=5 stays
    // kept, a second q that failed stays behind the first). An entry whose declaration is
    // gone comes first, where nothing it could need is declared yet. Kept entries keep their
    // order among themselves: one whose declaration now stands earlier (a name declared
    // twice is written where it was first declared) goes behind the entry before it.
    std::unordered_map<std::string_view, int> position;
    for (int k = 0; k < count; ++k)
        position.emplace(*declaration(k).first, k);
    std::unordered_map<int, std::vector<const KeptEntry*>> behind;
    int latest = -1;
    for (const KeptEntry& entry : kept) {
        const auto found = entry.after.empty() ? position.end() : position.find(entry.after);
        latest = std::max(latest, found == position.end() ? -1 : found->second);
        if (latest < 0)
            writer->Write(entry.entry.key, entry.entry.value);
        else
            behind[latest].push_back(&entry);
    }
    for (int k = 0; k < count; ++k) {
        auto [name, value] = declaration(k);
        if (value != nullptr)
            writer->Write(*name, *value);
        if (auto found = behind.find(k); found != behind.end())
            for (const KeptEntry* entry : found->second)
                writer->Write(entry->entry.key, entry->entry.value);
        SetPercent(stepPercent(percent, k + 1, count));
        if (Cancelled())
            return false;
    }
    return true;
}

bool DocumentFile::WriteVariables() {
    Parser& parser = content.parser;
    content.Kept.DropRedeclared(parser);
    // The file keeps every range, whether or not the variables list shows ranges.
    const bool shownRanges = std::exchange(parser.show_inc_vars, true);
    const bool written = WriteDeclarations(
        variableSection, "Writing and Saving Variables", 0,
        [&](int k) {
            // A graph's or tool's variable of a running computation is no declaration of the
            // document's; a user's variable that one steps is written as the user declared
            // it, as the computation gives it back at its end.
            const std::string* name = parser.get_var_name(k);
            const Variable* variable = name ? parser.find_var(*name) : nullptr;
            const bool own = variable && !variable->temporary;
            return std::pair(name, own ? parser.get_var_declared_str(k, 14) : nullptr);
        },
        content.Kept.Variables);
    parser.show_inc_vars = shownRanges;
    return written;
}

bool DocumentFile::WriteFunctions() {
    Parser& parser = content.parser;
    content.Kept.DropRedeclared(parser);
    return WriteDeclarations(
        functionSection, "Writing And Saving Functions", 5,
        [&](int k) {
            const std::string* name = parser.get_func_name(k);
            return std::pair(name, name ? parser.get_func_value(k) : nullptr);
        },
        content.Kept.Functions);
}

bool DocumentFile::ReadVariables() {
    const std::vector<qv::win::IniEntry>& entries = reader->Entries(variableSection);
    if (entries.empty())
        return true;
    Announce("Reading And Declaring Variables", 0);
    Parser& parser = content.parser;
    const bool sound = parser.sound_on;
    parser.sound_on = false;
    parser.allow_flag_vars = true;
    bool cancelled = false;
    std::string lastLoaded;
    for (std::size_t i = 0; i < entries.size() && !cancelled; ++i) {
        if (DeclareVariableEntry(parser, entries[i])) {
            lastLoaded = entries[i].key;
        } else {
            content.Kept.KeepVariable(entries[i], lastLoaded);
            // A built-in constant's name takes no value, whatever the value is.
            NotLoaded("Variable", entries[i],
                      Parser::is_constant(entries[i].key)
                          ? "names the built-in constant " + entries[i].key
                          : std::string("does not evaluate"));
        }
        SetPercent(stepPercent(0, i + 1, entries.size()));
        cancelled = Cancelled();
    }
    parser.sound_on = sound;
    parser.allow_flag_vars = false;
    parser.vars_saved = true;
    content.Kept.Settle(parser);
    return !cancelled;
}

bool DocumentFile::ReadFunctions() {
    const std::vector<qv::win::IniEntry>& entries = reader->Entries(functionSection);
    Announce("Reading And Declaring Functions", 5);
    Parser& parser = content.parser;
    std::string lastLoaded;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const qv::win::IniEntry& entry = entries[i];
        const bool named =
            entry.key.find('[') != std::string::npos && entry.key.find(']') != std::string::npos;
        if (named && !entry.value.empty()) {
            parser.add_new_function(entry.key, entry.value);
            lastLoaded = entry.key;
        } else {
            content.Kept.KeepFunction(entry, lastLoaded);
            NotLoaded("Function", entry, named ? "has no body" : "has no parameter list");
        }
        SetPercent(stepPercent(5, i + 1, entries.size()));
        if (Cancelled())
            return false;
    }
    parser.funcs_saved = true;
    content.Kept.Settle(parser);
    SetPercent(100);
    return true;
}
