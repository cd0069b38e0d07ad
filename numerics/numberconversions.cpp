/*
 * Turns text into numbers with range codes, widens numbers of a type named by a letter, and fills
 * a row of slots from a list of words. The text converters run a C library parser on a marked
 * copy, which shows whether the whole text was used, then report the range result; the float
 * converter builds on the double one. stonlist picks a converter per letter and stops at the first
 * word that fails. Its words and position live in shared variables between calls, so a null text
 * continues the last list and two lists cannot be read in turn.
 */
#include "numerics/numberconversions.h"

#include "numerics/precisearithmetic.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// The parser must consume everything but the ":" appended to the copy.
bool endsCleanly(const char* end) {
    // 12x stops the parser at x, and a text that itself ends in a colon leaves two, so both
    // characters are checked. Trailing blanks also fail.
    return end != nullptr && end[0] == ':' && end[1] == '\0';
}

bool startsWithMinus(const char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) {
        ++text;
    }
    return *text == '-';
}

// Parses a copy of the text with ":" appended, so trailing junk is seen; `parse` gets the
// copy and the end pointer and answers the converter's code.
template <class Parse> int parseCopy(const char* text, Parse parse) {
    if (text == nullptr) {
        return numbutils::notANumber;
    }
    try {
        const std::string copy = std::string(text) + ":";
        char* end = nullptr;
        // The C parsers set errno on a range error but do not clear it, so an old ERANGE would be
        // read as a new one.
        errno = 0;
        const int code = parse(copy.c_str(), &end);
        // Junk outranks a range error: an overlong number followed by a letter is not a number.
        if (!endsCleanly(end)) {
            return numbutils::notANumber;
        }
        return code;
    } catch (const std::bad_alloc&) {
        sig_error("numbutils", "no memory for the working copy", 7);
        return numbutils::noMemory;
    }
}

// Signed conversions through long, clamped to [low, high].
template <class T> int toSigned(const char* text, T* result, long low, long high) {
    long value = 0;
    const int code = parseCopy(text, [&](const char* copy, char** end) {
        value = std::strtol(copy, end, 10);
        if (errno == ERANGE) {
            return value == LONG_MIN ? numbutils::below : numbutils::above;
        }
        if (value < low) {
            value = low;
            return numbutils::below;
        }
        // For a signed char, 300 is stored as 127 and answered as above.
        if (value > high) {
            value = high;
            return numbutils::above;
        }
        return numbutils::done;
    });
    *result = code == numbutils::notANumber ? 0 : static_cast<T>(value);
    return code;
}

template <class T> int toUnsigned(const char* text, T* result, unsigned long high) {
    unsigned long value = 0;
    // strtoul accepts a minus and wraps the value, turning -1 into ULONG_MAX, so such text is
    // refused first. Null is left to parseCopy because startsWithMinus reads through the pointer.
    if (text != nullptr && startsWithMinus(text)) {
        *result = 0;
        return numbutils::notANumber;
    }
    const int code = parseCopy(text, [&](const char* copy, char** end) {
        value = std::strtoul(copy, end, 10);
        if (errno == ERANGE) {
            // value is ULONG_MAX here, which narrows to the largest T.
            return numbutils::above;
        }
        if (value > high) {
            value = high;
            return numbutils::above;
        }
        return numbutils::done;
    });
    *result = code == numbutils::notANumber ? 0 : static_cast<T>(value);
    return code;
}

void wrongLetter(const char* function) {
    // The line printed is this helper's own, so the function name is what identifies the
    // converter.
    std::fprintf(stderr, "In file '%s' at line %u \n", __FILE__, static_cast<unsigned>(__LINE__));
    std::fprintf(stderr, "inside \"%s()\" function \n", function);
    std::fprintf(stderr, "Warning : wrong format specifier\n");
}

} // namespace

int stosbyt(const char* text, signed char* result) {
    return toSigned(text, result, SCHAR_MIN, SCHAR_MAX);
}

int stobyt(const char* text, unsigned char* result) {
    return toUnsigned(text, result, UCHAR_MAX);
}

