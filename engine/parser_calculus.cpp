// Integration, derivatives and roots of recorded equations. Each evaluation sets the
// variable by name and replays the equation; between evaluations the program may dispatch
// its waiting messages and refresh the variables pane, and the user may stop the run. The
// arithmetic between evaluations is the rounded arithmetic of the Mathematics part.
#include "engine/parser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int kRombergLevels = 20;
// Integration by halves: the levels of Romberg's method in one panel, how often a panel may
// be halved, and the evaluations after which no panel is halved any more.
constexpr int kPanelLevels = 10;
constexpr int kSplitDepth = 30;
constexpr long kSplitEvaluations = 1L << 21;
// The check that a panel's points resolve its integrand: at probe points off the panel's
// grid the integrand must match the polynomial through the grid's points around each. Points
// spaced a whole number of the integrand's periods apart (less a little) see a slow alias of
// it, on which the trapezoid sums converge as on a smooth function, and their extrapolations
// agree on a wrong value; a probe between them meets the integrand at another phase. Each
// probe sits at a place in the panel and at an irrational fraction of the grid's step, so
// that no period fits the step and the probe's offset together.
struct ResolutionProbe {
    long double place;  // where in the panel, as a fraction of its width
    long double offset; // where between two grid points, as a fraction of the step
};
constexpr ResolutionProbe kResolutionProbes[] = {
    {0.15L, 0.3819660112501051L}, // (3 - sqrt 5) / 2
    {0.5L, 0.4142135623730950L},  // sqrt 2 - 1
    {0.85L, 0.2679491924311227L}, // 2 - sqrt 3
};
// The grid points of the polynomial each probe is compared with, centred on the probe.
constexpr int kProbeNeighbours = 6;
// The probe's polynomial is of lower order than the extrapolated integral: its misfit, spread
// over the panel, may exceed the panel's allowed error by this factor on an integrand that is
// resolved; on one that is not, the misfit is of the integrand's own size.
constexpr long double kProbeSlack = 100;
// A misfit within this many times the values' rounding noise is no misfit.
constexpr long double kProbeNoise = 8;
// Halving a stalled interval shares the error allowed on its first estimate; where that
// estimate was far from the integral (its points did not resolve the integrand) the halving
// is run again with the error its own result allows, at most this many times in all.
constexpr int kHalvingPasses = 3;
// The derivative table: the extrapolation rows, the columns (steps) taken while its
// estimates agree, and the columns it may go on to while they have not yet agreed.
constexpr int kDerivativeTable = 10;
constexpr int kDerivativeColumns = 24;
// Where the steps resolve the function, each column's difference from the one before
// shrinks about fourfold (the stencils' error goes with the step squared); a column whose
// difference shrinks less than this, beyond the values' noise, shows that the larger steps
// before it did not resolve the function or straddled a point where it is not defined.
constexpr long double kResolvedShrink = 2;
// The noise of two neighbouring columns' difference, in multiples of their estimated noise.
constexpr long double kColumnNoise = 4;
// Steps that are whole numbers of the function's periods (less a little) see a slow alias of
// it, and their columns agree on a wrong value. Before the table ends, one difference with a
// step this many times the last, which no such period fits as well, must fall where the last
// two columns put it.
constexpr long double kProbeStepRatio = 1.4142135623730950L; // sqrt 2
// How far that difference may fall from where the columns put it, as a fraction of their own
// difference: the rest of the stencil's error, beyond the step squared.
constexpr long double kProbeStepMisfit = 0.5L;
// Each column of the derivative table takes a step this many times smaller than the one
// before: small enough ratios keep the rounding noise of neighbouring columns alike, which
// the extrapolation needs; a tenfold ratio lets it grow a thousandfold per column for the
// third derivative.
constexpr long double kStepRatio = 2;
// A point the root search closes in on is a root when the function's value there is below
// this, times the function's size over the bracket when that is above 1.
constexpr long double kRootResidual = 1e-10L;
// The relative error a function value brings from its evaluation: the arithmetic takes its
// operands rounded to 14 significant digits, half a unit in the 14th digit at most, which is
// 5e-14 of a value that begins with 1 and 5e-15 of one that begins with 9. A value's noise is
// taken as that of a middle leading digit: the extrapolation's differences carry the rest.
constexpr long double kValueNoise = 3e-14L;

