// Damaged documents load with what can be read and defaults for the rest; they never end
// the program. These run under the address and undefined-behaviour sanitizers.
#include "tests/worksheet/document/documenttest.h"

#include <random>

namespace {

using DamagedDocumentTest = DocumentTest;

// Cuts come every 37 bytes, so they fall inside section names, keys and values as well as between
// lines. The first cut is at 0, which covers the empty file.
TEST_F(DamagedDocumentTest, ATruncatedDocumentLoadsAsFarAsItGoes) {
    const std::string original = readFixture(fixture("worksheet-complete.qvd"));
    for (std::size_t size = 0; size < original.size(); size += 37) {
        auto document = load(original.substr(0, size));
        // The whole fixture holds two graphs. A cut may lose some, but half-read data must not
        // become a third.
        EXPECT_LE(document->graphs.count(), 2) << size;
    }
}

TEST_F(DamagedDocumentTest, GarbageValuesTakeDefaults) {
    auto document = load("text\r\n[SETUP]\r\nAnsPrecision=lots\r\nAngleType=\r\n"
                         "[FONT]\r\nHeight=abc\r\nWeight=\r\nColor=1,2\r\nCharSet=999\r\n"
                         "[QUICK GRAPH PARAMETERS]\r\nQuickGraph2DGraphType=-7x\r\n"
                         "[MATRIX PARAMETERS]\r\nNumberOfMatrices=2000000000\r\n"
                         "[Matrix0]\r\nNumRows=99\r\nNumCols=-3\r\nValue(0,0)=1\r\n"
                         "[Matrix1]\r\nName=M\r\nNumRows=x\r\nValue(9,9)=9\r\n"
                         "[GRAPHS]\r\nGraph1=G\r\n"
                         "[Graph1]\r\nFunction1=f[x]\r\nFunction2=[=]\r\nFunction3==\r\n"
                         "NumDataSets=999999999\r\nNumNotes=-5\r\nType=abc\r\n"
                         "DataSet1=S\r\nSNumPts=2147483647\r\nSPt0=,,,,,\r\n"
                         "DataLineColor1=300,-1\r\n");
    Parser& parser = *document->parser;
    EXPECT_EQ(parser.answer_format().Precision, 14);
    EXPECT_EQ(parser.angle_mode, 0);
    // Values that are no whole number take the default (not the digits they start with).
    EXPECT_EQ(document->font.Height, -13);
    EXPECT_EQ(document->font.Weight, 700);
    EXPECT_EQ(document->font.TextColor, RGB(0, 0, 0));
    EXPECT_EQ(document->parameters.QuickGraph2DGraphType, 14);

    const std::vector<QvdMatrix>& matrices = document->parameters.Matrices;
    // The file claims 2000000000 matrices but has only two matrix sections. The count has to
    // follow the sections, or a damaged number would set how much is allocated.
    ASSERT_EQ(matrices.size(), 2u);
    // A size that cannot be right is what the matrix's cells fill; a missing one the largest.
    EXPECT_EQ(matrices[0].rows, 1);
    EXPECT_EQ(matrices[0].cols, 1);
    // Here NumRows is no number and NumCols is missing. Value(9,9) is the last cell of a 10 by 10
    // matrix, so it must still fit.
    EXPECT_EQ(matrices[1].rows, 10);
    EXPECT_EQ(matrices[1].cols, 10);

    GraphData& graph = *document->graphs.gethead();
    // NumDataSets=999999999 must not make that many sets.
    EXPECT_LE(graph.DataSets.count(), 20);
    EXPECT_EQ(graph.Notes.count(), 0);
    EXPECT_EQ(graph.Type, 1);
}

TEST_F(DamagedDocumentTest, WithoutTheSetupSectionTheClosingSectionsStillEndTheText) {
    auto document = load("a = 1\r\n[DECLARED VARIABLES]\r\na=1\r\n[FONT]\r\nHeight=-20\r\n");
    // The line break in front of the first section belongs to the file's layout, not to the text.
    EXPECT_EQ(document->text, "a = 1");
    EXPECT_EQ(document->font.Height, -20);
    EXPECT_EQ(document->parser->get_var_value("a"), (Complex{1, 0}));

    // A line in brackets ends the text only when it names a known section, so this one stays in
    // it.
    auto plain = load("only text\r\n[no section]\r\n");
    EXPECT_EQ(plain->text, "only text\r\n[no section]");
}

TEST_F(DamagedDocumentTest, BinaryNoiseLoadsAsText) {
    const std::string original = readFixture(fixture("worksheet-complete.qvd"));
    // The fixed seed gives the same bytes in each run of a build, so the round printed with a
    // failure can be repeated.
    std::mt19937 random(20261214);
    for (int round = 0; round < 40; ++round) {
        std::string noise;
        if (round % 2 == 0) {
            std::uniform_int_distribution<int> byte(0, 255);
            noise.resize(4096);
            for (char& c : noise)
                c = static_cast<char>(byte(random));
        } else {
            // The real document with some of its bytes replaced.
            noise = original;
            // Positions may repeat, so at most 40 bytes change and most of the section structure
            // survives to be parsed.
            std::uniform_int_distribution<std::size_t> position(0, noise.size() - 1);
            std::uniform_int_distribution<int> byte(0, 255);
            for (int i = 0; i < 40; ++i)
                noise[position(random)] = static_cast<char>(byte(random));
        }
        auto document = load(noise);
        // A byte that is not valid UTF-8 can take several bytes once decoded, so the text may
        // outgrow its file. 4096 bytes of noise may give 8192 at most.
        EXPECT_LE(document->text.size(), 2 * noise.size()) << round;
    }
}

} // namespace
