// Entries of a document file that cannot be loaded (declarations and axis variables that do
// not evaluate, functions without a body) are kept as written, so that opening and saving a
// document loses none of them, and all that a file lost is named in one notice; whole
// numbers are read only when the value is one, and a matrix keeps the cells its size leaves
// out.
#include "tests/support/badentriesdocument.h"
#include "tests/worksheet/document/documenttest.h"

#include <algorithm>

namespace {

using KeptEntriesTest = DocumentTest;

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

const std::string repairedHead = "could not be completely loaded and was repaired";

TEST_F(KeptEntriesTest, EntriesThatCannotBeLoadedAreNamedOnceAndSavedAsWritten) {
    const std::string longValue = std::string(5000, '7') + "+";
    struct Case {
        const char* line;   // as the file holds it
        const char* notice; // what the notice says of it
    };
    const std::vector<Case> variables = {
        {"v1=1+", "Variable v1=1+ does not evaluate"},
        {"v2=g[3]", "Variable v2=g[3] does not evaluate"},
        {"v3=5 (1,q+,3,1)", "Variable v3=5 (1,q+,3,1) does not evaluate"},
        {"e=3", "Variable e=3 names the built-in constant e"},
    };
    const std::vector<Case> functions = {
        {"f[x]=", "Function f[x]= has no body"},
        {"noparams=1", "Function noparams=1 has no parameter list"},
    };
    const std::vector<Case> graphEntries = {
        {"XAxisVariable=x(0,q+,5)", "Graph \"G\": XAxisVariable=x(0,q+,5) does not evaluate"},
        {"ZAxisVariable=z(0,1)", "Graph \"G\": ZAxisVariable=z(0,1) does not evaluate"},
        {"Function2=nonsense", "Graph \"G\": Function2=nonsense has no \"=\""},
    };
    std::string file = "text\r\n[DECLARED VARIABLES]\r\nok=2\r\n";
    for (const Case& c : variables)
        file += std::string(c.line) + "\r\n";
    file += "long=" + longValue + "\r\n[DECLARED FUNCTIONS]\r\nh[x]=x+1\r\n";
    for (const Case& c : functions)
        file += std::string(c.line) + "\r\n";
    file +=
        "[SETUP]\r\nAngleType=0\r\n[GRAPHS]\r\nGraph1=G\r\n[Graph1]\r\nFunction1=k[x,z]=x+z\r\n";
    for (const Case& c : graphEntries)
        file += std::string(c.line) + "\r\n";

    auto document = load(file);
    ASSERT_EQ(sink.messages.size(), 1u) << "no parser or file box per entry";
    const std::string notice = sink.messages[0].text;
    EXPECT_NE(notice.find(repairedHead), std::string::npos);
    for (const auto* table : {&variables, &functions})
        for (const Case& c : *table)
            EXPECT_NE(notice.find(std::string(c.notice) + ": not loaded, kept as written."),
                      std::string::npos)
                << c.line;
    for (const Case& c : graphEntries)
        EXPECT_NE(notice.find(c.notice), std::string::npos) << c.line;
    // A long value is named by its start; the file keeps all of it.
    EXPECT_NE(notice.find("Variable long=" + longValue.substr(0, 60) + "... does not evaluate"),
              std::string::npos);
    EXPECT_EQ(notice.find(longValue), std::string::npos);

    Parser& parser = *document->parser;
    EXPECT_EQ(parser.get_var_value("ok"), (Complex{2, 0}));
    for (const char* name : {"v1", "v2", "v3", "long"})
        EXPECT_LT(parser.find_variable(name), 0) << name;
    EXPECT_TRUE(parser.is_function("h"));
    EXPECT_FALSE(parser.is_function("f"));
    GraphData& graph = *document->graphs.gethead();
    EXPECT_EQ(graph.Functions.filled, 1);
    EXPECT_EQ(graph.XAxisVariable, nullptr);

    const std::string saved = save(*document);
    for (const auto* table : {&variables, &functions, &graphEntries})
        for (const Case& c : *table)
            EXPECT_EQ(occurrences(saved, std::string(c.line) + "\r\n"), 1u) << c.line;
    EXPECT_EQ(occurrences(saved, "long=" + longValue + "\r\n"), 1u);

    // Opened again, the same entries are named and the next save writes the same file.
    auto reopened = load(saved);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, notice);
    EXPECT_EQ(save(*reopened), saved);
}

