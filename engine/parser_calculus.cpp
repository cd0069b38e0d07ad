// Integration, derivatives and roots of recorded equations. Each evaluation sets the
// variable by name and replays the equation; between evaluations the program may dispatch
// its waiting messages and refresh the variables pane, and the user may stop the run. The
// arithmetic between evaluations is the rounded arithmetic of the Mathematics part.
#include "parser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int kRombergLevels = 20;
constexpr int kDerivativeTable = 10;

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
    std::array<long double, kRombergLevels + 2> h{}, s{};
    long double sum = 0;
    long double ss = 0, dss = 0, previous = 0;
    h[1] = 1;
    const long double zero = ans_format.ZeroPrecision;
    for (int j = 1; j <= kRombergLevels; ++j) {
        s[j] = Trapazoid(n, var, a, b, j, sum);
        if (IsAnError() || stop_requested()) {
            return 0;
        }
        if (j >= 5) {
            // Extrapolate the last five estimates to step 0; the arrays count from 1.
            PolyInterpolate(&h[j - 5], &s[j - 5], 5, 0, &ss, &dss);
            if (IsAnError() || stop_requested()) {
                return 0;
            }
            if (j == 5) {
                previous = dss;
            }
            if (rounded(LessEqual, real_abs(dss), real_mult(tol, real_abs(ss)))) {
                return ss;
            }
            if (rounded(LessEqual, real_add(real_abs(ss), real_abs(dss)), zero)) {
                return 0;
            }
            if (rounded(Less, real_abs(previous), real_abs(dss))) {
                return ss; // the estimates no longer improve
            }
            previous = dss;
        }
        h[j + 1] = real_mult(0.25L, h[j]);
    }
    mapper_exception(3, silent);
    return ss;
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
        sum = real_mult(real_mult(0.5L, real_sub(b, a)), real_add(fa, value.re));
        return sum;
    }
    const long double m = std::ldexp(1.0L, level - 2);
    const long double d = real_div(real_sub(b, a), m);
    long double x = real_add(a, real_mult(0.5L, d));
    long double points = 0;
    for (long double i = 0; i < m; ++i) {
        if (!evaluate_at(n, var, x, true, value)) {
            return 0;
        }
        points += value.re;
        if (IsAnError()) {
            return 0;
        }
        x += d;
    }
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
    if (h == 0) {
        mapper_exception(4, silent);
        return 0;
    }
    long double a[kDerivativeTable + 1][kDerivativeTable + 1] = {};
    long double err = 1e307L, ans = 0, hh = h;
    Slope(n, var, x, hh, h, order, tol, a[1][1], silent);
    const long double zero = ans_format.ZeroPrecision;
    for (int i = 2; i <= kDerivativeTable; ++i) {
        hh = real_div(hh, 10);
        Slope(n, var, x, hh, h, order, tol, a[1][i], silent);
        long double fac = 100;
        for (int j = 2; j <= i; ++j) {
            a[j][i] =
                real_div(real_sub(real_mult(a[j - 1][i], fac), a[j - 1][i - 1]), real_sub(fac, 1));
            fac = real_mult(100, fac);
            long double errt = std::max(real_abs(real_sub(a[j][i], a[j - 1][i])),
                                        real_abs(real_sub(a[j][i], a[j - 1][i - 1])));
            if (stop_requested()) {
                break;
            }
            if (rounded(LessEqual, errt, err)) {
                err = errt;
                ans = a[j][i];
            }
        }
        long double d = real_abs(real_sub(a[i][i], a[i - 1][i - 1]));
        if (rounded(LessEqual, real_abs(err), real_mult(tol, d)) ||
            rounded(LessEqual, real_add(real_abs(err), d), zero) || stop_requested()) {
            break;
        }
    }
    return ans;
}

bool Parser::Slope(int n, const char* var, const long double& x, const long double& hh,
                   const long double& h, int order, long double& tol, long double& out,
                   bool silent) {
    const Complex kept = get_var_value(var);
    out = 0;
    long double plus = 0, minus = 0;
    if (order == 1) {
        for (int side = 0; side < 2; ++side) {
            long double p = side == 0 ? real_add(x, hh) : real_sub(x, hh);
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
            (side == 0 ? plus : minus) = value.re;
        }
    } else {
        plus = Derivative(n, var, real_add(x, hh), h, order - 1, tol, true);
        if (IsAnError()) {
            return true;
        }
        minus = Derivative(n, var, real_sub(x, hh), h, order - 1, tol, true);
        if (IsAnError()) {
            return true;
        }
    }
    out = real_div(real_sub(plus, minus), real_mult(2, hh));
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
    if (rounded(LessEqual, real_abs(fa), zero)) {
        root = a;
        return true;
    }
    long double fb = GetY(n, var, b, tol, ymax, ymin, found);
    if (failed()) {
        return false;
    }
    if (rounded(LessEqual, real_abs(fb), zero)) {
        root = b;
        return true;
    }
    if (rounded(Greater, real_mult(fa, fb), 0)) {
        return false;
    }
    // Each round keeps [a, b] around a change of sign: of the points evaluated in it, the
    // first neighbours whose values differ in sign become the new ends.
    struct Point {
        long double x, y;
    };
    for (int round = 0; round < maxit; ++round) {
        long double x3 = real_div(real_add(a, b), 2);
        if (rounded(Less, real_abs(real_sub(b, a)), tol) || !(x3 > a && x3 < b)) {
            root = x3; // converged, or no number lies between the ends any more
            return true;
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
