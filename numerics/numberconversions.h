// Text-to-number conversions with range checks, for the number library.
//
// The sto... converters answer 0 (done), 1 (below the type's range, or underflow), 2 (above
// the range, or overflow), 3 (not a number) or 7 (no memory for the working copy).
#pragma once

namespace numbutils {
enum Result { done = 0, below = 1, above = 2, notANumber = 3, noMemory = 7 };
}

int stosbyt(const char* text, signed char* result);
int stobyt(const char* text, unsigned char* result);
int stoshr(const char* text, short* result);
int stoushr(const char* text, unsigned short* result);
int stoint(const char* text, int* result);
int stouint(const char* text, unsigned int* result);
int stolng(const char* text, long* result);
int stoulng(const char* text, unsigned long* result);
int stoflt(const char* text, float* result);
int stodbl(const char* text, double* result);

// Widen the value that `value` points to, of the type named by `letter` ("b" unsigned char,
// "c" char, "s" short, "w" unsigned short, "i" int, "u" unsigned int, "I" long, "U" unsigned
// long, "f" float, "F" double). A letter outside a converter's list gives 0 and a warning on
// the standard error stream.
long ntolng(const void* value, char letter);
unsigned long ntoulng(const void* value, char letter);
float ntoflt(const void* value, char letter);
double ntodbl(const void* value, char letter);

// Converts the whitespace-separated words of `text` one by one, the n-th word by the n-th
// letter of `letters`, into the n-th 8-byte slot of `values`. A null text goes on with the
// words left by the previous call. Returns how many letters were processed; `status` is 0
// when all were converted, the converter's code at the first failing word, -1 for an unknown
// letter (the result is then its position) and -2 when the words ran out first.
int stonlist(const char* text, const char* letters, void* values, int* status);
