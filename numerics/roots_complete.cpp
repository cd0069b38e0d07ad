// All roots of a polynomial for the root finder: the method its coefficients call for
// (Jenkins-Traub for real ones, Laguerre's method otherwise), the roots that method left
// unfound sought by Laguerre's method with cycle-breaking steps and restarts on what remains
// after dividing out those found, and every root polished on the undeflated polynomial, since
// each division by a found root passes that root's error on to the roots found after it.
#include "numerics/roots.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace {

using Value = std::complex<long double>;
using Polynomial = std::vector<Value>; // highest power first

constexpr long double epsilon = std::numeric_limits<long double>::epsilon();
// Laguerre's steps for one root: after every `cycleSteps` full steps one shortened step by the
// next of the fractions, which breaks the rare cycles of the full step.
constexpr int cycleSteps = 10;
constexpr long double fractions[] = {0.5L, 0.25L, 0.75L, 0.13L, 0.38L, 0.62L, 0.88L, 1.0L};
constexpr int laguerreSteps = cycleSteps * static_cast<int>(std::size(fractions));
// Start points tried for one root: 0, then points on the circle of the root bound.
constexpr int restarts = 8;
constexpr int polishSteps = 20;
// The checks of a complete set of roots: each value within this many times its rounding
// error, and the sum of the roots within this of the sum the coefficients give (relative to
// the sum of the moduli).
constexpr long double consistency = 100;
constexpr long double sumTolerance = 1e-12L;

struct Evaluation {
    Value p, d1, d2;
    long double bound = 0; // the rounding error of evaluating p at the point
};

Evaluation evaluate(const Polynomial& poly, Value z) {
    Evaluation e{poly[0], 0, 0, std::abs(poly[0])};
    const long double modulus = std::abs(z);
    for (std::size_t i = 1; i < poly.size(); ++i) {
        e.d2 = e.d2 * z + e.d1;
        e.d1 = e.d1 * z + e.p;
        e.p = e.p * z + poly[i];
        e.bound = e.bound * modulus + std::abs(poly[i]);
    }
    e.d2 *= 2;
    e.bound *= 4 * epsilon * static_cast<long double>(poly.size());
    return e;
}

// One Laguerre step from z on poly: the new point, or false where the step is undefined.
bool laguerreStep(const Polynomial& poly, const Evaluation& e, Value z, Value& next) {
    const long double m = static_cast<long double>(poly.size() - 1);
    if (e.p == Value(0)) {
        next = z;
        return true;
    }
    const Value g = e.d1 / e.p;
    const Value h = g * g - e.d2 / e.p;
    const Value root = std::sqrt((m - 1) * (m * h - g * g));
    const Value plus = g + root, minus = g - root;
    const Value den = std::abs(plus) >= std::abs(minus) ? plus : minus;
    if (std::abs(den) == 0) {
        return false;
    }
    next = z - m / den;
    return true;
}

// The Cauchy bound of the moduli of the roots.
long double rootBound(const Polynomial& poly) {
    long double largest = 0;
    for (std::size_t i = 1; i < poly.size(); ++i) {
        largest = std::max(largest, std::abs(poly[i] / poly[0]));
    }
    return 1 + largest;
}

// A root of poly (degree at least 1) from the start z by Laguerre's method; false when the
// steps run out before the value is within its rounding error. Where the derivatives are
// nearly 0 a full step can land far outside the disc that holds every root: it is brought
// back to the disc's edge.
bool laguerreRoot(const Polynomial& poly, Value& z) {
    const long double bound = rootBound(poly);
    for (int step = 1; step <= laguerreSteps; ++step) {
        const Evaluation e = evaluate(poly, z);
        if (std::abs(e.p) <= e.bound) {
            return true;
        }
        Value next;
        if (!laguerreStep(poly, e, z, next) || !std::isfinite(std::abs(next))) {
            next = z + Value(0.1L, 0.1L) * std::max(1.0L, std::abs(z));
        }
        if (std::abs(next) > bound) {
            next = std::polar(bound, std::arg(next));
        }
        if (step % cycleSteps == 0) {
            next = z + (next - z) * fractions[step / cycleSteps - 1];
        }
        if (std::abs(next - z) <= epsilon * std::abs(z)) {
            z = next;
            return true;
        }
        z = next;
    }
    return false;
}

// Divides poly by (x - root) in place.
void deflate(Polynomial& poly, Value root) {
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        poly[i] += poly[i - 1] * root;
    }
    poly.pop_back();
}

// Improves z as a root of the undeflated polynomial by Laguerre steps, keeping the best
// point met, and takes it only when it stays nearer to z than to any other root found.
Value polish(const Polynomial& poly, Value z, long double nearest) {
    Value best = z;
    long double bestValue = std::abs(evaluate(poly, z).p);
    Value point = z;
    for (int step = 0; step < polishSteps && bestValue > 0; ++step) {
        const Evaluation e = evaluate(poly, point);
        Value next;
        if (!laguerreStep(poly, e, point, next)) {
            break;
        }
        point = next;
        const long double value = std::abs(evaluate(poly, point).p);
        if (value >= bestValue || std::abs(point - z) >= nearest / 2) {
            break;
        }
        best = point;
        bestValue = value;
    }
    return best;
}

// Finds the roots still missing from `roots` on what remains of poly after dividing out
// those found, one at a time from 0 (so the smaller ones come first, which keeps the
// division stable), each polished on the whole polynomial before it is divided out.
void completeRoots(const Polynomial& poly, std::vector<Value>& roots) {
    Polynomial rest = poly;
    for (const Value& root : roots) {
        deflate(rest, root);
    }
    const long double bound = rootBound(poly);
    while (rest.size() > 1) {
        Value z;
        bool solved = false;
        for (int attempt = 0; attempt < restarts && !solved; ++attempt) {
            z = attempt == 0 ? Value(0) : std::polar(bound, attempt * 2.399963L); // golden angle
            solved = laguerreRoot(rest, z);
        }
        if (!solved) {
            return;
        }
        z = polish(poly, z, std::numeric_limits<long double>::infinity());
        roots.push_back(z);
        deflate(rest, z);
    }
}