TEST_F(KeptEntriesTest, ANameTheDocumentDeclaresAgainIsSavedFromTheParserOnly) {
    auto document = load("text\r\n[DECLARED VARIABLES]\r\nv1=1+\r\nv2=q+\r\n"
                         "[DECLARED FUNCTIONS]\r\nf[x]=\r\n[SETUP]\r\nAngleType=0\r\n");
    Parser& parser = *document->parser;
    parser.eval_exp("v1=7", true, true, false);
    parser.eval_exp("f[x]=2*x", true, true, false);
    ASSERT_TRUE(parser.is_function("f"));

    const std::string saved = save(*document);
    EXPECT_EQ(occurrences(saved, "v1="), 1u);
    EXPECT_EQ(occurrences(saved, "v1=1+"), 0u);
    EXPECT_EQ(occurrences(saved, "v2=q+\r\n"), 1u) << "the other kept entry stays";
    EXPECT_EQ(occurrences(saved, "f[x]="), 1u);
    EXPECT_EQ(occurrences(saved, "f[x]=\r\n"), 0u);
}

// A declaration that failed because a variable below it was not declared yet stays
// unloaded when the saved file is opened again: it is saved before the variables that
// loaded, and the second save writes the same file as the first.
TEST_F(KeptEntriesTest, AnEntryKeptForANameDeclaredBelowItStaysKeptOnceSaved) {
    auto document = load("[DECLARED VARIABLES\rs=x\nx=5");
    const std::string saved = save(*document);
    EXPECT_LT(saved.find("s=x\r\n"), saved.find("x=5\r\n"));
    auto reopened = load(saved);
    EXPECT_EQ(save(*reopened), saved);
}

// The declaration section of a saved file, one entry a line.
std::string declarationsOf(const std::string& saved, const std::string& section) {
    const std::size_t start = saved.find("[" + section + "]\r\n");
    if (start == std::string::npos)
        return "";
    const std::size_t from = saved.find('\n', start) + 1;
    return saved.substr(from, saved.find("\r\n[", from) + 2 - from);
}

// A kept entry is saved where the file had it among the declarations, whatever failed it,
// and the saved file opens with the same entries kept and saves the same.
TEST_F(KeptEntriesTest, KeptEntriesStayInTheirPlaceAmongTheDeclarations) {
    struct Case {
        const char* variables; // the file's section, which is also what is saved
        const char* kept;      // the names kept, in file order
    };
    const Case cases[] = {
        {"a=1\r\nb=1+\r\nc=2\r\n", "b"},
        {"s=x\r\nx=5\r\n", "s"},
        {"x=5\r\ny=x+\r\nz=7\r\nw=y+1\r\n", "y w"},
        // Declared twice, the second failing after its limits: the first one stays.
        {"q=5 (5,7,2,2)\r\nq=255 (255,255,2e,0)\r\n", "q"},
        {"q=5 (5,7,2,2)\r\nq=5 (255,255,2,0)\r\nr=7\r\n", "q"},
    };
    for (const Case& c : cases) {
        const std::string file = std::string("[DECLARED VARIABLES]\r\n") + c.variables +
                                 "[DECLARED FUNCTIONS]\r\ng[x]=x\r\nf[x]=\r\nh[x]=2*x\r\n";
        auto document = load(file);
        std::string kept;
        for (const KeptEntry& entry : document->kept.Variables)
            kept += (kept.empty() ? "" : " ") + entry.entry.key;
        EXPECT_EQ(kept, c.kept) << c.variables;
        const std::string saved = save(*document);
        EXPECT_EQ(declarationsOf(saved, "DECLARED VARIABLES"), c.variables);
        EXPECT_EQ(declarationsOf(saved, "DECLARED FUNCTIONS"), "g[x]=x\r\nf[x]=\r\nh[x]=2*x\r\n")
            << c.variables;
        auto reopened = load(saved);
        EXPECT_EQ(save(*reopened), saved) << c.variables;
    }
    auto twice = load("[DECLARED VARIABLES]\r\nq=5 (5,7,2,2)\r\nq=255 (255,255,2e,0)\r\n");
    EXPECT_EQ(*twice->parser->get_var_str_value("q", 14, false), "5 (5,7,2,2)");
}

