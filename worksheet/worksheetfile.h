// The document file as the math editor reads and writes it: the worksheet text followed by
// INI sections. This reader knows the text and the sections "DECLARED VARIABLES",
// "DECLARED FUNCTIONS", "SETUP" and "FONT"; every other section (tool parameters, graphs)
// is kept as it was read and written back unchanged after them, so a save never drops
// what the document file held.
#pragma once

#include "color.h"
#include "font.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Parser;

// The document's font (the frame's logical font) and text colour.
struct TDocumentFont {
    LOGFONT LogFont;
    TColor Color;
};
// The font a document has before it reads one: Arial, 13 pixels, bold, black.
TDocumentFont DefaultDocumentFont();

// The display formats and the angle unit of a parser under the keys that SETUP and the
// settings file's PARSER OPTIONS share: read with their defaults (a missing key gives
// the default) and as the keys to write, in order.
void ReadParserSettings(Parser& parser,
                        const std::function<std::optional<std::string>(const char* key)>& value);
std::vector<std::pair<std::string, std::string>> ParserSettings(const Parser& parser);

class TWorksheetFile {
public:
    enum class TWriteResult { Written, ReadOnly, Failed };

    // Reads `path`: the variables and functions are declared in `parser`, its formats and
    // angle unit set from SETUP, `font` from FONT. The worksheet text, or nullopt when the
    // file cannot be read. A function whose body is missing goes to `unloadable`.
    std::optional<std::string> Read(const std::string& path, Parser& parser, TDocumentFont& font,
                                    const std::function<void(const std::string&)>& unloadable);
    // Writes the text and the sections to `path` at once (through a temporary file in the
    // same folder); on success the parser's tables count as saved.
    TWriteResult Write(const std::string& path, Parser& parser, std::string_view text,
                       const TDocumentFont& font);

private:
    std::string KeptSections;
};
