// The shipped function library: its structure, and the value of every function, worked
// out by expanding each call as the expression engine does (every parameter replaced by
// its argument's text) and evaluating the result with a small evaluator of the worksheet
// syntax in degrees mode.
#include "qvcommon/functionfiles.h"

#include "tests/support/recordingsink.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

constexpr double degree = std::numbers::pi / 180;

const std::string libraryPath = std::string(QV_SOURCE_DIR) + "/data/Library/Quarvel.lib";

const char* const builtInNames =
    "SQRT LN LOG10 LOG EXP POW ABS ROUND TRUNC REM FLOOR CEIL GCD LCM RTOP PTOR BASECON CUBERT "
    "REAL IMAG NORM CMAG CANGLE PTOC CONJ DEG RAD SIN COS TAN SINH COSH TANH ASIN ACOS ATAN "
    "ASINH ACOSH ATANH HYPOT MEAN GMEAN HMEAN QMEAN MEDIAN MODE MIN MAX SUMX SUMXSQ SUMDEV "
    "AVGDEV SUMDEVSQ RANGE COUNT RANK SVAR PVAR SSTDEV PSTDEV STSTDEV NORDIST NORPROB NORMX "
    "ZSCORE SKEW KURT PRCTLE LQRTLE UQRTLE COMB PERM WSNORM ERF ERFC RMS RAND NORDEV EXPDEV "
    "RAYDEV BERDEV BETADEV BNLDEV CAUDEV CHIDEV DEXPDEV FDEV GAMDEV LOGDEV NCHIDEV BETACDF "
    "BETAPDF BETAX CAUCHYCDF CAUCHYPDF CAUCHYX DBLEXPCDF DBLEXPPDF DBLEXPX EXPCDF EXPPDF EXPX "
    "GAMMACDF GAMMAPDF GAMMAX LOGISTICCDF LOGISTICPDF LOGISTICX LOGNORMCDF LOGNORMPDF LOGNORMX "
    "RAYLEIGHCDF RAYLEIGHPDF RAYLEIGHX UNIFORMCDF UNIFORMPDF UNIFORMX WEIBULLCDF WEIBULLPDF "
    "WEIBULLX CHISQCDF CHISQPDF CHISQX FRATIOCDF FRATIOPDF FRATIOX NORMALCDF NORMALPDF NORMALX "
    "STUDTCDF STUDTPDF STUDTX CP CPL CPU CPK CPM PP PPL PPU PPK AND OR NOT IF SRESIST PRESIST";
const char* const constantNames = "PI e PLANK BOLTZMANN AVAGADRO FARADAY GAS GRAVCON GRAVITY "
                                  "LIGHT SOUND ABSTEMP PERMITIVITY EULER TRUE FALSE";

std::set<std::string> upperCaseWords(const char* text) {
    std::set<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) {
        for (char& c : word)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        words.insert(word);
    }
    return words;
}

bool isDelimiter(char c) {
    return std::string_view("!+-<>*/%^=()[]{},;:#$@&?~`'\"|\\ ").find(c) != std::string_view::npos;
}

struct LibraryFunction {
    std::string fullName;
    std::vector<std::string> parameters;
    std::string body;
};

// Every function of the library by its bare name.
std::map<std::string, LibraryFunction> readLibrary() {
    VarFunIniFile file(libraryPath);
    std::map<std::string, LibraryFunction> functions;
    for (const std::string& category : file.GetFunctionCatagories()) {
        std::vector<std::string> names;
        file.GetFunctionNames(names, category);
        for (const std::string& fullName : names) {
            LibraryFunction function{fullName, {}, {}};
            file.GetFunctionValue(fullName, function.body, category);
            std::size_t open = fullName.find('[');
            std::string list = fullName.substr(open + 1, fullName.size() - open - 2);
            std::istringstream stream(list);
            for (std::string parameter; std::getline(stream, parameter, ',');)
                function.parameters.push_back(parameter);
            functions[fullName.substr(0, open)] = function;
        }
    }
    return functions;
}

// Replaces the uses of a parameter in a body by the argument's text, by the rule of the
// expression engine: a use starts the text or follows a delimiter (a run of digits and
// points may stand between, as in 2X) and runs to the next delimiter.
int replaceUses(std::string& body, const std::string& parameter, const std::string& argument) {
    int replaced = 0;
    for (std::size_t at = body.find(parameter); at != std::string::npos;
         at = body.find(parameter, at)) {
        std::size_t before = at;
        while (before > 0 && (std::isdigit(static_cast<unsigned char>(body[before - 1])) ||
                              body[before - 1] == '.'))
            --before;
        std::size_t end = at;
        while (end < body.size() && !isDelimiter(body[end]))
            ++end;
        if ((before == 0 || isDelimiter(body[before - 1])) && end - at == parameter.size()) {
            body.replace(at, parameter.size(), argument);
            at += argument.size();
            ++replaced;
        } else {
            ++at;
        }
    }
    return replaced;
}

