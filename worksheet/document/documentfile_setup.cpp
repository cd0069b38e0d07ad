// The SETUP section (the parser's answer and variable formats and its angle unit, with
// the keys of the settings file's PARSER OPTIONS) and the FONT section.
#include "worksheet/document/documentfile.h"

#include "engine/parser.h"
#include "platform/win/profile/inidocument.h"
#include "platform/win/profile/privateprofile.h"
#include "qvcommon/inifile.h"
#include "worksheet/document/boundedvalue.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <vector>

namespace {

constexpr std::string_view setupSection = "SETUP";
constexpr std::string_view fontSection = "FONT";

using qvdoc::KeyReader;
using qvdoc::readInt;
using qvdoc::Replaced;

// A zero threshold: a part below it shows as 0, so it must lie between 0 and 1.
float readThreshold(const KeyReader& read, const Replaced& replaced, std::string_view key) {
    constexpr const char* fallback = "1.0e-12";
    std::string text = read(key, fallback).substr(0, 29);
    const auto value = static_cast<float>(std::strtod(text.c_str(), nullptr));
    if (std::isfinite(value) && value > 0 && value < 1)
        return value;
    replaced(key, text, fallback);
    return std::strtof(fallback, nullptr);
}

void readParserSettings(Parser& parser, const KeyReader& read, const Replaced& replaced) {
    PrecformType answer = parser.answer_format();
    PrecformType variable = parser.variable_format();
    answer.ZeroPrecision = readThreshold(read, replaced, "AnsZeroPrecision");
    variable.ZeroPrecision = readThreshold(read, replaced, "VarZeroPrecision");
    answer.Precision = readInt(read, replaced, "AnsPrecision", 14, 1, 14);
    variable.Precision = readInt(read, replaced, "VarPrecision", 14, 1, 14);
    answer.Format = readInt(read, replaced, "AnsFormat", 0, 0, 1);
    variable.Format = readInt(read, replaced, "VarFormat", 0, 0, 1);
    answer.DecPoint = readInt(read, replaced, "AnsDecPoint", 0) != 0;
    variable.DecPoint = readInt(read, replaced, "VarDecPoint", 0) != 0;
    answer.LeadSign = readInt(read, replaced, "AnsLeadSign", 0) != 0;
    variable.LeadSign = readInt(read, replaced, "VarLeadSign", 0) != 0;
    parser.set_answer_format(answer);
    parser.set_variable_format(variable);
    parser.angle_mode = readInt(read, replaced, "AngleType", 0, 0, 1);
}

std::string thresholdText(float threshold) {
    char text[32];
    std::snprintf(text, sizeof text, "%1.1e", static_cast<double>(threshold));
    return text;
}

// The integer fields of the font, in the order of the file, with the values a font can
// have: a value outside them would draw the text as empty boxes or not at all.
struct FontInt {
    const char* key;
    int DocumentFont::*field;
    int fallback;
    int low;
    int high;
};
constexpr int fontHeight = DocumentFont::LargestHeight;
constexpr int fontAngle = DocumentFont::LargestAngle;
constexpr FontInt fontInts[] = {
    {"Height", &DocumentFont::Height, -13, -fontHeight, fontHeight},
    {"Width", &DocumentFont::Width, 0, 0, fontHeight},
    {"Escapement", &DocumentFont::Escapement, 0, -fontAngle, fontAngle},
    {"Orientation", &DocumentFont::Orientation, 0, -fontAngle, fontAngle},
    {"Weight", &DocumentFont::Weight, 700, 0, DocumentFont::HeaviestWeight},
};

// The byte fields, written as unsigned values 0 to 255.
struct FontByte {
    const char* key;
    BYTE DocumentFont::*field;
    int fallback;
};
constexpr FontByte fontBytes[] = {
    {"Italic", &DocumentFont::Italic, 0},
    {"Underline", &DocumentFont::Underline, 0},
    {"StrikeOut", &DocumentFont::StrikeOut, 0},
    {"CharSet", &DocumentFont::CharSet, 0},
    {"OutPrecision", &DocumentFont::OutPrecision, 3},
    {"ClipPrecision", &DocumentFont::ClipPrecision, 2},
    {"Quality", &DocumentFont::Quality, 1},
    {"PitchAndFamily", &DocumentFont::PitchAndFamily, 34},
};

// The keys that the writers always put in SETUP and FONT, in their order.
constexpr std::string_view setupKeys[] = {"AnsZeroPrecision", "VarZeroPrecision", "AnsPrecision",
                                          "VarPrecision",     "AnsFormat",        "VarFormat",
                                          "AnsDecPoint",      "VarDecPoint",      "AnsLeadSign",
                                          "VarLeadSign",      "AngleType"};

std::vector<std::string_view> fontKeys() {
    std::vector<std::string_view> keys = {"FaceName"};
    for (const FontInt& key : fontInts)
        keys.push_back(key.key);
    for (const FontByte& key : fontBytes)
        keys.push_back(key.key);
    keys.push_back("Color");
    return keys;
}

} // namespace