// What the user does in the open document: declaring a kept entry's name or deleting it
// drops the entry for good; declaring what a kept variable needs declares it.
TEST_F(KeptEntriesTest, KeptEntriesFollowWhatTheUserDeclaresAndDeletes) {
    const std::string file = "[DECLARED VARIABLES]\r\ns=q+1\r\nv=1+\r\nw=2+\r\nk=3+\r\n"
                             "[DECLARED FUNCTIONS]\r\nf[x]=\r\ng[x]=\r\n";
    auto document = load(file);
    Parser& parser = *document->parser;
    auto user = [&](const std::string& statement) {
        parser.eval_exp(statement, true, true, false);
        document->kept.UserChanged(parser);
    };
    user("q=5");
    EXPECT_EQ(parser.get_var_value("s"), (Complex{6, 0})) << "s=q+1 loads once q exists";
    user("v=7");
    user("w=1");
    parser.delete_variable(parser.find_variable("w"));
    document->kept.UserChanged(parser);
    user("f[x]=x^2");
    parser.delete_function(parser.find_function("f"));
    document->kept.UserChanged(parser);

    const std::string saved = save(*document);
    EXPECT_EQ(declarationsOf(saved, "DECLARED VARIABLES"), "k=3+\r\nq=5\r\ns=6\r\nv=7\r\n");
    EXPECT_EQ(declarationsOf(saved, "DECLARED FUNCTIONS"), "g[x]=\r\n");
    auto reopened = load(saved);
    const std::vector<std::string> notices = messageTexts();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].find("s=q+1"), std::string::npos) << "repaired, not named again";
    EXPECT_EQ(save(*reopened), saved);
}

// A graph or tool declares a variable of its own for its run: it is none of the user's
// declarations, so neither a statement of the user nor a save meanwhile drops the kept entry
// of that name, and the save does not write the run's variable; the user's own declaration
// of the name still does, and keeps the variable after the run.
TEST_F(KeptEntriesTest, ARunsOwnVariableSettlesNoKeptEntry) {
    auto document = load("[DECLARED VARIABLES]\r\na=1+\r\nb=2+\r\n");
    Parser& parser = *document->parser;
    auto runDeclares = [&](const std::string& name) {
        auto* variable = new Variable(name, {3, 0}, true);
        variable->temporary = true;
        parser.add_variable(variable);
    };
    runDeclares("a");
    runDeclares("b");
    parser.eval_exp("c=4", true, true, false);
    document->kept.UserChanged(parser);
    const std::string during = save(*document);
    EXPECT_EQ(declarationsOf(during, "DECLARED VARIABLES"), "a=1+\r\nb=2+\r\nc=4\r\n");

    // The user declares b: b is the user's now, and its kept entry goes.
    parser.eval_exp("b=5", true, true, false);
    document->kept.UserChanged(parser);
    EXPECT_FALSE(parser.find_var("b")->temporary);
    parser.delete_variable(parser.find_variable("a")); // the run's end
    document->kept.UserChanged(parser);
    EXPECT_EQ(declarationsOf(save(*document), "DECLARED VARIABLES"), "a=1+\r\nb=5\r\nc=4\r\n");
}

