// The declaration sections read back what they write, tried on many generated documents of
// a fixed seed: names and values made of letters and of the characters that INI lines,
// lists and the reader treat specially ([ ] ; # = , { } " |, blanks at either end, a
// no-break space, U+2028). Entries that load and entries kept because they do not are
// written, read again and compared field by field and in their order, and the saved file
// is a fixed point.
#include "tests/support/savedtexts.h"
#include "tests/worksheet/document/documenttest.h"

namespace {

class SavedDeclarations : public DocumentTest {
protected:
    SavedTexts generated;

    std::size_t below(std::size_t n) { return generated.Below(n); }
    std::string text(std::size_t longest) { return generated.Text(longest); }

    // A declaration line: a name as a variable or a function has it, or any text.
    std::string line(bool function) {
        const std::string name = below(2) ? (function ? "f" + std::to_string(below(9)) + "[x]"
                                                      : "v" + std::to_string(below(9)))
                                          : text(8);
        const std::string value = below(3) == 0 ? std::to_string(below(100)) : text(16);
        return name + "=" + value + "\r\n";
    }
};

struct Declarations {
    std::vector<std::pair<std::string, std::string>> variables, functions, keptVariables,
        keptFunctions;
    bool operator==(const Declarations&) const = default;
};

Declarations declarationsOf(TestDocument& document) {
    Declarations found;
    Parser& parser = *document.parser;
    for (int k = 0; parser.is_variable(k); ++k)
        found.variables.emplace_back(*parser.get_var_name(k),
                                     *parser.get_var_str_value(k, 14, false));
    for (int k = 0; parser.is_function(k); ++k)
        found.functions.emplace_back(*parser.get_func_name(k), *parser.get_func_value(k));
    for (const KeptEntry& kept : document.kept.Variables)
        found.keptVariables.emplace_back(kept.entry.key, kept.entry.value);
    for (const KeptEntry& kept : document.kept.Functions)
        found.keptFunctions.emplace_back(kept.entry.key, kept.entry.value);
    return found;
}

std::string shown(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text;
    for (const auto& [key, value] : entries)
        text += "<" + key + "=" + value + ">";
    return text;
}

TEST_F(SavedDeclarations, EveryDeclarationReadsBackAsItWasRead) {
    for (int model = 0; model < 200; ++model) {
        std::string file = "x = 1\r\n[DECLARED VARIABLES]\r\n";
        for (std::size_t k = below(8); k > 0; --k)
            file += line(false);
        file += "[DECLARED FUNCTIONS]\r\n";
        for (std::size_t k = below(8); k > 0; --k)
            file += line(true);
        file += "[SETUP]\r\nAngleType=0\r\n";

        auto first = load(file);
        const Declarations read = declarationsOf(*first);
        const std::string saved = save(*first);
        auto again = load(saved);
        const Declarations back = declarationsOf(*again);
        EXPECT_EQ(shown(back.variables), shown(read.variables)) << model << "\n" << file;
        EXPECT_EQ(shown(back.functions), shown(read.functions)) << model << "\n" << file;
        EXPECT_EQ(shown(back.keptVariables), shown(read.keptVariables)) << model << "\n" << file;
        EXPECT_EQ(shown(back.keptFunctions), shown(read.keptFunctions)) << model << "\n" << file;
        EXPECT_EQ(save(*again, "again.qvd"), saved) << model << "\n" << file;
    }
}

// Function bodies as the parser holds them, whatever characters they hold, and the
// worksheet text with a no-break space and a line separator.
TEST_F(SavedDeclarations, BodiesAndTheTextKeepEveryCharacter) {
    for (int model = 0; model < 200; ++model) {
        auto document = newDocument();
        document->text = "x\xc2\xa0=\xc2\xa0" + text(20) + "\r\n" + text(20);
        std::vector<std::pair<std::string, std::string>> bodies;
        for (int k = 0; k < 4; ++k) {
            std::string body = text(20);
            // What the function manager takes: a body that is not empty or blank.
            if (body.find_first_not_of(' ') == std::string::npos)
                body += "1";
            bodies.emplace_back("g" + std::to_string(k) + "[x]", body);
            document->parser->add_new_function(bodies.back().first, body);
        }
        auto back = load(save(*document));
        EXPECT_EQ(back->text, document->text) << model;
        EXPECT_EQ(shown(declarationsOf(*back).functions), shown(bodies)) << model;
        EXPECT_EQ(messageTexts(), std::vector<std::string>()) << model;
    }
}

} // namespace