void DocumentFile::CheckComplete(std::string_view file, std::size_t textEnd,
                                 std::size_t binaryTail) {
    if (binaryTail > 0)
        Repaired("The file ends in " + std::to_string(binaryTail) +
                 " bytes of binary data that no document holds: they were left out.");
    // Every document file holds a setup section: one that has sections without it was cut
    // short. A text without sections is a plain worksheet somebody wrote, whether its last
    // line ends in a break or not (many editors write none behind it, and a document of one
    // line has none): a file cut short inside its worksheet text cannot be told from it.
    if (!reader->HasSection(setupSection) && reader->SectionCount() > 0) {
        Repaired("The file ends before its [SETUP] section: it was cut short, and what "
                 "followed is lost. Declarations, settings, font, tool inputs and graphs that "
                 "are missing take their defaults.");
        return;
    }
    const std::string_view sectionText = file.substr(textEnd);
    if (!sectionText.empty() && !sectionText.ends_with('\n'))
        Repaired("The file ends in the middle of a line: it was cut short, and the value of "
                 "its last line may be incomplete.");
    // A file cut short inside its last section lacks that section's last keys; SETUP and
    // FONT always hold all of theirs. (A section without keys is one a person wrote.)
    const std::string& last = reader->LastSectionName();
    if (last.empty())
        return;
    if (reader->Entries(last).empty())
        return;
    std::vector<std::string_view> expected;
    if (qv::win::equalsIgnoringCase(last, setupSection))
        expected.assign(std::begin(setupKeys), std::end(setupKeys));
    else if (qv::win::equalsIgnoringCase(last, fontSection))
        expected = fontKeys();
    std::string missing;
    for (std::string_view key : expected)
        if (!reader->Value(last, key))
            missing += (missing.empty() ? "" : ", ") + std::string(key);
    if (!missing.empty())
        Repaired("[" + last + "] ends before " + missing +
                 ": the file may have been cut short; they take their defaults.");
}

void DocumentFile::Repaired(std::string what) {
    repairs.push_back(std::move(what));
}

bool DocumentFile::WriteSettings() {
    Announce("Writing And Saving The Predefined Configuration", 25);
    const Parser& parser = content.parser;
    const PrecformType& answer = parser.answer_format();
    const PrecformType& variable = parser.variable_format();
    writer->Section(setupSection);
    writer->Write("AnsZeroPrecision", thresholdText(answer.ZeroPrecision));
    writer->Write("VarZeroPrecision", thresholdText(variable.ZeroPrecision));
    writer->WriteInt("AnsPrecision", answer.Precision);
    writer->WriteInt("VarPrecision", variable.Precision);
    writer->WriteInt("AnsFormat", answer.Format);
    writer->WriteInt("VarFormat", variable.Format);
    writer->WriteInt("AnsDecPoint", answer.DecPoint);
    writer->WriteInt("VarDecPoint", variable.DecPoint);
    writer->WriteInt("AnsLeadSign", answer.LeadSign);
    writer->WriteInt("VarLeadSign", variable.LeadSign);
    writer->WriteInt("AngleType", parser.angle_mode);
    return true;
}

void DocumentFile::ReplacedByDefault(std::string_view section, std::string_view key,
                                     const std::string& value, const std::string& fallback) {
    Repaired(qvdoc::replacedLine(section, key, value, fallback));
}

qvdoc::KeyReader DocumentFile::KeysOf(std::string_view section) {
    return [this, section](std::string_view key, std::string_view fallback) {
        return reader->GetString(section, key, fallback);
    };
}

qvdoc::Replaced DocumentFile::ReplacedIn(std::string_view section) {
    return [this, section](std::string_view key, const std::string& value,
                           const std::string& fallback) {
        ReplacedByDefault(section, key, value, fallback);
    };
}

int DocumentFile::ReadBoundedInt(std::string_view section, std::string_view key, int fallback,
                                 int low, int high) {
    return readInt(KeysOf(section), ReplacedIn(section), key, fallback, low, high);
}

double DocumentFile::ReadBoundedReal(std::string_view section, std::string_view key,
                                     double fallback, double low, double high) {
    return qvdoc::readReal(KeysOf(section), ReplacedIn(section), key, fallback, low, high);
}

bool DocumentFile::ReadSettings() {
    Announce("Reading And Setting Up Predefined Configuration", 25);
    readParserSettings(content.parser, KeysOf(setupSection), ReplacedIn(setupSection));
    return true;
}

bool ReadGlobalSettings(const IniFile& settings, Parser& parser) {
    readParserSettings(
        parser,
        [&settings](std::string_view key, std::string_view fallback) {
            return settings.GetString("PARSER OPTIONS", key, fallback);
        },
        [](std::string_view, const std::string&, const std::string&) {});
    return true;
}

bool DocumentFile::WriteFont() {
    Announce("Writing The Font Settings", 40);
    const DocumentFont& font = content.Font;
    writer->Section(fontSection);
    writer->Write("FaceName", font.FaceName);
    for (const FontInt& key : fontInts)
        writer->WriteInt(key.key, font.*key.field);
    for (const FontByte& key : fontBytes)
        writer->WriteInt(key.key, font.*key.field);
    writer->WriteColor("Color", font.TextColor);
    return true;
}

bool DocumentFile::ReadFont() {
    Announce("Read The Font Settings", 35);
    DocumentFont font;
    font.FaceName = reader->GetString(fontSection, "FaceName", "Arial");
    for (const FontInt& key : fontInts)
        font.*key.field = ReadBoundedInt(fontSection, key.key, key.fallback, key.low, key.high);
    for (const FontByte& key : fontBytes)
        font.*key.field =
            static_cast<BYTE>(ReadBoundedInt(fontSection, key.key, key.fallback, 0, UCHAR_MAX));
    reader->GetColor(fontSection, "Color", RGB(0, 0, 0), font.TextColor);
    content.Font = font;
    return true;
}
