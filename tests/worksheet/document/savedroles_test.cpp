// Texts in the roles other than a plain value that the document's graph sections and the
// data point files give them: a data set's name starts the keys of its points, and the x,
// y and z texts of a point are items of one comma-separated value (of one line of a data
// point file). Whatever a user can put into them reads back as it was.
#include "engine/datapoints.h"
#include "tests/support/savedtexts.h"
#include "tests/worksheet/document/documenttest.h"
#include "worksheet/document/datapointfile.h"

#include <set>

namespace {

class SavedRoles : public DocumentTest {
protected:
    // A graph of data sets named `names`, point i of set k at x = xs[k][i], y = 1 + i.
    GraphData& graphOfSets(TestDocument& document, const std::vector<std::string>& names,
                           const std::vector<std::vector<std::string>>& xs) {
        GraphData* graph = document.graphs.add();
        graph->SetName("G");
        for (std::size_t k = 0; k < names.size(); ++k) {
            StrDataPnts* set = graph->DataSets.add();
            set->SetName(names[k].c_str());
            for (std::size_t i = 0; i < xs[k].size(); ++i) {
                set->PutXDataPoint(xs[k][i].c_str(), static_cast<int>(i));
                set->PutYDataPoint(std::to_string(i + 1).c_str(), static_cast<int>(i));
            }
        }
        return *graph;
    }

    // Whether the file that `document` saves reads and saves again to the same bytes (a
    // new document writes its empty tool texts, which a loaded one leaves out).
    std::string savedTwice(TestDocument& document) {
        const std::string again = save(document, "again.qvd");
        auto third = load(again);
        return save(*third, "third.qvd") == again ? "" : again;
    }

    // The sets of the one graph of `document` as name -> x texts.
    static std::vector<std::pair<std::string, std::vector<std::string>>>
    setsOf(TestDocument& document) {
        std::vector<std::pair<std::string, std::vector<std::string>>> sets;
        for (StrDataPnts* set = document.graphs.gethead()->DataSets.gethead(); set != nullptr;
             set = set->next) {
            std::vector<std::string> xs;
            for (int i = 0; i <= set->GetMaxXYZPoint(); ++i)
                xs.push_back(set->GetXDataPoint(i) ? *set->GetXDataPoint(i) : "<none>");
            sets.emplace_back(set->name.value_or("<none>"), xs);
        }
        return sets;
    }
};

// Each finding: a name that a key line cannot start with, or a point whose x holds a comma,
// lost its points (and with "[" everything after it) on reopening.
TEST_F(SavedRoles, DataSetNamesAndCommaValuesOfTheFindingsReadBack) {
    struct Case {
        const char* what;
        std::string name;
        std::string x;
    };
    const Case cases[] = {
        {"a name that reads like a section header", "[S", "15"},
        {"a name that reads like a comment", ";T", "2"},
        {"a name with a leading blank", " lead", "3"},
        {"a name with an equals sign", "a=b", "4"},
        {"a name that starts with the escape", "\\x", "5"},
        {"an x that holds a comma", "S", "MAX[{1,7}]"},
        {"an x with blanks around it", "S", " 8 "},
    };
    for (const Case& c : cases) {
        auto document = newDocument();
        graphOfSets(*document, {c.name, "after"}, {{c.x, "1"}, {"9"}});
        document->graphs.gethead()->SetNote("the notes come after the data sets", 1, 2, 0, true);
        const std::string saved = save(*document);
        auto back = load(saved);
        EXPECT_EQ(messageTexts(), std::vector<std::string>()) << c.what;
        using Sets = std::vector<std::pair<std::string, std::vector<std::string>>>;
        EXPECT_EQ(setsOf(*back), (Sets{{c.name, {c.x, "1"}}, {"after", {"9"}}})) << c.what;
        EXPECT_EQ(back->graphs.gethead()->Notes.count(), 1) << c.what;
        EXPECT_EQ(savedTwice(*back), "") << c.what;
    }
}

// Names that need no escaping are written as before, and a file of an older version,
// which wrote every name as it is, reads as before.
TEST_F(SavedRoles, PlainNamesAndValuesAreWrittenAsBefore) {
    auto document = newDocument();
    graphOfSets(*document, {"Data 1", "x|y"}, {{"1", "2"}, {"3"}});
    const std::string saved = save(*document);
    EXPECT_NE(saved.find("\r\nData 1NumPts=2\r\nData 1Pt0=1,1,\r\nData 1Pt1=2,2,\r\n"),
              std::string::npos);
    EXPECT_NE(saved.find("\r\nx|yPt0=3,1,\r\n"), std::string::npos);
    auto old = load("t\r\n[SETUP]\r\nAngleType=0\r\n[GRAPHS]\r\nGraph1=G\r\n[Graph1]"
                    "\r\nNumDataSets=1\r\nDataSet1=a=b\r\n"
                    "a|bNumPts=1\r\na|bPt0=7,8,\r\n");
    EXPECT_EQ(messageTexts(), std::vector<std::string>());
    using Sets = std::vector<std::pair<std::string, std::vector<std::string>>>;
    EXPECT_EQ(setsOf(*old), (Sets{{"a=b", {"7"}}}));
}

// The property: generated names (any of "[", "]", ";", "#", "=", ",", "{", "}", quotes,
// bars, backslashes, blanks at either end, a no-break space, U+2028) and values that hold
// commas, braces and blanks read back field by field, and the file saves the same again.
TEST_F(SavedRoles, GeneratedNamesAndPointValuesReadBackFieldByField) {
    SavedTexts texts;
    // Values that evaluate (the reader evaluates every coordinate) and hold what a list
    // of items treats specially.
    auto value = [&texts] {
        const std::string a = std::to_string(texts.Below(90) + 1);
        const std::string b = std::to_string(texts.Below(90) + 1);
        switch (texts.Below(5)) {
        case 0:
            return "MAX[{" + a + "," + b + "}]";
        case 1:
            return " " + a + " ";
        case 2:
            return "MIN[{" + a + ", " + b + " ,3}]";
        case 3:
            return "(" + a + ")+" + b;
        default:
            return a;
        }
    };
    for (int round = 0; round < 120; ++round) {
        std::vector<std::string> names;
        std::set<std::string> distinct;
        while (names.size() < 3) {
            std::string name = texts.Name(10);
            if (distinct.insert(name).second)
                names.push_back(name);
        }
        std::vector<std::vector<std::string>> xs(3);
        for (auto& points : xs)
            for (std::size_t i = texts.Below(3) + 1; i > 0; --i)
                points.push_back(value());
        auto document = newDocument();
        GraphData& graph = graphOfSets(*document, names, xs);
        const std::string z = value();
        graph.DataSets.gethead()->PutZDataPoint(z.c_str());
        graph.DataSets.gethead()->SetLabel(texts.Text(12).c_str());
        const std::string saved = save(*document);
        auto back = load(saved);
        EXPECT_EQ(messageTexts(), std::vector<std::string>()) << round;
        const auto sets = setsOf(*back);
        ASSERT_EQ(sets.size(), 3u) << round;
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(sets[k].first, names[k]) << round;
            EXPECT_EQ(sets[k].second, xs[k]) << round << " set " << names[k];
        }
        StrDataPnts* first = back->graphs.gethead()->DataSets.gethead();
        EXPECT_EQ(first->GetZDataPoint() ? *first->GetZDataPoint() : "", z) << round;
        EXPECT_EQ(first->label.value_or(""), graph.DataSets.gethead()->label.value_or("")) << round;
        EXPECT_EQ(savedTwice(*back), "") << round;
    }
}

