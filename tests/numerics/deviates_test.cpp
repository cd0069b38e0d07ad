/*
 * Checks the random deviates of the Deviates class: the uniform sequence, sample moments and
 * medians, refused parameters and the beta functions. Building an engine seeds the shared
 * generator again, so its uniform draws start from the same point. The normal deviates kept
 * waiting live in qv::sharedGenerator, outside the engine, and the test that depends on them
 * clears them by hand. An error sets error and lastError, and by default also sends a message to
 * the sink and throws qv::RecoveryJump.
 */
#include "numerics/deviates.h"
#include "numerics/recovery.h"
#include "numerics/sharedgenerator.h"
#include "tests/support/recordingsink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// The generator's integer outputs after the first, for seed -5, computed separately from the
// published description of the combined generator with its shuffle.
const std::int32_t firstOutputs[] = {1140983130, 258133093, 675046333,
                                     1795347582, 253128676, 1535665868};

TEST(UniformSource, EveryNewEngineStartsTheSameKnownSequence) {
    Deviates first;
    for (std::int32_t expected : firstOutputs) {
        // The comparison is exact, so the engine has to scale in the same precision and with the
        // same double constant: 1140983130 gives about 0.5313.
        EXPECT_EQ(first.randomnum(), expected * static_cast<long double>(4.656613057391769e-10));
    }
    // A second engine re-seeds the shared table: it repeats the sequence from the start.
    Deviates second;
    // Built after first has drawn six numbers and second none, third must still begin at the first
    // output.
    Deviates third;
    EXPECT_EQ(third.randomnum(), firstOutputs[0] * static_cast<long double>(4.656613057391769e-10));
    EXPECT_EQ(third.randomnum(), firstOutputs[1] * static_cast<long double>(4.656613057391769e-10));
}

TEST(UniformSource, StaysInsideTheOpenInterval) {
    Deviates d;
    long double low = 1;
    long double high = 0;
    long double sum = 0;
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        const long double u = d.randomnum();
        low = std::min(low, u);
        high = std::max(high, u);
        sum += u;
    }
    EXPECT_GT(low, 0);
    EXPECT_LE(high, 0.99999988L);
    // The mean of 200000 uniforms has a standard error of 0.2887/sqrt(200000) = 0.00065, so 0.005
    // leaves more than seven of them.
    EXPECT_NEAR(static_cast<double>(sum / draws), 0.5, 0.005);
}

TEST(NormalDeviates, TheSecondOfAPairDrawsNothing) {
    // After one polar draw the waiting deviate is used without touching the source.
    qv::sharedGenerator.normalWaiting = false;
    Deviates once;
    once.normaldev(0, 1);
    const long double afterOne = once.randomnum();
    // Without this reset, twice would first hand out the deviate left waiting by once and then
    // draw a pair of its own.
    qv::sharedGenerator.normalWaiting = false;
    Deviates twice;
    twice.normaldev(0, 1);
    twice.normaldev(0, 1);
    // A second normaldev that drew uniforms would move the sequence on, and this number would
    // differ from the one after a single call.
    EXPECT_EQ(twice.randomnum(), afterOne);
    // normaldev and gasdev keep separate waiting values.
    Deviates mixed;
    qv::sharedGenerator.normalWaiting = false;
    qv::sharedGenerator.gaussWaiting = false;
    const long double n1 = mixed.normaldev(0, 1);
    const long double g1 = mixed.gasdev(0, 1);
    EXPECT_NE(n1, g1);
    EXPECT_TRUE(qv::sharedGenerator.normalWaiting);
    EXPECT_TRUE(qv::sharedGenerator.gaussWaiting);
}

struct Moments {
    const char* name;
    std::function<long double(Deviates&)> draw;
    double mean;
    double variance;
    double varianceTolerance; // relative
};

