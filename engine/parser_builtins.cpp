// The decimal working conventions shared by the built-in bodies: operands written with 14
// significant digits, computation to 21 digits, results kept as the double whose 14 shown
// digits are the result's own (a 15-digit text read back would round the shown digits
// twice).
#include "engine/parser.h"

#include "engine/tokencharacters.h"
#include "numerics/roundeddecimal.h"

#include <cfloat>
#include <cmath>

void Parser::set_decimal(Complex z, M_APM re, M_APM im) {
    SetMapmValue(z.re, re);
    SetMapmValue(z.im, im);
}

long double Parser::read_decimal(M_APM value, int f) {
    long double x = qv::rounded::readNearest(value);
    if (!std::isfinite(x) || std::fabs(x) > DBL_MAX) {
        mathlib_exception(34, f);
        return 0;
    }
    return x;
}

Complex Parser::read_decimal(M_APM re, M_APM im, int f) {
    double real = static_cast<double>(read_decimal(re, f));
    double imaginary = static_cast<double>(read_decimal(im, f));
    return {real, imaginary};
}

Complex Parser::decimal_unary(Complex z, int f, ComplexFunction function) {
    qv::MapmWorkingValues::Lease lease(mapm_values);
    set_decimal(z, mapm_values[0], mapm_values[1]);
    function(mapm_values[2], mapm_values[3], kDecimalDigits, mapm_values[0], mapm_values[1]);
    return read_decimal(mapm_values[2], mapm_values[3], f);
}

Complex Parser::decimal_unary(Complex z, int f, CheckedComplexFunction function) {
    qv::MapmWorkingValues::Lease lease(mapm_values);
    set_decimal(z, mapm_values[0], mapm_values[1]);
    if (function(mapm_values[2], mapm_values[3], kDecimalDigits, mapm_values[0], mapm_values[1]) !=
        0) {
        mathlib_exception(38, f);
        return {};
    }
    return read_decimal(mapm_values[2], mapm_values[3], f);
}

bool Parser::statement_begins_with(std::string_view name) const {
    std::size_t start = work_text.find_first_not_of(" \t\r\n\v\f");
    return start != std::string::npos &&
           qv::tokens::equalNoCase(std::string_view(work_text).substr(start, name.size()), name);
}

bool Parser::rest_of_statement_is_empty() const {
    return work_text.find_first_not_of(" \t\r\n\v\f", prog) == std::string::npos;
}
