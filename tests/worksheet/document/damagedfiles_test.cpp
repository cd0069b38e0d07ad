// Thousands of damaged copies of real files (the shipped example, a document that uses
// everything, data list and point files, function libraries, a settings file) go through
// the readers that take them. Each reading must end in the content read or in the
// reader's own error, never touch the file, and, for documents, give one that saves and
// reads back to the same file. The sanitizers of the test build watch every reading.
#include "tests/support/filemutations.h"
#include "tests/worksheet/document/documenttest.h"

#include "qvcommon/functionfiles.h"
#include "qvcommon/inifile.h"

#include <filesystem>

namespace {

const std::string examplesFolder = std::string(QV_TEST_DATA_DIR) + "/../../data/Examples/";

class DamagedFilesTest : public DocumentTest {
protected:
    // Runs `check` on every damaged copy of `original`, naming the copy in failures.
    void forEachVariant(const std::string& original, unsigned seed, int randomRounds,
                        const std::function<void(const std::string&)>& check) {
        FileMutations(original, seed).forEach(randomRounds, [&](const FileMutations::Variant& v) {
            SCOPED_TRACE(v.kind);
            check(v.bytes);
        });
    }

    // Reads `bytes` as a document: it loads, or fails with a message; the file stays as
    // it was. With `roundTrip`, a loaded document saves to a file that reads back to the
    // same text and graphs; when the damage went unnoticed (no message), the saved file
    // reads back without complaint and saves again to the same bytes. (A damaged item
    // that was reported may be kept as read and so reported again.)
    void readDocument(const std::string& bytes, bool roundTrip) {
        folder.write("in.qvd", bytes);
        auto document = newDocument();
        const bool read = document->read(folder.path("in.qvd"));
        ASSERT_TRUE(folder.read("in.qvd") == bytes) << "reading changed the file";
        if (!read) {
            EXPECT_FALSE(sink.messages.empty()) << "failed without a message";
            return;
        }
        EXPECT_LE(document->text.size(), 2 * bytes.size() + 2);
        if (!roundTrip)
            return;
        const bool clean = sink.messages.empty();
        ASSERT_TRUE(document->write(folder.path("saved.qvd")));
        const std::string saved = folder.read("saved.qvd");
        auto again = newDocument();
        ASSERT_TRUE(again->read(folder.path("saved.qvd")));
        EXPECT_TRUE(again->text == document->text) << firstDifference(document->text, again->text);
        EXPECT_EQ(again->graphs.count(), document->graphs.count());
        if (!clean)
            return;
        EXPECT_EQ(messageTexts(), std::vector<std::string>()) << "the saved document is damaged";
        ASSERT_TRUE(again->write(folder.path("saved.qvd")));
        const std::string resaved = folder.read("saved.qvd");
        EXPECT_TRUE(resaved == saved)
            << "saving again changed the document at: " << firstDifference(saved, resaved);
    }

    void readDamagedCopies(const std::string& original, unsigned seed);

