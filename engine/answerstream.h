// The text that an evaluation builds: texts and numbers appended one after another, the
// numbers written with the stream's settings (significant digits, general or scientific
// notation, a point always shown, a plus sign before positive numbers). Numbers are
// written with '.' and the same digits whatever the process locale is.
#pragma once

#include "numerics/complex.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

class AnswerStream {
public:
    // The settings of a fresh stream: 6 digits, general notation, no forced point or sign.
    static constexpr int kDefaultPrecision = 6;

    // Held to 0..kMaxPrecision: a double has no more digits to show.
    static constexpr int kMaxPrecision = 40;
    void setPrecision(int digits) {
        digits_ = digits < 0 ? 0 : (digits > kMaxPrecision ? kMaxPrecision : digits);
    }
    int precision() const { return digits_; }
    void setScientific(bool on) { scientific_ = on; }
    bool scientific() const { return scientific_; }
    void setShowPoint(bool on) { showPoint_ = on; }
    void setShowPos(bool on) { showPos_ = on; }
    bool showPos() const { return showPos_; }

    AnswerStream& operator<<(std::string_view text) {
        text_ += text;
        return *this;
    }
    AnswerStream& operator<<(char c) {
        text_ += c;
        return *this;
    }
    // A number by the stream's settings.
    AnswerStream& operator<<(double value);
    // A whole number, in plain digits.
    AnswerStream& operator<<(std::int64_t value);
    // A number by the stream's settings but never with a plus sign: the magnitude of an
    // imaginary part, whose sign is written apart.
    void writeMagnitude(double value);

    const std::string& str() const { return text_; }
    bool empty() const { return text_.empty(); }
    void clear() { text_.clear(); }

    // `value` as printf's "%.*g" (with showPoint "%#.*g") or "%.*e" writes it in the C
    // locale, with `digits` as the precision.
    static std::string formatNumber(double value, int digits, bool scientific, bool showPoint);

private:
    std::string text_;
    int digits_ = kDefaultPrecision;
    bool scientific_ = false;
    bool showPoint_ = false;
    bool showPos_ = false;
};

// Writes a complex value the way every text of the program shows one: "0" when both parts
// are 0; the real part when it is not 0; then, when the imaginary part is not 0, its sign
// ("+" only after a real part), its magnitude unless that is 1, and "i". `writePart`
// (value, imaginary) writes one part: the real value, or the imaginary magnitude.
template <class WritePart> void writeComplex(AnswerStream& out, Complex z, WritePart writePart) {
    if (z.re == 0 && z.im == 0) {
        out << 0.0;
        return;
    }
    if (z.re != 0) {
        writePart(z.re, false);
    }
    if (z.im != 0) {
        if (z.im < 0) {
            out << '-';
        } else if (z.re != 0) {
            out << '+';
        }
        double magnitude = std::fabs(z.im);
        if (magnitude != 1) {
            writePart(magnitude, true);
        }
        out << 'i';
    }
}
