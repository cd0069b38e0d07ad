/*
 * Reads and writes a worksheet file, which is the document's text followed by INI sections for
 * variables, functions, parser settings and the font. Read cuts the bytes where the declarations
 * start, replays the variables and then the functions into the parser, and applies settings and
 * font. Sections it does not know are kept in KeptSections, and Write appends them, so they
 * survive a read and a later write through the same object. Both mark the parser's variables and
 * functions as saved once they are done.
 */
#include "worksheetfile.h"

#include "filestore.h"
#include "inidocument.h"
#include "inifile.h"
#include "parser.h"
#include "privateprofile.h"
#include "vfinifil.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <unistd.h>

namespace {

constexpr const char* variablesSection = "DECLARED VARIABLES";
constexpr const char* functionsSection = "DECLARED FUNCTIONS";
constexpr const char* setupSection = "SETUP";
constexpr const char* fontSection = "FONT";

// An equals sign inside a key would end the key too early when the line is read back, so it is
// replaced before key and value are joined.
std::string keyName(std::string key) {
    IniFile::ReplaceChar(key, '=');
    return key;
}

std::string formatted(const char* format, double value) {
    char text[40];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A key that is missing and a key with nothing after it both give the fallback.
int integerOr(const std::optional<std::string>& value, int fallback) {
    return value && !value->empty() ? qv::win::profileInteger(*value) : fallback;
}

// Visits the number fields of the logical font with their keys and the defaults they are
// read with, in the order they are written.
template <typename Visit> void forEachFontNumber(LOGFONT& font, Visit visit) {
    // Reading and writing share this list, so a field added here is handled by both under one key.
    // Changing a default changes how files without that key are read.
    visit("Height", font.lfHeight, -13);
    visit("Width", font.lfWidth, 0);
    visit("Escapement", font.lfEscapement, 0);
    visit("Orientation", font.lfOrientation, 0);
    visit("Weight", font.lfWeight, 700);
    visit("Italic", font.lfItalic, 0);
    visit("Underline", font.lfUnderline, 0);
    visit("StrikeOut", font.lfStrikeOut, 0);
    visit("CharSet", font.lfCharSet, 0);
    visit("OutPrecision", font.lfOutPrecision, 3);
    visit("ClipPrecision", font.lfClipPrecision, 2);
    visit("Quality", font.lfQuality, 1);
    visit("PitchAndFamily", font.lfPitchAndFamily, 34);
}

// The byte offset at which `characters` characters end when a CR counts for nothing.
std::size_t offsetOfCharacters(const std::string& bytes, int characters) {
    // For the bytes a, b, CR, LF, c and a count of 3, the CR is passed over uncounted and the
    // result is 4, just behind the LF. A count beyond the end gives the size of the bytes.
    std::size_t end = 0;
    for (int counted = 0; end < bytes.size() && counted < characters; ++end)
        if (bytes[end] != '\r')
            ++counted;
    return end;
}

} // namespace

TDocumentFont DefaultDocumentFont() {
    TDocumentFont font;
    TFont arial("Arial", -13, 0, 0, 0, 700, 0, 0, 0, 0, 1);
    font.LogFont = arial.GetObject();
    font.Color = TColor::Black;
    return font;
}

void ReadParserSettings(Parser& parser,
                        const std::function<std::optional<std::string>(const char* key)>& value) {
    auto readFormat = [&](const char* prefix, PrecformType& format) {
        std::string name(prefix);
        std::string zero = value((name + "ZeroPrecision").c_str()).value_or("1.0e-12");
        char* end = nullptr;
        float threshold = std::strtof(zero.c_str(), &end);
        // Text that is no number leaves end at its start, and a negative number or NaN fails the
        // comparison; each of them gives the default threshold.
        format.ZeroPrecision = end != zero.c_str() && threshold >= 0 ? threshold : 1.0e-12f;
        // A damaged file never gives a format the parser cannot show.
        format.Precision = std::clamp(integerOr(value((name + "Precision").c_str()), 14), 1, 14);
        // Out-of-range numbers are moved to the nearest limit: a precision of 20 becomes 14, and a
        // format of 5 becomes 1.
        format.Format = std::clamp(integerOr(value((name + "Format").c_str()), 0), 0, 1);
        format.DecPoint = integerOr(value((name + "DecPoint").c_str()), 0) != 0;
        format.LeadSign = integerOr(value((name + "LeadSign").c_str()), 0) != 0;
    };
    readFormat("Ans", parser.ans_format);
    readFormat("Var", parser.var_format);
    parser.angle_mode = integerOr(value("AngleType"), 0) != 0 ? 1 : 0;
}

// The keys must match those that ReadParserSettings puts together from prefix and name. Thresholds
// keep two significant digits, so 1.26e-9 is written as 1.3e-09.
std::vector<std::pair<std::string, std::string>> ParserSettings(const Parser& parser) {
    const PrecformType& answer = parser.ans_format;
    const PrecformType& variable = parser.var_format;
    return {
        {"AnsZeroPrecision", formatted("%1.1e", answer.ZeroPrecision)},
        {"VarZeroPrecision", formatted("%1.1e", variable.ZeroPrecision)},
        {"AnsPrecision", std::to_string(answer.Precision)},
        {"VarPrecision", std::to_string(variable.Precision)},
        {"AnsFormat", std::to_string(answer.Format)},
        {"VarFormat", std::to_string(variable.Format)},
        {"AnsDecPoint", std::to_string(answer.DecPoint ? 1 : 0)},
        {"VarDecPoint", std::to_string(variable.DecPoint ? 1 : 0)},
        {"AnsLeadSign", std::to_string(answer.LeadSign ? 1 : 0)},
        {"VarLeadSign", std::to_string(variable.LeadSign ? 1 : 0)},
        {"AngleType", std::to_string(parser.angle_mode)},
    };
}

std::optional<std::string>
TWorksheetFile::Read(const std::string& path, Parser& parser, TDocumentFont& font,
                     const std::function<void(const std::string&)>& unloadable) {
    std::optional<std::string> bytes = qv::win::readWholeFile(path);
    // Returns before the parser or font is touched, so an unreadable file leaves the open
    // document's state unchanged.
    if (!bytes)
        return std::nullopt;
    // The start of the declarations is a count of characters without CRs, so it is converted to a
    // byte offset before the bytes are cut.
    std::size_t textEnd = offsetOfCharacters(*bytes, VarFunIniFile(path).GetStartOfDecs());
    std::string text = bytes->substr(0, textEnd);
    // The writer ends the text with a line break before the first section.
    if (textEnd < bytes->size()) {
        // Just one line break is taken off, the one Write adds. If it stayed, the text would grow
        // by an empty line with each save and reopening.
        if (text.ends_with("\r\n"))
            text.resize(text.size() - 2);
        else if (text.ends_with("\n"))
            text.pop_back();
    }
    qv::win::IniDocument sections(std::string_view(*bytes).substr(textEnd));

    // Variables: a range first, then the value; "?" declares the name without a value.
    bool sound = parser.sound_on;
    // Sound is off while the declarations are evaluated, and its former state is put back after
    // the loop. Flag variables are allowed for this loop only.
    parser.sound_on = false;
    parser.allow_flag_vars = true;
    for (const qv::win::IniEntry& entry : sections.entries(variablesSection)) {
        std::string value = entry.value;
        if (value.find('(') != std::string::npos) {
            std::string range = value;
            Parser::get_var_dec_value(range);
            parser.eval_exp(entry.key + "=" + range, false, true, false);
            // Cuts a value such as "5 (...)" down to "5". Where no blank stands before the
            // parenthesis, find gives npos and the value stays whole. The range was worked out on
            // a copy, so the value is still complete here.
            value = value.substr(0, value.find(" ("));
        }
        bool bare = qv::win::equalsIgnoringCase(value, "?");
        parser.eval_exp(bare ? entry.key : entry.key + "=" + value, false, true, false);
    }
    parser.sound_on = sound;
    parser.allow_flag_vars = false;
    // Set after the loop, since what was just read from the file counts as saved.
    parser.vars_saved = true;

    for (const qv::win::IniEntry& entry : sections.entries(functionsSection)) {
        // A function's key carries its arguments in brackets, as in f[x]; entries without both
        // brackets are skipped silently, while one with an empty definition is reported to the
        // caller.
        if (entry.key.find('[') == std::string::npos || entry.key.find(']') == std::string::npos)
            continue;
        if (entry.value.empty())
            unloadable(entry.key);
        else
            parser.add_new_function(entry.key, entry.value);
    }
    parser.funcs_saved = true;

    ReadParserSettings(parser, [&](const char* key) { return sections.value(setupSection, key); });

    font = DefaultDocumentFont();
    font.LogFont.lfCharSet = 0;
    // A face name has room for 32 bytes, so at most 31 are taken, and clearing the field first
    // leaves the terminating zero in place.
    std::string face = sections.value(fontSection, "FaceName").value_or("Arial").substr(0, 31);
    std::memset(font.LogFont.lfFaceName, 0, sizeof font.LogFont.lfFaceName);
    std::memcpy(font.LogFont.lfFaceName, face.c_str(), face.size());
    forEachFontNumber(font.LogFont, [&](const char* key, auto& field, int fallback) {
        int number = integerOr(sections.value(fontSection, key), fallback);
        // The fields differ in width, so the number is converted to the type of the field being
        // visited.
        field = static_cast<std::remove_reference_t<decltype(field)>>(number);
    });
    if (std::optional<std::string> colour = sections.value(fontSection, "Color")) {
        int red = 0, green = 0, blue = 0;
        // All three parts must be read; otherwise the default colour stays.
        if (std::sscanf(colour->c_str(), "%d,%d,%d", &red, &green, &blue) == 3)
            font.Color = TColor(red, green, blue);
    }

    // A section may occur more than once, hence the inner loop. This runs after all values have
    // been read, and what remains are the sections to keep.
    for (const char* known : {variablesSection, functionsSection, setupSection, fontSection})
        while (sections.removeSection(known)) {
        }
    KeptSections = sections.sectionNames().empty() ? std::string() : sections.text();
    return text;
}

TWorksheetFile::TWriteResult TWorksheetFile::Write(const std::string& path, Parser& parser,
                                                   std::string_view text,
                                                   const TDocumentFont& font) {
    // A file that does not exist yet passes this test and is created further down.
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0)
        return TWriteResult::ReadOnly;