double normalCdf(double x) {
    return 0.5 * std::erfc(-x / std::numbers::sqrt2);
}

// Evaluates worksheet text: + - * / ^ with unary minus above the power, a factorial "!",
// parentheses, built-ins in square brackets (angles in degrees) and library calls.
class Evaluator {
public:
    explicit Evaluator(const std::map<std::string, LibraryFunction>& library) : library(library) {}

    double evaluate(const std::string& text) {
        std::string saved = source;
        std::size_t savedAt = at;
        source = text;
        at = 0;
        double value = sum();
        if (at != source.size())
            throw std::runtime_error("unexpected text in " + source.substr(at));
        source = saved;
        at = savedAt;
        return value;
    }
    std::set<std::string> called;

private:
    const std::map<std::string, LibraryFunction>& library;
    std::string source;
    std::size_t at = 0;

    char peek() const { return at < source.size() ? source[at] : '\0'; }
    void expect(char c) {
        if (peek() != c)
            throw std::runtime_error(std::string("expected ") + c + " in " + source);
        ++at;
    }

    double sum() {
        double value = product();
        while (peek() == '+' || peek() == '-')
            value = source[at++] == '+' ? value + product() : value - product();
        return value;
    }
    double product() {
        double value = power();
        while (peek() == '*' || peek() == '/')
            value = source[at++] == '*' ? value * power() : value / power();
        return value;
    }
    double power() {
        double value = unary();
        if (peek() == '^') {
            ++at;
            value = std::pow(value, unary());
        }
        return value;
    }
    double unary() {
        bool negative = peek() == '-';
        if (negative || peek() == '+')
            ++at;
        double value = primary();
        if (negative)
            value = -value;
        if (peek() == '!') {
            ++at;
            value = std::tgamma(value + 1);
        }
        return value;
    }
    double primary() {
        if (peek() == '(') {
            ++at;
            double value = sum();
            expect(')');
            return value;
        }
        if (std::isdigit(static_cast<unsigned char>(peek())) || peek() == '.') {
            std::size_t used = 0;
            double value = std::stod(source.substr(at), &used);
            at += used;
            return value;
        }
        std::size_t start = at;
        while (at < source.size() && !isDelimiter(source[at]))
            ++at;
        std::string name = source.substr(start, at - start);
        if (name == "PI")
            return std::numbers::pi;
        expect('[');
        std::vector<std::string> arguments = argumentTexts();
        if (auto function = library.find(name); function != library.end())
            return call(function->second, arguments);
        std::vector<double> values;
        for (const std::string& argument : arguments)
            values.push_back(evaluate(argument));
        return builtIn(name, values);
    }

    // The texts of the arguments up to the closing bracket.
    std::vector<std::string> argumentTexts() {
        std::vector<std::string> arguments(1);
        for (int depth = 0;; ++at) {
            char c = peek();
            if (c == '\0')
                throw std::runtime_error("missing ] in " + source);
            if (depth == 0 && c == ']')
                break;
            if (depth == 0 && c == ',') {
                arguments.emplace_back();
                continue;
            }
            depth += (c == '[' || c == '(') - (c == ']' || c == ')');
            arguments.back() += c;
        }
        ++at;
        return arguments;
    }

    double call(const LibraryFunction& function, const std::vector<std::string>& arguments) {
        if (arguments.size() != function.parameters.size())
            throw std::runtime_error("argument count of " + function.fullName);
        std::string body = function.body;
        for (std::size_t i = 0; i < arguments.size(); ++i)
            if (replaceUses(body, function.parameters[i], arguments[i]) == 0)
                throw std::runtime_error(function.fullName + " does not use " +
                                         function.parameters[i]);
        called.insert(function.fullName);
        return evaluate("(" + body + ")");
    }

