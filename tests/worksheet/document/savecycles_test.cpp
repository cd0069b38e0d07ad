// Documents that once lost data on a save, or loaded damage without a word: each is loaded,
// saved, loaded again and saved again; the two saved files must be the same, so every
// variable, range, data set, text line and setting survives the cycle.
#include "tests/worksheet/document/documenttest.h"

namespace {

// The tests hand bytes to cycle() and then look into `reloaded`, the document that has been
// through a save. Checks on it therefore cover both what the reader understood and what the writer
// put down.
class SaveCycles : public DocumentTest {
protected:
    // Loads `bytes`, saves, loads the saved file and saves it again; answers the first
    // saved file and keeps the reloaded document.
    std::string cycle(const std::string& bytes) {
        // `first` lives only for this call, so whatever a test wants to inspect afterwards has to
        // be read from `reloaded`.
        auto first = load(bytes);
        const std::string saved = save(*first);
        reloaded = load(saved);
        // The check is non-fatal: a fatal one cannot stand in a function that returns a value, and
        // this way the caller's own checks still run after a difference.
        EXPECT_EQ(save(*reloaded, "again.qvd"), saved);
        // Two equal files alone would not show text lost by the first save, because both would
        // lack it. Comparing with the text as first loaded does.
        EXPECT_EQ(reloaded->text, first->text);
        return saved;
    }

    // Looks only in the first graph of `reloaded`, so cycle() must have run on a document with at
    // least one graph. The name is matched by exact case; a stored point "1,2," is answered as
    // "1,2", and a coordinate that is null as an empty string.
    std::string firstPoint(const char* set) {
        for (StrDataPnts* data = reloaded->graphs.gethead()->DataSets.gethead(); data;
             data = data->next)
            if (data->name && *data->name == set) {
                const std::string* x = data->GetXDataPoint(0);
                const std::string* y = data->GetYDataPoint(0);
                return (x ? *x : "") + "," + (y ? *y : "");
            }
        // Holds no comma, so it cannot be mistaken for a point, which is answered with one even
        // when both coordinates are missing.
        return "no set";
    }