int stoshr(const char* text, short* result) {
    return toSigned(text, result, SHRT_MIN, SHRT_MAX);
}

int stoushr(const char* text, unsigned short* result) {
    return toUnsigned(text, result, USHRT_MAX);
}

int stoint(const char* text, int* result) {
    return toSigned(text, result, INT_MIN, INT_MAX);
}

int stouint(const char* text, unsigned int* result) {
    return toUnsigned(text, result, UINT_MAX);
}

int stolng(const char* text, long* result) {
    return toSigned(text, result, LONG_MIN, LONG_MAX);
}

int stoulng(const char* text, unsigned long* result) {
    return toUnsigned(text, result, ULONG_MAX);
}

int stodbl(const char* text, double* result) {
    double value = 0;
    const int code = parseCopy(text, [&](const char* copy, char** end) {
        value = std::strtod(copy, end);
        if (errno == ERANGE) {
            // A zero result with a range error is an underflow. An overflow leaves plus or minus
            // infinity in value, so -1e999 also answers above: the code speaks of size, not
            // direction.
            return value != 0 ? numbutils::above : numbutils::below;
        }
        return numbutils::done;
    });
    *result = code == numbutils::notANumber ? 0 : value;
    return code;
}

int stoflt(const char* text, float* result) {
    double value = 0;
    int code = stodbl(text, &value);
    // A failure code from stodbl passes straight through; the float limits are tested only on a
    // good double.
    if (code == numbutils::done) {
        const double magnitude = value < 0 ? -value : value;
        if (magnitude > FLT_MAX) {
            // The sign is kept: -1e39 stores -FLT_MAX and still answers above.
            value = value < 0 ? -FLT_MAX : FLT_MAX;
            code = numbutils::above;
        } else if (magnitude != 0 && magnitude < FLT_MIN) {
            // FLT_MIN is the smallest normal float, so 1e-40, which a subnormal float could hold,
            // becomes 0.
            value = 0;
            code = numbutils::below;
        }
    }
    *result = static_cast<float>(value);
    return code;
}

// The letter must match the real type behind the pointer, since the cast reads it unchecked. The
// letters u, U, f and F are not taken here and end in the warning; the 0 returned then looks like
// a genuine zero.
long ntolng(const void* value, char letter) {
    switch (letter) {
    case 'I':
        return *static_cast<const long*>(value);
    case 'i':
        return *static_cast<const int*>(value);
    case 'b':
        return *static_cast<const unsigned char*>(value);
    case 'c':
        return *static_cast<const char*>(value);
    case 's':
        return *static_cast<const short*>(value);
    case 'w':
        return *static_cast<const unsigned short*>(value);
    default:
        wrongLetter("ntolng");
        return 0;
    }
}

// Takes only the unsigned types, so a signed letter such as i gives the warning and 0.
unsigned long ntoulng(const void* value, char letter) {
    switch (letter) {
    case 'U':
        return *static_cast<const unsigned long*>(value);
    case 'u':
        return *static_cast<const unsigned int*>(value);
    case 'b':
        return *static_cast<const unsigned char*>(value);
    case 'w':
        return *static_cast<const unsigned short*>(value);
    default:
        wrongLetter("ntoulng");
        return 0;
    }
}

// Has no letter F, so a double is not narrowed here. Integers past 2^24 may round, as 16777217
// becomes 16777216.
float ntoflt(const void* value, char letter) {
    switch (letter) {
    case 'I':
        return static_cast<float>(*static_cast<const long*>(value));
    case 'i':
        return static_cast<float>(*static_cast<const int*>(value));
    case 'U':
        return static_cast<float>(*static_cast<const unsigned long*>(value));
    case 'u':
        return static_cast<float>(*static_cast<const unsigned int*>(value));
    case 'b':
        return *static_cast<const unsigned char*>(value);
    case 'c':
        return *static_cast<const char*>(value);
    case 'f':
        return *static_cast<const float*>(value);
    case 's':
        return *static_cast<const short*>(value);
    case 'w':
        return *static_cast<const unsigned short*>(value);
    default:
        wrongLetter("ntoflt");
        return 0;
    }
}