    static double builtIn(const std::string& name, const std::vector<double>& a) {
        static const std::map<std::string, double (*)(const std::vector<double>&)> table = {
            {"SIN", [](const std::vector<double>& a) { return std::sin(a.at(0) * degree); }},
            {"COS", [](const std::vector<double>& a) { return std::cos(a.at(0) * degree); }},
            {"TAN", [](const std::vector<double>& a) { return std::tan(a.at(0) * degree); }},
            {"ASIN", [](const std::vector<double>& a) { return std::asin(a.at(0)) / degree; }},
            {"ACOS", [](const std::vector<double>& a) { return std::acos(a.at(0)) / degree; }},
            {"ATAN", [](const std::vector<double>& a) { return std::atan(a.at(0)) / degree; }},
            {"SINH", [](const std::vector<double>& a) { return std::sinh(a.at(0)); }},
            {"COSH", [](const std::vector<double>& a) { return std::cosh(a.at(0)); }},
            {"TANH", [](const std::vector<double>& a) { return std::tanh(a.at(0)); }},
            {"SQRT", [](const std::vector<double>& a) { return std::sqrt(a.at(0)); }},
            {"EXP", [](const std::vector<double>& a) { return std::exp(a.at(0)); }},
            {"LN", [](const std::vector<double>& a) { return std::log(a.at(0)); }},
            {"POW", [](const std::vector<double>& a) { return std::pow(a.at(0), a.at(1)); }},
            {"COMB",
             [](const std::vector<double>& a) {
                 return std::round(std::tgamma(a.at(0) + 1) /
                                   (std::tgamma(a.at(1) + 1) * std::tgamma(a.at(0) - a.at(1) + 1)));
             }},
            {"NORMALCDF",
             [](const std::vector<double>& a) { return normalCdf((a.at(0) - a.at(1)) / a.at(2)); }},
            {"NORMALX",
             [](const std::vector<double>& a) {
                 double low = -40, high = 40;
                 for (int step = 0; step < 200; ++step)
                     (normalCdf((low + high) / 2) < a.at(0) ? low : high) = (low + high) / 2;
                 return a.at(1) + a.at(2) * (low + high) / 2;
             }},
        };
        auto entry = table.find(name);
        if (entry == table.end())
            throw std::runtime_error("no built-in " + name);
        return entry->second(a);
    }
};