// A data point file (Save Data File, the data points editor) holds any x, y and z texts:
// generated ones, with blanks, commas, quotes and texts that read like a point number
// ("12)"), come back from the file field by field.
TEST_F(SavedRoles, DataPointFilesReadBackFieldByField) {
    SavedTexts texts(11);
    auto parser = newDocument();
    for (int round = 0; round < 150; ++round) {
        StrDataPnts set;
        set.SetName("s");
        const std::size_t count = texts.Below(4) + 1;
        std::vector<std::string> xs, ys;
        for (std::size_t i = 0; i < count; ++i) {
            xs.push_back(texts.Below(6) == 0 ? std::to_string(i) + ")" : texts.Text(12, true));
            ys.push_back(texts.Text(12, true));
            set.PutXDataPoint(xs.back().c_str(), static_cast<int>(i));
            set.PutYDataPoint(ys.back().c_str(), static_cast<int>(i));
        }
        const bool threeD = texts.Below(2) == 0;
        const std::string z = texts.Text(8, true);
        if (threeD)
            set.PutZDataPoint(z.c_str());
        const std::string path = folder.path("points.txt");
        ASSERT_EQ(qv::tools::SaveDataPoints(path, set, true), "");
        DynArray<StrPoint, 10> points;
        ASSERT_TRUE(parser->parser->get_file_points(points, path, -1, false, true, false))
            << round << ": " << folder.read("points.txt");
        ASSERT_EQ(points.filled, static_cast<int>(count))
            << round << ": " << folder.read("points.txt");
        for (std::size_t i = 0; i < count; ++i) {
            const StrPoint& point = *points[static_cast<int>(i)];
            EXPECT_EQ(point.x.value_or("<none>"), xs[i]) << round;
            EXPECT_EQ(point.y.value_or("<none>"), ys[i]) << round;
            EXPECT_EQ(point.z.value_or("<none>"), threeD ? z : "<none>") << round;
        }
    }
}