TEST_F(KeptEntriesTest, ThousandsOfBadEntriesGiveOneShortNoticeAndSaveWhole) {
    constexpr int functionCount = 1500, variableCount = 1000, graphCount = 500;
    const std::string file = badEntriesDocument(
        "text", {.variables = variableCount, .functions = functionCount, .graphs = graphCount});

    auto document = load(file);
    ASSERT_EQ(sink.messages.size(), 1u);
    const std::string& notice = sink.messages[0].text;
    const std::size_t list = notice.find("\n\n");
    ASSERT_NE(list, std::string::npos);
    EXPECT_EQ(std::count(notice.begin() + list + 2, notice.end(), '\n'), 20);
    EXPECT_TRUE(notice.ends_with(
        "\nand " + std::to_string(functionCount + variableCount + graphCount - 20) + " more."));

    const std::string saved = save(*document);
    EXPECT_EQ(occurrences(saved, "=1+\r\n"), std::size_t(variableCount));
    EXPECT_EQ(occurrences(saved, "[x]=\r\n"), std::size_t(functionCount));
    EXPECT_EQ(occurrences(saved, "XAxisVariable=x(0,q+,5)\r\n"), std::size_t(graphCount));
}

TEST_F(KeptEntriesTest, AValueThatIsNoWholeNumberOfItsTypeTakesTheDefaultWithANotice) {
    struct Case {
        std::string key; // in a 2-D graph's section
        int GraphData::*field;
        int expected;
        bool repaired;
    };
    const Case cases[] = {
        {"Depth=abc", &GraphData::Depth, 20, true},
        {"Depth=12abc", &GraphData::Depth, 20, true},
        {"Depth=1.5", &GraphData::Depth, 20, true},
        {"MarginBottom2D=4294957296", &GraphData::MarginBottom2D, 75, true},
        {"Inclination=-2147483649", &GraphData::Inclination, 15, true},
        {"ShowGridLines=yes", &GraphData::ShowGridLines, 1, true},
        {"Depth=+30", &GraphData::Depth, 30, false},
        {"MarginBottom2D=-40", &GraphData::MarginBottom2D, -40, false},
    };
    for (const Case& c : cases) {
        auto document =
            load("text\r\n[SETUP]\r\nAngleType=0\r\n[GRAPHS]\r\nGraph1=G\r\n"
                 "[Graph1]\r\nFunction1=f[x]=x\r\nXAxisVariable=x(0,1,5)\r\nType=1\r\n" +
                 c.key + "\r\n");
        GraphData& graph = *document->graphs.gethead();
        EXPECT_EQ(graph.*c.field, c.expected) << c.key;
        ASSERT_EQ(sink.messages.size(), c.repaired ? 1u : 0u) << c.key;
        if (c.repaired) {
            EXPECT_NE(sink.messages[0].text.find("[Graph1] " + c.key +
                                                 " cannot be right; the "
                                                 "default " +
                                                 std::to_string(c.expected) + " is used."),
                      std::string::npos)
                << c.key;
        }
    }
}

TEST_F(KeptEntriesTest, AMatrixSizeBelowItsCellsTakesTheSizeOfItsCells) {
    auto document = load("text\r\n[SETUP]\r\nAngleType=0\r\n[MATRIX PARAMETERS]\r\n"
                         "NumberOfMatrices=1\r\n[Matrix0]\r\nName=M\r\nNumRows=0\r\nNumCols=2\r\n"
                         "Value(0,0)=1\r\nValue(1,1)=4\r\n");
    ASSERT_EQ(document->parameters.Matrices.size(), 1u);
    const QvdMatrix& matrix = document->parameters.Matrices[0];
    EXPECT_EQ(matrix.rows, 2);
    EXPECT_EQ(matrix.cols, 2);
    EXPECT_STREQ(matrix.GetStrValue(0, 0), "1");
    EXPECT_STREQ(matrix.GetStrValue(1, 1), "4");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find("[Matrix0] NumRows=0 of matrix \"M\" cannot be right; "
                                         "the 2 that its cells fill are used."),
              std::string::npos);

    const std::string saved = save(*document);
    EXPECT_NE(saved.find("NumRows=2\r\nNumCols=2\r\nValue(0,0)=1\r\nValue(1,1)=4\r\n"),
              std::string::npos);
}

} // namespace
