// The named constants, the lookup of built-in names, and the writers of values in the
// answer and the variable display formats.
#include "engine/parser.h"

#include "engine/tokencharacters.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace {

// Keeps a fixed table of named constants, resolves constant and built-in function names to
// indexes, and writes complex values as text. The constant lookups by name share one search that
// yields a table index or -1. For output, an init_ method first clears its text buffer; those for
// answers and variables also load the display format into the stream. The stream_ methods rely on
// that setup for notation and sign, adjust only the precision, and pass writeComplex a callback
// that writes each part.
struct NamedConstant {
    const char* name;
    long double value;
    // What the function library shows for the constant.
    const char* description;
};

// Each value is the double nearest to the decimal given.
const NamedConstant kConstants[] = {
    {"PI", static_cast<double>(3.141592653589793),
     "The Constant ' PI ' which is equal to 3.14159265358979323846 taken to 20 significant "
     "figures."},
    {"e", static_cast<double>(2.718281828459045),
     "The Constant ' e ', the base of the natural logarithm, which is equal to "
     "2.71828182845904523536 taken to 20 significant figures."},
    {"PLANK", static_cast<double>(6.6262e-34),
     "The Constant ' PLANK ', Planck's constant, which is equal to 6.6262E-34 joule seconds."},
    {"BOLTZMANN", static_cast<double>(1.38062e-23),
     "The Constant ' BOLTZMANN ', Boltzmann's constant, which is equal to 1.38062E-23 joules "
     "per kelvin."},
    {"AVAGADRO", static_cast<double>(6.02217e+23),
     "The Constant ' AVAGADRO ', Avogadro's number, which is equal to 6.02217E+23 particles "
     "per mole."},
    {"FARADAY", static_cast<double>(96486.7),
     "The Constant ' FARADAY ', the Faraday constant, which is equal to 96486.7 coulombs per "
     "mole."},
    {"GAS", static_cast<double>(8.31434),
     "The Constant ' GAS ', the universal gas constant, which is equal to 8.31434 joules per "
     "mole kelvin."},
    {"GRAVCON", static_cast<double>(6.6732e-11),
     "The Constant ' GRAVCON ', the gravitational constant, which is equal to 6.6732E-11 "
     "newton square metres per square kilogram."},
    {"GRAVITY", static_cast<double>(9.80665),
     "The Constant ' GRAVITY ', the standard acceleration of gravity, which is equal to "
     "9.80665 metres per square second."},
    {"LIGHT", static_cast<double>(299792458),
     "The Constant ' LIGHT ', the speed of light in a vacuum, which is equal to 299792458 "
     "metres per second."},
    {"SOUND", static_cast<double>(331.45),
     "The Constant ' SOUND ', the speed of sound in dry air at 0 degrees Celsius, which is "
     "equal to 331.45 metres per second."},
    {"ABSTEMP", static_cast<double>(-273.15),
     "The Constant ' ABSTEMP ', absolute zero, which is equal to -273.15 degrees Celsius."},
    {"PERMITIVITY", static_cast<double>(8.85419e-12),
     "The Constant ' PERMITIVITY ', the permittivity of free space, which is equal to "
     "8.85419E-12 farads per metre."},
    {"EULER", static_cast<double>(0.577215664901532),
     "The Constant ' EULER ', Euler's constant, which is equal to 0.577215664901532 taken to "
     "15 significant figures."},
    {"TRUE", 1, "The Constant ' TRUE ', the logical value true, which is equal to 1."},
    {"FALSE", 0, "The Constant ' FALSE ', the logical value false, which is equal to 0."},
};
constexpr int kConstantCount = static_cast<int>(std::size(kConstants));

// Shared by the answer and variable streams, so both read their format fields alike. A Format of 1
// selects scientific notation, and any other value turns it off.
void setUpStream(AnswerStream& out, const PrecformType& format) {
    out.setPrecision(format.Precision);
    out.setScientific(format.Format == 1);
    out.setShowPoint(format.DecPoint);
    out.setShowPos(format.LeadSign);
}

} // namespace

bool Parser::is_constant(std::string_view name) {
    return constant_index(name) >= 0;
}

// The comparison is exact, so "PI" is found and "pi" is not, unlike internal_function, which
// ignores case. The index is also what get_constant_name and get_constant_description accept.
int Parser::constant_index(std::string_view name) {
    for (int k = 0; k < kConstantCount; ++k) {
        if (name == kConstants[k].name) {
            return k;
        }
    }
    return -1;
}

// An index outside the table, including the -1 of a failed search, gives an empty string.
std::string Parser::get_constant_name(int k) {
    return k >= 0 && k < kConstantCount ? kConstants[k].name : "";
}

