// User functions, library functions, and the expansion of their calls.
#include "tests/engine/enginetest.h"
#include "tests/support/encodedfiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

namespace {

class Functions : public EngineTest {};

// The rows share one parser and run in order, so later ones rely on earlier definitions and
// variables. An argument must act as one unit in the body: h(b + 1) with b = 2 is 3*(3+1) = 12,
// while pasting b+1 bare into a*(a+1) would give 2+1*(2+1+1) = 6. Parameters are matched as whole
// names: in 2x + x2 the call k(5) replaces the x after the 2 but leaves the variable x2, giving
// 10+1 = 11.
TEST_F(Functions, DefinitionsAndCalls) {
    expectLines({
        {"f(x) = x^2 + 1", ""},
        {"f(3)", " = 10"},
        {"f(1+1)", " = 5"},
        {"g(x, y) = x*y", ""},
        {"g(2, 3)", " = 6"},
        {"g(f(1), 4)", " = 8"},
        {"h(a) = a*(a + 1)", ""},
        {"b = 2", ""},
        {"h(b + 1)", " = 12"},
        {"y = 5", ""},
        {"g(y, 2)", " = 10"},
        {"x2 = 1", ""},
        {"k(x) = 2x + x2", ""},
        {"k(5)", " = 11"},
        {"p(x, y) = x - y", ""},
        {"p(y, 2)", " = 3"}, // y is given for x; the y of the body is the second argument
        {"f(2 x2)", " = 5"},
        {"f(2 3)", "! Unbalanced parentheses in expression!"},
    });
    // The body is kept without its blanks and the name with square brackets, whichever brackets
    // were typed. The value is looked up by the short name, the other texts by slot, and slots
    // follow the order of definition.
    EXPECT_EQ(*parser->get_func_value("h"), "a*(a+1)");
    EXPECT_EQ(*parser->get_func_name(0), "f[x]");
    EXPECT_EQ(*parser->get_func_name_ex(0), "f(x)");
    EXPECT_EQ(*parser->get_func_str(1), "g[x,y] = x*y");
}

TEST_F(Functions, ADefinitionHasNoAnswerAndMarksTheFunctionsUnsaved) {
    // The flag is raised first so that the definition can be seen to clear it.
    parser->funcs_saved = true;
    EXPECT_EQ(parser->eval_exp("f(x) = x + 1", false, true, false), "");
    EXPECT_FALSE(parser->IsAnError());
    EXPECT_TRUE(parser->func_changed);
    EXPECT_FALSE(parser->funcs_saved);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Functions, RedefiningKeepsOneFunction) {
    run("f(x) = x");
    // The parameter's name differs, yet this replaces the first f: functions are told apart by
    // short name alone, and the new one keeps slot 0.
    run("f(t) = t^2");
    EXPECT_EQ(parser->functions.filled, 1);
    EXPECT_EQ(*parser->get_func_name(0), "f[t]");
    EXPECT_EQ(run("f(3)"), " = 9");
}

TEST_F(Functions, WrongDefinitionsAndCalls) {
    // g and f must exist before the table, since its rows on wrong argument counts and misplaced
    // brackets need a known function to call.
    run("g(x, y) = x*y");
    run("f(x) = x");
    // The q rows are refused when defined, before any call: a body may use only known variables
    // and functions, must use its parameter, and may not call q itself. A parameter can't take the
    // name of a built-in, a constant or i. The f rows fail on the call's own form: no bracket, an
    // empty argument, or a bracket left open.
    expectLines({
        {"g(2)", "! Function ' g[x,y] ' requires ' 2 ' dependent variables, ' 1 ' was used! "
                 "Commas may only be used to separate function parameters or define an "
                 "incremental variable!"},
        {"g(1,2,3)", "! Function ' g[x,y] ' requires ' 2 ' dependent variables, ' 3 ' were "
                     "used! Commas may only be used to separate function parameters or define an "
                     "incremental variable!"},
        {"q(x) = x + zz", "! Variable ' zz ' Has Not Yet Been Defined!"},
        {"q(x) = 2", "! Invalid function declaration, ' q[x] ' is not a function of ' x '!"},
        {"q(x) = q(x - 1)", "! Function ' q[x] ' can not be a function of itself!"},
        {"q(x) = w(x)", "! ' w ' is not currently defined as a function!"},
        {"q(sin) = 1", "! The variable ' sin ' is currently defined as an internal function, "
                       "please use another variable name in your function definition!"},
        {"q(PI) = 1", "! The variable ' PI ' is currently defined as an internal constant, "
                      "please use another variable name in your function definition!"},
        {"q(i) = 1", "! The character ' i ' is reserved for the use of complex numbers, please "
                     "use another variable name in your function definition!"},
        {"sin(x) = x", "! The 'sin' function can not be redefined!"},
        {"f*2", "! Brackets of type [ or ] expected for function call!"},
        {"f[1,,2]", "! Comma is out of place in f function call!"},
        {"f[,1]", "! Comma is out of place in f function call!"},
        {"f[1", "! Unbalanced function brackets in expression!"},
    });
}

TEST_F(Functions, CallsThatNeverEndAreStopped) {
    // The cycle takes three steps because a body may call only functions already defined. a has to
    // exist before b can use it, and only redefining a closes the loop. Each definition is
    // accepted, since neither body names its own function; the call is what runs into the nesting
    // limit.
    run("a(x) = x + 1");
    run("b(x) = a(x) * 2");
    run("a(x) = b(x) - 1"); // a and b now call each other
    EXPECT_EQ(run("a(1)"), "! The function calls of this statement are nested too deeply to be "
                           "expanded! A function may call itself through other functions.");
    // Here the calls do end, but the text outgrows the buffer. d makes four copies of its
    // argument, so e makes 4^4 = 256 and h would make 256^3, nearly 17 million. The last call
    // shows that e alone still fits and that the parser works on after both failures.
    run("d(x) = x + x + x + x");
    run("e(x) = d(d(d(d(x))))");
    run("h(x) = e(e(e(x)))");
    EXPECT_EQ(run("h(1)"), "! Not enough memory available in buffer to process expression!");
    EXPECT_EQ(run("e(1)"), " = 256");
}

// Functions are found through an index beside them; whatever changes the functions, a
// lookup finds what a scan of the slots would find, and a call reaches the right body.
TEST_F(Functions, LookupsFollowEveryChangeOfTheFunctions) {
    // Function fk adds k, so fk(100) = 100+k tells which body was reached. Only f0 to f24 exist at
    // first, while the checks below ask for names up to f26, so missing names are tested too.
    for (int k = 0; k < 25; ++k)
        run("f" + std::to_string(k) + "(x) = x + " + std::to_string(k));
    // The reference for the index: it walks every slot up to the capacity, skips the empty ones
    // and answers the first slot with that short name, or -1. It uses none of the parser's
    // lookups, so a stale index can't mislead it.
    auto scan = [&](const std::string& name) {
        for (int slot = 0; slot < parser->functions.capacity; ++slot)
            if (const ::Function* f = parser->functions.items[static_cast<std::size_t>(slot)])
                if (f->short_name == name)
                    return slot;
        return -1;
    };
    auto expectLikeAScan = [&](const char* after) {
        for (int k = 0; k < 27; ++k) {
            const std::string name = "f" + std::to_string(k);
            const int slot = scan(name);
            // The cursor is set to a known slot so that the check after function_named can see
            // whether the lookup moved it. That check has to come before find_function, which
            // isn't held to the same rule here.
            parser->functions.cursor = 0;
            EXPECT_EQ(parser->function_named(name),
                      slot >= 0 ? parser->functions.items[static_cast<std::size_t>(slot)] : nullptr)
                << name << " after " << after;
            EXPECT_EQ(parser->functions.cursor, 0) << "function_named selects nothing";
            EXPECT_EQ(parser->find_function(name + "[x]"), slot) << name << " after " << after;
            // A missing function isn't called, as the call would answer with an error instead of a
            // number.
            if (slot >= 0) {
                EXPECT_EQ(run(name + "(100)"), " = " + std::to_string(100 + k)) << after;
            }
        }
        // graphf isn't one of the numbered names, so it needs its own check. It is present in only
        // one of the rounds.
        EXPECT_EQ(parser->find_function("graphf"), scan("graphf")) << after;
    };
    expectLikeAScan("declaring");
    // Removing f3 shifts f4 and all later functions by one slot, so slots remembered from before
    // would now point at the wrong functions.
    EXPECT_TRUE(parser->delete_function(parser->find_function("f3")));
    expectLikeAScan("deleting one, which moves those above it down");
    parser->functions.add(new ::Function("graphf[x]", "x")); // as a graph's replay adds one
    expectLikeAScan("an add from outside the parser");
    // f3 returns behind the functions declared before it, so its slot no longer matches its
    // number, and f25 is now found where earlier rounds expected nothing.
    run("f3(x) = x + 3");
    run("f25(x) = x + 25");
    expectLikeAScan("declaring again");
    // Both calls go straight to the list, not through the parser. The exchange swaps f0 and f1:
    // the names stay the same and only their slots differ, so a lookup that checked just for the
    // presence of a name would miss it.
    parser->functions.remove(parser->find_function("graphf"));
    parser->functions.switcher(0, 1);
    expectLikeAScan("a removal and an exchange from outside");
    // With no functions left, each lookup must answer null or -1, and no call is made.
    parser->delete_all_funcs();
    expectLikeAScan("deleting all");
}

class LibraryFunctions : public EngineTest {
protected:
    // The first text is the main library, the second the user's. BOTH stands in each with a
    // different sum, so its answer shows which library wins. LOOP, HALF, PING and PONG are wrong
    // on purpose: the libraries load with them, and the error comes only when one is called. The
    // line "SQ=" has no brackets and is a description, not a second function.
    void SetUp() override {
        useLibraries("[GENERAL]\r\n"
                     "SQ[X]=X^2\r\n"
                     "SQ=The square of X.\r\n"
                     "TWICE[X]=2*SQ[X]/(X)\r\n"
                     "ADD[A,B]=A+B\r\n"
                     "LOOP[X]=LOOP[X]+1\r\n"
                     "HALF[X,Y]=X/2\r\n"
                     "PING[X]=PONG[X]+1\r\n"
                     "PONG[X]=PING[X]-1\r\n"
                     "[OTHER]\r\n"
                     "BOTH[X]=X+100\r\n",
                     "[MINE]\r\n"
                     "BOTH[X]=X+200\r\n"
                     "CUBE[X]=X^3\r\n");
    }
};

// SQ[1+1] is (1+1)^2 = 4, where bare text would give 1+1^2 = 2. ADD[B,2] passes a variable named
// like the second parameter: with B = 5 the answer is 5+2 = 7, whereas replacing A and then B in
// turn would also turn the passed B into 2 and give 4. BOTH[1] is 101, so the main library goes
// before the user's.
TEST_F(LibraryFunctions, CallsExpandWithTheirArgumentsInParentheses) {
    // The order of rows matters: ADD[B,2] is refused until B = 5 is set. Names match in any case,
    // with either kind of bracket. A user function's calls to library functions are checked when
    // it is defined, so both g rows fail without g being called. PING and PONG call each other and
    // end at the same nesting limit as user functions.
    expectLines({
        {"SQ[1+1]", " = 4"},
        {"sq(3)", " = 9"},
        {"TWICE[3]", " = 6"},
        {"ADD[B,2]", "! ' B ' can not be identified as a variable or a constant!"},
        {"B = 5", ""},
        {"ADD[B,2]", " = 7"},
        {"BOTH[1]", " = 101"},
        {"CUBE[2]", " = 8"},
        {"SQ[1,2]", "! Function ' SQ ' requires ' 1 ' dependent variables, ' 2 ' were used! "
                    "Commas may only be used to separate function parameters or define an "
                    "incremental variable!"},
        {"LOOP[1]", "! The library function ' LOOP[X] = LOOP[X]+1 ' can not be a function of "
                    "itself!"},
        {"HALF[4,1]", "! Invalid library function, ' HALF ' is not a function of ' Y ' !"},
        {"PING[1]", "! The function calls of this statement are nested too deeply to be "
                    "expanded! A function may call itself through other functions."},
        {"SQ 2", "! Brackets of type [ or ] expected for function call!"},
        {"SQ(x) = x", "! ' SQ ' has already been defined as a mathematical library function. You "
                      "can not redefine this function! Please choose another name!"},
        {"f(x) = SQ(x) + 1", ""},
        {"f(3)", " = 10"},
        {"g(x) = SQ(x, 1)", "! Function ' SQ ' requires ' 1 ' dependent variables, ' 2 ' were "
                            "used! Commas may only be used to separate function parameters or "
                            "define an incremental variable!"},
        {"g(x) = SQ + x", "! Bracket of type ' [ ' expected for call to function ' SQ ' !"},
    });
    // The lookup takes the bare name in any case or the full name with its parameters. A hit
    // leaves its entry in found_lib_function, so the check of the value has to follow the ADD
    // lookup directly.
    EXPECT_TRUE(parser->is_library_function("cube"));
    EXPECT_TRUE(parser->is_library_function("ADD[A,B]"));
    EXPECT_EQ(parser->found_lib_function->value, "A+B");
    EXPECT_FALSE(parser->is_library_function("nothing"));
}

// The libraries are kept in memory between statements, yet every change of a file shows in
// the next statement: a rewrite that keeps the size and the modification time, a file
// replaced by a rename, and a file that went away.
TEST_F(LibraryFunctions, AnEditedLibraryIsSeenByTheNextStatement) {
    const std::string user = folder.path("user/QuarvelUser.lib");
    // This first call makes sure the old text has been read, so that the later answers test
    // noticing a change and not a first load.
    EXPECT_EQ(run("CUBE[2]"), " = 8");
    struct stat before {};
    ASSERT_EQ(stat(user.c_str(), &before), 0);
    // Only the exponent differs from what SetUp wrote, which keeps the length equal. Whoever edits
    // either text must keep the two equally long, or the size alone would give the change away.
    // CUBE[2] must go from 2^3 = 8 to 2^4 = 16.
    folder.write("user/QuarvelUser.lib", "[MINE]\r\nBOTH[X]=X+200\r\nCUBE[X]=X^4\r\n");
    // The times are those taken before the rewrite, in the order utimensat expects: access first,
    // then modification.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, user.c_str(), times, 0), 0);
    EXPECT_EQ(run("CUBE[2]"), " = 16");

    // The file is written under another name and moved over the old one, so the path now leads to
    // a different file. CUBE isn't in it and must be gone, while SQ from the main library still
    // answers.
    folder.write("user/next.lib", "[MINE]\r\nQUAD[X]=4*X\r\n");
    std::filesystem::rename(folder.path("user/next.lib"), user);
    EXPECT_EQ(run("QUAD[2]"), " = 8");
    EXPECT_FALSE(parser->is_library_function("CUBE"));
    EXPECT_EQ(run("SQ[3]"), " = 9");

    std::filesystem::remove(user);
    // Cleared so that the first message checked below comes from the lookup that finds the file
    // gone.
    sink.messages.clear();
    EXPECT_FALSE(parser->is_library_function("QUAD"));
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages[0].caption, "File Access");
}

