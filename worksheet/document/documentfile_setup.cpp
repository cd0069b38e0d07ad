// The SETUP section (the parser's answer and variable formats and its angle unit, with
// the keys of the settings file's PARSER OPTIONS) and the FONT section.
#include "documentfile.h"

#include "inifile.h"
#include "parser.h"
#include "privateprofile.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr std::string_view setupSection = "SETUP";
constexpr std::string_view fontSection = "FONT";

// Reads the value of a key, or the default when it is missing.
using KeyReader = std::function<std::string(std::string_view key, std::string_view fallback)>;

int readInt(const KeyReader& read, std::string_view key, int fallback) {
    std::string value = read(key, "");
    return value.empty() ? fallback : qv::win::profileInteger(value);
}

float readThreshold(const KeyReader& read, std::string_view key) {
    std::string value = read(key, "1.0e-12").substr(0, 29);
    return static_cast<float>(std::strtod(value.c_str(), nullptr));
}

void readParserSettings(Parser& parser, const KeyReader& read) {
    parser.ans_format.ZeroPrecision = readThreshold(read, "AnsZeroPrecision");
    parser.var_format.ZeroPrecision = readThreshold(read, "VarZeroPrecision");
    parser.ans_format.Precision = readInt(read, "AnsPrecision", 14);
    parser.var_format.Precision = readInt(read, "VarPrecision", 14);
    parser.ans_format.Format = readInt(read, "AnsFormat", 0);
    parser.var_format.Format = readInt(read, "VarFormat", 0);
    parser.ans_format.DecPoint = readInt(read, "AnsDecPoint", 0) != 0;
    parser.var_format.DecPoint = readInt(read, "VarDecPoint", 0) != 0;
    parser.ans_format.LeadSign = readInt(read, "AnsLeadSign", 0) != 0;
    parser.var_format.LeadSign = readInt(read, "VarLeadSign", 0) != 0;
    parser.angle_mode = readInt(read, "AngleType", 0);
}

std::string thresholdText(float threshold) {
    char text[32];
    std::snprintf(text, sizeof text, "%1.1e", static_cast<double>(threshold));
    return text;
}

// The integer fields of the font, in the order of the file.
struct FontInt {
    const char* key;
    int DocumentFont::*field;
    int fallback;
};
constexpr FontInt fontInts[] = {
    {"Height", &DocumentFont::Height, -13},       {"Width", &DocumentFont::Width, 0},
    {"Escapement", &DocumentFont::Escapement, 0}, {"Orientation", &DocumentFont::Orientation, 0},
    {"Weight", &DocumentFont::Weight, 700},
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

} // namespace

bool DocumentFile::WriteSettings() {
    Announce("Writing And Saving The Predefined Configuration", 25);
    const Parser& parser = content.parser;
    const PrecformType& answer = parser.ans_format;
    const PrecformType& variable = parser.var_format;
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

bool DocumentFile::ReadSettings() {
    Announce("Reading And Setting Up Predefined Configuration", 25);
    readParserSettings(content.parser, [this](std::string_view key, std::string_view fallback) {
        return reader->GetString(setupSection, key, fallback);
    });
    return true;
}

bool ReadGlobalSettings(const IniFile& settings, Parser& parser) {
    readParserSettings(parser, [&settings](std::string_view key, std::string_view fallback) {
        return settings.GetString("PARSER OPTIONS", key, fallback);
    });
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
        font.*key.field = reader->GetInt(fontSection, key.key, key.fallback);
    for (const FontByte& key : fontBytes)
        font.*key.field = static_cast<BYTE>(reader->GetInt(fontSection, key.key, key.fallback));
    reader->GetColor(fontSection, "Color", RGB(0, 0, 0), font.TextColor);
    content.Font = font;
    return true;
}