// A point without its x or its y keeps its place in a data point file: the comma of the
// missing x starts its line, the y missing in front of a z leaves two commas, which the
// reader takes as the place of a value, and an empty text is written in quotes, as is
// one that starts with U+FEFF.
TEST_F(SavedRoles, AMissingCoordinateKeepsItsPlaceInADataPointFile) {
    auto parser = newDocument();
    StrDataPnts set;
    set.SetName("holes");
    // U+FEFF in front of the file's first text is no byte-order mark of the file.
    set.PutXDataPoint("\xef\xbb\xbf"
                      "1",
                      0);
    set.PutYDataPoint("2", 0);
    set.PutYDataPoint("3", 1);
    set.PutXDataPoint("4", 2);
    set.PutXDataPoint("", 3); // an empty text, not a missing one
    set.PutZDataPoint("7");
    const std::string path = folder.path("holes.txt");
    ASSERT_EQ(qv::tools::SaveDataPoints(path, set, true), "");
    EXPECT_EQ(folder.read("holes.txt"), "\"\xef\xbb\xbf"
                                        "1\", 2, 7\r\n, 3, 7\r\n4, , 7\r\n\"\", , 7\r\n");
    DynArray<StrPoint, 10> points;
    parser->parser->get_file_points(points, path, -1, false, false, false);
    ASSERT_EQ(points.filled, 4);
    EXPECT_EQ(points[0]->x, "\xef\xbb\xbf"
                            "1");
    EXPECT_EQ(points[3]->x, "");
    EXPECT_EQ(points[3]->z, "7");
    EXPECT_EQ(points[1]->x.value_or("<none>"), "");
    EXPECT_EQ(points[1]->y, "3");
    EXPECT_EQ(points[1]->z, "7");
    EXPECT_EQ(points[2]->x, "4");
    EXPECT_EQ(points[2]->y, std::nullopt);
    EXPECT_EQ(points[2]->z, "7");
}

// A set of 20 000 points, 2-D and 3-D, saved as a data point file loads back whole: the
// reader's limit counts points, not the values they hold. A file of one point more than
// the limit is refused with the limit's own number.
TEST_F(SavedRoles, ALargeDataPointFileReadsBackWhole) {
    auto parser = newDocument();
    constexpr int count = 20000;
    for (const bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3-D" : "2-D");
        StrDataPnts set;
        set.SetName("large");
        for (int i = 0; i < count; ++i) {
            set.PutXDataPoint(std::to_string(i).c_str(), i);
            set.PutYDataPoint(("-" + std::to_string(i) + ".5").c_str(), i);
        }
        if (threeD)
            set.PutZDataPoint("7");
        const std::string path = folder.path("large.txt");
        ASSERT_EQ(qv::tools::SaveDataPoints(path, set, true), "");
        DynArray<StrPoint, 10> points;
        ASSERT_TRUE(parser->parser->get_file_points(points, path, -1, false, false, false))
            << parser->parser->GetLastError();
        ASSERT_EQ(points.filled, count);
        for (int i : {0, 1, count / 2, count - 1}) {
            EXPECT_EQ(points[i]->x, std::to_string(i));
            EXPECT_EQ(points[i]->y, "-" + std::to_string(i) + ".5");
            EXPECT_EQ(points[i]->z, threeD ? std::optional<std::string>("7") : std::nullopt);
        }
    }
    EXPECT_EQ(messageTexts(), std::vector<std::string>());

    const int limit = Parser::kMaxDataPoints;
    for (const int lines : {limit, limit + 1}) {
        std::string text;
        for (int i = 0; i < lines; ++i)
            text += std::to_string(i) + ", 1, 2\r\n";
        folder.write("limit.txt", text);
        const std::string path = folder.path("limit.txt");
        DynArray<StrPoint, 10> points;
        const bool read = parser->parser->get_file_points(points, path, -1, false, true, false);
        EXPECT_EQ(read, lines == limit) << lines;
        if (!read) {
            EXPECT_EQ(parser->parser->GetLastError(), "Too many data points found in the ' " +
                                                          path +
                                                          " ' data file, limit is 32767 points!");
        }
    }
}