// A user library that another editor saved in UTF-16 (or with other line ends) is read
// as its text: its functions are called as those of a UTF-8 file.
TEST_F(LibraryFunctions, AUserLibraryInAnyEncodingIsRead) {
    // The two escaped bytes are a superscript three in UTF-8, a character outside ASCII, so that
    // the encodings really differ in more than plain letters. The description also holds "P[x] =",
    // which must not break the reading of the functions around it.
    const std::string user = "[MINE]\r\n"
                             "CUBE[X]=X^3\r\n"
                             "CUBE=Returns P[x] = x\xc2\xb3, the cube.\r\n"
                             "TRIPLE[X]=3*X\r\n";
    for (const encodedfiles::Form& form : encodedfiles::AllForms()) {
        folder.write("user/QuarvelUser.lib", encodedfiles::Encoded(user, form));
        // A new parser for each form, so that no library text from the form before can answer the
        // call. The sum is 8+3 = 11 and needs both functions, the one before the description and
        // the one after it.
        parser = std::make_unique<Parser>(folder.path("lib") + "/", folder.path("user") + "/");
        EXPECT_EQ(run("CUBE[2] + TRIPLE[1]"), " = 11") << form.name;
        EXPECT_TRUE(sink.messages.empty()) << form.name;
    }
}