const char* Parser::get_constant_description(int k) {
    return k >= 0 && k < kConstantCount ? kConstants[k].description : "";
}

// An unknown name gives 0 and records nothing. FALSE is 0 as well, so a caller that must tell the
// two apart has to ask is_constant first.
long double Parser::get_constant_value(std::string_view name) {
    int k = constant_index(name);
    if (k < 0) {
        return 0;
    }
    // Only a name that was found reaches this, so each recorded PushConstant step carries a name
    // from the table.
    record(PushConstant, {}, std::string(name));
    return kConstants[k].value;
}

int Parser::internal_function(std::string_view name) {
    // Every name token of a statement is asked about: the built-ins by their upper-case
    // names, the first row of a name winning.
    static const std::unordered_map<std::string, int> byName = [] {
        std::unordered_map<std::string, int> names;
        for (std::size_t k = 0; k < internal_functions.size(); ++k) {
            names.try_emplace(internal_functions[k].name, static_cast<int>(k));
        }
        return names;
    }();
    // The map is keyed by the names as the table spells them, so the copy is raised to upper case
    // before the search: "sin" is looked up as "SIN". The caller's view stays unchanged.
    std::string upper(name);
    for (char& c : upper) {
        c = qv::tokens::toUpper(c);
    }
    auto found = byName.find(upper);
    return found == byName.end() ? -1 : found->second;
}

bool Parser::is_internal_function(std::string_view name) {
    return internal_function(name) >= 0;
}

// Two different results mark the end and an error: the index equal to builtin::Count gives an
// empty string, while a negative or larger one gives a null pointer that callers must test for.
const char* Parser::get_function_name(int k) {
    if (k == builtin::Count) {
        return "";
    }
    if (k < 0 || k > builtin::Count) {
        return nullptr;
    }
    return internal_functions[static_cast<std::size_t>(k)].name;
}

void Parser::init_answer_stream(AnswerStream& out) {
    answer_text.clear();
    setUpStream(out, ans_format);
}

void Parser::init_variable_stream(AnswerStream& out) {
    var_text.clear();
    setUpStream(out, var_format);
}

// Only the text is cleared here; the stream argument is unused and its formatting stays as it was.
void Parser::init_function_stream(AnswerStream&) {
    func_text.clear();
}

// Writes the part as numerator/denominator, for example 1/2 for 0.5. Any status other than Done
// raises a parser exception and returns before anything is written to the stream.
void Parser::write_fraction(AnswerStream& out, double part) {
    Fraction::eFracRetvalue status = Fraction::Failed;
    Fraction fraction = DecToFrac(part, 1e-12L, status);
    switch (status) {
    case Fraction::Done:
        break;
    case Fraction::FractionTooSmall:
        parser_exception(27);
        return;
    case Fraction::TooManyDigits:
        parser_exception(28);
        return;
    default:
        parser_exception(29);
        return;
    }
    // Room for the worst case: two signed 64-bit numbers of up to 20 characters each, the slash
    // and the terminating zero need 42 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "%" PRId64 "/%" PRId64, fraction.numerator,
                  fraction.denominator);
    out << std::string_view(text);
}

void Parser::stream_answer(Complex& value, AnswerStream& out, int precision, bool fraction) {
    // Rounding comes first so that the integer test and the writing below work on the rounded
    // value.
    round_zero(value, ans_format.ZeroPrecision);
    int digits = precision <= 0 ? ans_format.Precision : precision;
    // Scientific notation puts one digit in front of the point and precision counts those after
    // it, so 6 significant digits need a precision of 5.
    out.setPrecision(ans_format.Format == 1 ? digits - 1 : digits);
    writeComplex(out, value, [&](double part, bool imaginary) {
        // Integers skip the fraction form even when fractions are requested, so 3 is written as 3
        // and not as 3/1.
        if (fraction && !is_integer(part)) {
            write_fraction(out, part);
        } else if (imaginary) {
            out.writeMagnitude(part);
        } else {
            out << part;
        }
    });
}

// A precision of -1 means no limit from the caller: the value is zero-rounded by the variable
// format. Any other precision skips that rounding and is set on the stream as an upper limit.
void Parser::stream_variable(Complex& value, AnswerStream& out, int precision) {
    if (precision == -1) {
        round_zero(value, var_format.ZeroPrecision);
    } else {
        out.setPrecision(precision);
    }
    writeComplex(out, value, [&](double part, bool imaginary) {
        if (imaginary) {
            out.writeMagnitude(part);
            return;
        }
        int digits = Mathematics::precision(part);
        // With a limit of 6, a part needing 3 digits lowers the precision to 3, while one needing
        // 9 leaves it at 6. With -1 the part's own digit count is always used.
        if (precision == -1 || digits < precision) {
            out.setPrecision(digits);
        }
        out << part;
    });
}