// The central difference of each order: the values at x + k hh for the offsets k, each times
// its weight, summed and divided by the divisor times hh^order. Each stencil's error is even
// in hh, so the table extrapolates it by powers of hh^2; the higher orders take their own
// stencil instead of differences of lower derivatives, whose extrapolation errors the outer
// difference would magnify.
struct StencilTerm {
    int offset;
    int weight;
};
struct Stencil {
    std::vector<StencilTerm> terms;
    int divisor;
};
const Stencil& stencilOf(int order) {
    static const Stencil stencils[] = {
        {{{1, 1}, {-1, -1}}, 2},
        {{{1, 1}, {0, -2}, {-1, 1}}, 1},
        {{{2, 1}, {1, -2}, {-1, 2}, {-2, -1}}, 2},
    };
    return stencils[std::clamp(order, 1, 3) - 1];
}

} // namespace

bool Parser::refuse_while_busy(bool silent) {
    if (!pumping) {
        return false;
    }
    SetLastError("The expression engine is busy with a running computation; wait until it "
                 "has finished or stop it!",
                 -1);
    if (!silent) {
        qv::showMessage(error_text, "Parser Error",
                        qv::MB_OK | qv::MB_ICONEXCLAMATION | qv::MB_TASKMODAL);
    }
    return true;
}

bool Parser::stop_requested() const {
    return calculus_hooks != nullptr && calculus_hooks->StopRequested();
}

bool Parser::interface_step() {
    if (calculus_hooks == nullptr) {
        return true;
    }
    if (calculus_hooks->StopRequested()) {
        return false;
    }
    pumping = true;
    calculus_hooks->PumpWaitingMessages();
    pumping = false;
    calculus_hooks->UpdateVarListWindow();
    return true;
}

bool Parser::evaluate_at(int n, const char* var, long double p, bool interfaceStep,
                         Complex& value) {
    set_var_value({static_cast<double>(p), 0}, var);
    if (interfaceStep && !interface_step()) {
        return false;
    }
    value = solve_equation(n, false, true, false);
    return true;
}

bool Parser::rounded(int relation, long double a, long double b) {
    bool chain = true;
    relation_body(relation, chain, {static_cast<double>(a), 0}, {static_cast<double>(b), 0});
    return chain;
}

long double Parser::RombIntegrate(int n, const char* var, long double a, long double b,
                                  long double tol, bool silent) {
    if (refuse_while_busy(silent)) {
        return 0;
    }
    calculus_accuracy = {};
    integrand_size = 0;
    integrand_evaluations = 0;
    long double value = 0, error = 0;
    PanelOutcome outcome = romberg_panel(n, var, a, b, tol, 0, kRombergLevels, value, error);
    if (outcome == PanelOutcome::Failed) {
        return 0;
    }
    if (outcome == PanelOutcome::Stalled) {
        // The whole interval did not reach the accuracy: its halves, split again where
        // they stall, share the error the tolerance allows on the estimate reached so far.
        long double size =
            std::fabs(value) > 0 ? std::fabs(value) : std::fabs(b - a) * integrand_size;
        for (int pass = 1; pass <= kHalvingPasses; ++pass) {
            SplitBudget budget{integrand_evaluations, false};
            if (!integrate_halves(n, var, a, b, tol * size, 1, budget, value, error)) {
                return 0;
            }
            // A pass that shared a larger error than its own result allows, and ran out of
            // neither depth nor evaluations, runs again with the error its result allows.
            if (error <= tol * std::fabs(value) || budget.exhausted ||
                size <= std::fabs(value) + error) {
                break;
            }
            size = std::fabs(value);
        }
    }
    calculus_accuracy.error = error;
    calculus_accuracy.reached =
        error <= tol * std::fabs(value) ||
        std::fabs(value) + error <= ans_format.ZeroPrecision * std::fabs(b - a) * integrand_size;
    if (!calculus_accuracy.reached && !silent) {
        qv::showMessage(mapper_message(3), "EXPRESSION SOLVER",
                        qv::MB_OK | qv::MB_ICONEXCLAMATION | qv::MB_TASKMODAL);
    }
    return value;
}