// A category written twice, in another case and with blanks, is one category: the
// functions under its second header are called too. A function that no category lists is
// told once, by its line, however many statements look the libraries up.
TEST_F(LibraryFunctions, ACategoryWrittenTwiceIsReadWholeAndAnUnlistedLineIsToldOnce) {
    folder.write("user/QuarvelUser.lib", "[CaseCat]\r\nQA[x]=x*2\r\n[ casecat ]\r\n"
                                         "QC[x]=x*3\r\n  QI[x]=x\r\n");
    parser = std::make_unique<Parser>(folder.path("lib") + "/", folder.path("user") + "/");
    // Cleared after the parser is built, so the single message counted below was raised by the
    // statements. There are three of them, and a complaint repeated for each would make the count
    // 3.
    sink.messages.clear();
    expectLines({
        {"QC[1]", " = 3"},
        {"QA[1] + QC[2]", " = 8"},
        {"SQ[2]", " = 4"},
    });
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find("line 5, \"   QI[x]=x \""), std::string::npos)
        << sink.messages[0].text;
}

TEST_F(LibraryFunctions, AMissingLibraryFileIsReportedAndLeftOut) {
    ScratchFolder empty;
    sink.messages.clear();
    // The folder holds neither library, so the constructor reports two files, the main one first.
    // The messages are cleared before it, as here its own reports are what is counted.
    Parser alone(empty.path() + "/", empty.path() + "/");
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].caption, "File Access");
    EXPECT_EQ(sink.messages[0].text, "The Quarvel function library file \" " + empty.path() +
                                         "/Quarvel.lib \" could not be opened! If the file "
                                         "exist's, check your system level access privilages.");
    // A null lib_file marks the library that couldn't be opened; plain arithmetic doesn't need it
    // and goes on working.
    EXPECT_EQ(alone.lib_file, nullptr);
    EXPECT_EQ(alone.eval_exp("2+2", true, true, false), " = 4");
}

