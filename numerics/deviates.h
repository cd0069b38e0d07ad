// The random-number part of the expression engine: a uniform source (two combined
// generators with a 32-slot shuffle table) and random deviates of fourteen distributions,
// plus the log-gamma function and the incomplete beta function with its inverse that the
// statistics build on.
//
// The first generator's state is per object; the second generator, the shuffle table and the
// caches of the normal and binomial deviates are shared by every object, and constructing an
// object re-seeds them, so every new engine draws the same sequence.
#pragma once

#include "numerics/mathematics.h"
#include "numerics/probability.h"

#include <cstdint>
#include <string>

class Deviates {
public:
    Deviates();
    ~Deviates();
    Deviates(const Deviates&) = delete;
    Deviates& operator=(const Deviates&) = delete;

    // Errors: store the text, show it under "Deviate Error" unless silent, leave for the
    // recovery point unless nojump.
    void exception(int code);
    void SetLastError(const char* text);
    void ClearLastError();

    // Uniform deviate in [1/2147483563, 0.99999988]; never 0 or 1.
    long double randomnum();

    long double uniformdev(long double a, long double b);
    long double normaldev(long double mean, long double sd);
    long double gasdev(long double mean, long double variance);
    long double exponentialdev(long double shape);
    long double expdev(long double scale);
    long double rayleighdev(long double median, long double anchor);
    long double berdev(long double p);
    long double betadev(long double alpha, long double beta);
    long double bnldev(int n, long double pp);
    long double caudev(long double a, long double b);
    long double chidev(long double v);
    long double dexpdev(long double a, double b);
    long double fdev(long double v1, long double v2);
    long double gamdev(long double shape, long double scale);
    long double logdev(long double a, long double b);
    long double nchidev(long double v, long double lambda);

    // ln Gamma(x) by the six-term Lanczos series; about 10 correct digits.
    long double lngamma(long double x);
    // The regularised incomplete beta function I_x(a, b) and its continued fraction.
    long double betai(long double a, long double b, long double x);
    long double betacf(long double a, long double b, long double x);
    // The beta distribution: cumulative probability and inverse (from the upper tail p.q
    // where p.p lies above one half).
    long double betap(long double x, long double alpha, long double beta);
    long double betav(qv::Probability p, long double alpha, long double beta);

    Mathematics math;
    std::int32_t seed = -5;
    bool silent = false;
    bool nojump = false;
    bool error = false;
    std::string lastError;

private:
    // The quantile of the beta distribution at p, bracketed in steps of 0.1 from the middle
    // and bisected; false when the bisection did not settle.
    bool betaQuantile(long double p, long double alpha, long double beta, long double& result);
    long double polarNormal(bool& waiting, long double& waitingValue);
    // Counts one more proposal of a rejection method; past the limit it reports that no
    // deviate could be drawn and answers true, so the caller gives up instead of drawing for
    // ever where the acceptance probability has vanished (a shape of 1e+300, a degree of
    // freedom of 1e-307).
    bool proposalsExhausted(long& proposals);
};