Parser::PanelOutcome Parser::romberg_panel(int n, const char* var, long double a, long double b,
                                           long double tol, long double absolute, int levels,
                                           long double& value, long double& error) {
    std::array<long double, kRombergLevels + 2> h{}, s{};
    long double sum = 0;
    long double ss = 0, dss = 0, previous = 0, previousValue = 0;
    h[1] = 1;
    // A value indistinguishable from 0 next to the integrand's own size counts as 0.
    const long double zero = ans_format.ZeroPrecision;
    for (int j = 1; j <= levels; ++j) {
        s[j] = Trapazoid(n, var, a, b, j, sum);
        if (IsAnError() || stop_requested()) {
            return PanelOutcome::Failed;
        }
        if (j >= 5) {
            // Extrapolate the last five estimates to step 0; the arrays count from 1.
            PolyInterpolate(&h[j - 5], &s[j - 5], 5, 0, &ss, &dss);
            if (IsAnError() || stop_requested()) {
                return PanelOutcome::Failed;
            }
            if (j == 5) {
                previous = dss;
            }
            // The error estimate: the last correction of the extrapolation, and from the
            // second extrapolation on also its change from the one before.
            value = ss;
            error = std::fabs(dss);
            if (j > 5) {
                error = std::max(error, std::fabs(ss - previousValue));
            }
            // One extrapolation alone is trusted only when it is exact: its correction can
            // be small by chance on a function that the few points have not resolved.
            bool trusted = j > 5 || error == 0;
            if (trusted &&
                (rounded(LessEqual, error, real_mult(tol, real_abs(ss))) || error <= absolute)) {
                // The estimate stands only where the panel's points resolve the integrand;
                // where they do not, the panel has stalled, however well its estimates agree.
                return probe_resolution(n, var, a, b, j, std::max(tol * std::fabs(ss), absolute));
            }
            const long double noZero = zero * std::fabs(b - a) * integrand_size;
            if (std::fabs(ss) + std::fabs(dss) <= noZero) {
                value = 0;
                error = std::fabs(ss) + std::fabs(dss);
                return probe_resolution(n, var, a, b, j, noZero);
            }
            if (rounded(Less, real_abs(previous), real_abs(dss))) {
                return PanelOutcome::Stalled; // the estimates no longer improve
            }
            previous = dss;
            previousValue = ss;
        }
        h[j + 1] = real_mult(0.25L, h[j]);
    }
    return PanelOutcome::Stalled;
}

Parser::PanelOutcome Parser::probe_resolution(int n, const char* var, long double a, long double b,
                                              int level, long double allowed) {
    // The grid of the level: 2^(level-1) steps over [a, b].
    const long double steps = std::ldexp(1.0L, level - 1);
    const long double step = (b - a) / steps;
    constexpr int first = 1 - kProbeNeighbours / 2; // the neighbours' offsets from the probe's step
    for (const ResolutionProbe& probe : kResolutionProbes) {
        const long double k =
            std::clamp(std::floor(probe.place * steps), static_cast<long double>(-first),
                       steps - kProbeNeighbours / 2);
        Complex value;
        if (!evaluate_at(n, var, a + (k + probe.offset) * step, true, value) || IsAnError()) {
            return PanelOutcome::Failed;
        }
        const long double actual = value.re;
        // Lagrange's polynomial through the neighbours, at the probe's offset.
        long double predicted = 0, noise = std::fabs(actual);
        for (int i = first; i < first + kProbeNeighbours; ++i) {
            if (!evaluate_at(n, var, a + (k + i) * step, true, value) || IsAnError()) {
                return PanelOutcome::Failed;
            }
            long double weight = 1;
            for (int q = first; q < first + kProbeNeighbours; ++q) {
                if (q != i) {
                    weight *= (probe.offset - q) / (i - q);
                }
            }
            predicted += weight * value.re;
            noise += std::fabs(weight * value.re);
            integrand_size =
                std::max(integrand_size, std::fabs(static_cast<long double>(value.re)));
        }
        integrand_evaluations += kProbeNeighbours + 1;
        const long double misfit = std::fabs(actual - predicted);
        if (misfit > kProbeNoise * kValueNoise * noise &&
            misfit * std::fabs(b - a) > kProbeSlack * allowed) {
            return PanelOutcome::Stalled;
        }
    }
    return PanelOutcome::Converged;
}

