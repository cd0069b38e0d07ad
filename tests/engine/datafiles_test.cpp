// Data list files and data point files: items, columns, point numbers, separators, the
// evaluation of items and the reports of files that cannot be used.
#include "tests/engine/enginetest.h"
#include "tests/support/encodedfiles.h"

#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace {

// Builds the path of a data file that ships with the tests. Files that a test writes or changes
// itself go through folder.path instead, so the shipped ones stay as they are.
std::string fixture(const std::string& name) {
    return std::string(QV_TEST_DATA_DIR) + "/datafiles/" + name;
}

// Turns the parser's own list types into plain vectors, so that one comparison covers the number
// of entries, their order and their content.
class DataFiles : public EngineTest {
protected:
    // Copies the entries below the filled count and no others. Each items[i] is dereferenced on
    // the way, so the result holds its own strings and does not depend on the list afterwards.
    std::vector<std::string> texts(DynArray<std::string, 10>& items) {
        std::vector<std::string> out;
        for (int i = 0; i < items.filled; ++i) {
            out.push_back(*items[i]);
        }
        return out;
    }
    std::vector<long double> values(DynArray<long double, 10>& list) {
        std::vector<long double> out;
        for (int i = 0; i < list.filled; ++i) {
            out.push_back(*list[i]);
        }
        return out;
    }
    // A coordinate that the file did not give is an empty optional, which differs from a
    // coordinate given as empty text. The defaulted comparison therefore tells a missing y from a
    // blank one.
    struct Row {
        std::optional<std::string> x, y, z;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows(DynArray<StrPoint, 10>& points) {
        std::vector<Row> out;
        for (int i = 0; i < points.filled; ++i) {
            out.push_back({points[i]->x, points[i]->y, points[i]->z});
        }
        return out;
    }
};

// Checks the string form of get_file_data, which returns the number of columns and hands the items
// over as text. In expressions.txt, "2*3" stays "2*3"; the long double form used in
// DataListFilesInBraces evaluates the same items.
TEST_F(DataFiles, ItemsAndColumnsOfDataListFiles) {
    struct Case {
        const char* file;
        int columns;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"columns.txt", 3, {"1", "2", "3", "4", "5", "6"}},
        {"columns-trailing-blank.txt", 1, {"1", "2", "3", "4", "5", "6"}},
        {"numbered.txt", 1, {"5", "7", "9"}},
        {"expressions.txt", 1, {"2*3", "SQRT[16]", "1E+1"}},
    };
    for (const Case& c : cases) {
        // A new list for each file keeps the comparison free of items that an earlier file left
        // behind.
        DynArray<std::string, 10> items;
        EXPECT_EQ(parser->get_file_data(items, fixture(c.file), -1), c.columns) << c.file;
        EXPECT_EQ(texts(items), c.items) << c.file;
    }
    DynArray<std::string, 10> items;
    parser->get_file_data(items, fixture("columns.txt"), -1);
    // The items lie row after row in one flat list, and the column to remove is counted from 1.
    // With 3 columns, 1 2 3 4 5 6 stands for the rows 1 2 3 and 4 5 6; taking out column 2 drops
    // the 2 and the 5.
    EXPECT_TRUE(Parser::rem_data_column(items, 3, 2));
    EXPECT_EQ(texts(items), (std::vector<std::string>{"1", "3", "4", "6"}));
    // Column 3 of 2 does not exist, and a list of 0 columns has none to remove: both calls must
    // answer false.
    EXPECT_FALSE(Parser::rem_data_column(items, 2, 3));
    EXPECT_FALSE(Parser::rem_data_column(items, 0, 1));
}

// A file that is missing and one that is empty both give 0 columns, so only the error text tells
// them apart. The same text must reach GetLastError and the message box.
TEST_F(DataFiles, FailuresAreReportedUnderTheFilesCaption) {
    struct Case {
        const char* file;
        std::string error;
    };
    const Case cases[] = {
        {"missing.txt", "Data File ' " + fixture("missing.txt") + " ' Could Not Be Located!"},
        {"empty.txt", "No Data Found In The ' " + fixture("empty.txt") + " ' Data File!"},
    };
    for (const Case& c : cases) {
        DynArray<std::string, 10> items;
        // Errors stay until they are cleared. Without this, the error of the previous file would
        // still be set when the next one is read.
        parser->ClearLastError();
        EXPECT_EQ(parser->get_file_data(items, fixture(c.file), -1), 0);
        EXPECT_EQ(parser->GetLastError(), c.error);
        // Stops the test here when no box was recorded, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_EQ(sink.messages.back(), (RecordedMessage{c.error, "Load Data Point File", 0x2030}));
    }
}