// Every function of the shipped library, called with arguments whose value is known.
TEST_F(Functions, TheShippedLibraryEvaluates) {
    // The fixture's parser is replaced by one whose main library is the shipped file, with the
    // scratch folder as the user's.
    parser = std::make_unique<Parser>(shippedLibraryFolder(), folder.path() + "/");
    // Angles are in degrees, as COT[45] = 1 shows. Many rows can be checked by hand or against
    // each other: DEPRSYD[1000,100,5,1] is 900*5/15 = 300, CAPRECOV less SINKFUND is the interest
    // 1000*0.05 = 50, and POISSONPROB[2,3] is e^-2*2^3/3!, so the mean comes before the count.
    // Conversions are tested in both directions, which catches a factor used the wrong way round.
    expectLines({
        {"COT[45]", " = 1"},
        {"SEC[60]", " = 2"},
        {"CSC[30]", " = 2"},
        {"ACOT[1]", " = 45"},
        {"ASEC[2]", " = 60"},
        {"ACSC[2]", " = 30"},
        {"COTH[1]", " = 1.3130352854993"},
        {"SECH[0]", " = 1"},
        {"CSCH[1]", " = 0.85091812823932"},
        {"PERCENT[200,15]", " = 30"},
        {"PCHANGE[80,100]", " = 25"},
        {"PERCENTOF[30,200]", " = 15"},
        {"PCTINCREASE[200,15]", " = 230"},
        {"PCTDECREASE[200,15]", " = 170"},
        {"CPOUND[1000,0.05,10]", " = 1628.8946267774"},
        {"PVALUE[1000,0.05,10]", " = 613.91325354076"},
        {"SINKFUND[1000,0.05,10]", " = 79.504574965462"},
        {"CAPRECOV[1000,0.05,10]", " = 129.50457496546"},
        {"SERIESFV[100,0.05,10]", " = 1257.7892535548"},
        {"SERIESPV[100,0.05,10]", " = 772.17349291845"},
        {"GRADIENTPV[100,0.05,10]", " = 3165.2047875535"},
        {"LOANBALANCE[1000,0.05,10,5]", " = 560.68703605288"},
        {"CONTCPOUND[1000,0.05,10]", " = 1648.7212707001"},
        {"EFFRATE[0.12,12]", " = 0.126825030132"},
        {"SIMPLEINT[1000,0.05,3]", " = 150"},
        // LN[2]/LN[1.05] divides the 14-digit operands 0.69314718055995 and
        // 0.048790164169432: 14.2066990828905..., where the true value is 14.2066990828904...
        {"NPERIODS[1000,2000,0.05]", " = 14.206699082891"},
        {"DOUBLETIME[0.05]", " = 14.206699082891"},
        {"DEPRSL[1000,100,5]", " = 180"},
        {"DEPRSYD[1000,100,5,1]", " = 300"},
        {"DEPRDDB[1000,5,1]", " = 400"},
        {"DPU[10,100]", " = 0.1"},
        {"DPO[10,100,5]", " = 0.02"},
        {"DPMO[10,100,5]", " = 20000"},
        {"TPYIELD[10,100]", " = 0.90483741803596"},
        {"YIELDTODPMO[0.99]", " = 10000"},
        {"ZUPPER[10,4,2]", " = 3"},
        {"ZLOWER[1,4,2]", " = 1.5"},
        {"CIRCLEAREA[2]", " = 12.566370614359"},
        {"CIRCUMFERENCE[2]", " = 12.566370614359"},
        {"SPHEREVOLUME[2]", " = 33.51032163829"},
        {"SPHEREAREA[2]", " = 50.265482457436"},
        {"CYLVOLUME[2,3]", " = 37.699111843077"},
        {"CONEVOLUME[2,3]", " = 12.566370614359"},
        {"TRIANGLEAREA[3,4,5]", " = 6"},
        {"DISTANCE[0,0,3,4]", " = 5"},
        {"SLOPE[0,0,2,4]", " = 2"},
        {"CTOF[100]", " = 212"},
        {"FTOC[212]", " = 100"},
        {"CTOK[0]", " = 273.15"},
        {"KTOC[0]", " = -273.15"},
        {"MITOKM[1]", " = 1.609344"},
        {"KMTOMI[1.609344]", " = 1"},
        {"FTTOM[1]", " = 0.3048"},
        {"MTOFT[0.3048]", " = 1"},
        {"INTOCM[1]", " = 2.54"},
        {"CMTOIN[2.54]", " = 1"},
        {"LBTOKG[1]", " = 0.45359237"},
        {"KGTOLB[0.45359237]", " = 1"},
        {"GALTOL[1]", " = 3.785411784"},
        {"LTOGAL[3.785411784]", " = 1"},
        {"POISSONPROB[2,3]", " = 0.18044704431548"},
        {"GEOMPROB[0.5,3]", " = 0.125"},
    });
}

} // namespace