    // Null until cycle() has run. Each further call replaces the document, which ends the life of
    // every pointer or reference taken from the earlier one.
    std::unique_ptr<TestDocument> reloaded;
};

// A display setting must not decide what is stored: with `show_inc_vars` off, a range left out of
// the file would be gone after the next load.
TEST_F(SaveCycles, RangesAreWrittenWhateverTheListShows) {
    for (bool shown : {true, false}) {
        auto document = newDocument();
        document->parser->show_inc_vars = shown;
        document->parser->eval_exp("n = 0, 10, 11", true, true, false);
        document->parser->eval_exp("k = 3", true, true, false);
        const std::string saved = save(*document);
        // The search starts with a line break, so the entry must begin its line, and k=3 must
        // follow directly, without a range of its own.
        EXPECT_NE(saved.find("\r\nn=0 (0,10,11,1)\r\nk=3\r\n"), std::string::npos) << saved;
        // Saving may not leave the setting changed, even if the writer has to work around it to
        // get the ranges out.
        EXPECT_EQ(document->parser->show_inc_vars, shown);
        cycle(saved);
        // "n = 0, 10, 11" runs to 10 in 11 points; both numbers must come back from the file, not
        // just the current value 0.
        EXPECT_EQ(reloaded->parser->get_var_hilimit("n"), (Complex{10, 0}));
        EXPECT_EQ(reloaded->parser->get_var_numpoints("n"), 11);
    }
}

TEST_F(SaveCycles, DataSetsWhoseNamesDifferInCaseKeepTheirOwnPoints) {
    // The keys of the two sets differ only in case, such as ptsPt0 and PTSPt0. A lookup that
    // ignored case, as is usual for INI files, would find the same key for both sets and give them
    // the same point.
    cycle("[SETUP]\r\n[GRAPHS]\r\nGraph1=G\r\n[Graph1]\r\nNumDataSets=2\r\n"
          "DataSet1=pts\r\nDataLineWidth1=1\r\nptsNumPts=1\r\nptsPt0=1,2,\r\n"
          "DataSet2=PTS\r\nDataLineWidth2=1\r\nPTSNumPts=1\r\nPTSPt0=5,6,\r\n");
    EXPECT_EQ(firstPoint("pts"), "1,2");
    EXPECT_EQ(firstPoint("PTS"), "5,6");
}

TEST_F(SaveCycles, TextLinesThatLookLikeSectionHeadersStayText) {
    // The texts put a header at the start, in the middle and at the end, alone or with entries
    // below it that would mean something in a real section: a variable, a font height, a graph.
    const std::vector<std::string> texts = {
        "a\r\n[DECLARED VARIABLES]",
        "[DECLARED VARIABLES]\r\nb = 2",
        "a\r\n[DECLARED FUNCTIONS]\r\n[DECLARED VARIABLES]\r\nx=1",
        "[SETUP]",
        "[FONT]\r\nHeight=3\r\n[GRAPHS]\r\nGraph1=G",
        "[DECLARED VARIABLES]\r\n\r\n",
    };
    for (const std::string& text : texts) {
        // With a function declared, the file holds a real declaration as well as the text that
        // imitates one; without it, the imitation stands alone. The reader has to tell them apart
        // in both cases.
        for (bool withDeclarations : {false, true}) {
            auto document = newDocument();
            document->text = text;
            if (withDeclarations)
                document->parser->eval_exp("f[x] = x+1", true, true, false);
            std::string saved = save(*document);
            // Each round starts from the file of the round before, so a change that adds up
            // slowly, such as a line gained or lost at each save, shows as well.
            for (int round = 0; round < 3; ++round) {
                saved = cycle(saved);
                EXPECT_EQ(reloaded->text, text) << round;
                // The next four checks look for text that leaked into the document: x=1 and b = 2
                // from imitated variable sections, Graph1=G from an imitated graph list. The
                // function f must exist exactly when it was really declared.
                EXPECT_FALSE(reloaded->parser->is_variable("x")) << text;
                EXPECT_FALSE(reloaded->parser->is_variable("b")) << text;
                EXPECT_EQ(reloaded->parser->is_function("f"), withDeclarations) << text;
                EXPECT_EQ(reloaded->graphs.count(), 0) << text;
            }
        }
    }
    // Messages are not cleared between the texts, so this one check covers every load above.
    EXPECT_EQ(messageTexts(), std::vector<std::string>());
}

TEST_F(SaveCycles, CarriageReturnsAloneEndLinesToo) {
    // The section values differ from the defaults 14 and -13 that the reader falls back on, so
    // finding them proves that the sections were recognized and not skipped.
    const std::string lines[] = {"x = 1",     "[DECLARED VARIABLES]", "x=1",
                                 "[SETUP]",   "AnsPrecision=10",      "[FONT]",
                                 "Height=-20"};
    for (const char* end : {"\r", "\n", "\r\n"}) {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + end;
        cycle(bytes);
        // The break before the first section header ends the text's last line and is not part of
        // the text, whichever break the file uses.
        EXPECT_EQ(reloaded->text, "x = 1") << end;
        EXPECT_EQ(reloaded->parser->get_var_value("x"), (Complex{1, 0}));
        EXPECT_EQ(reloaded->parser->answer_format().Precision, 10);
        EXPECT_EQ(reloaded->font.Height, -20);
    }
    // All three kinds of break in one file: each ends exactly one line, and CR LF does not count
    // as two. The text is held with CR LF throughout.
    auto mixed = load("one\rtwo\nthree\r\n[SETUP]\rAngleType=1\n");
    EXPECT_EQ(mixed->text, "one\r\ntwo\r\nthree");
    EXPECT_EQ(mixed->parser->angle_mode, 1);
}

// A repaired document says once what it lost; the file itself is left as it was. One of
// whose bytes the reading left out or replaced, or read as a mixture of UTF-8 and the
// Western set, is written back by no plain save.
struct Repair {
    // May hold null bytes, so a literal with nulls inside needs its length given; otherwise the
    // string would end at the first one.
    std::string bytes;
    std::vector<std::string> reported; // the lines of the one message
    // Selects which of the two closing sentences the message must carry, and so whether a plain
    // save may write to the opened file.
    bool saveAsksName = false;
};

TEST_F(SaveCycles, DamageIsRepairedAndReportedInOneMessage) {
    const std::string complete = readFixture(fixture("worksheet-complete.qvd"));
    // Finds Weight in the last [FONT] of the file, since the text could hold such a line too.
    // Cutting here ends the file on a whole line; cutting 8 bytes later keeps "Weight=4" and ends
    // it within a line.
    const std::size_t weight = complete.find("Weight=", complete.rfind("[FONT]"));
    // The literal is split because a hex escape takes every hex digit that follows, and E is one.
    // It holds 28 bytes without its terminator, the number that the message reports.
    static constexpr char appendedBytes[] = "\x7f"
                                            "ELF\x02\x01\x01\0\0\0\xff\xfe[GRAPHS]=\x03\r\nrest";
    const std::string binary(appendedBytes, sizeof appendedBytes - 1);
    static constexpr char withNulls[] = "x=1\r\nab\0cd\r\ny=2\0\r\nz=3\r\n[SETUP]\r\n";
    std::string uncountedKeys;
    // Makes the graph's section large without naming a data set or note, while its counts are
    // 2147483647. A reader that tried each counted number in turn would hardly come to an end.
    for (int i = 0; i < 3000; ++i)
        uncountedKeys += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    // Later checks pick entries by position (0, 1, 6, 8, 11 and the last), so a new entry must not
    // shift these or follow the last one without changing them. In the entry of 33 bytes, the text
    // and two headers take 23, which leaves the 10 reported; with CR LF breaks the tail would
    // count 13.
    const std::vector<Repair> repairs = {
        {"1/3\r\n[SETUP]\r\nAnsZeroPrecision=0\r\nVarZeroPrecision=nan\r\nAnsPrecision=0\r\n"
         "VarPrecision=-1\r\nAnsFormat=7\r\nVarFormat=1\r\nAnsDecPoint=0\r\nVarDecPoint=0\r\n"
         "AnsLeadSign=0\r\nVarLeadSign=0\r\nAngleType=12\r\n",
         {"[SETUP] AnsZeroPrecision=0 cannot be right; the default 1.0e-12 is used.",
          "[SETUP] VarZeroPrecision=nan cannot be right; the default 1.0e-12 is used.",
          "[SETUP] AnsPrecision=0 cannot be right; the default 14 is used.",
          "[SETUP] VarPrecision=-1 cannot be right; the default 14 is used.",
          "[SETUP] AnsFormat=7 cannot be right; the default 0 is used.",
          "[SETUP] AngleType=12 cannot be right; the default 0 is used."}},
        {"[SETUP]\r\n[MATRIX PARAMETERS]\r\nNumberOfMatrices=1\r\n[Matrix0]\r\nName=M\r\n"
         "NumRows=-3\r\nNumCols=3\r\nValue(0,0)=1\r\nValue(1,2)=7\r\n",
         {"[Matrix0] NumRows=-3 of matrix \"M\" cannot be right; the 2 that its cells fill are "
          "used."}},
        {complete.substr(0, weight),
         {"[FONT] ends before Weight, Italic, Underline, StrikeOut, CharSet, OutPrecision, "
          "ClipPrecision, Quality, PitchAndFamily, Color: the file may have been cut short; "
          "they take their defaults."}},
        {complete.substr(0, weight + 8), // "Weight=4" of 400
         {"The file ends in the middle of a line: it was cut short, and the value of its last "
          "line may be incomplete.",
          "[FONT] ends before Italic, Underline, StrikeOut, CharSet, OutPrecision, "
          "ClipPrecision, Quality, PitchAndFamily, Color: the file may have been cut short; "
          "they take their defaults."}},
        {"[SETUP]\r\n[GRAPHS]\r\nGraph1=G\r\nGraph2=H\r\n[Graph1]\r\nNumDataSets=1\r\n"
         "DataSet1=s\r\nsNumPts=3\r\nsPt0=1,2,\r\nsPt1=2,3,\r\n",
         {"Data set \"s\" of graph \"G\" lacks point #2 and may lack more: they are lost.",
          "Graph \"H\" is listed without its section [Graph2]: its definition was lost, and it "
          "is loaded empty."}},
        // Cut inside the sections, before [SETUP]. (One cut inside its text reads as a
        // worksheet without sections, whose last line ends without a break.)
        {"x = 1\r\n[DECLARED VARIABLES]\r\nr=2\r\n[DECLARED FUNCTIONS]\r\nf[x]=x^2\r\n",
         {"The file ends before its [SETUP] section: it was cut short, and what followed is "
          "lost. Declarations, settings, font, tool inputs and graphs that are missing take "
          "their defaults."}},
        {complete + binary,
         {"The file ends in 28 bytes of binary data that no document holds: they were left "
          "out."},
         true},
        // Counted in the file's bytes, not in those of its line breaks made CR LF.
        {std::string("x = 1\n[SETUP]\n[GRAPHS]\n\x01\0\x02\nab\ncd\n", 33),
         {"The file ends in 10 bytes of binary data that no document holds: they were left "
          "out."},
         true},
        {std::string(withNulls, sizeof withNulls - 1),
         {"The file holds 2 null or control characters, which no text or value holds: left "
          "out, every line and value kept."},
         true},
        // Western bytes among UTF-8 letters are stray (a file in the Western set throughout
        // is read whole, and told as information).
        {"caf\xc3\xa9 at 25 \xb0"
         "C, \xb5=3\r\n[SETUP]\r\n",
         {"The file holds 2 bytes that are not UTF-8: read in the Western (Windows-1252) "
          "character set, every other letter as it was; the file is saved in UTF-8."},
         true},
        {"[SETUP]\r\n[GRAPHS]\r\nGraph1=G\r\n[Graph1]\r\nNumDataSets=2147483647\r\n"
         "NumNotes=2147483647\r\n" +
             uncountedKeys,
         {"Graph \"G\" counts 2147483647 data sets; 2147483647 of them have no name and could "
          "not be loaded.",
          "Graph \"G\" counts 2147483647 notes; 2147483647 of them lack their text or a "
          "position and could not be wholly loaded."}},
        {"[SETUP]\r\n[FONT]\r\nFaceName=Arial\r\nHeight=-1000000\r\nWidth=-2147483648\r\n"
         "Weight=700\r\nCharSet=999\r\n[STAT PLOTTING PARAMETERS]\r\n"
         "StatPlottingNumIntervals=2147483647\r\nStatPlottingSetIntervals=1\r\n"
         "StatPlottingPrecision=0\r\n[CURVE FITTING PARAMETERS]\r\n"
         "DeridUzitingNumCoefficients=100000\r\n",
         {"[FONT] Height=-1000000 cannot be right; the default -13 is used.",
          "[FONT] Width=-2147483648 cannot be right; the default 0 is used.",
          "[FONT] CharSet=999 cannot be right; the default 0 is used.",
          "[CURVE FITTING PARAMETERS] DeridUzitingNumCoefficients=100000 cannot be right; the "
          "default 2 is used.",
          "[STAT PLOTTING PARAMETERS] StatPlottingPrecision=0 cannot be right; the default 14 "
          "is used.",
          "[STAT PLOTTING PARAMETERS] StatPlottingNumIntervals=2147483647 cannot be right; the "
          "default 10 is used."}},
        {"[SETUP]\r\n[GRAPHS]\r\nGraph1=G\r\n[Graph1]\r\nFunction1=f[x]=x\r\n"
         "FuncLineWidth1=2147483647\r\nNumDataSets=1\r\nDataSet1=s\r\nDataLineWidth1=0\r\n",
         {"[Graph1] FuncLineWidth1=2147483647 cannot be right; the default 1 is used.",
          "[Graph1] DataLineWidth1=0 cannot be right; the default 1 is used."}},
        {"[SETUP]\r\n[GRAPHS]\r\nGraph1=G\r\n[Graph1]\r\nFunction1=f[x]=x\r\nType=1\r\n"
         "Depth=2147483647\r\nMarginLeft2D=-2147483648\r\nDefaultMarginTop2D=10001\r\n",
         {"[Graph1] Depth=2147483647 cannot be right; the default 20 is used.",
          "[Graph1] MarginLeft2D=-2147483648 cannot be right; the default 67 is used.",
          "[Graph1] DefaultMarginTop2D=10001 cannot be right; the default 16 is used."}},
        // An axis beyond what a graph can hold; a 3-D view no chart can draw.
        {"[SETUP]\r\n[GRAPHS]\r\nGraph1=G\r\n[Graph1]\r\nXAxisVariable=x(0,1,2000000000)\r\n"
         "ZAxisVariable=y(-2,2,21)\r\nType=1111\r\nPerspectiveDepth=nan\r\nXRotation=1e300\r\n"
         "YRotation=-45\r\nScale=0\r\nDefaultYTranslate=abc\r\nFunction1=h[x,y]=x^2-y^2\r\n",
         {"[Graph1] XAxisVariable=x(0,1,2000000000) cannot be right; the default x(0,1,25) is "
          "used.",
          "[Graph1] PerspectiveDepth=nan cannot be right; the default 20.000 is used.",
          "[Graph1] XRotation=1e300 cannot be right; the default 25.000 is used.",
          "[Graph1] Scale=0 cannot be right; the default 1.000 is used.",
          "[Graph1] DefaultYTranslate=abc cannot be right; the default 0.000 is used."}},
    };
    for (const Repair& repair : repairs) {
        // The comparison below takes the whole list of messages, so those of the previous repair
        // must be gone.
        sink.messages.clear();
        auto document = load(repair.bytes);
        // The lines are joined in the order given, so the order in which the reader reports its
        // repairs is checked too.
        std::string lines;
        for (const std::string& line : repair.reported)
            lines += (lines.empty() ? "" : "\n") + line;
        const std::string writtenBack =
            repair.saveAsksName
                ? "Nothing is written back to it: Save asks for a name, as Save As does."
                : "Nothing is written back to it until the document is saved.";
        // Comparing the full list proves that there is one message however many repairs were made,
        // with its exact wording, title and flags.
        EXPECT_EQ(sink.messages,
                  std::vector<RecordedMessage>({{"File data of \"" + folder.path("in.qvd") +
                                                     "\" could not be completely loaded and was "
                                                     "repaired, your file may be corrupt! " +
                                                     writtenBack + "\n\n" + lines,
                                                 "File Open", 0x2030}}));
        // Must come before the save below: it shows that loading alone, even with repairs, does
        // not touch the file.
        EXPECT_EQ(folder.read("in.qvd"), repair.bytes) << "nothing is written back";
        const std::string saved = save(*document);
        // Drops the repair message, so that only what the saved file itself causes is counted.
        sink.messages.clear();
        cycle(saved);
        EXPECT_EQ(messageTexts(), std::vector<std::string>()) << "the saved file is whole";
    }
    // What the repairs kept.
    auto whole = load(complete);
    // Entry 6 is the complete worksheet with binary data behind it; cutting that off must cost
    // nothing that stood before it.
    auto appended = load(repairs[6].bytes);
    EXPECT_EQ(appended->text, whole->text);
    EXPECT_EQ(appended->parser->get_var_value("r"), (Complex{2.5, 0}));
    auto settings = load(repairs[0].bytes);
    // AnsPrecision=0 was replaced by 14, hence the 14 digits after the point.
    EXPECT_EQ(settings->parser->eval_exp("1/3", true, true, false), " = 0.33333333333333");
    // VarFormat=1 stood beside the refused AnsFormat=7 and is kept: values are judged one by one,
    // not by section.
    EXPECT_EQ(settings->parser->variable_format().Format, 1);
    auto nulls = load(repairs[8].bytes);
    // Only the two nulls go: "ab", null, "cd" closes up to "abcd", and the lines after them
    // survive.
    EXPECT_EQ(nulls->text, "x=1\r\nabcd\r\ny=2\r\nz=3");
    auto font = load(repairs[11].bytes);
    EXPECT_EQ(font->font, DocumentFont());
    EXPECT_EQ(font->parameters.StatPlottingNumIntervals, 10);
    // The refused interval count falls back to 10, while the valid setting next to it stays on.
    EXPECT_TRUE(font->parameters.StatPlottingSetIntervals);
    // The last entry: the X axis with 2000000000 points falls back to its default, while the Z
    // axis keeps its 21.
    auto view = load(repairs.back().bytes);
    const GraphData& graph = *view->graphs.gethead();
    EXPECT_EQ(graph.XAxisVariable->points, GraphData::DefaultAxisPoints);
    EXPECT_EQ(graph.ZAxisVariable->points, 21);
    EXPECT_EQ(graph.PerspectiveDepth, 20.0f);
    EXPECT_EQ(graph.YRotation, -45.0f) << "a value within the view's range is kept";
    EXPECT_EQ(graph.Scale, 1.0f);
    auto matrix = load(repairs[1].bytes);
    const QvdMatrix& m = matrix->parameters.Matrices.at(0);
    // The cells given are (0,0) and (1,2). The highest row index is 1, so the refused -3 becomes 2
    // rows, and the cell in the second row is still there.
    EXPECT_EQ(m.rows, 2);
    EXPECT_EQ(m.cols, 3);
    EXPECT_STREQ(m.GetStrValue(1, 2), "7");
}

// A document in the Western set, text and sections, opens with its letters and is saved
// in UTF-8 with every letter kept, lines that were not touched too.
TEST_F(SaveCycles, AWesternDocumentIsSavedInUtf8WithItsLetters) {
    // Bytes of the Western set, one for each accented letter or sign. The literals break off
    // before C because it would be read as part of the hex escape.
    const std::string western = "caf\xe9 at 25 \xb0"
                                "C, \xb5=3\r\nt\xb0 = 2\r\n[DECLARED VARIABLES]\r\n"
                                "t\xb0=2\r\n[SETUP]\r\nAngleType=1\r\n[GRAPHS]\r\n"
                                "Graph1=Temp \xb0"
                                "C\r\n[Graph1]\r\nHeader=\xb5 by day\r\n";
    auto document = load(western);
    // Fatal, because the next check reads the first message.
    ASSERT_EQ(sink.messages.size(), 1u);
    // Flagged as information and not as a repair, since nothing was lost.
    EXPECT_EQ(sink.messages[0].flags, qv::MB_ICONINFORMATION | qv::MB_TASKMODAL)
        << sink.messages[0].text;
    // Each Western byte above 0x7F becomes two bytes here, for example \xe9 becomes \xc3\xa9.
    const std::string text = "caf\xc3\xa9 at 25 \xc2\xb0"
                             "C, \xc2\xb5=3\r\nt\xc2\xb0 = 2";
    EXPECT_EQ(document->text, text);
    // The name in the declaration section must be converted just like the text, or the worksheet's
    // t° would no longer match its variable.
    EXPECT_EQ(document->parser->get_var_value("t\xc2\xb0"), (Complex{2, 0}));
    GraphData& graph = *document->graphs.gethead();
    EXPECT_EQ(graph.Name, "Temp \xc2\xb0"
                          "C");
    // Changes one line only; the save must still convert the lines that were left alone.
    document->text += "\r\ny = 3";
    const std::string saved = save(*document);
    // These three bytes are U+FFFD in UTF-8, the character that stands in for one that could not
    // be read.
    EXPECT_EQ(saved.find("\xef\xbf\xbd"), std::string::npos) << "a letter was replaced";
    // Searching backwards from position 0 can only match at the start, so this tests that the file
    // begins with the text.
    EXPECT_EQ(saved.rfind(text + "\r\ny = 3\r\n", 0), 0u);
    EXPECT_NE(saved.find("Graph1=Temp \xc2\xb0"
                         "C"),
              std::string::npos);
    EXPECT_NE(saved.find("Header=\xc2\xb5 by day"), std::string::npos);
    sink.messages.clear();
    auto again = load(saved);
    // The saved file is plain UTF-8, so opening it has nothing left to tell.
    EXPECT_EQ(messageTexts(), std::vector<std::string>());
    EXPECT_EQ(again->text, text + "\r\ny = 3");
    EXPECT_EQ(again->graphs.gethead()->Name, graph.Name);
}

// Cancel of the opening stops the reading of a graph's data sets however many it counts.
TEST_F(SaveCycles, CancelStopsTheReadingOfDataSets) {
    // The count is far above the 3000 sets that really follow, so neither number may decide when a
    // cancelled reading ends.
    std::string bytes = "[SETUP]\r\n[GRAPHS]\r\nGraph1=G\r\n[Graph1]\r\nNumDataSets=2147483647\r\n";
    for (int k = 1; k <= 3000; ++k)
        bytes += "DataSet" + std::to_string(k) + "=s" + std::to_string(k) + "\r\n";
    struct CancelAfter : DocumentProgress {
        int asked = 0;
        // Answers no 100 times and yes from the 101st question on.
        bool Cancelled() override { return ++asked > 100; }
    } progress;
    folder.write("in.qvd", bytes);
    auto document = newDocument();
    // Calls read() directly, because the progress object has to be passed along; a cancelled
    // reading answers false.
    EXPECT_FALSE(document->read(folder.path("in.qvd"), &progress));
    // Exactly 101 questions: the reader stops at the first yes and does not ask again.
    EXPECT_EQ(progress.asked, 101);
    // The graph itself is already in the list when the cancel comes, with only part of its sets.
    EXPECT_LT(document->graphs.gethead()->DataSets.count(), 3000);
}

} // namespace
