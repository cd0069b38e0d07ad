// The sections of the declared variables and the user functions. Both are read by
// position, key after key, so that two names that differ only in case come back as two
// declarations.
#include "worksheet/document/documentfile.h"

#include "engine/parser.h"
#include "platform/win/profile/inidocument.h"
#include "worksheet/document/documentmessages.h"

#include <utility>

namespace {

constexpr std::string_view variableSection = "DECLARED VARIABLES";
constexpr std::string_view functionSection = "DECLARED FUNCTIONS";

// The percentage after item `done` of `count`, from `start` up to 100.
int stepPercent(int start, std::size_t done, std::size_t count) {
    return start + static_cast<int>((100 - start) * done / (count ? count : 1));
}

} // namespace

bool DocumentFile::WriteDeclarations(std::string_view section, std::string_view line, int percent,
                                     const DeclarationAt& declaration) {
    int count = 0;
    while (declaration(count).first != nullptr)
        ++count;
    if (count == 0 && !markTextEnd)
        return true;
    Announce(line, percent);
    writer->Section(section);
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
    const bool written =
        WriteDeclarations(variableSection, "Writing and Saving Variables", 0, [&](int k) {
            const std::string* name = parser.get_var_name(k);
            return std::pair(name, name ? parser.get_var_str_value(k, 14, false) : nullptr);
        });
    parser.show_inc_vars = shownRanges;
    return written;
}

bool DocumentFile::WriteFunctions() {
    Parser& parser = content.parser;
    return WriteDeclarations(functionSection, "Writing And Saving Functions", 5, [&](int k) {
        const std::string* name = parser.get_func_name(k);
        return std::pair(name, name ? parser.get_func_value(k) : nullptr);
    });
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
        if (value.find('(') != std::string::npos) {
            // "value (low,high,points,increment)": the range first, then the value.
            std::string range = value;
            parser.eval_exp(name + "=" + Parser::get_var_dec_value(range), false, true, false);
            value = value.substr(0, value.find(" ("));
        }
        if (qv::win::equalsIgnoringCase(value, "?"))
            parser.eval_exp(name, false, true, false);
        else
            parser.eval_exp(name + "=" + value, false, true, false);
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
        if (entry.key.find('[') == std::string::npos || entry.key.find(']') == std::string::npos)
            continue;
        if (entry.value.empty())
            docmsg::Show(docmsg::FunctionNotLoaded, docmsg::FunctionManager, {entry.key});
        else
            parser.add_new_function(entry.key, entry.value);
        SetPercent(stepPercent(5, i + 1, entries.size()));
        if (Cancelled())
            return false;
    }
    parser.funcs_saved = true;
    SetPercent(100);
    return true;
}