TEST_F(DataFiles, OnlyRegularFilesAreRead) {
    // A device never ends, a pipe blocks, a folder holds no values: none is a data file, and
    // each is refused at once with the reason.
    const std::string device = folder.path("zero.txt");
    // The link has an ordinary .txt name and leads to a device, so the refusal has to come from
    // what the path leads to and not from its name.
    std::filesystem::create_symlink("/dev/zero", device);
    std::filesystem::create_directory(folder.path("folder.txt"));
    // Without the pipe the path would simply be missing and the reason checked below would not
    // apply, so the test stops if it can't be made. The mode lets the owner read it, which rules
    // out permissions as the cause of the refusal.
    ASSERT_EQ(mkfifo(folder.path("pipe.txt").c_str(), 0600), 0);
    const std::string reason = " It is not a regular file (it is a folder, a device or a pipe).";
    // Each path is tried through a braced list in an expression and through the point reader. Both
    // have to give the same text, reason included.
    for (const std::string& path : {device, folder.path("folder.txt"), folder.path("pipe.txt")}) {
        EXPECT_EQ(run("MEAN[{" + path + "}]"),
                  "! Data File ' " + path + " ' Could Not Be Located!" + reason)
            << path;
        DynArray<StrPoint, 10> points;
        EXPECT_FALSE(parser->get_file_points(points, path, -1, false, false, false));
        EXPECT_EQ(parser->GetLastError(),
                  "Data File ' " + path + " ' Could Not Be Located!" + reason);
    }
}

// The answers follow from the items: the mean of 1 to 6 is 21/6 = 3.5, the evaluated expressions
// add up to 6 + 4 + 10 = 20, and numbered.txt gives 3 items, so COUNT plus 1 is 4.
TEST_F(DataFiles, DataListFilesInBraces) {
    expectLines({
        {"MEAN[{" + fixture("columns.txt") + "}]", " = 3.5"},
        {"SUMX[{" + fixture("expressions.txt") + "}]", " = 20"},
        {"COUNT[{" + fixture("numbered.txt") + "}] + 1", " = 4"},
        {"MEAN[{" + fixture("imaginary.txt") + "}]",
         "! An Imaginary Number Was Found In Data Point 2 In File " + fixture("imaginary.txt") +
             " : the error occurred in MEAN function call!"},
    });
    DynArray<long double, 10> list;
    // One imaginary value fails the whole list, and none of the numbers read before it remain. The
    // same list object is then filled by the next call.
    EXPECT_FALSE(parser->get_file_data(list, fixture("imaginary.txt"), -1));
    EXPECT_EQ(list.filled, 0);
    EXPECT_TRUE(parser->get_file_data(list, fixture("expressions.txt"), -1));
    EXPECT_EQ(values(list), (std::vector<long double>{6, 4, 10}));

    // A braced text is a file when it holds a drive or folder mark, or a dot and no comma
    // after a name; otherwise an inline list.
    expectLines({
        {"MEAN[{1.5,2.5}]", " = 2"},
        {"MEAN[{c:data}]", "! Data File ' c:data ' Could Not Be Located!"},
        {"MEAN[{data.txt}]", "! Data File ' data.txt ' Could Not Be Located!"},
        {"MEAN[{2.5}]", "! Two or more data points are expected in list for MEAN function call!"},
    });
}

