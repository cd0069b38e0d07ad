// Reading and writing decimal numbers as text. These texts are stored in documents, so
// their form is a file format: "[-]d.ddd...E+n" for the exponent form and plain digits with
// a radix character for the fixed-point form.
#include "mapm_number.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

using mapm::Integer;

namespace {

// Turns text into a mantissa and an exponent, and numbers back into two text forms. parseNumber
// gathers the significant digits in a string while counting decimals into the exponent, then
// normalizes. Both writers round the integer first and lay out its digit string afterwards, so
// sign, padding and point follow from the rounded value. The C functions at the end copy the
// finished text into the caller's buffer, for which m_apm_string_capacity gives the size, or into
// a malloc block.
constexpr long kExponentLimit = 1000000000L;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal digits of |mantissa|.
std::string digitsOf(const mpz_t mantissa) {
    Integer magnitude;
    mpz_abs(magnitude, mantissa);
    // The size GMP reports for base 10 may be one too large, so the string is cut at the
    // terminator afterwards.
    std::string digits(mpz_sizeinbase(magnitude, 10) + 1, '\0');
    mpz_get_str(digits.data(), 10, magnitude);
    digits.resize(std::strlen(digits.c_str()));
    return digits;
}

std::string scientificText(int places, M_APM value) {
    long significant =
        places < 0 ? mapm::decimalDigits(value->mantissa) : static_cast<long>(places) + 1;
    M_APM_struct rounded;
    mapm::roundToDigits(&rounded, significant, value);
    std::string text;
    if (mpz_sgn(rounded.mantissa) < 0) {
        text += '-';
    }
    std::string digits = digitsOf(rounded.mantissa);
    // Read after rounding, which can carry into a new digit: 9.99 with one decimal becomes 1.0E+1.
    long exponent = mapm::scientificExponent(&rounded);
    // Puts back the zeros that normalizing removed: 1.5 with places 3 has digits "15", padded to
    // "1500" and written 1.500E+0.
    digits.resize(static_cast<size_t>(significant), '0');
    text += digits[0];
    if (significant > 1) {
        text += '.';
        text.append(digits, 1, std::string::npos);
    }
    text += exponent < 0 ? "E-" : "E+";
    text += std::to_string(exponent < 0 ? -exponent : exponent);
    return text;
}

std::string fixedText(int places, M_APM value, char radix, char separator, int count) {
    Integer mantissa;
    long exponent = value->exponent;
    mpz_set(mantissa, value->mantissa);
    if (places >= 0 && exponent < -static_cast<long>(places)) {
        // Round to `places` decimals, halves away from zero.
        unsigned long drop = static_cast<unsigned long>(-static_cast<long>(places) - exponent);
        mapm::dropDigits(mantissa, drop);
        exponent = -static_cast<long>(places);
    }
    std::string digits = digitsOf(mantissa);
    if (exponent > 0 && mpz_sgn(mantissa.v) != 0) {
        digits.append(static_cast<size_t>(exponent), '0');
        exponent = 0;
    }
    size_t decimals = exponent < 0 ? static_cast<size_t>(-exponent) : 0;
    if (digits.size() <= decimals) {
        // Leaves at least one digit before the point: 5 * 10^-3 becomes "0005", split into "0" and
        // "005".
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);
    if (places > 0) {
        // The rounding above left at most `places` decimals, so this only pads.
        fraction.resize(static_cast<size_t>(places), '0');
    }
    std::string text;
    // The sign comes from the rounded mantissa, so -0.004 with two decimals prints as 0.00 without
    // a minus.
    if (mpz_sgn(mantissa.v) < 0) {
        text += '-';
    }
    if (separator != 0 && count > 0) {
        for (size_t i = 0; i < whole.size(); ++i) {
            // Counts from the right: for 1234567 in groups of 3 a separator goes in where 6 and 3
            // digits remain, giving 1,234,567.
            if (i > 0 && (whole.size() - i) % static_cast<size_t>(count) == 0) {
                text += separator;
            }
            text += whole[i];
        }
    } else {
        text += whole;
    }
    if (!fraction.empty()) {
        text += radix;
        text += fraction;
    }
    return text;
}

} // namespace

namespace mapm {

bool parseNumber(M_APM result, const char* text) {
    mpz_set_ui(result->mantissa, 0);
    result->exponent = 0;
    if (text == nullptr) {
        return false;
    }
    const char* p = text;
    while (isBlank(*p)) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    std::string digits;
    long exponent = 0;
    bool sawDigit = false;
    for (; isDigit(*p); ++p) {
        sawDigit = true;
        if (!digits.empty() || *p != '0') {
            digits += *p;
        }
    }
    if (*p == '.') {
        for (++p; isDigit(*p); ++p) {
            sawDigit = true;
            // Leading zeros are not stored, but the exponent still counts them: 0.0012 gives "12"
            // with exponent -4.
            if (!digits.empty() || *p != '0') {
                digits += *p;
            }
            --exponent;
        }
    }
    if (!sawDigit) {
        return false;
    }
    // An exponent mark counts only when a digit follows; otherwise "5e+" reads as 5 and the rest
    // is ignored, like other trailing text.
    if ((*p == 'e' || *p == 'E') &&
        (isDigit(p[1]) || ((p[1] == '+' || p[1] == '-') && isDigit(p[2])))) {
        ++p;
        bool negativeExponent = *p == '-';
        if (*p == '+' || *p == '-') {
            ++p;
        }
        long written = 0;
        for (; isDigit(*p); ++p) {
            // Later digits are skipped once the limit is reached, so written stays below 10^10 and
            // an endless exponent cannot overflow a 64-bit long.
            if (written < kExponentLimit) {
                written = written * 10 + (*p - '0');
            }
        }
        exponent += negativeExponent ? -written : written;
    }
    // Only zeros were read: a valid number, left as (0, 0) with its sign and written exponent
    // dropped.
    if (digits.empty()) {
        return true;
    }
    mpz_set_str(result->mantissa, digits.c_str(), 10);
    if (negative) {
        mpz_neg(result->mantissa, result->mantissa);
    }
    result->exponent = exponent;
    normalize(result);
    return true;
}

} // namespace mapm

extern "C" {

// The parse result is discarded, so text without a number sets zero.
void m_apm_set_string(M_APM result, const char* text) {
    mapm::parseNumber(result, text);
}

void m_apm_to_string(char* out, int places, M_APM value) {
    std::string text = scientificText(places, value);
    std::memcpy(out, text.c_str(), text.size() + 1);
}

void m_apm_to_fixpt_string(char* out, int places, M_APM value) {
    std::string text = fixedText(places, value, '.', 0, 0);
    std::memcpy(out, text.c_str(), text.size() + 1);
}

// The caller owns the returned block and releases it with free; null means the allocation failed.
char* m_apm_to_fixpt_stringexp(int places, M_APM value, char radix, char separator, int count) {
    std::string text = fixedText(places, value, radix, separator, count);
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out != nullptr) {
        std::memcpy(out, text.c_str(), text.size() + 1);
    }
    return out;
}

int m_apm_string_capacity(int places, M_APM value) {
    long digits = mapm::decimalDigits(value->mantissa);
    long exponent = value->exponent < 0 ? -value->exponent : value->exponent;
    long wanted = places < 0 ? digits : places;
    // Sign, point, all digits of the fixed form or the exponent form, and the terminator.
    long size = 4 + wanted + digits + exponent + 24;
    return size > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                  : static_cast<int>(size);
}

} // extern "C"