// Sample mean and variance of each deviate against its distribution. The engine's seed is
// fixed, so the draws are the same on every run; the bounds leave room of several standard
// errors.
TEST(Deviates, DrawFromTheirDistributions) {
    const double pi = 3.141592653589793;
    // Similar functions take different parameters: normaldev(2, 3) takes a standard deviation and
    // has variance 9, gasdev(1, 4) takes the variance 4; exponentialdev(2) takes the rate and has
    // mean 0.5, expdev(3) takes the mean. uniformdev(3, 1) gets its bounds in falling order. The
    // variance of fdev(5, 10) is 2*10^2*13/(5*8^2*6) = 2600/1920, and with its heavy tail the
    // sample variance scatters more, hence the tolerance of 0.25.
    const std::vector<Moments> cases = {
        {"uniformdev", [](Deviates& d) { return d.uniformdev(3, 1); }, 2, 1.0 / 3, 0.05},
        {"normaldev", [](Deviates& d) { return d.normaldev(2, 3); }, 2, 9, 0.05},
        {"gasdev", [](Deviates& d) { return d.gasdev(1, 4); }, 1, 4, 0.05},
        {"exponentialdev", [](Deviates& d) { return d.exponentialdev(2); }, 0.5, 0.25, 0.06},
        {"expdev", [](Deviates& d) { return d.expdev(3); }, 3, 9, 0.06},
        {"berdev", [](Deviates& d) { return d.berdev(0.3L); }, 0.3, 0.21, 0.05},
        {"betadev normal envelope", [](Deviates& d) { return d.betadev(2, 3); }, 0.4, 0.04, 0.06},
        {"betadev inversion", [](Deviates& d) { return d.betadev(0.5L, 0.5L); }, 0.5, 0.125, 0.06},
        {"bnldev small n", [](Deviates& d) { return d.bnldev(10, 0.7L); }, 7, 2.1, 0.06},
        {"bnldev small mean", [](Deviates& d) { return d.bnldev(100, 0.005L); }, 0.5, 0.4975, 0.08},
        {"bnldev rejection", [](Deviates& d) { return d.bnldev(100, 0.3L); }, 30, 21, 0.06},
        {"bnldev rejection, p above one half", [](Deviates& d) { return d.bnldev(60, 0.8L); }, 48,
         9.6, 0.06},
        {"chidev", [](Deviates& d) { return d.chidev(4); }, 4, 8, 0.08},
        {"dexpdev", [](Deviates& d) { return d.dexpdev(1, 2); }, 1, 8, 0.08},
        {"fdev", [](Deviates& d) { return d.fdev(5, 10); }, 1.25, 2600.0 / 1920, 0.25},
        {"gamdev shape below 1", [](Deviates& d) { return d.gamdev(0.5L, 2); }, 1, 2, 0.08},
        {"gamdev shape 1", [](Deviates& d) { return d.gamdev(1, 2); }, 2, 4, 0.08},
        {"gamdev shape 3", [](Deviates& d) { return d.gamdev(3, 2); }, 6, 12, 0.08},
        {"logdev", [](Deviates& d) { return d.logdev(1, 2); }, 1, pi * pi * 4 / 3, 0.08},
        {"nchidev", [](Deviates& d) { return d.nchidev(4, 2); }, 6, 16, 0.08},
    };
    const int draws = 40000;
    for (const Moments& test : cases) {
        SCOPED_TRACE(test.name);
        Deviates d;
        double sum = 0;
        double squares = 0;
        for (int i = 0; i < draws; ++i) {
            const double x = static_cast<double>(test.draw(d));
            sum += x;
            squares += x * x;
        }
        const double mean = sum / draws;
        const double variance = squares / draws - mean * mean;
        // Five standard errors of the mean: for normaldev 5*sqrt(9/40000) = 0.075.
        EXPECT_NEAR(mean, test.mean, 5 * std::sqrt(test.variance / draws));
        EXPECT_NEAR(variance, test.variance, test.varianceTolerance * test.variance);
        EXPECT_FALSE(d.error);
    }
}

// Distributions without finite moments (or checked by their median): the share of draws at or
// below the median is one half.
TEST(Deviates, CentreOnTheirMedians) {
    struct Case {
        const char* name;
        std::function<long double(Deviates&)> draw;
        double median;
    };
    const std::vector<Case> cases = {
        {"caudev", [](Deviates& d) { return d.caudev(3, 2); }, 3},
        {"rayleighdev above the anchor", [](Deviates& d) { return d.rayleighdev(5, 2); }, 5},
        {"rayleighdev below the anchor", [](Deviates& d) { return d.rayleighdev(-1, 2); }, -1},
    };
    // With this many draws the share has a standard error of sqrt(0.25/40000) = 0.0025, so the
    // 0.01 below is four of them.
    const int draws = 40000;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Deviates d;
        int below = 0;
        for (int i = 0; i < draws; ++i) {
            below += test.draw(d) <= test.median ? 1 : 0;
        }
        EXPECT_NEAR(below / static_cast<double>(draws), 0.5, 0.01);
    }
    Deviates d;
    for (int i = 0; i < 1000; ++i) {
        // With the median -1 below the anchor 2 the distribution is mirrored, so the anchor is its
        // upper end.
        EXPECT_LE(d.rayleighdev(-1, 2), 2);
    }
}