// A recorded equation keeps the path of the file and not its values. Solving it gives the mean of
// 1 2 3, which is 2, and after the file is rewritten the mean of 10 20, which is 15, with no new
// recording in between.
TEST_F(DataFiles, ReplayReadsTheFileAgain) {
    folder.write("values.txt", "1 2 3\n");
    const std::string path = folder.path("values.txt");
    // The equation to record into is set before mapping is switched on, and both come before the
    // evaluation that fills ops and names.
    parser->equation = parser->equations.add();
    parser->mapping = true;
    parser->eval_exp("MEAN[{" + path + "}]", true, true, false);
    EXPECT_EQ(parser->equation->ops, (std::vector<int>{194, 197, 69, 195, 201}));
    EXPECT_EQ(parser->equation->names, (std::vector<std::string>{path}));
    EXPECT_EQ(parser->solve_equation(1, false, true, false), (Complex{2, 0}));
    folder.write("values.txt", "10 20\n");
    EXPECT_EQ(parser->solve_equation(1, false, true, false), (Complex{15, 0}));
}

// The file's first item is a plain 1 and its second reads the file again, so the error names data
// point 1: these numbers count from 0. The nesting limit is what ends the chain.
TEST_F(DataFiles, FilesThatReferToThemselvesEndAtTheNestingLimit) {
    const std::string path = folder.path("self.txt");
    folder.write("self.txt", "1 MEAN[{" + path + "}]\n");
    std::string answer = run("MEAN[{" + path + "}]");
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // reason from the innermost reading stands further on in the text and is looked for
    // separately.
    EXPECT_EQ(answer.rfind("! The Following Error Occurred While Loading Data Point 1", 0), 0u)
        << answer;
    EXPECT_NE(answer.find("is read through more than 8 data files"), std::string::npos);
}

// Files whose items each read the file of the next level: three levels of twenty would
// read eight thousand files for one list. The readings of one list are counted, and the
// list fails at the 257th file; two levels of ten (111 files) still read.
TEST_F(DataFiles, FilesThatMultiplyTheirReadingsEndAtTheFileLimit) {
    // Writes a bottom file with 1 2 and then, level by level, files whose items each sum the file
    // below. It returns the path of the topmost file; the prefix keeps the files of two chains
    // apart.
    auto chain = [&](const std::string& prefix, int levels, int items) {
        folder.write(prefix + "0.txt", "1 2\n");
        std::string below = folder.path(prefix + "0.txt");
        for (int level = 1; level <= levels; ++level) {
            std::string text;
            for (int i = 0; i < items; ++i)
                text += "SUMX[{" + below + "}] ";
            const std::string name = prefix + std::to_string(level) + ".txt";
            folder.write(name, text + "\n");
            below = folder.path(name);
        }
        return below;
    };
    // Each bottom file sums to 3, and 10 times 10 of them are read, which gives 300. The files
    // come to 1 + 10 + 100 = 111.
    EXPECT_EQ(run("SUMX[{" + chain("small", 2, 10) + "}]"), " = 300");
    // This chain is only four files deep, so the nesting limit of 8 can't be what stops it. The
    // first item of the top file alone needs 1 + 20 + 400 = 421 files, so the limit of 256 falls
    // within it and the error names data point 0.
    const std::string answer = run("SUMX[{" + chain("wide", 3, 20) + "}]");
    EXPECT_EQ(answer.rfind("! The Following Error Occurred While Loading Data Point 0", 0), 0u)
        << answer;
    EXPECT_NE(answer.find("one data list reads at most 256 data files"), std::string::npos)
        << answer;
}

