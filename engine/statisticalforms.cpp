/*
 * Maps numeric codes to descriptions of statistical functions and computes their values. A Form
 * tells whether the function takes a list, how many further values it reads, which checks with
 * which messages belong to them, and which callback computes the result. The table is filled once,
 * on the first call of form(), which then hands out pointers into it. evaluate() turns the
 * arguments into long double values, runs the callback on the parser and rounds the result to
 * double. It applies none of the checks itself; they are data carried by the Form.
 */
#include "engine/statisticalforms.h"

#include "engine/builtintable.h"
#include "engine/parser.h"
#include "numerics/datalist.h"
#include "numerics/probability.h"
#include "numerics/roundeddecimal.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace statistical {

namespace {

using namespace builtin;
using L = DataList;
using V = const long double*;

// The numbers are stored in single bytes, so value and other must fit a signed char and the
// messages 0 to 255. Without a replayMessage both messages are the same: check(1, Test::Positive,
// 54, 50) keeps 54 and 50, while leaving out the 50 would store 54 twice. The rows pass -1 as
// value when the test concerns the list and not one of the values.
Check check(int value, Test test, int message, int replayMessage = -1, int other = -1) {
    Check c;
    c.value = static_cast<signed char>(value);
    c.test = test;
    c.other = static_cast<signed char>(other);
    c.message = static_cast<unsigned char>(message);
    c.replayMessage = static_cast<unsigned char>(replayMessage < 0 ? message : replayMessage);
    return c;
}

Check positive(int value, int message, int replayMessage = -1) {
    return check(value, Test::Positive, message, replayMessage);
}

// The message is fixed at 41, so the rows and the inverse forms report a bad probability alike.
Check probability(int value) {
    return check(value, Test::Probability, 41);
}

Form make(int f, bool list, int values, Compute compute, std::initializer_list<Check> checks = {}) {
    Form form;
    form.f = f;
    form.list = list;
    form.values = values;
    form.compute = compute;
    int i = 0;
    for (const Check& c : checks) {
        form.checks[static_cast<std::size_t>(i++)] = c;
    }
    return form;
}

// A form of the list alone.
Form ofList(int f, Compute compute, bool closingTest = true) {
    // The list is the sole input here, so the form has no further values and no checks. The
    // quartiles 101 and 102 are the two rows that turn closingTest off.
    Form form = make(f, true, 0, compute);
    form.closingTest = closingTest;
    return form;
}

// A list form with further values; those of two or three values make no surplus test.
Form listAnd(int f, int values, Compute compute, std::initializer_list<Check> checks = {}) {
    Form form = make(f, true, values, compute, checks);
    // A form with one further value, such as RANK, gets true; NORPROB with two and CPM with three
    // get false.
    form.surplusTest = values == 1;
    return form;
}

// surplusTest keeps the default of Form here; the Table constructor later clears it for certain
// plain forms.
Form plain(int f, int values, Compute compute, std::initializer_list<Check> checks = {}) {
    return make(f, false, values, compute, checks);
}

// The three forms of a distribution: the cumulative probability, the density and the
// inverse. `parameters` tests the parameters of all three; `density` adds the density's own
// test of x; the inverse first tests its probability.
void distribution(std::pair<int, Form>* rows, int code, int f, int values, Compute cdf, Compute pdf,
                  Compute x, std::initializer_list<Check> parameters, Check density = Check{}) {
    // Both the codes and the function numbers run on by one, so the constant passed as f must be
    // followed directly by those of the density and the inverse. With code 127 the cumulative form
    // gets 127, the density 128 and the inverse 129. The inverse is made without checks because
    // its probability has to take slot 0.
    Form forms[3] = {plain(f, values, cdf, parameters), plain(f + 1, values, pdf, parameters),
                     plain(f + 2, values, x)};
    std::size_t count = parameters.size();
    // A negative value in the default Check means that there is no extra test. Otherwise the test
    // goes behind the parameter checks: with the two of BETACDF it lands in slot 2.
    if (density.value >= 0) {
        forms[1].checks[count] = density;
    }
    forms[2].checks[0] = probability(0);
    std::size_t i = 1;
    // The parameter checks move up by one slot behind the probability, so the inverse needs one
    // slot more than the cumulative form. Their value indexes stay the same, because the inverse
    // takes its probability where the other two take x.
    for (const Check& c : parameters) {
        forms[2].checks[i++] = c;
    }
    // The caller's array must have room for three rows.
    for (int k = 0; k < 3; ++k) {
        rows[k] = {code + k, forms[k]};
    }
}

// A probability argument as the decimal it was typed as, its tail above exact.
qv::Probability typed(long double p) {
    // evaluate() hands arguments over as long double, and the cast brings this one back to double
    // for decimalProbability. The inverse forms and NORMX use it for their probability argument.
    return qv::decimalProbability(static_cast<double>(p));
}

// The reciprocal of the sum of the reciprocals: 3 and 6 give 1/3 + 1/6 = 0.5 and so 2. The
// divisions go through the parser's complex_div, so a zero in the list is treated as the parser
// treats that division, and the real part of the last quotient is the result.
long double presist(Parser& p, L& list) {
    Complex sum;
    bool first = true;
    qv::forEachValue(list, [&](long double r) {
        Complex reciprocal = p.complex_div({1, 0}, {static_cast<double>(r), 0});
        // The first reciprocal is taken over as it is, since adding it to zero would turn a
        // negative zero into a positive one.
        sum = first ? reciprocal : Complex{sum.re + reciprocal.re, sum.im + reciprocal.im};
        first = false;
    });
    return p.complex_div({1, 0}, sum).re;
}

struct Table {
    // The code is the index. Codes that no row fills, such as 116 or 187 to 190, keep a default
    // Form, which form() recognizes by its negative f.
    std::array<Form, 202> forms{};

