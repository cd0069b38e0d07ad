// The Deviates object, its error reports and the uniform source.
#include "numerics/deviates.h"

#include "numerics/errorreport.h"
#include "numerics/messagesink.h"
#include "numerics/sharedgenerator.h"

namespace {

// The position of a text is the code passed to exception(), so the order is fixed: a text inserted
// in the middle would shift the codes used by the callers.
const char* const deviateMessages[] = {
    "Shape Parameter In Exponential Deviate Function Can Not Be Zero.",
    "Median Is Equal To The Anchor In Rayleigh Deviate Function.",
    "The cummulative probability parameter P must be between 0 and 1 in the betav function.",
    "The shape parameter Alpha must be greater than 0 in the betav function.",
    "The shape parameter Beta must be greater than 0 in the betav function.",
    "The maximum number of iterations have been exceeded in the betav function.",
    "The the natural logarithm of the gamma function can not be evaluated with a negative "
    "number.",
    "The shape parameter Alpha must be greater than 0 in the betap function.",
    "The shape parameter Beta must be greater than 0 in the betap function.",
    "The upper bound of integration x value can not be between 0 and 1 in the betai function.",
    "The maximum number of iterations have been exceeded in the betav function.",
    "The shape parameter Alpha must be greater than 0 in the betadev function.",
    "The shape parameter Beta must be greater than 0 in the betadev function.",
    "The Alpha and Beta parameters must be greater than 0 in the beta function.",
    "The parameters are too extreme for a deviate to be drawn; no value was accepted.",
};
constexpr int proposalsExhaustedMessage = 14;
// Far more proposals than usable parameters need (a gamma shape of 1e+10 accepts about one in
// 100,000), and still well under a second of drawing.
constexpr long proposalLimit = 4'000'000;
constexpr int deviateMessageCount = sizeof(deviateMessages) / sizeof(deviateMessages[0]);

// The two generators of the uniform source: modulus, multiplier, and Schrage's quotient and
// remainder (modulus = multiplier * quotient + remainder), so no product leaves 32 bits.
constexpr std::int32_t modulus1 = 2147483563;
constexpr std::int32_t multiplier1 = 40014;
constexpr std::int32_t quotient1 = 53668;
constexpr std::int32_t remainder1 = 12211;
constexpr std::int32_t modulus2 = 2147483399;
constexpr std::int32_t multiplier2 = 40692;
constexpr std::int32_t quotient2 = 52774;
constexpr std::int32_t remainder2 = 3791;
// Maps an output in 1..modulus1 - 1 onto a slot of the shuffle table. With 32 slots the divisor is
// 67108862, and the largest output, 2147483562, divides to 31, the last slot.
constexpr std::int32_t shuffleDivisor = 1 + (modulus1 - 1) / qv::shuffleSize;
constexpr long double outputScale = 4.656613057391769e-10;
constexpr long double largestOutput = 0.99999988;

// Computes multiplier * state mod modulus. State 5 of the first generator gives 200070; state
// 53668 gives k = 1 and 0 - 12211, which is negative, so the modulus is added once: 2147471352.
std::int32_t step(std::int32_t state, std::int32_t multiplier, std::int32_t quotient,
                  std::int32_t remainder, std::int32_t modulus) {
    const std::int32_t k = state / quotient;
    state = multiplier * (state - k * quotient) - k * remainder;
    return state < 0 ? state + modulus : state;
}

} // namespace

namespace qv {
SharedGenerator sharedGenerator;
}

Deviates::Deviates() {
    // Consumes the first draw, which re-seeds the shared part of the source from seed 5.
    randomnum();
}

Deviates::~Deviates() {
    ClearLastError();
}

void Deviates::SetLastError(const char* text) {
    error = true;
    lastError = text ? text : "";
}

void Deviates::ClearLastError() {
    error = false;
    lastError.clear();
}

// A code outside the table reports an empty text but still sets the error flag. The error is
// stored before delivery, which may not come back; when it does, callers go on to return a
// substitute value.
void Deviates::exception(int code) {
    const char* text = code >= 0 && code < deviateMessageCount ? deviateMessages[code] : "";
    SetLastError(text);
    qv::deliverError(text, "Deviate Error", qv::MB_OK | qv::MB_ICONEXCLAMATION | qv::MB_TASKMODAL,
                     silent, nojump);
}

// The caller owns the counter and starts it at 0 for each deviate, so the limit applies to one
// draw and not to the life of the object.
bool Deviates::proposalsExhausted(long& proposals) {
    if (++proposals <= proposalLimit) {
        return false;
    }
    exception(proposalsExhaustedMessage);
    return true;
}

long double Deviates::randomnum() {
    qv::SharedGenerator& shared = qv::sharedGenerator;
    // A seed of zero or below asks for a new start: -5 becomes 5. Zero becomes 1, because a zero
    // state would stay zero in step().
    if (seed <= 0) {
        seed = -seed < 1 ? 1 : -seed;
        shared.seed2 = seed;
        // Runs 40 steps for 32 slots: the first eight only warm up the generator, the rest fill
        // the table from the top slot down.
        for (int j = qv::shuffleSize + 7; j >= 0; --j) {
            seed = step(seed, multiplier1, quotient1, remainder1, modulus1);
            if (j < qv::shuffleSize) {
                shared.shuffle[j] = seed;
            }
        }
        shared.lastOut = shared.shuffle[0];
    }
    seed = step(seed, multiplier1, quotient1, remainder1, modulus1);
    shared.seed2 = step(shared.seed2, multiplier2, quotient2, remainder2, modulus2);
    // The previous output picks the slot, the second generator is subtracted from its content, and
    // the first generator's new state refills it.
    const std::int32_t j = shared.lastOut / shuffleDivisor;
    shared.lastOut = shared.shuffle[j] - shared.seed2;
    shared.shuffle[j] = seed;
    // The difference can be zero or negative. Adding modulus1 - 1 brings it back into 1..modulus1
    // - 1, which keeps the next slot index inside the table and the result above zero.
    if (shared.lastOut < 1) {
        shared.lastOut += modulus1 - 1;
    }
    const long double result = shared.lastOut * outputScale;
    // The largest scaled value, about 0.9999999995, is cut to the cap, so callers may take log(1 -
    // u) or divide by 1 - u.
    return result > largestOutput ? largestOutput : result;
}