    std::string bytes(text);
    bytes += "\r\n";
    auto line = [&bytes](const std::string& key, const std::string& value) {
        bytes += keyName(key) + "=" + value + "\r\n";
    };
    // Both declaration headers always follow the text, so that the text ends there even
    // when one of its own lines reads like such a header.
    bytes += std::string("[") + variablesSection + "]\r\n";
    for (int k = 0; parser.is_variable(k); ++k) {
        const std::string* name = parser.get_var_name(k);
        const std::string* value = parser.get_var_str_value(k, 14, false);
        if (name && value)
            line(*name, *value);
    }
    bytes += std::string("[") + functionsSection + "]\r\n";
    for (int k = 0; parser.is_function(k); ++k)
        if (const std::string* name = parser.get_func_name(k))
            line(*name, *parser.get_func_value(k));
    bytes += std::string("[") + setupSection + "]\r\n";
    for (const auto& [key, value] : ParserSettings(parser))
        line(key, value);
    bytes += std::string("[") + fontSection + "]\r\n";
    // The visitor takes the font by non-const reference, so a copy is walked through here.
    LOGFONT logFont = font.LogFont;
    line("FaceName", logFont.lfFaceName);
    forEachFontNumber(logFont, [&](const char* key, auto& field, int) {
        line(key, std::to_string(static_cast<int>(field)));
    });
    char colour[40];
    std::snprintf(colour, sizeof colour, "%d,%d,%d", font.Color.Red(), font.Color.Green(),
                  font.Color.Blue());
    line("Color", colour);
    bytes += KeptSections;

    if (qv::win::replaceFileContent(path, bytes) != 0)
        return TWriteResult::Failed;
    // The flags are set only once the file has been replaced, so after a failed write unsaved
    // changes still count as unsaved.
    parser.vars_saved = true;
    parser.funcs_saved = true;
    return TWriteResult::Written;
}