    Table() {
        // Each row pairs a code with its form. One function can have two codes, one for plain
        // values and one for a list, as NORPROB has with 91 and 92. The indexes in the checks are
        // those of v in the callback, so reordering the arguments means changing both. The order
        // of the checks counts too: COMB and PERM test both numbers as integers before comparing
        // them.
        std::pair<int, Form> rows[] = {
            {69, ofList(MEAN, [](Parser& p, L& l, V) { return p.mean(l); })},
            {70, ofList(GMEAN, [](Parser& p, L& l, V) { return p.gmean(l); })},
            {71, ofList(HMEAN, [](Parser& p, L& l, V) { return p.hmean(l); })},
            {72, ofList(QMEAN, [](Parser& p, L& l, V) { return p.qmean(l); })},
            {73, ofList(MEDIAN, [](Parser& p, L& l, V) { return p.median(l); })},
            {74, ofList(MODE, [](Parser& p, L& l, V) { return p.mode(l); })},
            {75, ofList(MIN, [](Parser& p, L& l, V) { return p.minimum(l); })},
            {76, ofList(MAX, [](Parser& p, L& l, V) { return p.maximum(l); })},
            {77, ofList(SUMX, [](Parser& p, L& l, V) { return p.sumx(l); })},
            {78, ofList(SUMXSQ, [](Parser& p, L& l, V) { return p.sumxsq(l); })},
            {79, ofList(SUMDEV, [](Parser& p, L& l, V) { return p.sumdev(l); })},
            {80, ofList(AVGDEV, [](Parser& p, L& l, V) { return p.avgdev(l); })},
            {81, ofList(SUMDEVSQ, [](Parser& p, L& l, V) { return p.sumdevsq(l); })},
            {82, ofList(RANGE, [](Parser& p, L& l, V) { return p.range(l); })},
            {83,
             ofList(COUNT, [](Parser&, L& l, V) { return static_cast<long double>(l.filled); })},
            {84, listAnd(RANK, 1, [](Parser& p, L& l, V v) { return p.rank(l, v[0]); })},
            {85, ofList(SVAR, [](Parser& p, L& l, V) { return p.svariance(l); })},
            {86, ofList(PVAR, [](Parser& p, L& l, V) { return p.pvariance(l); })},
            {87, ofList(SSTDEV, [](Parser& p, L& l, V) { return p.stdev(l, true); })},
            {88, ofList(PSTDEV, [](Parser& p, L& l, V) { return p.stdev(l, false); })},
            {89, ofList(STSTDEV, [](Parser& p, L& l, V) { return p.ststdev(l); })},
            {90, plain(NORDIST, 3, [](Parser& p, L&, V v) { return p.normpdf(v[0], v[1], v[2]); },
                       {positive(1, 55)})},
            {91, plain(NORPROB, 4,
                       [](Parser& p, L&, V v) { return p.normprob1(v[0], v[1], v[2], v[3]); },
                       {positive(1, 55)})},
            {92,
             listAnd(NORPROB, 2, [](Parser& p, L& l, V v) { return p.normprob2(l, v[0], v[1]); },
                     {check(-1, Test::ListVaries, 55)})},
            {93,
             plain(NORMX, 3, [](Parser& p, L&, V v) { return p.normx1(v[0], v[1], typed(v[2])); },
                   {check(2, Test::NotAboveOne, 32), positive(1, 55)})},
            {94, listAnd(NORMX, 1, [](Parser& p, L& l, V v) { return p.normx2(l, typed(v[0])); },
                         {check(0, Test::NotAboveOne, 32), check(-1, Test::ListVaries, 55)})},
            {95, listAnd(WSNORM, 1,
                         [](Parser& p, L& l, V v) {
                             // The fraction is dropped towards zero, so 2.9 becomes 2 and -2.9
                             // becomes -2.
                             return p.wsnormtest(l, static_cast<int>(std::trunc(v[0])));
                         })},
            {96, plain(ZSCORE, 3, [](Parser& p, L&, V v) { return p.zscore1(v[0], v[1], v[2]); })},
            {97, listAnd(ZSCORE, 1, [](Parser& p, L& l, V v) { return p.zscore2(l, v[0]); })},
            {98, ofList(SKEW, [](Parser& p, L& l, V) { return p.skew(l); })},
            {99, ofList(KURT, [](Parser& p, L& l, V) { return p.kurt(l); })},
            {100, listAnd(PRCTLE, 1, [](Parser& p, L& l, V v) { return p.percentile(l, v[0]); })},
            {101, ofList(
                      LQRTLE, [](Parser& p, L& l, V) { return p.percentile(l, 25); }, false)},
            {102, ofList(
                      UQRTLE, [](Parser& p, L& l, V) { return p.percentile(l, 75); }, false)},
            {103,
             plain(COMB, 2, [](Parser& p, L&, V v) { return p.binoco(v[0], v[1]); },
                   {check(0, Test::NonNegativeInteger, 19), check(1, Test::NonNegativeInteger, 19),
                    check(0, Test::NotBelowOther, 27, 27, 1)})},
            {104,
             plain(PERM, 2, [](Parser& p, L&, V v) { return p.permutate(v[0], v[1]); },
                   {check(0, Test::NonNegativeInteger, 19), check(1, Test::NonNegativeInteger, 19),
                    check(0, Test::NotBelowOther, 27, 27, 1)})},
            {105, plain(ERF, 1, [](Parser& p, L&, V v) { return p.erff(v[0]); })},
            {106, plain(ERFC, 1, [](Parser& p, L&, V v) { return p.erffc(v[0]); })},
            {107, ofList(RMS, [](Parser& p, L& l, V) { return p.qmean(l); })},

            {108, plain(RAND, 2, [](Parser& p, L&, V v) { return p.uniformdev(v[0], v[1]); })},
            {109, plain(RAND, 0, [](Parser& p, L&, V) { return p.uniformdev(0, 1); })},
            {110, plain(NORDEV, 2, [](Parser& p, L&, V v) { return p.normaldev(v[0], v[1]); })},
            {111, plain(NORDEV, 0, [](Parser& p, L&, V) { return p.normaldev(0, 1); })},
            {112, plain(EXPDEV, 1, [](Parser& p, L&, V v) { return p.exponentialdev(v[0]); })},
            {113, plain(EXPDEV, 0, [](Parser& p, L&, V) { return p.exponentialdev(1); })},
            {114, plain(RAYDEV, 2, [](Parser& p, L&, V v) { return p.rayleighdev(v[0], v[1]); })},
            {115, plain(RAYDEV, 0, [](Parser& p, L&, V) { return p.rayleighdev(1, 0); })},
            {117,
             plain(BERDEV, 1, [](Parser& p, L&, V v) { return p.berdev(v[0]); }, {probability(0)})},
            {118, plain(BETADEV, 2, [](Parser& p, L&, V v) { return p.betadev(v[0], v[1]); },
                        {positive(0, 42), positive(1, 43)})},
            {119, plain(BNLDEV, 2,
                        [](Parser& p, L&, V v) {
                            // The first value is cut to a whole number, 7.9 to 7, while the
                            // probability passes unchanged.
                            return p.bnldev(static_cast<int>(std::trunc(v[0])), v[1]);
                        },
                        {positive(0, 44), probability(1)})},
            {120, plain(CAUDEV, 2, [](Parser& p, L&, V v) { return p.caudev(v[0], v[1]); })},
            {121, plain(CHIDEV, 1, [](Parser& p, L&, V v) { return p.chidev(v[0]); },
                        {positive(0, 45)})},
            {122,
             plain(DEXPDEV, 2,
                   [](Parser& p, L&, V v) { return p.dexpdev(v[0], static_cast<double>(v[1])); })},
            {123, plain(FDEV, 2, [](Parser& p, L&, V v) { return p.fdev(v[0], v[1]); },
                        {positive(0, 45), positive(1, 45)})},
            {124, plain(GAMDEV, 2, [](Parser& p, L&, V v) { return p.gamdev(v[0], v[1]); },
                        {positive(0, 42), positive(1, 43)})},
            {125, plain(LOGDEV, 2, [](Parser& p, L&, V v) { return p.logdev(v[0], v[1]); })},
            {126, plain(NCHIDEV, 2, [](Parser& p, L&, V v) { return p.nchidev(v[0], v[1]); },
                        {check(0, Test::AboveOne, 46), check(1, Test::NonNegative, 48)})},

            {169, plain(CP, 3, [](Parser& p, L&, V v) { return p.cp(v[0], v[1], v[2]); })},
            {170, listAnd(CP, 2, [](Parser& p, L& l, V v) { return p.cp(l, v[0], v[1]); })},
            {171, plain(CPL, 3, [](Parser& p, L&, V v) { return p.cpl(v[0], v[1], v[2]); })},
            {172, listAnd(CPL, 1, [](Parser& p, L& l, V v) { return p.cpl(l, v[0]); })},
            {173, plain(CPU, 3, [](Parser& p, L&, V v) { return p.cpu(v[0], v[1], v[2]); })},
            {174, listAnd(CPU, 1, [](Parser& p, L& l, V v) { return p.cpu(l, v[0]); })},
            {175, plain(CPK, 4, [](Parser& p, L&, V v) { return p.cpk(v[0], v[1], v[2], v[3]); })},
            {176, listAnd(CPK, 2, [](Parser& p, L& l, V v) { return p.cpk(l, v[0], v[1]); })},
            {177,
             plain(CPM, 5, [](Parser& p, L&, V v) { return p.cpm(v[0], v[1], v[2], v[3], v[4]); })},
            {178, listAnd(CPM, 3, [](Parser& p, L& l, V v) { return p.cpm(l, v[0], v[1], v[2]); })},
            {179, plain(PP, 3, [](Parser& p, L&, V v) { return p.cp(v[0], v[1], v[2]); })},
            {180, listAnd(PP, 2, [](Parser& p, L& l, V v) { return p.pp(l, v[0], v[1]); })},
            {181, plain(PPL, 3, [](Parser& p, L&, V v) { return p.cpl(v[0], v[1], v[2]); })},
            {182, listAnd(PPL, 1, [](Parser& p, L& l, V v) { return p.ppl(l, v[0]); })},
            {183, plain(PPU, 3, [](Parser& p, L&, V v) { return p.cpu(v[0], v[1], v[2]); })},
            {184, listAnd(PPU, 1, [](Parser& p, L& l, V v) { return p.ppu(l, v[0]); })},
            {185, plain(PPK, 4, [](Parser& p, L&, V v) { return p.cpk(v[0], v[1], v[2], v[3]); })},
            {186, listAnd(PPK, 2, [](Parser& p, L& l, V v) { return p.ppk(l, v[0], v[1]); })},
            {191, ofList(SRESIST, [](Parser& p, L& l, V) { return p.sumx(l); })},
            {192, ofList(PRESIST, [](Parser& p, L& l, V) { return presist(p, l); })},
        };
        // The copy replaces whole forms, so the changes to surplusTest below have to come after
        // it. If a code stood in two rows, the later one would win.
        for (auto& [code, f] : rows) {
            forms[static_cast<std::size_t>(code)] = f;
        }
        // The readers of four and five values make the surplus test themselves.
        for (Form& f : forms) {
            // This concerns NORPROB with four values, CPK, CPM and PPK in their plain forms. List
            // forms are left out because listAnd has already decided for them, and the
            // distributions added below have at most three values.
            if (!f.list && f.values >= 4) {
                f.surplusTest = false;
            }
        }
        // The counting functions read non-negative integers and make no surplus test.
        forms[103].surplusTest = false;
        forms[104].surplusTest = false;

        // One buffer serves all the distributions, so put() must follow each call before the next
        // one overwrites d.
        std::pair<int, Form> d[3];
        auto put = [&] {
            for (auto& [code, f] : d) {
                forms[static_cast<std::size_t>(code)] = f;
            }
        };
        // Codes 127 to 129. The upper limit on x belongs to the density alone; the cumulative form
        // tests just its two parameters.
        distribution(
            d, 127, BETACDF, 3, [](Parser& p, L&, V v) { return p.betap(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.betapdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.betav(typed(v[0]), v[1], v[2]); },
            {positive(1, 42), positive(2, 43)}, check(0, Test::NotAboveOne, 56));
        put();
        // Codes 130 to 132. The last parameter must be positive, while the middle one has no test.
        // DBLEXPCDF below follows the same pattern.
        distribution(
            d, 130, CAUCHYCDF, 3, [](Parser& p, L&, V v) { return p.cauchycdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.cauchypdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.cauchyx(typed(v[0]), v[1], v[2]); },
            {positive(2, 49)});
        put();
        distribution(
            d, 133, DBLEXPCDF, 3, [](Parser& p, L&, V v) { return p.dblexpcdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.dblexppdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.dblexpx(typed(v[0]), v[1], v[2]); },
            {positive(2, 49)});
        put();
        // Codes 136 to 138, with a single parameter after x. Its check has two messages, 54 and,
        // for replay, 50.
        distribution(
            d, 136, EXPCDF, 2, [](Parser& p, L&, V v) { return p.expcdf(v[0], v[1]); },
            [](Parser& p, L&, V v) { return p.exppdf(v[0], v[1]); },
            [](Parser& p, L&, V v) { return p.expx(typed(v[0]), v[1]); }, {positive(1, 54, 50)});
        put();
        // Codes 139 to 141. The density also requires a positive x, a check that lands in slot 2
        // behind those of the two parameters.
        distribution(
            d, 139, GAMMACDF, 3, [](Parser& p, L&, V v) { return p.gammacdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.gammapdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.gammax(typed(v[0]), v[1], v[2]); },
            {positive(1, 42), positive(2, 43)}, positive(0, 57));
        put();
        distribution(
            d, 142, LOGISTICCDF, 3,
            [](Parser& p, L&, V v) { return p.logisticcdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.logisticpdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.logisticx(typed(v[0]), v[1], v[2]); },
            {positive(2, 43)});
        put();
        // Codes 145 to 147. The last parameter has message 55 and the replay message 51, the same
        // pair as in the normal distribution below.
        distribution(
            d, 145, LOGNORMCDF, 3,
            [](Parser& p, L&, V v) { return p.lognormcdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.lognormpdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.lognormx(typed(v[0]), v[1], v[2]); },
            {positive(2, 55, 51)});
        put();
        distribution(
            d, 148, RAYLEIGHCDF, 2, [](Parser& p, L&, V v) { return p.rayleighcdf(v[0], v[1]); },
            [](Parser& p, L&, V v) { return p.rayleighpdf(v[0], v[1]); },
            [](Parser& p, L&, V v) { return p.rayleighx(typed(v[0]), v[1]); }, {positive(1, 49)});
        put();
        // Codes 151 to 153. The check compares value 2 with value 1. Its message 52 is written
        // twice because the index of the other value comes after the replay message in the
        // argument list.
        distribution(
            d, 151, UNIFORMCDF, 3,
            [](Parser& p, L&, V v) { return p.uniformcdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.uniformpdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.uniformx(typed(v[0]), v[1], v[2]); },
            {check(2, Test::NotBelowOther, 52, 52, 1)});
        put();
        distribution(
            d, 154, WEIBULLCDF, 3,
            [](Parser& p, L&, V v) { return p.weibullcdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.weibullpdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.weibullx(typed(v[0]), v[1], v[2]); },
            {positive(1, 53), positive(2, 43)});
        put();
        // Codes 157 to 159. The single parameter stands at index 1 and shares message 45 with both
        // parameters of FRATIOCDF.
        distribution(
            d, 157, CHISQCDF, 2, [](Parser& p, L&, V v) { return p.chisqcdf(v[0], v[1]); },
            [](Parser& p, L&, V v) { return p.chisqpdf(v[0], v[1]); },
            [](Parser& p, L&, V v) { return p.chisqx(typed(v[0]), v[1]); }, {positive(1, 45)});
        put();
        distribution(
            d, 160, FRATIOCDF, 3, [](Parser& p, L&, V v) { return p.fratiocdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.fratiopdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.fratiox(typed(v[0]), v[1], v[2]); },
            {positive(1, 45), positive(2, 45)});
        put();
        distribution(
            d, 163, NORMALCDF, 3, [](Parser& p, L&, V v) { return p.normalcdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.normalpdf(v[0], v[1], v[2]); },
            [](Parser& p, L&, V v) { return p.normalx(typed(v[0]), v[1], v[2]); },
            {positive(2, 55, 51)});
        // d[2] is the inverse, and distribution() has put the ordinary probability test in its
        // slot 0. It is replaced here by InnerProbability with the same message, before put()
        // copies the form; the check of the last parameter stays in slot 1.
        d[2].second.checks[0] = check(0, Test::InnerProbability, 41);
        put();
        // Codes 166 to 168. The extra check of the density looks at the parameter, index 1, and
        // not at x. It follows the test for a positive value, and the cumulative form and the
        // inverse go without it.
        distribution(
            d, 166, STUDTCDF, 2, [](Parser& p, L&, V v) { return p.studtcdf(v[0], v[1]); },
            [](Parser& p, L&, V v) { return p.studtpdf(v[0], v[1]); },
            [](Parser& p, L&, V v) { return p.studtx(typed(v[0]), v[1]); }, {positive(1, 45)},
            check(1, Test::NotAboveDofLimit, 47));
        put();
    }
};

} // namespace

// arguments must hold at least form.values entries; with 0 values it is not read. Only the real
// parts are used, and the remaining values stay 0. A plain form gets the list as well, but its
// callback ignores it.
double evaluate(const Form& form, Parser& parser, DataList& list, const Complex* arguments) {
    // Five is the largest number of values in the table, needed by CPM; a form with more would
    // need a larger array.
    long double values[5] = {};
    for (int i = 0; i < form.values; ++i) {
        values[i] = arguments[i].re;
    }
    // The callback's result stays in long double until this one rounding to double.
    return qv::rounded::readNearest(form.compute(parser, list, values));
}

const Form* form(int code) {
    // Built on the first call, and once even if several threads arrive together. The pointers
    // handed out stay valid until the program ends.
    static const Table table;
    // The range is tested before the cast, which would turn a negative code into a huge index.
    if (code < 0 || code >= static_cast<int>(table.forms.size())) {
        return nullptr;
    }
    const Form& f = table.forms[static_cast<std::size_t>(code)];
    // A code inside the range can still have no function, as 116 has none, and gives null just
    // like a code outside it.
    return f.f >= 0 ? &f : nullptr;
}

} // namespace statistical