TEST(ShippedLibrary, HasTheCategoriesAndTheFunctionsTheProgramTypes) {
    RecordingSink sink;
    VarFunIniFile file(libraryPath);
    std::vector<std::string> categories = file.GetFunctionCatagories();
    for (const char* category : {"FINANCIAL", "SIX SIGMA"})
        EXPECT_NE(std::find(categories.begin(), categories.end(), category), categories.end())
            << category;

    // What the calculator buttons type; the engine looks through the categories in order.
    for (const char* name : {"COT", "SEC", "CSC", "PCHANGE", "PERCENT"}) {
        bool found = std::any_of(categories.begin(), categories.end(),
                                 [&](const std::string& c) { return file.IsFunction(name, c); });
        EXPECT_TRUE(found) << name;
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST(ShippedLibrary, EveryFunctionIsWellFormedAndDescribed) {
    VarFunIniFile file(libraryPath);
    const std::set<std::string> builtIns = upperCaseWords(builtInNames);
    const std::set<std::string> constants = upperCaseWords(constantNames);
    std::set<std::string> seen;
    for (const std::string& category : file.GetFunctionCatagories()) {
        std::vector<std::string> names;
        ASSERT_TRUE(file.GetFunctionNames(names, category)) << category;
        for (const std::string& fullName : names) {
            // A description holding brackets would be listed as a function.
            ASSERT_NE(fullName.find('['), std::string::npos) << fullName;
            ASSERT_EQ(fullName.back(), ']') << fullName;
            std::string bare = fullName.substr(0, fullName.find('['));
            std::string upper = upperCaseWords(bare.c_str()).begin()->c_str();
            EXPECT_FALSE(builtIns.count(upper)) << bare << " would hide a built-in";
            EXPECT_FALSE(constants.count(upper)) << bare << " would hide a constant";
            EXPECT_TRUE(seen.insert(upper).second) << bare << " is defined twice";

            std::string body, description;
            EXPECT_TRUE(file.GetFunctionValue(fullName, body, category)) << fullName;
            EXPECT_TRUE(file.GetFunctionValue(bare, description, category)) << bare;
            EXPECT_EQ(body.find(' '), std::string::npos) << fullName;
            EXPECT_EQ(std::count(body.begin(), body.end(), '['),
                      std::count(body.begin(), body.end(), ']'))
                << fullName;
            EXPECT_EQ(std::count(body.begin(), body.end(), '('),
                      std::count(body.begin(), body.end(), ')'))
                << fullName;
        }
    }

    std::ifstream stream(libraryPath, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'),
              std::count(bytes.begin(), bytes.end(), '\r'))
        << "lines end with CR LF";
}

TEST(ShippedLibrary, EveryFunctionComputesItsValue) {
    const std::map<std::string, LibraryFunction> library = readLibrary();
    Evaluator evaluator(library);
    const double pi = std::numbers::pi;
    struct Case {
        const char* call;
        double expected;
        double tolerance = 1e-9;
    };
    const Case cases[] = {
        {"COT[45]", 1},
        {"SEC[60]", 2},
        {"CSC[30]", 2},
        {"ACOT[1]", 45},
        {"ASEC[2]", 60},
        {"ACSC[2]", 30},
        {"COTH[1]", 1.3130352854993313},
        {"SECH[0]", 1},
        {"CSCH[1]", 0.85091812823932156},
        {"PERCENT[200,15]", 30},
        {"PERCENT[100+100,10+5]", 30}, // arguments are expressions
        {"PCHANGE[80,100]", 25},
        {"PCHANGE[100,80]", -20},
        {"PERCENTOF[30,200]", 15},
        {"PCTINCREASE[200,15]", 230},
        {"PCTDECREASE[200,15]", 170},
        {"CPOUND[1000,0.05,10]", 1628.894626777442},
        {"CPOUND[500+500,0.05,5+5]", 1628.894626777442},
        {"PVALUE[1628.894626777442,0.05,10]", 1000},
        {"SINKFUND[10000,0.06,5]", 1773.9640043118948},
        {"CAPRECOV[10000,0.06,5]", 2373.9640043118948},
        {"SERIESFV[100,0.05,10]", 1257.7892535548839},
        {"SERIESPV[100,0.05,10]", 772.17349291848868},
        {"GRADIENTPV[100,0.1,5]", 686.1801541126722},
        {"LOANBALANCE[10000,0.06,5,0]", 10000},
        {"LOANBALANCE[10000,0.06,5,1]", 10000 * 1.06 - 2373.9640043118948},
        {"LOANBALANCE[10000,0.06,5,5]", 0},
        {"CONTCPOUND[1000,0.05,10]", 1648.7212707001282},
        {"EFFRATE[0.12,12]", 0.12682503013196977},
        {"SIMPLEINT[1000,0.05,3]", 150},
        {"NPERIODS[1000,2000,0.1]", 7.2725408973417132},
        {"DOUBLETIME[0.07]", 10.244768351058712},
        {"DEPRSL[10000,1000,9]", 1000},
        {"DEPRSYD[10000,1000,5,1]", 3000},
        {"DEPRSYD[10000,1000,5,5]", 600},
        {"DEPRDDB[10000,5,1]", 4000},
        {"DEPRDDB[10000,5,2]", 2400},
        {"DPU[10,100]", 0.1},
        {"DPO[10,100,5]", 0.02},
        {"DPMO[10,100,5]", 20000},
        {"SIGMALEVEL[3.4]", 6, 1e-3},
        {"SIGMALEVEL[66807]", 3, 1e-3},
        {"SIGMATODPMO[6]", 3.4, 0.01},
        {"TPYIELD[10,100]", 0.90483741803595957},
        {"YIELDTODPMO[0.99]", 10000},
        {"ZUPPER[10,7,1]", 3},
        {"ZLOWER[4,7,1]", 3},
        {"CIRCLEAREA[2]", 4 * pi},
        {"CIRCUMFERENCE[1]", 2 * pi},
        {"SPHEREVOLUME[3]", 36 * pi},
        {"SPHEREAREA[1]", 4 * pi},
        {"CYLVOLUME[1,2]", 2 * pi},
        {"CONEVOLUME[3,1]", 3 * pi},
        {"TRIANGLEAREA[3,4,5]", 6},
        {"DISTANCE[1,1,4,5]", 5},
        {"DISTANCE[0,0,1+2,2+2]", 5},
        {"SLOPE[0,1,2,5]", 2},
        {"CTOF[100]", 212},
        {"CTOF[-40]", -40},
        {"FTOC[212]", 100},
        {"CTOK[0]", 273.15},
        {"KTOC[0]", -273.15},
        {"MITOKM[1]", 1.609344},
        {"KMTOMI[1.609344]", 1},
        {"FTTOM[10]", 3.048},
        {"MTOFT[3.048]", 10},
        {"INTOCM[1]", 2.54},
        {"CMTOIN[2.54]", 1},
        {"LBTOKG[1]", 0.45359237},
        {"KGTOLB[0.45359237]", 1},
        {"GALTOL[1]", 3.785411784},
        {"LTOGAL[3.785411784]", 1},
        {"BINOMPROB[10,3,0.5]", 0.1171875},
        {"POISSONPROB[2,3]", 0.18044704431548356},
        {"GEOMPROB[0.5,3]", 0.125},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_NEAR(evaluator.evaluate(c.call), c.expected,
                        c.tolerance * std::max(1.0, std::abs(c.expected)))
                << c.call;
        } catch (const std::exception& error) {
            ADD_FAILURE() << c.call << ": " << error.what();
        }
    }
    for (const auto& [name, function] : library)
        EXPECT_TRUE(evaluator.called.count(function.fullName)) << name << " has no case";
}

} // namespace
