/*
 * Saves and loads documents through real files in a test folder, then compares file bytes, loaded
 * values and the recorded messages. The round-trip tests either load a file and expect the same
 * bytes back, or build a document in code, save it, read it back and save again. The failure tests
 * put an old file in place first, make the save fail or stop, and check that the old bytes and the
 * notice are right. Cancelling is driven by small progress classes that watch what the reader or
 * writer tells them. Some tests change state of the whole process or the modes of folders, and
 * must put it back before they end.
 */
#include "tests/worksheet/document/documenttest.h"

#include "platform/win/profile/filestore.h"
#include "qvcommon/inifile.h"
#include "worksheet/document/worksheettext.h"

#include <csignal>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using DocumentFileTest = DocumentTest;

// Tests below count on what this file holds: two graphs, two matrices, and a [SETUP] line inside
// the worksheet text itself.
const std::string completeFixture = "worksheet-complete.qvd";

// Equality of bytes ties the fixture to the writer's exact order of keys, number formats and line
// ends. A deliberate change to any of these needs a new fixture too.
TEST_F(DocumentFileTest, ADocumentWithEverythingSavesBackByteForByte) {
    const std::string original = readFixture(fixture(completeFixture));
    auto document = load(original);
    EXPECT_EQ(messageTexts(), std::vector<std::string>());
    EXPECT_EQ(save(*document), original);
}

// A long worksheet text in front of every section, with lines that read like headers and
// characters of several bytes, comes back byte for byte.
TEST_F(DocumentFileTest, ALongTextInFrontOfEverySectionSavesBackByteForByte) {
    const std::string complete = readFixture(fixture(completeFixture));
    std::string original;
    for (int line = 0; line < 3000; ++line)
        original += line % 500 == 7
                        ? "[SETUP]\r\n"
                        : "v" + std::to_string(line) + " = 2.5 // \xC3\xA9t\xC3\xA9\r\n";
    // Only the sections are taken from the fixture; its own text is left behind and the generated
    // lines stand in its place.
    original += complete.substr(FindWorksheetTextEnd(complete));
    auto document = load(original);
    EXPECT_EQ(messageTexts(), std::vector<std::string>());
    // The text stops two bytes before the first section, since the CR LF between them is not part
    // of it. The size also shows that none of the six false headers cut the text short.
    EXPECT_EQ(document->text.size(), FindWorksheetTextEnd(original) - 2);
    EXPECT_EQ(save(*document), original);
}