// What the writer writes the reader reads whole: a set of more points than the reader
// takes is refused when it is saved, said as a file not saved (not as points found in it),
// and the file there stays as it was; a set at the limit is written and reads back whole. A point
// without any text writes an empty line, which the reader does not count.
TEST_F(SavedRoles, ASetOverTheReadersLimitIsRefusedWhenSaved) {
    auto parser = newDocument();
    const int limit = Parser::kMaxDataPoints;
    const struct {
        const char* what;
        int points; // numbered from 0
        bool withY;
        bool threeD;
        int gap; // a point left without any text, or -1
        bool written;
    } cases[] = {
        {"at the limit", limit, true, false, -1, true},
        {"one over", limit + 1, true, false, -1, false},
        {"one over, 3-D", limit + 1, true, true, -1, false},
        {"one over, single values", limit + 1, false, false, -1, false},
        {"one over with an empty point", limit + 1, true, false, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StrDataPnts set;
        set.SetName("many");
        for (int i = 0; i < c.points; ++i) {
            if (i == c.gap)
                continue;
            set.PutXDataPoint(std::to_string(i).c_str(), i);
            set.PutYDataPoint("1", i);
        }
        if (c.threeD)
            set.PutZDataPoint("2");
        folder.write("many.txt", "old");
        const std::string path = folder.path("many.txt");
        const std::string refusal = qv::tools::SaveDataPoints(path, set, c.withY);
        if (!c.written) {
            EXPECT_EQ(refusal, "File " + path +
                                   " was not saved. It would hold 32768 points, more "
                                   "than the 32767 that Quarvel reads from a data "
                                   "point file.");
            EXPECT_EQ(folder.read("many.txt"), "old");
            continue;
        }
        ASSERT_EQ(refusal, "");
        DynArray<StrPoint, 10> points;
        ASSERT_TRUE(parser->parser->get_file_points(points, path, -1, false, true, !c.withY))
            << parser->parser->GetLastError();
        EXPECT_EQ(points.filled, limit);
        EXPECT_EQ(points[points.filled - 1]->x, std::to_string(c.points - 1));
    }
    EXPECT_EQ(messageTexts(), std::vector<std::string>());
}

// A data point file that the file system refuses names the file and the reason.
TEST_F(SavedRoles, ADataPointFileNotWrittenNamesTheFileAndTheReason) {
    StrDataPnts set;
    set.PutXDataPoint("1", 0);
    const std::string path = folder.path("missing/points.txt");
    EXPECT_EQ(qv::tools::SaveDataPoints(path, set, true),
              "File " + path + " was not saved. The folder does not exist.");
}

// A graph's name is a value of the list of graphs (its section is numbered): names a
// section header would cut, and generated ones, read back and save the same again.
TEST_F(SavedRoles, GraphNamesReadBack) {
    SavedTexts texts(5);
    std::vector<std::string> names = {"a]b", "  padded  ", "[G]", "\\5D", "\"quoted\"", "x=y"};
    for (int round = 0; round < 30; ++round)
        names.push_back(texts.Name(12));
    for (const std::string& name : names) {
        auto document = newDocument();
        graphOfSets(*document, {"S"}, {{"1"}}).SetName(name.c_str());
        auto back = load(save(*document));
        EXPECT_EQ(messageTexts(), std::vector<std::string>()) << name;
        EXPECT_EQ(back->graphs.gethead()->Name, name);
        EXPECT_EQ(savedTwice(*back), "") << name;
    }
}

// A kept function entry (no "=": no name and body to load) keeps its label, line colour
// and line width through a save.
TEST_F(SavedRoles, AKeptFunctionKeepsItsLabelColourAndWidth) {
    auto document = load("t\r\n[SETUP]\r\nAngleType=0\r\n[GRAPHS]\r\nGraph1=G\r\n[Graph1]"
                         "\r\nFunction1=lost\r\nLabel1=the "
                         "label\r\nFuncLineColor1=1,2,3\r\nFuncLineWidth1=4\r\n");
    ASSERT_EQ(sink.messages.size(), 1u);
    const std::string saved = save(*document);
    EXPECT_NE(saved.find("\r\nFunction1=lost\r\nLabel1=the label\r\nFuncLineColor1=1,2,3\r\n"
                         "FuncLineWidth1=4\r\n"),
              std::string::npos)
        << saved;
    auto back = load(saved);
    EXPECT_EQ(savedTwice(*back), "");
}

// A colour whose parts are not three whole numbers from 0 to 255 is damage: its default is
// used, and the repaired notice names it.
TEST_F(SavedRoles, ADamagedColourIsNoticed) {
    for (const char* colour : {"300,0,0", "1,2", "1,2,3,4", "a,b,c", "1.5,2,3"}) {
        auto document = load("t\r\n[SETUP]\r\nAngleType=0\r\n[GRAPHS]\r\nGraph1=G\r\n[Graph1]"
                             "\r\nFunction1=f[x]=x\r\n"
                             "BackgroundColor=" +
                             std::string(colour) + "\r\n");
        ASSERT_EQ(sink.messages.size(), 1u) << colour;
        EXPECT_NE(sink.messages[0].text.find("BackgroundColor=" + std::string(colour) +
                                             " cannot be right; the default 64,128,128 is used."),
                  std::string::npos)
            << sink.messages[0].text;
        EXPECT_EQ(document->graphs.gethead()->BackgroundColor, RGB(64, 128, 128)) << colour;
    }
}

} // namespace