bool Parser::integrate_halves(int n, const char* var, long double a, long double b,
                              long double absolute, int depth, SplitBudget& budget,
                              long double& value, long double& error) {
    const long double middle = a + (b - a) / 2;
    value = 0;
    error = 0;
    for (const auto& [low, high] : {std::pair{a, middle}, std::pair{middle, b}}) {
        long double part = 0, partError = 0;
        PanelOutcome outcome =
            romberg_panel(n, var, low, high, 0, absolute / 2, kPanelLevels, part, partError);
        if (outcome == PanelOutcome::Failed) {
            return false;
        }
        if (outcome == PanelOutcome::Stalled) {
            // A panel that stalls is split again until the depth or the evaluations run out.
            if (depth < kSplitDepth &&
                integrand_evaluations - budget.firstEvaluation < kSplitEvaluations && middle > a &&
                middle < b) {
                if (!integrate_halves(n, var, low, high, absolute / 2, depth + 1, budget, part,
                                      partError)) {
                    return false;
                }
            } else {
                // Then nothing says its points resolved the integrand: the integral over it
                // may be anything the integrand's size allows.
                budget.exhausted = true;
                partError =
                    std::max(partError, std::fabs(part) + std::fabs(high - low) * integrand_size);
            }
        }
        value += part;
        error += partError;
    }
    return true;
}

long double Parser::Trapazoid(int n, const char* var, long double a, long double b, int level,
                              long double& sum) {
    Complex value;
    if (level == 1) {
        evaluate_at(n, var, a, false, value);
        long double fa = value.re;
        if (IsAnError() || !evaluate_at(n, var, b, true, value) || IsAnError()) {
            return 0;
        }
        integrand_size = std::max(
            {integrand_size, std::fabs(fa), std::fabs(static_cast<long double>(value.re))});
        integrand_evaluations += 2;
        sum = real_mult(real_mult(0.5L, real_sub(b, a)), real_add(fa, value.re));
        return sum;
    }
    const long double m = std::ldexp(1.0L, level - 2);
    const long double d = real_div(real_sub(b, a), m);
    long double points = 0;
    for (long double i = 0; i < m; ++i) {
        // Each midpoint from its index, so that late midpoints carry no sum of rounded steps.
        const long double x = real_add(a, real_mult(i + 0.5L, d));
        if (!evaluate_at(n, var, x, true, value)) {
            return 0;
        }
        points += value.re;
        if (IsAnError()) {
            return 0;
        }
        integrand_size = std::max(integrand_size, std::fabs(static_cast<long double>(value.re)));
    }
    integrand_evaluations += static_cast<long>(m);
    sum = real_mult(0.5L, real_add(sum, real_div(real_mult(real_sub(b, a), points), m)));
    return sum;
}

void Parser::PolyInterpolate(long double* xa, long double* ya, int k, long double x, long double* y,
                             long double* dy) {
    std::vector<long double> c(static_cast<std::size_t>(k) + 1), d(c.size());
    int ns = 1;
    long double nearest = std::fabs(x - xa[1]);
    for (int i = 1; i <= k; ++i) {
        long double distance = std::fabs(x - xa[i]);
        if (distance < nearest) {
            ns = i;
            nearest = distance;
        }
        c[i] = d[i] = ya[i];
    }
    *y = ya[ns--];
    for (int m = 1; m < k; ++m) {
        for (int i = 1; i <= k - m; ++i) {
            long double ho = real_sub(xa[i], x);
            long double hp = real_sub(xa[i + m], x);
            long double w = real_sub(c[i + 1], d[i]);
            long double den = real_sub(ho, hp);
            if (den == 0) {
                mapper_exception(7, true);
                return;
            }
            den = real_div(w, den);
            d[i] = real_mult(hp, den);
            c[i] = real_mult(ho, den);
        }
        *dy = 2 * ns < k - m ? c[ns + 1] : d[ns--];
        *y += *dy;
    }
}

