#include "platform/win/profile/textdecoding.h"
#include "qvcommon/functionfiles.h"
#include "qvcommon/userlibrary.h"

#include "tests/support/encodedfiles.h"
#include "tests/support/recordingsink.h"
#include "tests/support/savedtexts.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using Names = std::vector<std::string>;

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines joined with CR LF, as the program writes its files.
std::string crlf(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

const std::string library = crlf({
    "; Sample library",
    "[FINANCIAL]",
    "CPOUND[P,I,N]=P(POW[1+I,N])",
    "CPOUND=Returns the compound amount.",
    "",
    "PVALUE[F,I,N]=   F(POW[1+I,-N])",
    "PVALUE=Returns the present value.",
    "; a comment ends the list of the category",
    "HIDDEN[X]=X+1",
    "HIDDEN=Listed nowhere, found by its exact key.",
    "[SIX SIGMA]",
    "DPMO[D,U,O]=(D)*1000000/((U)*(O))",
    "DPMO=Defects per million opportunities [D defects, U units, O opportunities].",
    "DPU[D,U]=(D)/(U)",
    "DPU=Returns P[x] = D/U.",
    ";[COMMENTED]",
    "[NOT=CATEGORY]",
    "[GEOMETRY]",
    "CIRCLE[R]=PI*(R)^2",
    "CIRCLE=Area of a circle.",
    "SQUARE[S]=(S)^2",
    "9LIVES[X]=X",
    "CUBE[S]=(S)^3",
    "  [INDENTED]",
    "[AREAS]",
    "SQUARE[S]=S*S",
    "SQUARE=Area of a square.",
});

class LibraryFile : public testing::Test {
protected:
    ScratchFolder folder;
    RecordingSink sink;
    VarFunIniFile file{(folder.write("Quarvel.lib", library), folder.path("Quarvel.lib")),
                       "FINANCIAL"};
};

TEST_F(LibraryFile, ListsCategoriesAndTheirFunctions) {
    EXPECT_EQ(file.GetFunctionCatagories(),
              (Names{"FINANCIAL", "SIX SIGMA", "GEOMETRY", "INDENTED", "AREAS"}));
    // A name is a category in any case and with blanks around it, as the writer finds it.
    for (auto [name, category] : {std::pair{"SIX SIGMA", true},
                                  {"six sigma", true},
                                  {" Six Sigma\t", true},
                                  {"INDENTED", true},
                                  {"SIX", false},
                                  {"SIX SIGMAS", false},
                                  {"COMMENTED", false},
                                  {"", false}})
        EXPECT_EQ(file.IsFunctionCatagory(name), category) << name;
    EXPECT_EQ(file.SizeOfFunctionCatagories(), 10 + 10 + 9 + 9 + 6 + 1);

    struct Case {
        const char* category;
        Names names;
    };
    const Case cases[] = {
        // An empty line does not end a category; a comment does.
        {"", {"CPOUND[P,I,N]", "PVALUE[F,I,N]"}},
        // A description holding "[", "]" and "=" is no function: its key holds no "[".
        {"SIX SIGMA", {"DPMO[D,U,O]", "DPU[D,U]"}},
        // A line beginning with a digit ends the list.
        {"GEOMETRY", {"CIRCLE[R]", "SQUARE[S]"}},
    };
    for (const Case& c : cases) {
        Names names{"old"};
        EXPECT_TRUE(file.GetFunctionNames(names, c.category)) << c.category;
        EXPECT_EQ(names, c.names) << c.category;
    }
    EXPECT_EQ(file.SizeOfFunctionNames(), 14 + 14 + 1);
    EXPECT_EQ(file.GetNumFunctions(), 2);

    Names names{"old"};
    EXPECT_FALSE(file.GetFunctionNames(names, "MISSING"));
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(file.SizeOfFunctionNames("MISSING"), 0);

    file.SetFunctionFlagStr("GEOMETRY");
    EXPECT_EQ(file.GetNumFunctions(), 2);
    file.SetFunctionFlagStr("");
    EXPECT_EQ(file.GetNumFunctions(), 2);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(LibraryFile, FindsValuesAndFunctionsByNameWithoutCase) {
    struct Case {
        const char* key;
        const char* category;
        const char* value; // null: not found
    };
    const Case cases[] = {
        {"CPOUND[P,I,N]", "", "P(POW[1+I,N])"},
        {"CPOUND", "", "Returns the compound amount."},
        {"PVALUE[F,I,N]", "", "F(POW[1+I,-N])"}, // leading blanks skipped
        // Keys are found as the writer finds them: without regard to case or blanks.
        {"cpound[p,i,n]", "", "P(POW[1+I,N])"},
        {" Cpound ", "", "Returns the compound amount."},
        {"HIDDEN[X]", "", "X+1"}, // behind the comment, by its exact key
        {"DPU", "SIX SIGMA", "Returns P[x] = D/U."},
        // The search stays within the category: from its header to the next one.
        {"CIRCLE[R]", "", nullptr},
        {"CPOUND[P,I,N]", "GEOMETRY", nullptr},
        {"SQUARE", "GEOMETRY", nullptr}, // no description, none of AREAS either
        {"SQUARE", "AREAS", "Area of a square."},
        {"SQUARE[S]", "AREAS", "S*S"},
        {"CPOUND", "MISSING", nullptr},
    };
    for (const Case& c : cases) {
        std::string value = "old";
        EXPECT_EQ(file.GetFunctionValue(c.key, value, c.category), c.value != nullptr) << c.key;
        EXPECT_EQ(value, c.value ? c.value : "") << c.key;
    }

    for (const char* name : {"cpound", "CPOUND", "cpound[p,i,n]", "PValue"})
        EXPECT_TRUE(file.IsFunction(name)) << name;
    for (const char* name : {"HIDDEN", "CPOUND[P]", "POUND", ""})
        EXPECT_FALSE(file.IsFunction(name)) << name;
    EXPECT_FALSE(file.IsFunction("CUBE", "GEOMETRY"));

    std::string fullName = "old";
    EXPECT_TRUE(file.GetFuncFullName("pvalue", fullName));
    EXPECT_EQ(fullName, "PVALUE[F,I,N]");
    EXPECT_FALSE(file.GetFuncFullName("cpound", fullName, "GEOMETRY"));
    EXPECT_EQ(fullName, "");
}

TEST_F(LibraryFile, ReadsEveryFunctionInOnePass) {
    // The same as asking category by category.
    std::vector<std::string> expected;
    for (const std::string& category : file.GetFunctionCatagories()) {
        Names names;
        file.GetFunctionNames(names, category);
        for (const std::string& name : names) {
            std::string body;
            file.GetFunctionValue(name, body, category);
            expected.push_back(category + " " + name + " " + body);
        }
    }
    std::vector<std::string> all;
    for (const VarFunIniFile::LibraryFunction& function : file.GetAllFunctions())
        all.push_back(function.category + " " + function.fullName + " " + function.body);
    EXPECT_EQ(all, expected);
    EXPECT_EQ(all.front(), "FINANCIAL CPOUND[P,I,N] P(POW[1+I,N])");
    EXPECT_EQ(all.size(), 7u);
}

TEST(LibraryFileCategories, ACategoryWrittenTwiceIsOneWithAllItsFunctions) {
    // A category named twice, in another case and with blanks: one category, listed once as
    // first written, whose functions and descriptions under both headers are all its own.
    // The writer adds to the first section whatever case it is given, and what is written
    // to a category is what is read from it.
    ScratchFolder folder;
    RecordingSink sink;
    folder.write("Twice.lib", crlf({"[CaseCat]", "QA[X]=1", "QA=Under the first header.",
                                    "[ casecat ]", "QC[X]=X*3", "QC=Under the second header.",
                                    "QA=Not the first description.", "[OTHER]", "QO[X]=0"}));
    VarFunIniFile file(folder.path("Twice.lib"), "CASECAT");
    ASSERT_TRUE(file.WriteFunction("QW[X]", "4"));
    ASSERT_TRUE(file.WriteFunction("qa[x]", "5")); // the writer's QA[X]: its value changes
    for (const char* category : {"CaseCat", "CASECAT", " casecat "}) {
        Names names;
        EXPECT_TRUE(file.GetFunctionNames(names, category)) << category;
        EXPECT_EQ(names, (Names{"QA[X]", "QW[X]", "QC[X]"})) << category;
        for (auto [key, value] : {std::pair{"QW[X]", "4"},
                                  {"qa[x]", "5"},
                                  {"QC[X]", "X*3"},
                                  {"QA", "Under the first header."},
                                  {"QC", "Under the second header."}}) {
            std::string found;
            EXPECT_TRUE(file.GetFunctionValue(key, found, category)) << category << key;
            EXPECT_EQ(found, value) << category << key;
        }
        EXPECT_TRUE(file.IsFunction("qc", category)) << category;
    }
    EXPECT_EQ(file.GetFunctionCatagories(), (Names{"CaseCat", "OTHER"}));
    EXPECT_EQ(file.SizeOfFunctionCatagories(), 8 + 6 + 1);
    std::vector<std::string> all;
    for (const VarFunIniFile::LibraryFunction& function : file.GetAllFunctions())
        all.push_back(function.category + " " + function.fullName + "=" + function.body + " " +
                      function.description);
    EXPECT_EQ(all, (Names{"CaseCat QA[X]=5 Under the first header.", "CaseCat QW[X]=4 ",
                          "CaseCat QC[X]=X*3 Under the second header.", "OTHER QO[X]=0 "}));
    EXPECT_TRUE(sink.messages.empty());
}

// A line that defines a function which no category lists can never be called: the reading
// of the whole file tells every such line, by its number, in one notice, once until the
// file changes. A stretch of them that no listed function interrupts is named by its first
// and last line.
TEST(LibraryFileCategories, TheFunctionsNoCategoryListsAreToldByTheirLines) {
    using Run = VarFunIniFile::LibraryContents::LineRun;
    struct Case {
        const char* what;
        std::string text;
        std::vector<Run> lines; // none: nothing to tell
        const char* firstText;
        const char* told; // what the notice says of them
    };
    const Case cases[] = {
        {"in front of every category",
         "F[X]=X\r\n[C]\r\nG[X]=X\r\n",
         {{1, 1}},
         "F[X]=X",
         "line 1, \" F[X]=X \", defines a function that no category lists, so it can not be "
         "called."},
        {"behind a comment",
         "[C]\r\nG[X]=X\r\n; note\r\nH[X]=X\r\n",
         {{4, 4}},
         "H[X]=X",
         "line 4, \" H[X]=X \", defines a function that no category lists, so it can not be "
         "called."},
        {"indented",
         "[C]\r\nG[X]=X\r\n  H[X]=X\r\n",
         {{3, 3}},
         "  H[X]=X",
         "line 3, \"   H[X]=X \", defines a function that no category lists, so it can not be "
         "called."},
        {"under a header without a name",
         "[C]\r\n[ ]\r\nH[X]=X\r\n",
         {{3, 3}},
         "H[X]=X",
         "line 3, \" H[X]=X \", defines a function that no category lists, so it can not be "
         "called."},
        {"empty lines counted, CR line ends",
         "[C]\r\r; c\r\rH[X]=X\rZ[X]=X\r",
         {{5, 6}},
         "H[X]=X",
         "the functions on lines 5 to 6 are listed by no category, so they can not be "
         "called."},
        {"LF line ends",
         "[C]\n\n9[X]=1\nH[X]=X\n",
         {{4, 4}},
         "H[X]=X",
         "line 4, \" H[X]=X \", defines a function that no category lists, so it can not be "
         "called."},
        // Descriptions between them do not end a stretch; a listed function does.
        {"several, in stretches",
         "F[X]=X\r\nF=Its description.\r\nG[X]=X\r\n[C]\r\nH[X]=X\r\n; c\r\nI[X]=X\r\n"
         "  J[X]=X\r\n[D]\r\nK[X]=X\r\n L[X]=X\r\n",
         {{1, 3}, {7, 8}, {11, 11}},
         "F[X]=X",
         "the functions on lines 1 to 3, 7 to 8 and 11 are listed by no category, so they can "
         "not be called."},
        {"two apart",
         "A[X]=1\r\n[C]\r\nG[X]=X\r\n;\r\nH[X]=X\r\n",
         {{1, 1}, {5, 5}},
         "A[X]=1",
         "the functions on lines 1 and 5 are listed by no category, so they can not be called."},
        // Comments, descriptions and names that begin with a digit define nothing.
        {"commented examples and descriptions",
         "[C]\r\nG[X]=X\r\nG=Returns P[x] = X.\r\n;CPOUND[P,I,N]=P\r\n9LIVES[X]=X\r\n"
         "; x\r\nD=Returns D[x] = 1.\r\n",
         {},
         "",
         ""},
        {"the shipped library",
         readWhole(std::string(QV_SOURCE_DIR) + "/data/Library/Quarvel.lib"),
         {},
         "",
         ""},
        {"a new user library", UserLibraryInstructions(), {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        RecordingSink sink;
        folder.write("User.lib", c.text);
        VarFunIniFile file(folder.path("User.lib"));
        const VarFunIniFile::LibraryContents contents = file.ReadLibrary();
        EXPECT_EQ(contents.unlistedLines, c.lines);
        EXPECT_EQ(contents.unlistedText, c.firstText);
        file.GetAllFunctions(); // read again, unchanged: not told again
        if (c.lines.empty()) {
            EXPECT_TRUE(sink.messages.empty());
            continue;
        }
        EXPECT_EQ(sink.messages,
                  (std::vector<RecordedMessage>{
                      {"The function library \" " + folder.path("User.lib") +
                           " \" can not be read as written: " + c.told +
                           " A function's line begins with its name, at the start of the line, "
                           "under a [CATEGORY] line, with no comment or other line between them.",
                       "Function Library", qv::MB_ICONEXCLAMATION}}));
    }
    // Told again when the file changes and still holds such a line; not once it is mended,
    // nor by another reader of the same file (each document's parser has its own).
    ScratchFolder folder;
    RecordingSink sink;
    VarFunIniFile file(folder.path("User.lib"));
    VarFunIniFile other(folder.path("User.lib"));
    for (const char* text : {"[C]\r\n H[X]=X\r\n", "[C]\r\n H[X]=X\r\n", "[C]\r\nH[X]=X\r\n",
                             "[C]\r\n H[X]=X\r\n", "[C]\r\n;\r\nH[X]=X\r\n"}) {
        folder.write("User.lib", text);
        file.ReadLibrary();
        other.ReadLibrary();
    }
    ASSERT_EQ(sink.messages.size(), 3u);
    EXPECT_NE(sink.messages[2].text.find("line 3"), std::string::npos) << sink.messages[2].text;
}

TEST(LibraryFileValues, ReadBackWhatTheWriterWrote) {
    // Bodies and descriptions whose written form needs quotes, and some that do not: the
    // library scanner gives back what WriteFunction was given, as the profile reader does.
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"PAD[X]", "  X+1  "},            // blanks at both ends
        {"LEAD[X]", " X"},                // at the start only
        {"TRAIL[X]", "X "},               // at the end only
        {"QUOTED[X]", "\"X\""},           // in quotes itself
        {"HALF[X]", "\"X"},               // starts with a quote only: written as it is
        {"INNER[X]", "X+\" \"+X"},        // quotes inside
        {"PLAIN[X]", "X^2"},              // needs nothing
        {"PAD", " Pads X with blanks. "}, // a description
        {"QUOTED", "\"Quoted\""},
    };
    ScratchFolder folder;
    const std::string path = folder.path("User.lib");
    {
        VarFunIniFile writer(path, "MINE");
        for (const Case& c : cases)
            ASSERT_TRUE(writer.WriteFunction(c.key, c.value)) << c.key;
    }
    VarFunIniFile file(path, "MINE");
    for (const Case& c : cases) {
        std::string value;
        EXPECT_TRUE(file.GetFunctionValue(c.key, value)) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
        EXPECT_EQ(file.GetString("MINE", c.key, "missing"), c.value) << c.key;
    }
    std::vector<std::string> bodies;
    for (const VarFunIniFile::LibraryFunction& function : file.GetAllFunctions())
        bodies.push_back(function.fullName + "=" + function.body);
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (std::string_view(c.key).find('[') != std::string_view::npos)
            expected.push_back(std::string(c.key) + "=" + c.value);
    EXPECT_EQ(bodies, expected);
}

// What a library file holds, as the reader gives it: each function with its category
// and body, and each function's description in its own category.
std::vector<std::string> contentOf(VarFunIniFile& file) {
    std::vector<std::string> content;
    for (const VarFunIniFile::LibraryFunction& function : file.GetAllFunctions()) {
        std::string description;
        const std::string bare = function.fullName.substr(0, function.fullName.find('['));
        const bool described = file.GetFunctionValue(bare, description, function.category);
        content.push_back(function.category + " | " + function.fullName + " = " + function.body +
                          (described ? " | " + description : ""));
    }
    return content;
}

// A library written through the writer, with texts that hold every character the file
// treats specially, reads back as written: every function in its category with its body,
// and its description, or none where it has none, whatever a later category holds under
// the same name. The same file saved by another editor in another encoding or with other
// line ends reads the same.
TEST(LibraryFileValues, WhatTheWriterWroteReadsBackInEveryEncoding) {
    SavedTexts texts;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        ScratchFolder folder;
        const std::string path = folder.path("User.lib");
        std::vector<std::string> written;
        std::vector<std::string> categories;
        {
            VarFunIniFile writer(path);
            const std::size_t categoryCount = 1 + texts.Below(4);
            for (std::size_t c = 0; c < categoryCount; ++c) {
                // A category name holds no "[", "]" or "=" (its header would be none).
                std::string category = "C" + std::to_string(c);
                for (char ch : texts.Text(8))
                    if (ch != '[' && ch != ']' && ch != '=' && ch != ' ')
                        category += ch;
                writer.SetFunctionFlagStr(category);
                const std::size_t functionCount = texts.Below(6);
                for (std::size_t f = 0; f < functionCount; ++f) {
                    // Names shared across categories: a later category may describe a
                    // function of the same name that an earlier one leaves undescribed.
                    const std::string bare = "F" + std::to_string(texts.Below(5));
                    if (std::any_of(written.begin(), written.end(), [&](const std::string& w) {
                            return w.rfind(category + " | " + bare + "[", 0) == 0;
                        }))
                        continue;
                    const std::string fullName = bare + "[X,Y" + std::to_string(f) + "]";
                    const std::string body = texts.Text(30, true);
                    ASSERT_TRUE(writer.WriteFunction(fullName, body));
                    if (categories.empty() || categories.back() != category)
                        categories.push_back(category); // a category without keys is none
                    std::string line = category + " | " + fullName + " = " + body;
                    if (texts.Below(3) != 0) {
                        // Often in the form that reads like a definition.
                        const std::string description = texts.Below(2) == 0
                                                            ? "Returns P[x] = " + texts.Text(20)
                                                            : texts.Text(30, true);
                        ASSERT_TRUE(writer.WriteString(category, bare, description));
                        line += " | " + description;
                    }
                    written.push_back(line);
                }
            }
        }
        const std::string bytes = folder.read("User.lib");
        for (const encodedfiles::Form& form : encodedfiles::AllForms()) {
            // The texts hold letters beyond the Western set.
            if (form.encoding == encodedfiles::Encoding::western)
                continue;
            folder.write("Other.lib", encodedfiles::Encoded(bytes, form));
            VarFunIniFile file(folder.path("Other.lib"));
            EXPECT_EQ(contentOf(file), written) << form.name << "\n" << bytes;
            EXPECT_EQ(file.GetFunctionCatagories(), categories) << form.name;
        }
    }
}

TEST_F(LibraryFile, MeasuresItsLongestLine) {
    EXPECT_EQ(file.SizeOfLongestLine(),
              static_cast<int>(
                  std::string("DPMO=Defects per million opportunities [D defects, U units, O "
                              "opportunities].")
                      .size()) +
                  2);
}

TEST(LibraryFileAccess, AFileThatCannotBeReadIsReportedOncePerScan) {
    ScratchFolder folder;
    RecordingSink sink;
    const std::string path = folder.path("gone.lib");
    VarFunIniFile file(path);
    EXPECT_TRUE(file.GetFunctionCatagories().empty());
    EXPECT_FALSE(file.IsFunction("CPOUND"));
    EXPECT_EQ(file.GetStartOfDecs(), 0);
    const RecordedMessage box{"File \" " + path + " \" Could Not Be Opened!", "File Access",
                              qv::MB_ICONEXCLAMATION};
    EXPECT_EQ(sink.messages, (std::vector<RecordedMessage>{box, box, box}));

    sink.messages.clear();
    VarFunIniFile unnamed("");
    EXPECT_TRUE(unnamed.GetFunctionCatagories().empty());
    EXPECT_EQ(sink.messages,
              (std::vector<RecordedMessage>{{"File Name Not Provided, File Could Not Be Opened!",
                                             "File Access", qv::MB_ICONEXCLAMATION}}));
}

TEST(DocumentFile, TheWorksheetTextEndsWhereTheDeclarationsBegin) {
    // Four lines of 30 bytes each (CR LF included) put the variables at byte offset 120.
    const std::string fourLines = std::string(28, 'a') + "\r\n" + std::string(28, 'b') + "\r\n" +
                                  std::string(28, 'c') + "\r\n" + std::string(28, 'd') + "\r\n";
    ASSERT_EQ(fourLines.size(), 120u);

    struct Case {
        const char* name;
        std::string bytes;
        int expected;
    };
    const Case cases[] = {
        {"no sections", "a\r\nb\r\nc", 5},
        {"variables at offset 120", fourLines + crlf({"[DECLARED VARIABLES]", "x=1"}), 116},
        {"only the setup", crlf({"x", "[SETUP]", "AngleType=0"}), 2},
        {"functions before variables",
         crlf({"t", "[DECLARED FUNCTIONS]", "f[x]=x", "[DECLARED VARIABLES]", "x=1"}), 2},
        {"an empty worksheet", crlf({"[DECLARED VARIABLES]", "x=1", "[SETUP]"}), 0},
        {"the last header line counts", crlf({"[SETUP]", "more text", "[SETUP]"}), 18},
        {"a header line with more text", crlf({"[DECLARED VARIABLES] follow", "[SETUP] x"}), 0},
        {"line feeds only", "ab\n[SETUP]\nAngleType=0\n", 3},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        folder.write("doc.qvd", c.bytes);
        VarFunIniFile file(folder.path("doc.qvd"));
        EXPECT_EQ(file.GetStartOfDecs(), c.expected) << c.name;
        // Of the text as decoded: line feeds alone become CR LF.
        EXPECT_EQ(file.SizeOfFile(), static_cast<int>(qv::win::withCrLfLineBreaks(c.bytes).size()))
            << c.name;
        EXPECT_EQ(
            file.SizeOfAsciiFile(),
            static_cast<int>(c.bytes.size() - std::count(c.bytes.begin(), c.bytes.end(), '\r')))
            << c.name;
    }
}

TEST(DocumentFile, KeepsVariablesAndFunctionsBehindTheWorksheetText) {
    ScratchFolder folder;
    const std::string text = "x = 5\r\nf(2) = 4 // f(x) = x^2\r\n";
    folder.write("doc.qvd", text);
    {
        VarFunIniFile file(folder.path("doc.qvd"));
        ASSERT_TRUE(file.WriteVariable("x", "5"));
        ASSERT_TRUE(file.WriteVariable("y", "?"));
        ASSERT_TRUE(file.WriteFunction("f[x]", "x^2"));
        ASSERT_TRUE(file.WriteFunction("g[a,b]", "a*b"));
        ASSERT_TRUE(file.WriteString("SETUP", "AngleType", "1"));
    }
    EXPECT_EQ(folder.read("doc.qvd"),
              text + crlf({"[DECLARED VARIABLES]", "x=5", "y=?", "[DECLARED FUNCTIONS]", "f[x]=x^2",
                           "g[a,b]=a*b", "[SETUP]", "AngleType=1"}));

    VarFunIniFile file(folder.path("doc.qvd"));
    EXPECT_EQ(file.GetVariableNames(), (Names{"x", "y"}));
    EXPECT_EQ(file.GetNumVariables(), 2);
    EXPECT_EQ(file.GetVariable("y", "default"), "?");
    Names names;
    EXPECT_TRUE(file.GetFunctionNames(names));
    EXPECT_EQ(names, (Names{"f[x]", "g[a,b]"}));
    std::string body;
    EXPECT_TRUE(file.GetFunctionValue("g[a,b]", body));
    EXPECT_EQ(body, "a*b");
    EXPECT_EQ(file.GetStartOfDecs(), static_cast<int>(text.size()) - 2);
    EXPECT_TRUE(file.FindVariableFlag());
    EXPECT_TRUE(file.FindFunctionFlag());
    EXPECT_TRUE(file.FindSetupFlag());
    // Each section size reaches to the next header: header, keys and their line ends.
    EXPECT_EQ(file.SizeOfVarSection(), 22 + 5 + 5);
    EXPECT_EQ(file.SizeOfFunSection(), 22 + 10 + 12);
}

TEST(DocumentFile, AnEmptyVariableSectionHasNoVariables) {
    ScratchFolder folder;
    folder.write("doc.qvd", crlf({"1+1 = 2", "[DECLARED VARIABLES]", "[SETUP]", "AngleType=0"}));
    VarFunIniFile file(folder.path("doc.qvd"));
    EXPECT_EQ(file.GetNumVariables(), 0);
    EXPECT_EQ(file.SizeOfVarSection(), 22);
    EXPECT_FALSE(file.FindFunctionFlag());
    EXPECT_EQ(file.SizeOfFunSection(), 0);
}

} // namespace
