// Formatted output and input of the number library.
#include "numerics/precisearithmetic_work.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct OutputSettings {
    int notation = 0; // 0 fixed, other exponent
    int sign = 1;     // always print a sign
    int width = 0;    // <= 0: none
    int digits = -1;  // < 0: the scale at first use
    // Layout number for joinParts, used when pairs of doubles are printed. Text pairs ignore it,
    // since each of their print functions names its own layout.
    int complexFormat = 0;
};
OutputSettings settings;
// A double carries 15 decimal digits reliably. The cap applies on use only: after a setting of 20,
// output has 15 digits while getoutflags still returns 20.
constexpr int mostDigits = 15;
constexpr double exponentFrom = 1e11;

// A negative setting is replaced by the scale and stored, so later changes of the scale have no
// effect until a negative value is set again. With -1 and a scale of 20 it stores 20 and returns
// 15.
int digitsToUse() {
    if (settings.digits < 0) {
        settings.digits = mpa::scale();
    }
    return settings.digits > mostDigits ? mostDigits : settings.digits;
}

// Formats with a printf format; empty on failure.
template <class... Args> bool format(std::string& out, const char* pattern, Args... args) {
    // The first call only measures. For "%+.*f" with 2 digits and 3.14159 it gives 5, the length
    // of "+3.14", without the ending null.
    const int needed = std::snprintf(nullptr, 0, pattern, args...);
    if (needed < 0) {
        return false;
    }
    // One more place for the ending null, which snprintf always writes and counts within the size.
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::snprintf(buffer.data(), buffer.size(), pattern, args...);
    out.assign(buffer.data(), static_cast<std::size_t>(needed));
    return true;
}

// One double by the real settings.
bool formatSet(std::string& out, double x) {
    const int digits = digitsToUse();
    const bool exponent = settings.notation != 0;
    const bool sign = settings.sign != 0;
    if (settings.width > 0) {
        // Each "*" takes an int, width before digits, so the argument order below must match.
        // Width 10 and 2 digits print 3.14159 with a sign as five blanks and "+3.14".
        const char* pattern = exponent ? (sign ? "%+*.*E" : "%*.*E") : (sign ? "%+*.*f" : "%*.*f");
        return format(out, pattern, settings.width, digits, x);
    }
    const char* pattern = exponent ? (sign ? "%+.*E" : "%.*E") : (sign ? "%+.*f" : "%.*f");
    return format(out, pattern, digits, x);
}

// One double by the automatic format: exponent form from 1e11 on, else 15 wide.
bool formatAuto(std::string& out, double x) {
    // The size is taken without sign, so -2e11 is large too. A NaN compares false and takes the
    // 15-wide form. The notation and width settings are ignored here; sign and digits still apply.
    const bool large = std::fabs(x) >= exponentFrom;
    const bool sign = settings.sign != 0;
    const char* pattern = large ? (sign ? "%+.*E" : "%.*E") : (sign ? "%+15.*f" : "%15.*f");
    return format(out, pattern, digitsToUse(), x);
}

// Takes the formatter's success as ok, so callers need no branch of their own. Gives the text
// length, or -1 if formatting or writing failed.
int toStream(std::FILE* stream, const std::string& text, bool ok) {
    if (!ok || std::fputs(text.c_str(), stream) < 0) {
        return -1;
    }
    return static_cast<int>(text.size());
}

