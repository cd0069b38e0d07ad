/*
 * Writes numbers through std::to_chars, which does not depend on the locale. Signed and unsigned
 * output of doubles share formatNumber and differ only in the plus sign put before it. Since
 * to_chars has no counterpart of printf's '#' flag, generalWithPoint rebuilds that form from the
 * fixed and scientific ones.
 */
#include "engine/answerstream.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

std::string charsOf(double value, std::chars_format format, int precision) {
    // At the stream's highest precision of 40 the text stays far below this size, because fixed
    // notation is used only for exponents from -4 up to the precision.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

// The general notation with every trailing zero kept and the point always shown, as the
// '#' flag of printf gives it.
std::string generalWithPoint(double value, int precision) {
    int p = precision == 0 ? 1 : precision;
    int exponent = 0;
    if (value != 0) {
        // The exponent is taken after rounding, which can raise it: 999.9 at three digits is
        // 1.00e+03, so its exponent is 3 and it is written in scientific notation.
        std::string scientific = charsOf(value, std::chars_format::scientific, p - 1);
        exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    }
    std::string text = p > exponent && exponent >= -4
                           ? charsOf(value, std::chars_format::fixed, p - 1 - exponent)
                           : charsOf(value, std::chars_format::scientific, p - 1);
    // At one digit no point is written, so "5" becomes "5." and "1e+10" becomes "1.e+10".
    if (text.find('.') == std::string::npos) {
        size_t e = text.find('e');
        text.insert(e == std::string::npos ? text.size() : e, 1, '.');
    }
    return text;
}

} // namespace

std::string AnswerStream::formatNumber(double value, int digits, bool scientific, bool showPoint) {
    // Handled first, as the code below searches for an exponent that these texts lack.
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    }
    if (scientific) {
        std::string text = charsOf(value, std::chars_format::scientific, digits);
        if (showPoint && digits == 0) {
            text.insert(text.find('e'), 1, '.');
        }
        return text;
    }
    if (showPoint) {
        return generalWithPoint(value, digits);
    }
    return charsOf(value, std::chars_format::general, digits == 0 ? 1 : digits);
}

AnswerStream& AnswerStream::operator<<(double value) {
    // The sign bit tells the zeros apart: 0.0 gets a plus, while -0.0 brings its own minus.
    if (showPos_ && !std::signbit(value)) {
        text_ += '+';
    }
    text_ += formatNumber(value, digits_, scientific_, showPoint_);
    return *this;
}

AnswerStream& AnswerStream::operator<<(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, result.ptr);
    return *this;
}

void AnswerStream::writeMagnitude(double value) {
    text_ += formatNumber(value, digits_, scientific_, showPoint_);
}