TEST_F(DataFiles, PointFiles) {
    DynArray<StrPoint, 10> points;
    EXPECT_TRUE(
        parser->get_file_points(points, fixture("points-xyz.txt"), -1, false, false, false));
    EXPECT_EQ(rows(points), (std::vector<Row>{{"1", "2", "3"}, {"4", "5", "6"}}));

    // With the last argument true, each entry is a single value and the comma does not separate:
    // "1,5" stays one x, with no y and no z.
    DynArray<StrPoint, 10> single;
    EXPECT_TRUE(
        parser->get_file_points(single, fixture("single-values.txt"), -1, false, false, true));
    EXPECT_EQ(rows(single), (std::vector<Row>{{"1,5", {}, {}}, {"2", {}, {}}}));

    // A point without y: the first is reported by its number; OK keeps it, Cancel stops.
    const std::string file = fixture("points-missing-y.txt");
    DynArray<StrPoint, 10> kept;
    EXPECT_TRUE(parser->get_file_points(kept, file, -1, false, false, false));
    EXPECT_EQ(rows(kept), (std::vector<Row>{{"1", "2", {}}, {"3", {}, {}}, {"5", "6", {}}}));
    // The first and third points lack only z, which brings no notice. The one box is for the
    // second point, and its number counts from 1, unlike the data point numbers in the errors of
    // list files.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
              "Invalid data found in the ' " + file +
                  " ' data file at point number 2. There was no y value found for the data "
                  "point.  Please verify that there is x-y data values in this file and the file "
                  "format is correct.");
    EXPECT_EQ(sink.messages[0].flags, 0x2031u);
    sink.answer = qv::IDCANCEL;
    DynArray<StrPoint, 10> stopped;
    // After Cancel the call answers false, but the points read before the faulty one stay in the
    // list. A caller must go by the result and not by whether the list has entries.
    EXPECT_FALSE(parser->get_file_points(stopped, file, -1, false, false, false));
    EXPECT_EQ(rows(stopped), (std::vector<Row>{{"1", "2", {}}}));

    // Commas behind a point number hold no place: no point has begun.
    sink.answer = qv::IDOK;
    // The only point here has no y, so the answer has to be OK again by now: under Cancel a point
    // without y is not kept.
    folder.write("numbered-commas.txt", "0),,5\r\n");
    DynArray<StrPoint, 10> numbered;
    parser->get_file_points(numbered, folder.path("numbered-commas.txt"), -1, false, false, false);
    EXPECT_EQ(rows(numbered), (std::vector<Row>{{"5", {}, {}}}));

    DynArray<StrPoint, 10> none;
    EXPECT_FALSE(parser->get_file_points(none, fixture("missing.txt"), -1, false, false, false));
    EXPECT_EQ(parser->GetLastError(),
              "Data File ' " + fixture("missing.txt") + " ' Could Not Be Located!");
}

// A data point file and a data list file (the function solver's) that another editor
// saved, in any encoding and with any line ends, read as the same points and items.
TEST_F(DataFiles, EveryEncodingAndLineEndReadsTheSameData) {
    // "Größe" as a quoted x and "25°" among the values; the wider forms hold a letter
    // beyond the Western set.
    const std::string western = "\"Gr\xc3\xb6\xc3\x9f"
                                "e 1\", 25\xc2\xb0, 3\n"
                                "\n"
                                "2, 4, 3\n";
    // The literal is split after \x9a because a hex escape takes in every hex digit that follows;
    // joined to the 2 it would read as \x9a2. The "e 1" after \x9f is split off for the same
    // reason.
    const std::string wider = western + "\xe2\x88\x9a"
                                        "2, 5, 3\n";
    // The quotes around the first x are dropped and the blank inside it is kept. The degree sign
    // stays part of y, and the empty line between the rows adds no point.
    const std::vector<Row> westernRows = {{"Gr\xc3\xb6\xc3\x9f"
                                           "e 1",
                                           "25\xc2\xb0", "3"},
                                          {"2", "4", "3"}};
    std::vector<Row> widerRows = westernRows;
    widerRows.push_back({"\xe2\x88\x9a"
                         "2",
                         "5", "3"});
    const std::string list = "1 2\n3 4\n\n5 6\n";
    for (const encodedfiles::Form& form : encodedfiles::AllForms()) {
        SCOPED_TRACE(form.name);
        // The Western form can't hold the root sign, so it gets the shorter text and is compared
        // with the rows that lack the last point.
        const bool isWestern = form.encoding == encodedfiles::Encoding::western;
        folder.write("points.txt", encodedfiles::Encoded(isWestern ? western : wider, form));
        DynArray<StrPoint, 10> points;
        EXPECT_TRUE(
            parser->get_file_points(points, folder.path("points.txt"), -1, false, false, false));
        EXPECT_EQ(rows(points), isWestern ? westernRows : widerRows);

        folder.write("list.txt", encodedfiles::Encoded(list, form));
        DynArray<std::string, 10> items;
        // Three lines of two items give 2 columns in each form; the blank line neither adds an
        // item nor changes the count.
        EXPECT_EQ(parser->get_file_data(items, folder.path("list.txt"), -1), 2);
        EXPECT_EQ(texts(items), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    }
    EXPECT_TRUE(sink.messages.empty());
}

} // namespace