long double Parser::Derivative(int n, const char* var, const long double& x, const long double& h,
                               int order, long double& tol, bool silent) {
    if (refuse_while_busy(silent)) {
        return 0;
    }
    calculus_accuracy = {};
    integrand_size = 0;
    if (h == 0) {
        mapper_exception(4, silent);
        return 0;
    }
    long double a[kDerivativeTable + 1][kDerivativeColumns + 1] = {};
    // The rounding noise of each entry: the values' noise through the difference, then
    // through each extrapolation, which magnifies it. Two entries deep in that noise can
    // agree by chance far closer than either is to the derivative, so each entry is judged
    // by the larger of its difference from its neighbours and its noise.
    long double noise[kDerivativeTable + 1][kDerivativeColumns + 1] = {};
    constexpr long double kNone = 1e307L;
    long double err = kNone, ans = 0, hh = h;
    // A derivative of the order as large as the function's values over the first step give:
    // what counts as 0 is judged against it, not against a fixed size.
    auto derivativeSize = [&] { return integrand_size / std::pow(std::fabs(h), order); };
    const long double zero = ans_format.ZeroPrecision;
    auto reached = [&] {
        return err < kNone &&
               (err <= tol * std::fabs(ans) || err + std::fabs(ans) <= zero * derivativeSize());
    };
    // The columns from `start` on resolve the function as far as the table can tell: the
    // extrapolation combines only them, and an estimate from columns before `start` is not
    // kept. A column whose difference is evaluated with an error starts the run afresh
    // after it.
    int start = 1;
    bool failedColumn = false;
    const long double square = real_mult(kStepRatio, kStepRatio);
    for (int i = 1; i <= kDerivativeColumns; ++i) {
        if (i > 1) {
            hh = real_div(hh, kStepRatio);
        }
        Slope(n, var, x, hh, h, order, tol, a[1][i], silent);
        noise[1][i] = slope_noise;
        failedColumn = IsAnError();
        if (failedColumn && reached()) {
            break; // smaller steps are not needed
        }
        if (failedColumn) {
            start = i + 1;
            err = kNone;
            ans = 0;
            continue;
        }
        if (stop_requested()) {
            break;
        }
        if (i - start >= 2) {
            const long double shrunk = real_abs(real_sub(a[1][i], a[1][i - 1]));
            const long double before = real_abs(real_sub(a[1][i - 1], a[1][i - 2]));
            if (shrunk * kResolvedShrink > before &&
                shrunk > kColumnNoise * (noise[1][i] + noise[1][i - 1])) {
                // The larger steps did not resolve the function: what they gave is dropped.
                start = i - 1;
                err = kNone;
                ans = 0;
            }
        }
        // An entry counts once a column beyond its own has shown the run resolved, or when
        // the run's two columns agree to within their noise.
        const bool counts = i - start >= 2 ||
                            (i - start == 1 && std::fabs(a[1][i] - a[1][i - 1]) <=
                                                   kColumnNoise * (noise[1][i] + noise[1][i - 1]));
        const int rows = std::min(i - start + 1, kDerivativeTable);
        long double fac = square;
        for (int j = 2; j <= rows; ++j) {
            a[j][i] =
                real_div(real_sub(real_mult(a[j - 1][i], fac), a[j - 1][i - 1]), real_sub(fac, 1));
            noise[j][i] = (fac * noise[j - 1][i] + noise[j - 1][i - 1]) / (fac - 1);
            fac = real_mult(square, fac);
            long double errt =
                std::max({real_abs(real_sub(a[j][i], a[j - 1][i])),
                          real_abs(real_sub(a[j][i], a[j - 1][i - 1])), noise[j][i]});
            if (stop_requested()) {
                break;
            }
            if (counts && rounded(LessEqual, errt, err)) {
                err = errt;
                ans = a[j][i];
            }
        }
        if (stop_requested()) {
            break;
        }
        // Once an estimate meets the accuracy, the table ends where its diagonal no longer
        // improves, or at its usual width; until then it goes on to smaller steps.
        if (rows >= 2 && reached()) {
            const int previousRows = std::min(i - start, kDerivativeTable);
            long double d = real_abs(real_sub(a[rows][i], a[previousRows][i - 1]));
            if (rounded(LessEqual, real_abs(err), real_mult(tol, d)) ||
                std::fabs(err) + d <= zero * derivativeSize() || i >= kDerivativeTable) {
                if (steps_resolve(n, var, x, hh, h, order, tol, a[1][i - 1], a[1][i],
                                  noise[1][i - 1] + noise[1][i], silent)) {
                    break;
                }
                if (IsAnError() || stop_requested()) {
                    failedColumn = IsAnError();
                    break;
                }
                start = i + 1; // every step so far may be an alias
                err = kNone;
                ans = 0;
            }
        }
    }
    // The value is accepted when the extrapolation's error estimate (with its noise) meets the
    // tolerance, or when value and error are 0 next to the derivatives the function's size allows.
    calculus_accuracy.reached = reached();
    calculus_accuracy.error = err;
    if (calculus_accuracy.reached) {
        if (IsAnError()) {
            ClearLastError();
        }
    } else if (!failedColumn && !stop_requested()) {
        // The last steps were evaluated but never agreed to the accuracy asked.
        mapper_exception(8, silent);
    }
    return ans;
}