    // The lines around the first byte where two texts differ.
    static std::string firstDifference(const std::string& a, const std::string& b) {
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        const std::size_t from = at < 60 ? 0 : at - 60;
        return "\n  was \"" + a.substr(from, 120) + "\"\n  now \"" + b.substr(from, 120) + "\"";
    }
};

// Every damaged copy of a document loads or fails with a message; a sample of those that
// load goes through a save and a second reading.
void DamagedFilesTest::readDamagedCopies(const std::string& original, unsigned seed) {
    ASSERT_FALSE(original.empty());
    int count = 0;
    forEachVariant(original, seed, 100,
                   [&](const std::string& bytes) { readDocument(bytes, ++count % 8 == 0); });
}

TEST_F(DamagedFilesTest, DamagedCopiesOfTheShippedExampleLoadOrFailWithAMessage) {
    readDamagedCopies(readFixture(examplesFolder + "Getting Started.qvd"), 1215);
}

TEST_F(DamagedFilesTest, DamagedCopiesOfADocumentWithEverythingLoadOrFailWithAMessage) {
    readDamagedCopies(readFixture(fixture("worksheet-complete.qvd")), 1216);
}

// The three readers of data files, each as its callers use it (a data list of a
// statement, the columns of the function solver, the points of a graph or tool page).
TEST_F(DamagedFilesTest, DamagedDataFilesLoadOrFailWithTheirMessage) {
    const std::string folderOfFixtures = fixture("datafiles");
    std::vector<std::string> originals;
    for (const auto& entry : std::filesystem::directory_iterator(folderOfFixtures))
        originals.push_back(readFixture(entry.path().string()));
    originals.push_back("1, 2, 3\r\n4, 5, 6\r\n7, 8, 9\r\n");
    originals.push_back("0) 1.5, 2e3\r\n1) -4, SQRT[2]\r\n2) 3+4, 7, 8\r\n");

    auto document = newDocument();
    Parser& parser = *document->parser;
    const std::string path = folder.path("data.txt");
    unsigned seed = 77;
    for (const std::string& original : originals) {
        forEachVariant(original, ++seed, 40, [&](const std::string& bytes) {
            folder.write("data.txt", bytes);
            parser.ClearLastError();
            DynArray<std::string, 10> items;
            if (parser.get_file_data(items, path, -1) == 0) {
                EXPECT_NE(parser.GetLastError(), "");
            }

            parser.ClearLastError();
            Parser::DataList list;
            if (!parser.get_file_data(list, path, -1)) {
                EXPECT_NE(parser.GetLastError(), "");
            }
            EXPECT_LE(list.filled, items.filled);

            for (bool singleValues : {false, true}) {
                parser.ClearLastError();
                DynArray<StrPoint, 10> points;
                if (!parser.get_file_points(points, path, -1, false, false, singleValues)) {
                    EXPECT_NE(parser.GetLastError(), "");
                }
            }
            ASSERT_EQ(folder.read("data.txt"), bytes);
        });
    }
}

// A damaged user library: the statements that call its functions and those of the
// shipped library end in an answer or an error, and the library's lists can be read.
TEST_F(DamagedFilesTest, DamagedLibrariesGiveAnswersOrErrors) {
    const std::string original =
        readFixture(std::string(QV_TEST_DATA_DIR) + "/../../fuzz/QuarvelUser.lib") +
        "[MORE]\r\nAREA[R]=PI*(R)^2\r\nAREA=The area of a circle.\r\n";
    ASSERT_GT(original.size(), 100u);
    auto document = newDocument();
    const std::string path = folder.path("QuarvelUser.lib");
    forEachVariant(original, 5, 120, [&](const std::string& bytes) {
        folder.write("QuarvelUser.lib", bytes);
        Parser& parser = *document->parser;
        for (const char* statement : {"TWICE[3]", "AREA[2]", "UNUSED[1,2]", "MISSING[1]"}) {
            parser.eval_exp(statement, true, false, false);
            parser.reset();
            parser.ClearLastError();
        }
        VarFunIniFile library(path);
        for (const std::string& category : library.GetFunctionCatagories()) {
            std::vector<std::string> names;
            library.GetFunctionNames(names, category);
            for (const std::string& name : names) {
                std::string value;
                library.GetFunctionValue(name, value, category);
            }
        }
        EXPECT_LE(library.GetAllFunctions().size(), bytes.size());
        ASSERT_EQ(folder.read("QuarvelUser.lib"), bytes);
    });
}

TEST_F(DamagedFilesTest, DamagedSettingsGiveValuesOrDefaults) {
    const std::string original = "[PARSER OPTIONS]\r\nAnsZeroPrecision=1.0e-12\r\n"
                                 "AnsPrecision=12\r\nVarFormat=2\r\nAngleType=1\r\n"
                                 "ApplyPrecisionFormatToAll=1\r\n[Graph]\r\nColor1=255,0,0\r\n"
                                 "Point=1, 2, 3\r\n";
    auto document = newDocument();
    const std::string path = folder.path("Quarvel.ini");
    forEachVariant(original, 9, 200, [&](const std::string& bytes) {
        folder.write("Quarvel.ini", bytes);
        IniFile settings(path);
        ReadGlobalSettings(settings, *document->parser);
        EXPECT_GE(document->parser->answer_format().Precision, 0);
        for (const std::string& key : settings.GetKeyNames("Graph"))
            settings.GetString("Graph", key, "");
        COLORREF color = 0;
        settings.GetColor("Graph", "Color1", RGB(1, 2, 3), color);
        std::string x, y, z;
        settings.GetPoint("Graph", "Point", x, y, z, 64);
        EXPECT_LE(x.size() + y.size() + z.size(), 64u);
        ASSERT_EQ(folder.read("Quarvel.ini"), bytes);
    });
}

} // namespace