// Polishes every root on the whole polynomial; a root may not move halfway to another.
void polishAll(const Polynomial& poly, std::vector<Value>& roots, bool real) {
    for (std::size_t i = 0; i < roots.size(); ++i) {
        long double nearest = std::numeric_limits<long double>::infinity();
        for (std::size_t j = 0; j < roots.size(); ++j) {
            if (j != i) {
                nearest = std::min(nearest, std::abs(roots[i] - roots[j]));
            }
        }
        const Value polished = polish(poly, roots[i], nearest);
        // A real root of real coefficients stays real.
        roots[i] = real && roots[i].imag() == 0 ? Value(polished.real(), 0) : polished;
    }
}

// Whether the roots are all the roots of poly: each a root to the rounding of its value, and
// their sum the one the coefficients give (a root met twice in place of one missed fails it).
bool consistent(const Polynomial& poly, const std::vector<Value>& roots) {
    if (roots.size() + 1 != poly.size()) {
        return false;
    }
    Value sum = 0;
    long double size = 1;
    for (const Value& root : roots) {
        const Evaluation e = evaluate(poly, root);
        if (!(std::abs(e.p) <= consistency * e.bound)) {
            return false;
        }
        sum += root;
        size += std::abs(root);
    }
    return std::abs(sum + poly[1] / poly[0]) <= sumTolerance * size;
}

} // namespace

int Roots::AllRoots(const Complex* coefficients, int degree, long double* re, long double* im) {
    if (degree < 0 || degree >= laguerreRows ||
        (coefficients[0].re == 0 && coefficients[0].im == 0)) {
        return -1;
    }
    Polynomial poly;
    bool real = true;
    for (int i = 0; i <= degree; ++i) {
        poly.emplace_back(coefficients[i].re, coefficients[i].im);
        real = real && coefficients[i].im == 0;
    }
    std::vector<long double> outRe(degree + 1), outIm(degree + 1);
    int found = 0;
    if (real) {
        std::vector<long double> realCoefficients(degree + 1);
        for (int i = 0; i <= degree; ++i) {
            realCoefficients[i] = poly[i].real();
        }
        found = JenkinsTraubRoots(realCoefficients.data(), degree, outRe.data(), outIm.data());
    } else {
        int failed = 0;
        found = LaguerreRoots(coefficients, degree, outRe.data(), outIm.data(), &failed);
    }
    std::vector<Value> roots;
    for (int i = 0; i < std::max(0, found); ++i) {
        roots.emplace_back(outRe[i], outIm[i]);
    }
    completeRoots(poly, roots);
    polishAll(poly, roots, real);
    if (!consistent(poly, roots)) {
        // Each division by a root found passed its error on; the method's roots were not
        // good enough to polish. Laguerre's method root by root, each polished before it is
        // divided out, keeps the error from growing.
        std::vector<Value> again;
        completeRoots(poly, again);
        polishAll(poly, again, real);
        if (again.size() > roots.size() || consistent(poly, again)) {
            roots = again;
        }
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        re[i] = roots[i].real();
        im[i] = roots[i].imag();
    }
    return static_cast<int>(roots.size());
}

// Around an approximation z, p(z + w) = sum b_k w^k has a root w with |w| at most
// (C(degree, k) |b_0 / b_k|)^(1/k) for every k >= 1 (the product of its roots' inverses taken
// k at a time is b_k / b_0). Each b_k is taken at its least and b_0 at its largest, by what
// the coefficients' rounding to doubles and the evaluation's rounding can change them by; the
// smallest radius over k is the distance to a root, which for a multiple root comes from its
// multiplicity's k.
void Roots::RootRadii(const Complex* coefficients, int degree, const long double* re,
                      const long double* im, int count, long double* radius) {
    const long double tolerance =
        std::numeric_limits<double>::epsilon() + 4 * (degree + 1) * epsilon;
    Polynomial poly;
    for (int i = 0; i <= degree; ++i) {
        poly.emplace_back(coefficients[i].re, coefficients[i].im);
    }
    // Every root lies within this of 0, so no radius need be larger than twice it.
    const long double largest = 2 * rootBound(poly);
    for (int i = 0; i < count; ++i) {
        const Value z(re[i], im[i]);
        // The Taylor coefficients at z by repeated division by (x - z), and alike those of
        // the polynomial of the coefficients' moduli at |z|, which bound their rounding.
        Polynomial b = poly;
        std::vector<long double> size;
        for (const Value& c : poly) {
            size.push_back(std::abs(c));
        }
        std::vector<Value> taylor(degree + 1);
        std::vector<long double> error(degree + 1);
        for (int k = 0; k <= degree; ++k) {
            for (int j = 1; j <= degree - k; ++j) {
                b[j] = b[j - 1] * z + b[j];
                size[j] = size[j - 1] * std::abs(z) + size[j];
            }
            taylor[k] = b[degree - k];
            error[k] = size[degree - k] * tolerance;
        }
        const long double value = std::abs(taylor[0]) + error[0];
        long double nearest = largest;
        long double choose = 1;
        for (int k = 1; k <= degree; ++k) {
            choose = choose * (degree - k + 1) / k;
            const long double least = std::abs(taylor[k]) - error[k];
            if (least > 0) {
                nearest = std::min(nearest, std::pow(choose * value / least, 1.0L / k));
            }
        }
        radius[i] = nearest;
    }
}