bool Parser::steps_resolve(int n, const char* var, long double x, long double hh, long double h,
                           int order, long double tol, long double before, long double last,
                           long double noise, bool silent) {
    long double probe = 0;
    const long double step = hh * kProbeStepRatio;
    Slope(n, var, x, step, h, order, tol, probe, silent);
    if (IsAnError() || stop_requested()) {
        return false;
    }
    // The stencils' error goes with the step squared: from the last two columns (steps
    // kStepRatio hh and hh) to the probe's step.
    const long double predicted = last + (before - last) * (kProbeStepRatio * kProbeStepRatio - 1) /
                                             (kStepRatio * kStepRatio - 1);
    const long double misfit = std::fabs(probe - predicted);
    return misfit <= kProbeStepMisfit * std::fabs(before - last) ||
           misfit <= kColumnNoise * (noise + slope_noise);
}

bool Parser::Slope(int n, const char* var, const long double& x, const long double& hh,
                   const long double&, int order, long double&, long double& out, bool) {
    const Complex kept = get_var_value(var);
    out = 0;
    slope_noise = 0;
    const Stencil& stencil = stencilOf(order);
    const int index = std::clamp(order, 1, 3) - 1;
    long double sum = 0, noise = 0;
    for (const StencilTerm& term : stencil.terms) {
        long double p = real_add(x, real_mult(term.offset, hh));
        Complex value;
        if (!evaluate_at(n, var, p, true, value)) {
            return false;
        }
        if (IsAnError()) {
            return true;
        }
        if (value.im > 1e-14 && value.im > ans_format.ZeroPrecision) {
            mapper_exception(6, true);
            return true;
        }
        sum = real_add(sum, real_mult(term.weight, value.re));
        noise += kValueNoise * std::fabs(term.weight * static_cast<long double>(value.re));
        integrand_size = std::max(integrand_size, std::fabs(static_cast<long double>(value.re)));
    }
    long double power = hh;
    for (int k = 1; k <= index; ++k) {
        power = real_mult(power, hh);
    }
    out = real_div(sum, real_mult(stencil.divisor, power));
    slope_noise = noise / std::fabs(stencil.divisor * power);
    set_var_value(kept, var);
    return stop_requested() ? false : IsAnError();
}

long double Parser::GetY(int n, const char* var, long double x, long double k, long double& ymax,
                         long double& ymin, bool& found) {
    Complex value;
    if (!evaluate_at(n, var, x, true, value) || IsAnError()) {
        return 0;
    }
    long double y = value.re;
    ymax = std::max(ymax, y);
    ymin = std::min(ymin, y);
    found = rounded(Less, real_abs(y), real_mult(k, real_sub(ymax, ymin)));
    return y;
}