// Accepts all ten letters. Values of the long types past 2^53 may round.
double ntodbl(const void* value, char letter) {
    switch (letter) {
    case 'F':
        return *static_cast<const double*>(value);
    case 'I':
        return static_cast<double>(*static_cast<const long*>(value));
    case 'i':
        return *static_cast<const int*>(value);
    case 'U':
        return static_cast<double>(*static_cast<const unsigned long*>(value));
    case 'u':
        return *static_cast<const unsigned int*>(value);
    case 'b':
        return *static_cast<const unsigned char*>(value);
    case 'c':
        return *static_cast<const char*>(value);
    case 'f':
        return *static_cast<const float*>(value);
    case 's':
        return *static_cast<const short*>(value);
    case 'w':
        return *static_cast<const unsigned short*>(value);
    default:
        wrongLetter("ntodbl");
        return 0;
    }
}

namespace {

// The words of the last text given to stonlist and the position reached in them.
std::string wordText;
std::size_t wordPosition = 0;
constexpr std::size_t longestWord = 399;

bool nextWord(std::string& word) {
    while (wordPosition < wordText.size() &&
           std::isspace(static_cast<unsigned char>(wordText[wordPosition]))) {
        ++wordPosition;
    }
    if (wordPosition >= wordText.size()) {
        return false;
    }
    const std::size_t start = wordPosition;
    while (wordPosition < wordText.size() &&
           !std::isspace(static_cast<unsigned char>(wordText[wordPosition]))) {
        ++wordPosition;
    }
    // The position has already passed the whole word, so characters beyond the first 399 are
    // dropped and not read as another word.
    word = wordText.substr(start, std::min(wordPosition - start, longestWord));
    return true;
}

// Converts one word by its letter into an 8-byte slot; -1 for an unknown letter.
int convertWord(const std::string& word, char letter, void* slot) {
    const char* text = word.c_str();
    switch (letter) {
    case 'b':
        return stobyt(text, static_cast<unsigned char*>(slot));
    case 'c':
        return stosbyt(text, static_cast<signed char*>(slot));
    case 's':
        return stoshr(text, static_cast<short*>(slot));
    case 'w':
        return stoushr(text, static_cast<unsigned short*>(slot));
    case 'i':
        return stoint(text, static_cast<int*>(slot));
    case 'u':
        return stouint(text, static_cast<unsigned int*>(slot));
    case 'I':
        return stolng(text, static_cast<long*>(slot));
    case 'U':
        return stoulng(text, static_cast<unsigned long*>(slot));
    case 'f':
        return stoflt(text, static_cast<float*>(slot));
    case 'F':
        return stodbl(text, static_cast<double*>(slot));
    default:
        // Lies below the converters' codes, which start at 0, so stonlist can tell it apart.
        return -1;
    }
}

} // namespace

int stonlist(const char* text, const char* letters, void* values, int* status) {
    if (text != nullptr) {
        wordText = text;
        wordPosition = 0;
    }
    *status = 0;
    auto* slots = static_cast<unsigned char*>(values);
    // Null letters convert nothing, but a text given with them is stored for later calls.
    const int count = letters != nullptr ? static_cast<int>(std::strlen(letters)) : 0;
    for (int n = 0; n < count; ++n) {
        std::string word;
        if (!nextWord(word)) {
            *status = -2;
            return n;
        }
        // Slots are 8 bytes apart whatever the type, so a narrower value fills only the start of
        // its slot, and values must have room for 8 bytes per letter.
        const int code = convertWord(word, letters[n], slots + 8 * n);
        if (code < 0) {
            *status = -1;
            return n + 1;
        }
        if (code != numbutils::done) {
            *status = code;
            // The failing word is counted and used up: "12 x 5" with letters "iii" gives status 3
            // and returns 2, and a call with null text then resumes at 5.
            return n + 1;
        }
    }
    return count;
}