// All or nothing: the buffer is written only if the text and its ending null fit. "+3.14" needs a
// size of 6; with 5 the result is -1 and the buffer stays unchanged.
int toBuffer(char* buffer, std::size_t size, const std::string& text, bool ok) {
    if (!ok || buffer == nullptr || text.size() + 1 > size) {
        return -1;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

// Both parts in the complex layout of `layout` (0 lines, 1 blanks and "i", 2 braces).
bool joinParts(std::string& out, int layout, const std::string& re, const std::string& im) {
    // For parts "+1.0" and "-2.0", layout 1 gives " +1.0 -2.0i" and layout 2 gives "{+1.0, -2.0}".
    // Any other number puts them on two lines, with no line end after the second.
    switch (layout) {
    case 1:
        out = " " + re + " " + im + "i";
        return true;
    case 2:
        out = "{" + re + ", " + im + "}";
        return true;
    default:
        out = re + "\n" + im;
        return true;
    }
}

using Formatter = bool (*)(std::string&, double);

bool formatComplex(std::string& out, Cnum z, Formatter formatter) {
    std::string re;
    std::string im;
    return formatter(re, z.re) && formatter(im, z.im) &&
           joinParts(out, settings.complexFormat, re, im);
}

int complexToStream(std::FILE* stream, Cnum z, Formatter formatter) {
    std::string text;
    const bool ok = formatComplex(text, z, formatter);
    // Flushing makes a write error that buffering would hide show up in this result. Success is 0,
    // not a length as for single doubles.
    if (toStream(stream, text, ok) < 0 || std::fflush(stream) != 0) {
        return -1;
    }
    return 0;
}

int complexToBuffer(char* buffer, std::size_t size, Cnum z, Formatter formatter) {
    std::string text;
    const bool ok = formatComplex(text, z, formatter);
    return toBuffer(buffer, size, text, ok) < 0 ? -1 : 0;
}

// The integer part of a decimal text, then "." and at most n digits of its fraction (cut).
bool cutText(std::string& out, const char* x, int n) {
    if (x == nullptr) {
        return false;
    }
    const char* point = std::strchr(x, '.');
    // A text without a point is copied whole, whatever n is.
    if (point == nullptr) {
        out = x;
        return true;
    }
    out.assign(x, static_cast<std::size_t>(point - x));
    const std::size_t fraction = std::strlen(point + 1);
    // Digits are cut, not rounded: "2.999" with n = 2 becomes "2.99". The test n > 0 must come
    // before the cast, which would turn a negative n into a huge count.
    const std::size_t keep = n > 0 ? std::min(fraction, static_cast<std::size_t>(n)) : 0;
    // The point is written only when a digit follows, so "2.999" with n = 0 gives "2".
    if (keep > 0) {
        out += ".";
        out.append(point + 1, keep);
    }
    return true;
}

// Cuts to the current scale, not to the digits set by setoutflags, which concern doubles only.
bool formatTexts(std::string& out, XCnum z, int layout) {
    std::string re;
    std::string im;
    return cutText(re, z.re, mpa::scale()) && cutText(im, z.im, mpa::scale()) &&
           joinParts(out, layout, re, im);
}

int textsToStream(std::FILE* stream, XCnum z, int layout) {
    std::string text;
    const bool ok = formatTexts(text, z, layout);
    return toStream(stream, text, ok) < 0 ? -1 : 0;
}

int textsToBuffer(char* buffer, std::size_t size, XCnum z, int layout) {
    std::string text;
    const bool ok = formatTexts(text, z, layout);
    return toBuffer(buffer, size, text, ok) < 0 ? -1 : 0;
}

// Stores two words read into a pair, freeing its old texts.
int storeWords(XCnum* pair, int count, const char* re, const char* im) {
    // The count of the scan, which may be EOF, is handed back and the pair keeps its old texts.
    // They are freed only once both new words are there.
    if (count != 2) {
        return count;
    }
    XCfree(pair);
    pair->re = str_dup(re);
    pair->im = str_dup(im);
    // If one copy fails, the other is freed too, so the pair ends up empty rather than half
    // filled.
    if (pair->re == nullptr || pair->im == nullptr) {
        XCfree(pair);
        sig_error("XCscanf", nullptr, 7);
        return 0;
    }
    return 2;
}

// Must agree with the 5000 written in the scan patterns below; the buffers add one place for the
// ending null.
constexpr std::size_t longestWord = 5000;

} // namespace

// Stores the values unchecked; limits are applied on use. The complex layout is left as it is.
void setoutflags(int notation, int sign, int width, int digits) {
    settings.notation = notation;
    settings.sign = sign;
    settings.width = width;
    settings.digits = digits;
}

void getoutflags(int* notation, int* sign, int* width, int* digits) {
    *notation = settings.notation;
    *sign = settings.sign;
    *width = settings.width;
    *digits = settings.digits;
}

void setoutfmt(int format, int notation, int sign, int width, int digits) {
    // Any other format number keeps the present layout, while the remaining four settings are
    // still stored.
    if (format >= 0 && format <= 2) {
        settings.complexFormat = format;
    }
    setoutflags(notation, sign, width, digits);
}

void getoutfmt(int* format, int* notation, int* sign, int* width, int* digits) {
    *format = settings.complexFormat;
    getoutflags(notation, sign, width, digits);
}

int Rfprintf(std::FILE* stream, double x) {
    std::string text;
    const bool ok = formatSet(text, x);
    return toStream(stream, text, ok);
}
int Rprintf(double x) {
    return Rfprintf(stdout, x);
}
int Rsprintf(char* buffer, std::size_t size, double x) {
    std::string text;
    const bool ok = formatSet(text, x);
    return toBuffer(buffer, size, text, ok);
}
int Rfwrtf(std::FILE* stream, double x) {
    std::string text;
    const bool ok = formatAuto(text, x);
    return toStream(stream, text, ok);
}
int Rwrtf(double x) {
    return Rfwrtf(stdout, x);
}
int Rswrtf(char* buffer, std::size_t size, double x) {
    std::string text;
    const bool ok = formatAuto(text, x);
    return toBuffer(buffer, size, text, ok);
}
// Returns the count from fscanf: 1 when a number was read, 0 when the text does not fit, EOF at
// the end of input.
int Rfscanf(std::FILE* stream, double* x) {
    return std::fscanf(stream, "%lf", x);
}
int Rscanf(double* x) {
    return Rfscanf(stdin, x);
}
int Rsscanf(const char* text, double* x) {
    return std::sscanf(text, "%lf", x);
}

int Cfprintf(std::FILE* stream, Cnum z) {
    return complexToStream(stream, z, formatSet);
}
int Cprintf(Cnum z) {
    return Cfprintf(stdout, z);
}
int Csprintf(char* buffer, std::size_t size, Cnum z) {
    return complexToBuffer(buffer, size, z, formatSet);
}
int Cfwrtf(std::FILE* stream, Cnum z) {
    return complexToStream(stream, z, formatAuto);
}
int Cwrtf(Cnum z) {
    return Cfwrtf(stdout, z);
}
int Cswrtf(char* buffer, std::size_t size, Cnum z) {
    return complexToBuffer(buffer, size, z, formatAuto);
}
// Returns how many parts were read and never EOF. With 1, z->re already has its new value while
// z->im is unchanged.
int Cfscanf(std::FILE* stream, Cnum* z) {
    if (std::fscanf(stream, "%lf", &z->re) != 1) {
        return 0;
    }
    return std::fscanf(stream, "%lf", &z->im) == 1 ? 2 : 1;
}
int Cscanf(Cnum* z) {
    return Cfscanf(stdin, z);
}
int Csscanf(const char* text, Cnum* z) {
    const int count = std::sscanf(text, "%lf %lf", &z->re, &z->im);
    // Turns EOF, as from an empty text, into 0 to match Cfscanf.
    return count < 0 ? 0 : count;
}

int XRout(std::FILE* stream, const char* x, int n) {
    std::string text;
    const bool ok = cutText(text, x, n);
    return toStream(stream, text, ok);
}

// Returns the position of the ending null, so that a caller can append there. "3.14159" with n = 2
// gives buffer + 4; null means no text or too little room.
char* XRsout(char* buffer, std::size_t size, const char* x, int n) {
    std::string text;
    if (!cutText(text, x, n) || toBuffer(buffer, size, text, true) < 0) {
        return nullptr;
    }
    return buffer + text.size();
}

int XCfprint(std::FILE* stream, XCnum z) {
    return textsToStream(stream, z, 0);
}
int XCfprint2(std::FILE* stream, XCnum z) {
    return textsToStream(stream, z, 2);
}
// The number in the name is not the layout number: this one uses layout 1, and XCfprint2 uses
// layout 2.
int XCfprint3(std::FILE* stream, XCnum z) {
    return textsToStream(stream, z, 1);
}
int XCprint(XCnum z) {
    return XCfprint(stdout, z);
}
int XCprint2(XCnum z) {
    return XCfprint2(stdout, z);
}
int XCprint3(XCnum z) {
    return XCfprint3(stdout, z);
}
int XCsprint(char* buffer, std::size_t size, XCnum z) {
    return textsToBuffer(buffer, size, z, 0);
}
int XCsprint2(char* buffer, std::size_t size, XCnum z) {
    return textsToBuffer(buffer, size, z, 2);
}
int XCsprint3(char* buffer, std::size_t size, XCnum z) {
    return textsToBuffer(buffer, size, z, 1);
}

int XCfscanf(std::FILE* stream, XCnum* pair) {
    if (pair == nullptr) {
        return 0;
    }
    std::vector<char> re(longestWord + 1), im(longestWord + 1);
    // Reads any two words parted by white space; whether they are numbers is not checked here,
    // which XCisvalid can do. A longer word is split after 5000 characters.
    const int count = std::fscanf(stream, "%5000s %5000s", re.data(), im.data());
    return storeWords(pair, count, re.data(), im.data());
}
int XCscanf(XCnum* pair) {
    return XCfscanf(stdin, pair);
}
int XCsscanf(const char* text, XCnum* pair) {
    if (pair == nullptr || text == nullptr) {
        return 0;
    }
    std::vector<char> re(longestWord + 1), im(longestWord + 1);
    const int count = std::sscanf(text, "%5000s %5000s", re.data(), im.data());
    return storeWords(pair, count, re.data(), im.data());
}