bool Parser::Root(int n, const char* var, long double a, long double b, long double tol, int maxit,
                  long double& root, bool) {
    if (refuse_while_busy(true)) {
        return false;
    }
    long double ymax = -1e-307L, ymin = 1e-307L;
    bool found = false;
    const long double zero = ans_format.ZeroPrecision;
    auto failed = [&] { return IsAnError() || stop_requested(); };
    long double fa = GetY(n, var, a, tol, ymax, ymin, found);
    if (failed()) {
        return false;
    }
    long double fb = GetY(n, var, b, tol, ymax, ymin, found);
    if (failed()) {
        return false;
    }
    // The size of the function over the bracket: an end is a root when its value is 0 next
    // to it, and a point the search closes in on is a root only when its value is small
    // next to it (a pole or a jump also changes sign). The floor of 1 keeps the fixed
    // residual for functions of small size.
    const long double size = std::max(std::fabs(fa), std::fabs(fb));
    const long double residual = kRootResidual * std::max(1.0L, size);
    if (std::fabs(fa) <= zero * size) {
        root = a;
        return true;
    }
    if (std::fabs(fb) <= zero * size) {
        root = b;
        return true;
    }
    if (rounded(Greater, real_mult(fa, fb), 0)) {
        return false;
    }
    auto accept = [&](long double x) {
        Complex value;
        if (!evaluate_at(n, var, x, true, value) || IsAnError()) {
            return false;
        }
        root = x;
        return std::fabs(value.re) < residual;
    };
    // Each round keeps [a, b] around a change of sign: of the points evaluated in it, the
    // first neighbours whose values differ in sign become the new ends.
    struct Point {
        long double x, y;
    };
    for (int round = 0; round < maxit; ++round) {
        long double x3 = real_div(real_add(a, b), 2);
        if (rounded(Less, real_abs(real_sub(b, a)), tol) || !(x3 > a && x3 < b)) {
            return accept(x3); // converged, or no number lies between the ends any more
        }
        long double f3 = GetY(n, var, x3, tol, ymax, ymin, found);
        if (failed()) {
            return false;
        }
        if (found) {
            root = x3;
            return true;
        }
        // The points in order along the bracket: a, the midpoint and b, with the point of
        // the interpolation step where it falls.
        std::array<Point, 4> points{{{a, fa}, {x3, f3}, {b, fb}, {b, fb}}};
        std::size_t count = 3;
        long double d1 = real_sub(f3, fa), d2 = real_sub(fb, f3);
        if (rounded(NotEqual, d2, 0) && rounded(NotEqual, d1, 0)) {
            long double d3 = real_sub(fb, fa);
            long double q1 = real_div(real_sub(x3, a), d1);
            long double q2 = real_div(real_sub(d1, d2), real_mult(d2, d3));
            if (rounded(GreaterEqual, real_mult(fb, d3), real_mult(real_mult(2, f3), d1))) {
                long double x4 =
                    real_sub(a, real_mult(real_mult(q1, fa), real_sub(1, real_mult(q2, f3))));
                if (x4 > a && x4 < b) {
                    long double f4 = GetY(n, var, x4, tol, ymax, ymin, found);
                    if (failed()) {
                        return false;
                    }
                    if (found) {
                        root = x4;
                        return true;
                    }
                    if (x4 < x3) {
                        points = {{{a, fa}, {x4, f4}, {x3, f3}, {b, fb}}};
                    } else {
                        points = {{{a, fa}, {x3, f3}, {x4, f4}, {b, fb}}};
                    }
                    count = 4;
                }
            }
        }
        for (std::size_t i = 0; i + 1 < count; ++i) {
            if (rounded(LessEqual, real_mult(points[i].y, points[i + 1].y), 0)) {
                a = points[i].x;
                fa = points[i].y;
                b = points[i + 1].x;
                fb = points[i + 1].y;
                break;
            }
        }
        root = x3;
    }
    return false;
}
