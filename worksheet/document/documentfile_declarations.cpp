// The sections of the declared variables and the user functions. Both are read by
// position, key after key, so that two names that differ only in case come back as two
// declarations.
#include "worksheet/document/documentfile.h"

#include "engine/parser.h"
#include "platform/win/profile/inidocument.h"
#include "platform/win/profile/utf8encoding.h"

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
                                     const std::vector<qv::win::IniEntry>& kept,
                                     const std::function<bool(const std::string&)>& declared) {
    int count = 0;
    while (declaration(count).first != nullptr)
        ++count;
    std::vector<const qv::win::IniEntry*> keptNow;
    for (const qv::win::IniEntry& entry : kept)
        if (!declared(entry.key))
            keptNow.push_back(&entry);
    if (count == 0 && keptNow.empty() && !markTextEnd)
        return true;
    Announce(line, percent);
    writer->Section(section);
    // The kept entries come first. Each failed where it stood, with only the declarations
    // above it loaded; written after all of them, it would be read back with every one
    // loaded, could then load (s=x, kept before x=5, would become 5), and the document
    // would change by being saved and opened again.
    for (const qv::win::IniEntry* entry : keptNow)
        writer->Write(entry->key, entry->value);
    for (int k = 0; k < count; ++k) {
        auto [name, value] = declaration(k);
        if (value != nullptr)
            writer->Write(*name, *value);
        SetPercent(stepPercent(percent, k + 1, count));
        if (Cancelled())
            return false;
    }
    return true;
}

bool DocumentFile::WriteVariables() {
    Parser& parser = content.parser;
    // The file keeps every range, whether or not the variables list shows ranges.
    const bool shownRanges = std::exchange(parser.show_inc_vars, true);
    const bool written = WriteDeclarations(
        variableSection, "Writing and Saving Variables", 0,
        [&](int k) {
            const std::string* name = parser.get_var_name(k);
            return std::pair(name, name ? parser.get_var_str_value(k, 14, false) : nullptr);
        },
        content.Kept.Variables,
        [&](const std::string& name) { return parser.find_variable(name) >= 0; });
    parser.show_inc_vars = shownRanges;
    return written;
}

bool DocumentFile::WriteFunctions() {
    Parser& parser = content.parser;
    return WriteDeclarations(
        functionSection, "Writing And Saving Functions", 5,
        [&](int k) {
            const std::string* name = parser.get_func_name(k);
            return std::pair(name, name ? parser.get_func_value(k) : nullptr);
        },
        content.Kept.Functions,
        [&](const std::string& name) { return parser.find_function(name) >= 0; });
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
    for (std::size_t i = 0; i < entries.size() && !cancelled; ++i) {
        const std::string& name = entries[i].key;
        std::string value = entries[i].value;
        const bool declaredBefore = parser.find_variable(name) >= 0;
        // Silent: a statement that does not evaluate is named in the repaired notice.
        auto declare = [&](const std::string& statement) {
            parser.eval_exp(statement, true, true, false);
            return !parser.IsAnError();
        };
        bool declared = true;
        if (value.find('(') != std::string::npos) {
            // "value (low,high,points,increment)": the range first, then the value.
            std::string range = value;
            declared = declare(name + "=" + Parser::get_var_dec_value(range));
            value = value.substr(0, value.find(" ("));
        }
        if (declared)
            declared = declare(qv::win::equalsIgnoringCase(value, "?") ? name : name + "=" + value);
        if (!declared) {
            // Half a declaration (a range without its value) would be saved in place of
            // the entry as the file has it.
            if (const int k = parser.find_variable(name); k >= 0 && !declaredBefore)
                parser.delete_variable(k);
            content.Kept.Variables.push_back(entries[i]);
            NotLoaded("Variable", entries[i], "does not evaluate");
        }
        SetPercent(stepPercent(0, i + 1, entries.size()));
        cancelled = Cancelled();
    }
    parser.sound_on = sound;
    parser.allow_flag_vars = false;
    parser.vars_saved = true;
    return !cancelled;
}

bool DocumentFile::ReadFunctions() {
    const std::vector<qv::win::IniEntry>& entries = reader->Entries(functionSection);
    Announce("Reading And Declaring Functions", 5);
    Parser& parser = content.parser;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const qv::win::IniEntry& entry = entries[i];
        const bool named =
            entry.key.find('[') != std::string::npos && entry.key.find(']') != std::string::npos;
        if (named && !entry.value.empty()) {
            parser.add_new_function(entry.key, entry.value);
        } else {
            content.Kept.Functions.push_back(entry);
            NotLoaded("Function", entry, named ? "has no body" : "has no parameter list");
        }
        SetPercent(stepPercent(5, i + 1, entries.size()));
        if (Cancelled())
            return false;
    }
    parser.funcs_saved = true;
    SetPercent(100);
    return true;
}