// Rejection sampling with such parameters could go on practically without end, so the functions
// must give up with an error. The sink is new for each draw and must hold a single message
// afterwards.
TEST(Deviates, GiveUpWhereNoProposalCanBeAccepted) {
    const std::vector<std::function<long double(Deviates&)>> draws = {
        [](Deviates& d) { return d.betadev(1e307L, 1e15L); },
        [](Deviates& d) { return d.fdev(1, 1e-307L); },
        [](Deviates& d) { return d.gamdev(1e300L, 1); },
    };
    for (const auto& draw : draws) {
        RecordingSink sink;
        Deviates d;
        EXPECT_THROW(draw(d), qv::RecoveryJump);
        EXPECT_EQ(
            d.lastError,
            "The parameters are too extreme for a deviate to be drawn; no value was accepted.");
        EXPECT_EQ(sink.messages.size(), 1u);
    }
    // Large but usable parameters still draw.
    Deviates d;
    // A large shape alone is no reason to give up: 1e8 must still give a deviate and leave error
    // unset.
    EXPECT_GT(d.gamdev(1e8L, 1), 0);
    EXPECT_FALSE(d.error);
}

TEST(Deviates, ReportErrorsUnderTheirCaption) {
    struct Case {
        std::function<long double(Deviates&)> call;
        const char* message;
        // What the call returns when nojump is set. The deviates return 0, which can also be a
        // drawn value, so a caller has to test error; betav and betap return -1, outside their
        // range of 0 to 1.
        long double fallback;
    };
    const std::vector<Case> cases = {
        {[](Deviates& d) { return d.exponentialdev(0); },
         "Shape Parameter In Exponential Deviate Function Can Not Be Zero.", 0},
        {[](Deviates& d) { return d.rayleighdev(2, 2); },
         "Median Is Equal To The Anchor In Rayleigh Deviate Function.", 0},
        {[](Deviates& d) { return d.betadev(0, 2); },
         "The shape parameter Alpha must be greater than 0 in the betadev function.", 0},
        {[](Deviates& d) { return d.betadev(2, -1); },
         "The shape parameter Beta must be greater than 0 in the betadev function.", 0},
        {[](Deviates& d) { return d.betav(1.5L, 2, 2); },
         "The cummulative probability parameter P must be between 0 and 1 in the betav function.",
         -1},
        {[](Deviates& d) { return d.betav(0.5L, 0, 2); },
         "The shape parameter Alpha must be greater than 0 in the betav function.", -1},
        {[](Deviates& d) { return d.betav(0.5L, 2, 0); },
         "The shape parameter Beta must be greater than 0 in the betav function.", -1},
        {[](Deviates& d) { return d.betap(0.5L, -1, 2); },
         "The shape parameter Alpha must be greater than 0 in the betap function.", -1},
        {[](Deviates& d) { return d.betap(0.5L, 2, 0); },
         "The shape parameter Beta must be greater than 0 in the betap function.", -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.message);
        RecordingSink sink;
        Deviates d;
        EXPECT_THROW(test.call(d), qv::RecoveryJump);
        EXPECT_TRUE(d.error);
        EXPECT_EQ(d.lastError, test.message);
        // Ends the test unless exactly one message arrived, since messages[0] of an empty list
        // would read past the end.
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].caption, "Deviate Error");
        EXPECT_EQ(sink.messages[0].flags, qv::MB_ICONEXCLAMATION | qv::MB_TASKMODAL);

        // Silent and without the jump: no box, the fallback comes back and the error stays.
        d.ClearLastError();
        d.silent = true;
        d.nojump = true;
        // The error was cleared above, so the flag and text checked next come from this call and
        // not from the one that threw.
        EXPECT_EQ(test.call(d), test.fallback);
        EXPECT_TRUE(d.error);
        EXPECT_EQ(d.lastError, test.message);
        EXPECT_EQ(sink.messages.size(), 1u);
        d.ClearLastError();
        EXPECT_FALSE(d.error);
        EXPECT_EQ(d.lastError, "");
    }
}

// betap is the cumulative probability and betav its inverse. betap takes x at or below 0 as
// probability 0 without an error, whereas betav refuses a probability such as 1.5.
TEST(BetaFunctions, HandleTheEndsOfTheInterval) {
    Deviates d;
    EXPECT_EQ(d.betap(0, 2, 3), 0);
    EXPECT_EQ(d.betap(-1, 2, 3), 0);
    EXPECT_EQ(d.betap(1, 2, 3), 1);
    EXPECT_NEAR(static_cast<double>(d.betav(0, 2, 3)), 0, 1e-8);
    EXPECT_NEAR(static_cast<double>(d.betav(1, 2, 3)), 1, 1e-8);
    // betav's result is a double.
    const long double x = d.betav(0.3L, 2, 3);
    // A value that survives the cast to double carries no extra long double digits; feeding it
    // back to betap must return 0.3 within 1e-8.
    EXPECT_EQ(x, static_cast<double>(x));
    EXPECT_NEAR(static_cast<double>(d.betap(x, 2, 3)), 0.3, 1e-8);
}

} // namespace