TEST_F(DocumentFileTest, ADocumentWithEverythingFillsEveryPart) {
    auto document = load(readFixture(fixture(completeFixture)));
    const std::string& text = document->text;
    EXPECT_TRUE(text.starts_with("// A worksheet that uses everything a document keeps\r\n"));
    // This header is part of the text, with a statement after it. It shows that the first line
    // reading [SETUP] is not simply taken as the start of the sections.
    EXPECT_NE(text.find("\r\n[SETUP]\r\nf[3] = 4\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("g[1,2] = 3\r\n"));

    Parser& parser = *document->parser;
    EXPECT_EQ(parser.get_var_value("r"), (Complex{2.5, 0}));
    EXPECT_TRUE(parser.is_variable("t"));
    // A variable can be declared without a value, and loading must keep that apart from one that
    // is not known at all.
    EXPECT_FALSE(parser.var_assigned("t"));
    EXPECT_EQ(parser.get_var_value("x"), (Complex{5, 0}));
    EXPECT_EQ(parser.get_var_numpoints("x"), 25);
    EXPECT_EQ(parser.get_var_hilimit("x"), (Complex{10, 0}));
    ASSERT_NE(parser.get_func_value("g"), nullptr);
    EXPECT_EQ(*parser.get_func_value("g"), "x*y+1");
    EXPECT_TRUE(parser.vars_saved);
    EXPECT_TRUE(parser.funcs_saved);
    EXPECT_FLOAT_EQ(parser.variable_format().ZeroPrecision, 1e-10f);
    EXPECT_EQ(parser.answer_format().Precision, 12);
    EXPECT_TRUE(parser.answer_format().LeadSign);
    EXPECT_EQ(parser.angle_mode, 1);

    const DocumentFont& font = document->font;
    EXPECT_EQ(font.FaceName, "Courier New");
    EXPECT_EQ(font.Height, -16);
    EXPECT_EQ(font.Italic, 1);
    EXPECT_EQ(font.CharSet, 204);
    EXPECT_EQ(font.TextColor, RGB(0, 0, 128));

    const ToolParameters& p = document->parameters;
    EXPECT_EQ(p.IntType, 2);
    EXPECT_EQ(p.IntFunc, "f[x]*g[x,2]");
    // An input saved with an empty value comes back as an empty text. Compare the root finder's
    // point 1 below, which has no entry and comes back as null.
    EXPECT_EQ(p.IntYParam, "");
    EXPECT_EQ(p.DiffDispSecondDir, 0);
    EXPECT_EQ(*p.GetRootFinderXp(7), "2.5");
    EXPECT_EQ(p.GetRootFinderXp(1), nullptr);
    EXPECT_EQ(p.QuickCalcPrecision, 8);
    EXPECT_TRUE(p.DeridUzitingSmoothGraph);
    EXPECT_EQ(p.DeridUzitingData.GetMaxXYZPoint(), 2);
    EXPECT_TRUE(p.StatPlottingSetIntervals);
    EXPECT_FALSE(p.StatPlottingHystogramPlot);
    EXPECT_EQ(p.QuickGraph3DGraphType, 1011u);
    ASSERT_EQ(p.Matrices.size(), 2u);
    EXPECT_EQ(p.Matrices[1].name, "B");
    EXPECT_EQ(p.Matrices[1].rows, 3);
    // A cell without a value is null, not an empty text, so callers have to test the pointer
    // before they use it.
    EXPECT_EQ(p.Matrices[1].GetStrValue(1, 0), nullptr);
    EXPECT_STREQ(p.Matrices[1].GetStrValue(2, 0), "PI");

    ASSERT_EQ(document->graphs.count(), 2);
    GraphData& parabola = *document->graphs.gethead();
    EXPECT_EQ(parabola.Name, "Parabola and points");
    EXPECT_EQ(parabola.GetGraphType(), 1);
    EXPECT_EQ(parabola.Type, 3);
    EXPECT_EQ(parabola.YAxisLogarithmic, 1);
    EXPECT_EQ(parabola.GetNumXAxisPoints(), 50);
    StrDataPnts& points = *parabola.DataSets.gethead();
    // The point is compared as text: data points keep what was typed and are not turned into a
    // number and back.
    EXPECT_EQ(*points.GetYDataPoint(2), "1E+308");
    GraphNote& note = *parabola.Notes.gethead();
    // The file is made of lines, yet a note may hold a line break, which has to survive the saving
    // and come back as CR LF.
    EXPECT_EQ(note.text, "Vertex at\r\nx = 1");
    EXPECT_TRUE(note.NoteIsNote);
    GraphNote& label = *note.next;
    EXPECT_EQ(label.xtext, "1.5");
    EXPECT_EQ(label.index, 1);

    GraphData& saddle = *parabola.next;
    EXPECT_EQ(saddle.GetGraphType(), 2);
    EXPECT_EQ(saddle.Type3D, 1011u);
    EXPECT_FLOAT_EQ(saddle.Scale, 1.25f);
    EXPECT_EQ(*saddle.DataSets.gethead()->GetZDataPoint(), "0.5");
}

TEST_F(DocumentFileTest, LineFeedsAloneReadLikeCarriageReturnLineFeeds) {
    std::string original = readFixture(fixture(completeFixture));
    std::string unix;
    // Dropping each CR leaves a file with bare line feeds. The writer uses CR LF whatever it read,
    // so the save must equal the original and not the file that was loaded.
    for (char c : original)
        if (c != '\r')
            unix += c;
    auto document = load(unix);
    EXPECT_EQ(save(*document), original);
}

TEST_F(DocumentFileTest, ANewDocumentWritesTheInputsItHas) {
    auto document = newDocument();
    document->text = "1+1 = 2";
    const std::string first = save(*document);
    // The text gets one CR LF and the sections follow directly, so a text without a final line
    // break is enough.
    EXPECT_TRUE(first.starts_with("1+1 = 2\r\n[SETUP]\r\nAnsZeroPrecision=1.0e-12\r\n"));
    // Parts with nothing in them leave out their whole section. "[DECLARED" is only the start of a
    // header, so it catches each section whose name begins that way.
    for (const char* absent : {"[DECLARED", "[MATRIX PARAMETERS]", "[GRAPHS]", "DataSet1"})
        EXPECT_EQ(first.find(absent), std::string::npos) << absent;
    // A text input without a text writes its key with an empty value.
    for (const char* present :
         {"\r\nIntType=1\r\n", "\r\nQuickGraph3DGraphType=2\r\n", "\r\nFaceName=Arial\r\n",
          "\r\nStatPlottingHystogramPlot=1\r\n", "\r\nIntFunc=\r\n", "\r\nIntZHiLimit=\r\n",
          "\r\nQuickGraph3DFunctionIn2=\r\n"})
        EXPECT_NE(first.find(present), std::string::npos) << present;

    // Read back, every text input holds an empty text, and the next save is the same.
    folder.write("in.qvd", first);
    auto reread = newDocument();
    ASSERT_TRUE(reread->read(folder.path("in.qvd")));
    EXPECT_EQ(messageTexts(), std::vector<std::string>()) << "tools without points are no damage";
    EXPECT_EQ(reread->text, "1+1 = 2");
    // The input had no text when it was saved and has an empty one now. Both forms must be written
    // alike, or the last check of this test would fail.
    EXPECT_EQ(reread->parameters.IntFunc, "");
    EXPECT_EQ(reread->parameters.QuickGraph3DGraphType, 2u);
    EXPECT_EQ(reread->graphs.count(), 0);
    EXPECT_EQ(save(*reread), first);
}

// What a tool page leaves in the document when it is applied (the inputs it has as texts,
// those left empty as none, its results) is saved once for good: the first save after a
// tool's use, read back and saved again, gives the same file.
TEST_F(DocumentFileTest, TheFirstSaveAfterEachToolsUseIsAFixedPoint) {
    using TP = ToolParameters;
    // Pointers to members name the inputs, so one loop can fill any tool's fields and a new tool
    // needs only a new row.
    const struct {
        const char* tool;
        // The inputs as the page leaves them: a text, or none (null) for one left empty.
        std::vector<std::pair<ParameterText TP::*, const char*>> inputs;
    } uses[] = {
        {"integration",
         {{&TP::IntFunc, "f[x]"},
          {&TP::IntXParam, "x"},
          {&TP::IntXLoLimit, "0"},
          {&TP::IntXHiLimit, "1"},
          {&TP::IntYParam, nullptr},
          {&TP::IntYLoLimit, nullptr},
          {&TP::IntYHiLimit, nullptr},
          {&TP::IntZParam, nullptr},
          {&TP::IntZLoLimit, nullptr},
          {&TP::IntZHiLimit, nullptr}}},
        {"differentiation",
         {{&TP::DiffFunc, "x^2"},
          {&TP::DiffVar, "x"},
          {&TP::DiffXo, "1"},
          {&TP::DiffXn, nullptr},
          {&TP::DiffIn, nullptr}}},
        {"root finder",
         {{&TP::RootFinderFunc, "x^2-2"},
          {&TP::RootFinderVar, "x"},
          {&TP::RootFinderXo, nullptr},
          {&TP::RootFinderIn, nullptr}}},
        {"quick calc",
         {{&TP::QuickCalcFunc, "sin[x]"}, {&TP::QuickCalcVar, nullptr}, {&TP::QuickCalcXn, "5"}}},
        {"curve fitting",
         {{&TP::DeridUzitingPolynomial, "1+2x"},
          {&TP::DeridUzitingCorrCoeff, nullptr},
          {&TP::DeridUzitingFuncName, nullptr}}},
        {"2-D quick graph",
         {{&TP::QuickGraph2DFunctionFunc, "x^3"},
          {&TP::QuickGraph2DFunctionVar, "x"},
          {&TP::QuickGraph2DFunctionVar2, nullptr},
          {&TP::QuickGraph2DFunctionXo2, nullptr}}},
        {"3-D quick graph",
         {{&TP::QuickGraph3DFunctionFunc, "x*y"},
          {&TP::QuickGraph3DFunctionXo, nullptr},
          {&TP::QuickGraph3DFunctionVar2, "y"}}},
    };
    for (const auto& use : uses) {
        // In a new document and in one opened from a file, whose inputs are empty texts.
        for (bool opened : {false, true}) {
            // The two starting points differ in the inputs that a row does not list: in a new
            // document they may hold no text at all, while in an opened one they hold empty texts.
            auto document = opened ? load(save(*newDocument(), "empty.qvd")) : newDocument();
            // A null in the table becomes std::nullopt, not an empty text. That is the state whose
            // first save has to match the save after a reading.
            for (const auto& [input, text] : use.inputs)
                document->parameters.*input = text ? ParameterText(text) : std::nullopt;
            const std::string first = save(*document);
            // Loading turns the absent inputs into empty texts, so this comparison fails as soon
            // as the writer treats the two differently.
            EXPECT_EQ(save(*load(first), "again.qvd"), first) << use.tool << ", opened " << opened;
        }
    }
}

TEST_F(DocumentFileTest, LongTextsAndManyGraphsComeBackWhole) {
    auto document = newDocument();
    // The long lines and values here are meant to run past any fixed line or value buffer on the
    // way out or in.
    const std::string longLine(5000, 'x');
    document->text = "a = 1\r\n" + longLine + "\r\nb = 2";
    Parser& parser = *document->parser;
    // The exponents of -200 and +200 need three digits, and both parts carry a sign, which makes
    // this one of the longest forms a value can take.
    parser.eval_exp("w=-1.2345678901234E-200-9.8765432109876E+200i", true, true, false);
    // The variable v is assigned twice, first from three numbers and then from one complex number.
    // The file has to hold the state after the second assignment.
    parser.eval_exp("v=1.2345678901234,9.8765432109876,1000", true, true, false);
    parser.eval_exp("v=-4.5678901234567E-12+9.8765432109876i", true, true, false);
    parser.add_new_function("h[x]", "x" + std::string(1500, ' ') + "+1");
    document->parameters.IntFunc = std::string(3000, 'y');
    for (int n = 1; n <= 70; ++n) {
        GraphData* graph = document->graphs.add();
        graph->SetName(("Graph number " + std::to_string(n)).c_str());
        graph->Functions.add(new Function("h[x]", "x+1"));
        StrDataPnts* set = graph->DataSets.add();
        set->SetName(("Set " + std::to_string(n)).c_str());
        // The values are long strings of digits. They must come back character for character,
        // which a number could not do for 200 ones.
        set->PutXDataPoint(std::string(200, '1').c_str(), 0);
        set->PutYDataPoint(("2+" + std::string(300, '0')).c_str(), 0);
        graph->SetNote(std::string(2000, 'n').c_str(), 10, 20, 0, true);
    }
    const std::string first = save(*document);
    // A successful save marks the variables as saved in the parser of the document that was
    // written.
    ASSERT_TRUE(parser.vars_saved);

    folder.write("in.qvd", first);
    auto reread = newDocument();
    ASSERT_TRUE(reread->read(folder.path("in.qvd")));
    EXPECT_EQ(messageTexts(), std::vector<std::string>());
    EXPECT_EQ(reread->text, document->text);
    // Values are compared as texts of 14 digits, because the file stores decimal text and the last
    // bits of a double may differ.
    for (const char* name : {"w", "v"})
        EXPECT_EQ(*reread->parser->get_var_str_value(name, 14, false),
                  *parser.get_var_str_value(name, 14, false));
    EXPECT_EQ(reread->parameters.IntFunc, document->parameters.IntFunc);
    ASSERT_EQ(reread->graphs.count(), 70);
    // The last of the 70 graphs is checked, since a mistake in numbering or a list cut short would
    // show there first.
    GraphData& last = *reread->graphs.gettail();
    EXPECT_EQ(last.Name, "Graph number 70");
    EXPECT_EQ(*last.DataSets.gethead()->GetXDataPoint(0), std::string(200, '1'));
    EXPECT_EQ(last.Notes.gethead()->text, std::string(2000, 'n'));

    // The text inputs that were none come back as empty texts; from then on the file
    // stays the same.
    const std::string second = save(*reread, "second.qvd");
    folder.write("in.qvd", second);
    auto third = newDocument();
    ASSERT_TRUE(third->read(folder.path("in.qvd")));
    EXPECT_EQ(save(*third, "third.qvd"), second);
}

// Matrices and vectors of every size come back in their order, each with its own name,
// size and cells; a numbered section that is missing is skipped.
TEST_F(DocumentFileTest, ManyMatricesComeBackInOrderWithTheirCells) {
    auto document = newDocument();
    std::vector<QvdMatrix>& matrices = document->parameters.Matrices;
    for (int n = 0; n < 300; ++n) {
        // Odd numbers make vectors with one column and even ones make matrices. Number 6 is "M6"
        // with 7 rows and 3 columns, and number 7 is "V7" with 8 rows.
        const bool vector = n % 2 == 1;
        const int rows = 1 + n % QvdMatrix::MaxSize;
        const int cols = vector ? 1 : 1 + (n / 3) % QvdMatrix::MaxSize;
        // The reference is good only until the next emplace_back, which may move the whole vector,
        // so the cells are filled within the same pass.
        QvdMatrix& matrix =
            matrices.emplace_back(((vector ? "V" : "M") + std::to_string(n)).c_str(), rows, cols);
        // Each cell's text names its matrix, row and column, as "7/2,0" does, so a cell that lands
        // elsewhere is noticed. Where row + col + n divides by 4 the cell stays unset: in V7 these
        // are rows 1 and 5.
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                if ((row + col + n) % 4 != 0)
                    matrix.SetStrValue(
                        row, col,
                        (std::to_string(n) + "/" + std::to_string(row) + "," + std::to_string(col))
                            .c_str());
    }
    std::string bytes = save(*document);
    const std::size_t gone = bytes.find("[Matrix7]\r\n");
    ASSERT_NE(gone, std::string::npos);
    // The new header has the same nine characters as "[Matrix7]", so nothing else in the file
    // moves. The section is still there, but its name no longer belongs to a matrix.
    bytes.replace(gone, 9, "[Other77]");

    auto reread = load(bytes);
    const std::vector<QvdMatrix>& read = reread->parameters.Matrices;
    // One of the 300 is gone, and the gap must not end the reading: the sections from 8 on still
    // have to load.
    ASSERT_EQ(read.size(), matrices.size() - 1);
    for (std::size_t i = 0; i < read.size(); ++i) {
        // Numbers start at 0, so the lost section is index 7. Up to index 6 both lists agree; from
        // there the saved one is one ahead, and read[7] is compared with matrices[8].
        const QvdMatrix& saved = matrices[i < 7 ? i : i + 1];
        const QvdMatrix& back = read[i];
        ASSERT_EQ(back.name, saved.name) << i;
        ASSERT_EQ(back.rows, saved.rows) << saved.name;
        ASSERT_EQ(back.cols, saved.cols) << saved.name;
        // The loops cover the largest size and not just this matrix's own, so a cell read into a
        // place outside its rows or columns is found too.
        for (int row = 0; row < QvdMatrix::MaxSize; ++row)
            for (int col = 0; col < QvdMatrix::MaxSize; ++col) {
                const char* want = saved.GetStrValue(row, col);
                const char* got = back.GetStrValue(row, col);
                // An unset cell has to come back unset. Comparing the null state first also keeps
                // a null pointer away from the text comparison.
                ASSERT_EQ(got == nullptr, want == nullptr) << saved.name << row << col;
                if (want) {
                    EXPECT_STREQ(got, want) << saved.name;
                }
                // Nothing lies outside the size.
                EXPECT_FALSE(back.cell[row][col] && !(row < back.rows && col < back.cols))
                    << saved.name << row << col;
            }
    }
}

// The two names become keys that differ only in case within one section. A lookup that ignored
// case would give both variables the same value.
TEST_F(DocumentFileTest, VariablesWhoseNamesDifferInCaseStayApart) {
    auto document = newDocument();
    document->parser->eval_exp("x=1", true, true, false);
    document->parser->eval_exp("X=2", true, true, false);
    auto reread = load(save(*document));
    EXPECT_EQ(reread->parser->get_var_value("x"), (Complex{1, 0}));
    EXPECT_EQ(reread->parser->get_var_value("X"), (Complex{2, 0}));
}

TEST_F(DocumentFileTest, MissingSettingsTakeTheirDefaults) {
    auto document = newDocument();
    PrecformType format = document->parser->answer_format();
    // Values other than the defaults are set before the reading. Otherwise the checks would pass
    // even if the reader left missing settings untouched.
    format.Precision = 5;
    document->parser->set_answer_format(format);
    document->font.Weight = 100;
    folder.write("in.qvd", "text\r\n[SETUP]\r\nAngleType=1\r\nVarDecPoint=7\r\n");
    ASSERT_TRUE(document->read(folder.path("in.qvd")));
    EXPECT_EQ(document->parser->answer_format().Precision, 14);
    EXPECT_FLOAT_EQ(document->parser->answer_format().ZeroPrecision, 1e-12f);
    // VarDecPoint=7 is neither 0 nor 1, and a switch takes such a number as on.
    EXPECT_TRUE(document->parser->variable_format().DecPoint);
    EXPECT_EQ(document->parser->angle_mode, 1);
    // The file has no [FONT] section, so the whole font goes back to its defaults and the weight
    // of 100 set above is lost.
    EXPECT_EQ(document->font, DocumentFont());
}

TEST_F(DocumentFileTest, ANewDocumentTakesTheSettingsFilesParserOptions) {
    folder.write("Quarvel.ini", "[PARSER OPTIONS]\r\nAnsPrecision=9\r\nVarZeroPrecision=1.0e-05\r\n"
                                "AnsFormat=1\r\nVarLeadSign=1\r\nAngleType=1\r\n");
    auto document = newDocument();
    EXPECT_TRUE(ReadGlobalSettings(IniFile(folder.path("Quarvel.ini")), *document->parser));
    EXPECT_EQ(document->parser->answer_format().Precision, 9);
    EXPECT_EQ(document->parser->answer_format().Format, 1);
    EXPECT_FLOAT_EQ(document->parser->variable_format().ZeroPrecision, 1e-5f);
    // The file sets the zero precision for variables only. The answers keep their default, which
    // shows that the two formats are read apart from each other.
    EXPECT_FLOAT_EQ(document->parser->answer_format().ZeroPrecision, 1e-12f);
    EXPECT_TRUE(document->parser->variable_format().LeadSign);
    EXPECT_EQ(document->parser->angle_mode, 1);
}

TEST_F(DocumentFileTest, TheShippedExampleLoads) {
    const std::string path = std::string(QV_SOURCE_DIR) + "/data/Examples/Getting Started.qvd";
    auto document = newDocument();
    // The example is read where it lies in the source tree, so this also fails when the file is
    // moved or renamed.
    ASSERT_TRUE(document->read(path));
    EXPECT_EQ(messageTexts(), std::vector<std::string>());
    EXPECT_TRUE(document->text.starts_with("// Getting Started with Quarvel\r\n"));
    // No header of the sections may be left in the text, which would happen if the end of the text
    // were not found.
    EXPECT_EQ(document->text.find("[SETUP]"), std::string::npos);
    EXPECT_EQ(document->parser->answer_format().Precision, 14);
}

// Makes the file replacement fail at one step while it lives.
class FailingWrites {
public:
    // The chosen step stays in force for later writes, including those of the test folder, until
    // it is set back. Keep the object's scope as short as the one save it is for.
    explicit FailingWrites(qv::win::FileWriteStep step) { qv::win::failFileWritesAt(step); }
    // The reset is in the destructor so that a test left early by a failed assertion does not make
    // the following ones fail.
    ~FailingWrites() { qv::win::failFileWritesAt(qv::win::FileWriteStep::none); }
};

// The text of the notice of a save that the file system refused: the file and the reason.
std::string notWritten(const std::string& path, const std::string& reason) {
    // The reason is put in as a whole sentence, so callers must end it with its own full stop.
    return "File " + path + " was not saved. " + reason +
           " Nothing was written there, and the text stays in the editor.";
}

TEST_F(DocumentFileTest, ASaveThatFailsLeavesTheOldFileAndSaysWhy) {
    using qv::win::FileWriteStep;
    const std::string original = readFixture(fixture(completeFixture));
    const std::string permission =
        "Quarvel may not write there: the folder or the file is protected (permission denied).";
    const std::string diskFailed = "The disk failed while the file was written.";
    // Each row pairs a step of the replacement with the reason the notice must give. Only a
    // failure to create the file speaks of permission; the three later steps are reported as a
    // failing disk.
    const struct {
        FileWriteStep step;
        std::string reason;
    } cases[] = {{FileWriteStep::create, permission},
                 {FileWriteStep::write, diskFailed},
                 {FileWriteStep::sync, diskFailed},
                 {FileWriteStep::rename, diskFailed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        auto document = load(original);
        document->text = "changed";
        folder.write("doc.qvd", original);
        // Messages from loading are dropped here, so that the comparison below can demand exactly
        // one notice.
        sink.messages.clear();
        {
            // The inner block ends the failure before the checks, which read the folder again.
            FailingWrites failing(c.step);
            EXPECT_FALSE(document->write(folder.path("doc.qvd")));
        }
        EXPECT_EQ(folder.read("doc.qvd"), original);
        // A failed save must leave the edited text in memory, as the notice promises.
        EXPECT_EQ(document->text, "changed");
        EXPECT_EQ(sink.messages,
                  std::vector<RecordedMessage>(
                      {{notWritten(folder.path("doc.qvd"), c.reason), "Save File", 0x2030}}));
        // One file comes from load and one is the target. A third would be a temporary file that
        // the failed step left behind.
        EXPECT_EQ(folder.entryCount(), 2u) << "only in.qvd and doc.qvd";
    }
}

// Real failures of the file system, without the test seam: the name is taken by a folder,
// the folder is missing, the name is longer than the disk takes, the disk fills up (a file
// size limit stands in for it) and, where permissions bind this process, the folder may
// not be written. Each notice names the file and the reason.
TEST_F(DocumentFileTest, ASaveThatTheFileSystemRefusesLeavesTheOldFileAndSaysWhy) {
    const std::string original = readFixture(fixture(completeFixture));
    auto document = load(original);
    // Clearing first lets each call demand exactly one notice, which names this path and this
    // reason.
    const auto expectRefused = [&](const std::string& path, const std::string& reason) {
        sink.messages.clear();
        EXPECT_FALSE(document->write(path));
        EXPECT_EQ(sink.messages,
                  std::vector<RecordedMessage>({{notWritten(path, reason), "Save File", 0x2030}}));
    };

    // Writing a file below "taken.qvd" makes that name a folder. It is not empty, so its content
    // can be checked afterwards.
    folder.write("taken.qvd/old.qvd", original);
    expectRefused(folder.path("taken.qvd"), "The name is that of a folder.");
    EXPECT_EQ(folder.read("taken.qvd/old.qvd"), original);
    EXPECT_EQ(folder.entryCount("taken.qvd"), 1u);

    expectRefused(folder.path("missing/doc.qvd"), "The folder does not exist.");
    // With its ending the name has 304 characters, more than the 255 bytes that Linux allows for
    // one name.
    expectRefused(folder.path(std::string(300, 'n') + ".qvd"), "The name is too long.");

    folder.write("full/doc.qvd", "old");
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // A write past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write returns an error instead, and that error is what the test needs.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered. A process without special rights could not raise the hard
    // limit again, and each later test would be stuck with 1000 bytes.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    sink.messages.clear();
    // The result is only stored here and checked later, because the limit also binds any file that
    // the test program itself writes, such as a report.
    const bool written = document->write(folder.path("full/doc.qvd"));
    // Limit and signal handler belong to the whole process, so both are put back before the first
    // check.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(sink.messages,
              std::vector<RecordedMessage>(
                  {{notWritten(folder.path("full/doc.qvd"),
                               "The file would be too large: larger than the disk or the "
                               "system's file size limit allows."),
                    "Save File", 0x2030}}));
    EXPECT_EQ(folder.read("full/doc.qvd"), "old");
    // The part written before the limit was reached has to be removed again, not just left out of
    // use.
    EXPECT_EQ(folder.entryCount("full"), 1u) << "no temporary file left behind";

    // Permissions bind only a process without the right to write any folder.
    folder.write("locked/doc.qvd", "old");
    chmod(folder.path("locked").c_str(), 0555);
    // A process run as root passes this question despite the mode of 0555 and would simply save,
    // so the check is made only where the mode really binds.
    if (access(folder.path("locked").c_str(), W_OK) != 0) {
        expectRefused(folder.path("locked/doc.qvd"),
                      "Quarvel may not write there: the folder or the file is protected "
                      "(permission denied).");
        EXPECT_EQ(folder.read("locked/doc.qvd"), "old");
    }
    // Without the right to write to the folder, the file in it could not be deleted when the
    // test's files are cleared away.
    chmod(folder.path("locked").c_str(), 0755);
}

// A document on a disk mounted read only is told as such: its file is not marked read only
// (it is 0644), the disk is. The disk is a memory disk mounted read only in a mount namespace
// of a child process, which needs the right to make one.
TEST_F(DocumentFileTest, ADocumentOnADiskMountedReadOnlyNamesTheDisk) {
    const std::string original = readFixture(fixture(completeFixture));
    auto document = load(original);
    const std::string disk = folder.path("disk");
    const std::string path = disk + "/doc.qvd";
    std::filesystem::create_directories(disk);
    // The child's memory is a copy, so its messages and failed checks never reach the parent. The
    // exit code carries the outcome, one value for each case.
    enum Outcome { told = 0, toldOtherwise = 1, changed = 2, noNamespace = 3 };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The new namespace keeps the mounts to the child, and making the tree private stops them
        // from spreading back to the parent. They vanish with the child, so nothing has to be
        // unmounted.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("none", disk.c_str(), "tmpfs", 0, nullptr) != 0)
            _exit(noNamespace);
        // The old file must be written while the disk still takes writes; only the second mount
        // call makes it read only.
        folder.write("disk/doc.qvd", "old");
        chmod(path.c_str(), 0644);
        if (mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            _exit(noNamespace);
        sink.messages.clear();
        const bool written = document->write(path);
        // A changed file is the worse result, so it is tested before the wording of the notice.
        if (written || folder.read("disk/doc.qvd") != "old")
            _exit(changed);
        // The child leaves by _exit, which runs no destructors or exit handlers. An ordinary
        // return would carry on with the parent's remaining tests and cleaning up in a second
        // process.
        _exit(sink.messages == std::vector<RecordedMessage>(
                                   {{notWritten(path, "The disk is mounted read only."),
                                     "Save File", 0x2030}})
                  ? told
                  : toldOtherwise);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code means something only after a normal end, so a child that crashed is caught
    // here first.
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    // Making a namespace needs a right that many build machines withhold. That says nothing about
    // saving, so the test is skipped and does not fail.
    if (WEXITSTATUS(status) == noNamespace)
        GTEST_SKIP() << "no mount namespace may be made here to mount a read-only disk";
    EXPECT_NE(WEXITSTATUS(status), changed) << "the file on the read-only disk changed";
    EXPECT_EQ(WEXITSTATUS(status), told) << "the notice does not name the read-only disk";
}

// Asks for a stop as soon as one given line has been shown. This picks the stage at which a save
// or load is cancelled without any timing.
class CancelAfter : public DocumentProgress {
public:
    explicit CancelAfter(std::string line) : line(std::move(line)) {}
    // Once set, seen stays set. A line shown between the match and the next question therefore
    // cannot take the stop back.
    void SetText(const std::string& text) override { seen = seen || text == line; }
    bool Cancelled() override { return seen; }

private:
    std::string line;
    bool seen = false;
};

TEST_F(DocumentFileTest, ACancelledSaveLeavesTheOldFile) {
    const std::string original = readFixture(fixture(completeFixture));
    auto document = load(original);
    folder.write("doc.qvd", "old");
    // The text must match the writer's own line exactly. If that line is reworded, nothing is
    // cancelled and the test fails at the next check.
    CancelAfter cancel("Writing And Saving Graphs");
    EXPECT_FALSE(document->write(folder.path("doc.qvd"), &cancel));
    EXPECT_EQ(folder.read("doc.qvd"), "old");
    EXPECT_EQ(messageTexts(), std::vector<std::string>({"File was not saved!"}));
}

TEST_F(DocumentFileTest, ACancelledLoadKeepsTheText) {
    folder.write("in.qvd", readFixture(fixture(completeFixture)));
    auto document = newDocument();
    document->text = "before";
    CancelAfter cancel("Reading And Defining Graphs, Please Wait!");
    EXPECT_FALSE(document->read(folder.path("in.qvd"), &cancel));
    // The text is handed over only when the reading has come to its end, so a stop leaves the old
    // one in place.
    EXPECT_EQ(document->text, "before");
    // The stop comes at the graphs, when the functions are already defined, and these are not
    // taken back. A cancelled load can thus leave the parser changed although read returns false.
    EXPECT_TRUE(document->parser->is_function("f"));
}

// What an opening tells its progress: its lines, and each time it asks whether to stop,
// which it answers stop at its `stopAt`-th ask (never at 0).
class NotedProgress : public DocumentProgress {
public:
    explicit NotedProgress(int stopAt = 0) : stopAt(stopAt) {}
    void SetText(const std::string& line) override { told.push_back(line); }
    bool Cancelled() override {
        // Questions go into the same list as the lines, which keeps the order of the two and lets
        // AsksWhile count the questions that belong to one stage.
        told.push_back(ask);
        // The count is raised before it is compared, so the first question is number 1 and a
        // stopAt of 0 never matches. Only that one question is answered with stop; a reader that
        // went on asking would be told to continue, and the tests would see it.
        return ++asks == stopAt;
    }
    // The asks in front of the first line that is not `line`.
    int AsksWhile(const std::string& line) const {
        int count = 0;
        // The scan ends at the first other line. For the opening line, two questions, a different
        // line and one more question, it gives 2.
        for (std::size_t i = 0; i < told.size() && (told[i] == ask || told[i] == line); ++i)
            count += told[i] == ask ? 1 : 0;
        return count;
    }

    static constexpr const char* ask = "(asked whether to stop)";
    std::vector<std::string> told;
    int asks = 0;

private:
    int stopAt;
};

// A document of several megabytes shows its opening line before its file is read, and the
// reading, decoding and scanning of its bytes ask whether to stop at least once a megabyte;
// a stop asked for then ends the opening at once: nothing is declared, no message shows and
// the text stays as it was.
TEST_F(DocumentFileTest, TheReadingOfALargeFileAsksWhetherToStopAndStopsAtOnce) {
    std::string text;
    // 7 << 19 is 3670016 bytes, three and a half megabytes, so the file holds three full megabytes
    // with some to spare.
    for (int i = 0; text.size() < (std::size_t{7} << 19); ++i)
        text += "x" + std::to_string(i) + " = " + std::to_string(i % 1000) + "\r\n";
    folder.write("in.qvd", text + "[DECLARED VARIABLES]\r\nv1=1\r\nv2=2\r\n[SETUP]\r\n"
                                  "AngleType=0\r\n");
    NotedProgress whole;
    // The first run is never stopped. It finds out how many questions come before the sections, so
    // the stops below need no fixed number.
    ASSERT_TRUE(newDocument()->read(folder.path("in.qvd"), &whole));
    ASSERT_FALSE(whole.told.empty());
    EXPECT_EQ(whole.told.front(), "Opening File...");
    const int asksBeforeSections = whole.AsksWhile("Opening File...");
    EXPECT_GE(asksBeforeSections, 3) << "once a megabyte of the file read";
    // The stops fall on the first question, one in the middle and the last one before the
    // sections, so early and late stages of the opening are covered.
    for (int stopAt : {1, asksBeforeSections / 2, asksBeforeSections}) {
        SCOPED_TRACE(stopAt);
        auto document = newDocument();
        document->text = "before";
        NotedProgress stopped(stopAt);
        EXPECT_FALSE(document->read(folder.path("in.qvd"), &stopped));
        EXPECT_EQ(stopped.asks, stopAt) << "asked on after it said stop";
        // If the two counts agree, no other line was shown before the stop, which means that the
        // sections had not been started.
        EXPECT_EQ(stopped.AsksWhile("Opening File..."), stopAt) << "went on to the sections";
        EXPECT_EQ(document->text, "before");
        // The file declares v1 in its sections, so finding it would mean that the stop came too
        // late.
        EXPECT_EQ(document->parser->find_var("v1"), nullptr);
        EXPECT_TRUE(sink.messages.empty());
    }
}

TEST_F(DocumentFileTest, AReadOnlyFileOrNoNameIsNotSaved) {
    auto document = newDocument();
    folder.write("Locked.qvd", "old");
    // Replacing a file by renaming needs rights on its folder, not on the file. The read-only mode
    // therefore stops a save only if the writer looks at it first.
    chmod(folder.path("Locked.qvd").c_str(), 0444);
    EXPECT_FALSE(document->write(folder.path("Locked.qvd")));
    EXPECT_FALSE(document->write(""));
    EXPECT_EQ(folder.read("Locked.qvd"), "old");
    // The path as it is: in capitals it would name another file.
    EXPECT_EQ(sink.messages,
              std::vector<RecordedMessage>(
                  {{"The file " + folder.path("Locked.qvd") + " is read only and can not be saved.",
                    "Save File", 0x2030},
                   {"File was not saved!", "Save File", 0x2030}}));
}

// A document that would make a file larger than the program reads is not written: the
// old file stays and the message says why (the sections alone take the last bytes here).
TEST_F(DocumentFileTest, ADocumentLargerThanTheProgramReadsIsNotSaved) {
    auto document = newDocument();
    // With the CR LF behind it the text fills the limit exactly, so the first byte of the sections
    // is already too much.
    document->text = std::string(qv::win::kLargestReadableFile - 2, 'x');
    folder.write("doc.qvd", "old");
    EXPECT_FALSE(document->write(folder.path("doc.qvd")));
    EXPECT_EQ(folder.read("doc.qvd"), "old");
    // The refusal may leave no half-written temporary file beside the old one.
    EXPECT_EQ(folder.entryCount(), 1u);
    EXPECT_EQ(sink.messages,
              std::vector<RecordedMessage>(
                  {{"File was not saved: it would be larger than 256 MB, the largest file "
                    "Quarvel opens. The file " +
                        folder.path("doc.qvd") +
                        " stays as it was and the text stays in the editor; remove some of it "
                        "and save again.",
                    "Save File", 0x2030}}));
}

TEST_F(DocumentFileTest, AFileThatCannotBeReadIsReported) {
    auto document = newDocument();
    document->text = "kept";
    // A missing file gives the plain message without a reason, unlike the files of the wrong kind
    // in the next test.
    EXPECT_FALSE(document->read(folder.path("missing.qvd")));
    EXPECT_EQ(document->text, "kept");
    EXPECT_EQ(sink.messages,
              std::vector<RecordedMessage>(
                  {{"File \" " + folder.path("missing.qvd") + " \" Could Not Be Opened!",
                    "File Access", 0x30}}));
}

TEST_F(DocumentFileTest, ADeviceAPipeOrAFolderIsRefusedAtOnce) {
    // Opening a pipe to read waits until somebody writes to it, and /dev/zero never comes to an
    // end. A reader that did not look at the kind of file first would hang here.
    ASSERT_EQ(mkfifo(folder.path("pipe.qvd").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.path("folder.qvd"));
    for (const std::string& path :
         {std::string("/dev/zero"), folder.path("pipe.qvd"), folder.path("folder.qvd")}) {
        // The messages are cleared for each path, so that each refusal has to give its own single
        // notice.
        sink.messages.clear();
        auto document = newDocument();
        document->text = "kept";
        EXPECT_FALSE(document->read(path)) << path;
        EXPECT_EQ(document->text, "kept");
        EXPECT_EQ(sink.messages, std::vector<RecordedMessage>(
                                     {{"File \" " + path +
                                           " \" Could Not Be Opened! It is not a regular file "
                                           "(it is a folder, a device or a pipe).",
                                       "File Access", 0x30}}))
            << path;
    }
}

} // namespace
