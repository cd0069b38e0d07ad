// The Jenkins-Traub three-stage method for polynomials with real coefficients: a no-shift
// stage, a fixed-shift stage and variable-shift iterations for a real root or a quadratic
// factor, each root or pair divided out as it is found.
#include "numerics/roots.h"

#include <algorithm>
#include <cmath>

namespace {

// Finds the roots of a real polynomial whose coefficients run from the highest power down. The
// driver scales p, prepares K in k and hands shifts to Fxshfr, which moves on to Quadit or Realit
// once its estimates settle. The stages talk through members: a success leaves the roots in szr,
// szi, lzr and lzi and the quotient in qp, which becomes the next p. For a given u and v, Quadsd
// must divide p first, then Calcsc must run before Nextk or Newest, because each step reads
// scalars left by the one before.
constexpr long double base = 2;
constexpr long double infinity = 3.4e38;
constexpr long double smallest = 1.2e-38;
constexpr long double machineEta = 2.22e-16;

} // namespace

// Returns the number of roots written from index 0 up, or -1 for a negative degree or a zero
// leading coefficient. The nonzero leading coefficient also stops the search for trailing zeros
// and allows the divisions by p[0].
int Roots::JenkinsTraubRoots(const long double* coefficients, int degree, long double* re,
                             long double* im) {
    if (degree < 0 || coefficients[0] == 0) {
        return -1;
    }
    if (degree == 0) {
        return 0;
    }
    eta = machineEta;
    are = eta;
    mre = eta;
    const long double lo = smallest / eta;
    long double xx = std::sqrt(0.5L);
    long double yy = -xx;
    const long double cosr = std::cos(94 * 0.017453293L);
    const long double sinr = std::sin(94 * 0.017453293L);

    n = degree;
    // Each trailing zero coefficient is a root at 0: for 1, 0, -1, 0 one zero is stored and n
    // drops from 3 to 2.
    while (coefficients[n] == 0) {
        re[degree - n] = 0;
        im[degree - n] = 0;
        --n;
    }
    if (n == 0) {
        return degree;
    }

    p.assign(coefficients, coefficients + degree + 1);
    qp.assign(degree + 1, 0);
    k.assign(degree + 1, 0);
    qk.assign(degree + 1, 0);
    svk.assign(degree + 1, 0);
    std::vector<long double> savedK(degree + 1);
    std::vector<long double> pt(degree + 1);

    for (;;) {
        if (n == 1) {
            re[degree - 1] = -p[1] / p[0];
            im[degree - 1] = 0;
            n = 0;
            break;
        }
        if (n == 2) {
            Quad(p[0], p[1], p[2], &re[degree - 2], &im[degree - 2], &re[degree - 1],
                 &im[degree - 1]);
            n = 0;
            break;
        }

        // Scale the coefficients by a power of the base to keep them away from the limits.
        long double max = 0;
        long double min = infinity;
        for (int i = 0; i <= n; ++i) {
            const long double x = std::fabs(p[i]);
            max = std::max(max, x);
            if (x != 0 && x < min) {
                min = x;
            }
        }
        // sc exceeds 1 when the smallest nonzero coefficient is below lo. Scaling is skipped if it
        // would push the largest one past infinity, or if nothing is tiny and the largest is under
        // 10.
        long double sc = lo / min;
        const bool keep = (sc > 1 && infinity / sc < max) || (sc <= 1 && max < 10);
        if (!keep) {
            if (sc == 0) {
                sc = smallest;
            }
            const long l = static_cast<long>(std::log(sc) / std::log(base) + 0.5L);
            // A whole power of two changes only the exponents, so the coefficients keep their
            // digits and the roots stay where they are.
            const long double factor = std::pow(base, static_cast<long double>(l));
            if (factor != 1) {
                for (int i = 0; i <= n; ++i) {
                    p[i] *= factor;
                }
            }
        }

        // A lower bound of the moduli of the roots, from the Cauchy polynomial.
        for (int i = 0; i <= n; ++i) {
            pt[i] = std::fabs(p[i]);
        }
        pt[n] = -pt[n];
        // The starting guess is the geometric mean of the root moduli. The Newton step from the
        // origin replaces it when smaller: for 1, -6, 11, -6 the guess 1.817 gives way to 6 / 11 =
        // 0.545.
        long double x = std::exp((std::log(-pt[n]) - std::log(pt[0])) / n);
        if (pt[n - 1] != 0) {
            const long double xm = -pt[n] / pt[n - 1];
            if (xm < x) {
                x = xm;
            }
        }
        for (;;) {
            // Shrinks x tenfold while the polynomial is still positive there, so Newton starts
            // above the single positive zero but within a factor of ten of it.
            const long double xm = x * 0.1L;
            long double ff = pt[0];
            for (int i = 1; i <= n; ++i) {
                ff = ff * xm + pt[i];
            }
            if (ff <= 0) {
                break;
            }
            x = xm;
        }
        long double dx = x;
        while (std::fabs(dx / x) > 0.005L) {
            long double ff = pt[0];
            long double df = ff;
            // Value and derivative share one Horner pass. The last coefficient is added after the
            // loop because it does not enter the derivative. In the example above, x settles near
            // 0.435, below the roots 1, 2 and 3.
            for (int i = 1; i < n; ++i) {
                ff = ff * x + pt[i];
                df = df * x + ff;
            }
            ff = ff * x + pt[n];
            dx = ff / df;
            x -= dx;
        }
        const long double bnd = x;

        // Stage 1: the scaled derivative, then five steps without a shift.
        for (int i = 1; i < n; ++i) {
            k[i] = (n - i) * p[i] / n;
        }
        k[0] = p[0];
        const long double aa = p[n];
        const long double bb = p[n - 1];
        bool zerok = k[n - 1] == 0;
        for (int step = 0; step < 5; ++step) {
            if (!zerok) {
                // This t cancels the constant term of t * K + p, so the sum can be divided by x to
                // give the next K.
                const long double t = -aa / k[n - 1];
                // Runs downwards because k[j] needs the old k[j - 1].
                for (int j = n - 1; j >= 1; --j) {
                    k[j] = t * k[j - 1] + p[j];
                }
                k[0] = p[0];
                zerok = std::fabs(k[n - 1]) <= std::fabs(bb) * eta * 10;
            } else {
                // With a constant term that is zero or negligible, K is divided by x directly,
                // which avoids dividing by k[n - 1].
                for (int j = n - 1; j >= 1; --j) {
                    k[j] = k[j - 1];
                }
                k[0] = 0;
                zerok = k[n - 1] == 0;
            }
        }

        // Stage 2 with up to 20 shifts, each rotated by 94 degrees from the last.
        std::copy(k.begin(), k.begin() + n, savedK.begin());
        bool found = false;
        for (int count = 0; count < 20; ++count) {
            // The temporary keeps the old xx alive for the yy line. The direction starts at -45
            // degrees, so the first shift points to 49 degrees.
            const long double rotated = cosr * xx - sinr * yy;
            yy = sinr * xx + cosr * yy;
            xx = rotated;
            sr = bnd * xx;
            si = bnd * yy;
            u = -2 * sr;
            v = bnd;
            int roots = 0;
            // The step allowance grows with each shift: 20, 40, up to 400.
            Fxshfr(20 * (count + 1), &roots);
            if (roots != 0) {
                // Roots fill the arrays from the front, so the free slot must be worked out before
                // n is reduced.
                const int j = degree - n;
                re[j] = szr;
                im[j] = szi;
                n -= roots;
                // Only the quotient is copied; the remainder terms that follow it in qp are left
                // behind.
                for (int i = 0; i <= n; ++i) {
                    p[i] = qp[i];
                }
                if (roots != 1) {
                    re[j + 1] = lzr;
                    im[j + 1] = lzi;
                }
                found = true;
                break;
            }
            // The failed attempt changed K, so the next shift starts again from the K of stage 1.
            std::copy(savedK.begin(), savedK.begin() + n, k.begin());
        }
        // When all 20 shifts fail, the roots found so far are kept and the return value is less
        // than degree.
        if (!found) {
            break;
        }
    }

    p.clear();
    qp.clear();
    k.clear();
    qk.clear();
    svk.clear();
    return degree - n;
}

// Expects sr, u, v and K to be set by the driver. Sets found to 0, 1 or 2, the number of zeros
// divided out.
void Roots::Fxshfr(int fixedShiftSteps, int* found) {
    *found = 0;
    long double betav = 0.25L;
    long double betas = 0.25L;
    long double oss = sr;
    long double ovv = v;
    long double otv = 0;
    long double ots = 0;
    int type = 0;
    Quadsd(n, &u, &v, p.data(), qp.data(), &a, &b);
    Calcsc(&type);
    for (int j = 0; j < fixedShiftSteps; ++j) {
        long double ui = 0;
        long double vi = 0;
        Nextk(&type);
        // Nextk has replaced K, so its remainder must be computed again before Newest reads it.
        Calcsc(&type);
        Newest(type, &ui, &vi);
        const long double vv = vi;
        const long double ss = k[n - 1] != 0 ? -p[n] / k[n - 1] : 0;
        long double tv = 1;
        long double ts = 1;
        // The first pass has no earlier estimate to compare with, and type 3 yields no quadratic;
        // both leave the changes at 1.
        if (j != 0 && type != 3) {
            if (vv != 0) {
                tv = std::fabs((vv - ovv) / vv);
            }
            if (ss != 0) {
                ts = std::fabs((ss - oss) / ss);
            }
            // Only shrinking changes count: 0.6 then 0.3 gives 0.18, below 0.25, and passes, while
            // 0.3 then 0.6 is set to 1 and fails.
            const long double tvv = tv < otv ? tv * otv : 1;
            const long double tss = ts < ots ? ts * ots : 1;
            const bool vpass = tvv < betav;
            const bool spass = tss < betas;
            if (spass || vpass) {
                // Stage 3: try the variable-shift iterations from the converging shift.
                const long double svu = u;
                // The trials overwrite u, v and K, so all three are saved to let the fixed-shift
                // stage resume after a failure.
                const long double svv = v;
                std::copy(k.begin(), k.begin() + n, svk.begin());
                long double s = ss;
                bool vtry = false;
                bool stry = false;
                enum class Next { quadratic, real, restore, done } next;
                // The estimate that is converging faster is tried first.
                next = ((spass && !vpass) || tss < tvv) ? Next::real : Next::quadratic;
                // The loop ends because the real iteration runs at most once: after it, stry sends
                // a failed quadratic to restore.
                while (next != Next::done) {
                    if (next == Next::quadratic) {
                        Quadit(&ui, &vi, found);
                        if (*found > 0) {
                            return;
                        }
                        vtry = true;
                        // Each failure makes the test four times stricter, from 0.25 to 0.0625 and
                        // so on, so weak convergence does not trigger the same trial at once.
                        betav *= 0.25L;
                        if (stry || !spass) {
                            next = Next::restore;
                        } else {
                            std::copy(svk.begin(), svk.begin() + n, k.begin());
                            next = Next::real;
                        }
                    } else if (next == Next::real) {
                        int cluster = 0;
                        Realit(&s, found, &cluster);
                        if (*found > 0) {
                            return;
                        }
                        stry = true;
                        betas *= 0.25L;
                        if (cluster != 0) {
                            // Starts the quadratic from a double zero at s, (x - s)^2: s = 1.5
                            // gives u = -3 and v = 2.25.
                            ui = -(s + s);
                            vi = s * s;
                            next = Next::quadratic;
                        } else {
                            next = Next::restore;
                        }
                    } else {
                        u = svu;
                        v = svv;
                        std::copy(svk.begin(), svk.begin() + n, k.begin());
                        if (vpass && !vtry) {
                            next = Next::quadratic;
                        } else {
                            // The trials also overwrote qp and the scalars, which the next Nextk
                            // reads.
                            Quadsd(n, &u, &v, p.data(), qp.data(), &a, &b);
                            Calcsc(&type);
                            next = Next::done;
                        }
                    }
                }
            }
        }
        ovv = vv;
        oss = ss;
        otv = tv;
        ots = ts;
    }
}

// Refines x^2 + u x + v until it divides p to within rounding. On success found is 2, the pair is
// in szr, szi, lzr and lzi, and qp holds the quotient from the last Quadsd call.
void Roots::Quadit(long double* uu, long double* vv, int* found) {
    *found = 0;
    bool tried = false;
    u = *uu;
    v = *vv;
    int count = 0;
    long double relstp = 0;
    long double omp = 0;
    int type = 0;
    for (;;) {
        Quad(1, u, v, &szr, &szi, &lzr, &lzi);
        // Roots of very different moduli mean the quadratic is not converging to a pair.
        if (std::fabs(std::fabs(szr) - std::fabs(lzr)) > 0.01L * std::fabs(lzr)) {
            return;
        }
        Quadsd(n, &u, &v, p.data(), qp.data(), &a, &b);
        // For a conjugate pair, p at the zero has real part a - szr * b and imaginary part szi *
        // b, so mp bounds its modulus.
        const long double mp = std::fabs(a - szr * b) + std::fabs(szi * b);
        const long double zm = std::sqrt(std::fabs(v));
        long double ee = 2 * std::fabs(qp[0]);
        const long double t = -szr * b;
        for (int i = 1; i < n; ++i) {
            ee = ee * zm + std::fabs(qp[i]);
        }
        ee = ee * zm + std::fabs(a + t);
        // ee estimates the rounding error of that evaluation; a remainder within 20 times ee
        // cannot usefully be reduced further.
        ee = (5 * mre + 4 * are) * ee -
             (5 * mre + 2 * are) * (std::fabs(a + t) + std::fabs(b) * zm) + 2 * are * std::fabs(t);
        if (mp <= 20 * ee) {
            *found = 2;
            return;
        }
        ++count;
        if (count > 20) {
            return;
        }
        if (count >= 2 && relstp <= 0.01L && mp >= omp && !tried) {
            // Stalled near a cluster: nudge the quadratic and refresh K.
            relstp = std::max(relstp, eta);
            // The square root enlarges a small relative step, 0.0001 becoming 0.01, and the floor
            // eta keeps it from being 0. The tried flag allows this once per call.
            relstp = std::sqrt(relstp);
            u = u - u * relstp;
            v = v + v * relstp;
            Quadsd(n, &u, &v, p.data(), qp.data(), &a, &b);
            for (int i = 0; i < 5; ++i) {
                Calcsc(&type);
                Nextk(&type);
            }
            tried = true;
            count = 0;
        }
        omp = mp;
        Calcsc(&type);
        Nextk(&type);
        Calcsc(&type);
        long double ui = 0;
        long double vi = 0;
        Newest(type, &ui, &vi);
        // Newest returns 0 when it has no estimate; leaving here also protects the division by vi.
        if (vi == 0) {
            return;
        }
        relstp = std::fabs((vi - v) / vi);
        u = ui;
        v = vi;
    }
}

// Iterates on a real zero starting from sss. Success sets found to 1 and leaves the quotient in
// qp; a suspected cluster hands the current s back through sss.
void Roots::Realit(long double* sss, int* found, int* cluster) {
    *found = 0;
    *cluster = 0;
    long double s = *sss;
    int count = 0;
    long double t = 0;
    long double omp = 0;
    for (;;) {
        long double pv = p[0];
        qp[0] = pv;
        // Horner's rule yields the quotient by x - s as it goes, with p(s) as the last value.
        for (int i = 1; i <= n; ++i) {
            pv = pv * s + p[i];
            qp[i] = pv;
        }
        const long double mp = std::fabs(pv);
        const long double ms = std::fabs(s);
        long double ee = (mre / (are + mre)) * std::fabs(qp[0]);
        for (int i = 1; i <= n; ++i) {
            ee = ee * ms + std::fabs(qp[i]);
        }
        if (mp <= 20 * ((are + mre) * ee - mre * mp)) {
            *found = 1;
            szr = s;
            szi = 0;
            return;
        }
        ++count;
        if (count > 10) {
            return;
        }
        // s already includes t, so s - t is the previous iterate: the last step was at most 0.1
        // percent of it and p(s) did not shrink.
        if (count >= 2 && std::fabs(t) <= 0.001L * std::fabs(s - t) && mp >= omp) {
            // A cluster of zeros near a real one: let the quadratic iteration take over.
            *cluster = 1;
            *sss = s;
            return;
        }
        omp = mp;
        long double kv = k[0];
        qk[0] = kv;
        for (int i = 1; i < n; ++i) {
            kv = kv * s + k[i];
            qk[i] = kv;
        }
        // K(s) is negligible here, so K is divided by x - s without the correction that would
        // divide by kv.
        if (std::fabs(kv) <= std::fabs(k[n - 1]) * 10 * eta) {
            k[0] = 0;
            for (int i = 1; i < n; ++i) {
                k[i] = qk[i - 1];
            }
        } else {
            // This t makes t * K + p vanish at s, so the division by x - s leaves no remainder.
            t = -pv / kv;
            k[0] = qp[0];
            for (int i = 1; i < n; ++i) {
                k[i] = t * qk[i - 1] + qp[i];
            }
        }
        kv = k[0];
        for (int i = 1; i < n; ++i) {
            kv = kv * s + k[i];
        }
        // The step is -p(s) / K(s) with the new K, or 0 when K(s) is too small to divide by.
        t = std::fabs(kv) > std::fabs(k[n - 1] * 10 * eta) ? -pv / kv : 0;
        s += t;
    }
}

// Divides K by the current quadratic, leaving the quotient in qk and the remainder in c and d,
// then derives the scalars for Nextk and Newest. Type 3 means the remainder is negligible. Reading
// k[n - 2] needs n of at least 2; the driver solves degrees 1 and 2 directly.
void Roots::Calcsc(int* type) {
    Quadsd(n - 1, &u, &v, k.data(), qk.data(), &c, &d);
    if (std::fabs(c) <= std::fabs(k[n - 1] * 100 * eta) &&
        std::fabs(d) <= std::fabs(k[n - 2] * 100 * eta)) {
        *type = 3;
        return;
    }
    // Dividing by the larger of c and d keeps f at most 1 in size. a1 is then (b * c - a * d) over
    // that divisor in both forms.
    if (std::fabs(d) < std::fabs(c)) {
        *type = 1;
        e = a / c;
        f = d / c;
        g = u * e;
        h = v * b;
        a3 = a * e + (h / c + g) * b;
        a1 = b - a * (d / c);
        a7 = a + g * d + h * f;
        return;
    }
    *type = 2;
    e = a / d;
    f = c / d;
    g = u * b;
    h = v * b;
    a3 = (a + g) * e + h * (b / d);
    a1 = b * f - a;
    a7 = (f + u) * a + h;
}

void Roots::Nextk(int* type) {
    if (*type == 3) {
        k[0] = 0;
        k[1] = 0;
        // With a negligible remainder, the next K is just the quotient, moved down two places.
        for (int i = 2; i < n; ++i) {
            k[i] = qk[i - 2];
        }
        return;
    }
    // w is the term of a1 that has no quotient in it. If a1 is tiny beside it, the unscaled
    // recurrence is used to avoid dividing by a1.
    const long double w = *type == 1 ? b : a;
    if (std::fabs(a1) <= std::fabs(w) * eta * 10) {
        k[0] = 0;
        k[1] = -a7 * qp[0];
        for (int i = 2; i < n; ++i) {
            k[i] = a3 * qk[i - 2] - a7 * qp[i - 1];
        }
        return;
    }
    // a7 and a3 are changed in place, so Calcsc must run again before they are used by another
    // Nextk or Newest.
    a7 /= a1;
    a3 /= a1;
    k[0] = qp[0];
    k[1] = qp[1] - a7 * qp[0];
    for (int i = 2; i < n; ++i) {
        k[i] = a3 * qk[i - 2] - a7 * qp[i - 1] + qp[i];
    }
}

// Estimates a better u and v without changing any member. Both results are 0 when type is 3 or the
// denominator vanishes, which callers read as no estimate.
void Roots::Newest(int type, long double* uu, long double* vv) {
    if (type == 3) {
        *uu = 0;
        *vv = 0;
        return;
    }
    long double a4 = 0;
    long double a5 = 0;
    if (type == 2) {
        a4 = (a + g) * f + h;
        a5 = (f + u) * c + v * d;
    } else {
        a4 = a + u * b + h * f;
        a5 = c + (u + v * f) * d;
    }
    // b1 and b2 are the multiples of p that cancel the lowest terms of K: k[n - 1] + b1 * p[n] is
    // 0, and b2 does the same one place up.
    const long double b1 = -k[n - 1] / p[n];
    const long double b2 = -(k[n - 2] + b1 * p[n - 1]) / p[n];
    const long double c1 = v * b2 * a1;
    const long double c2 = b1 * a7;
    const long double c3 = b1 * b1 * a3;
    const long double c4 = c1 - c2 - c3;
    const long double den = a5 + b1 * a4 - c4;
    if (den == 0) {
        *uu = 0;
        *vv = 0;
        return;
    }
    *uu = u - (u * (c3 + c2) + v * (b1 * a1 + b2 * a7)) / den;
    *vv = v * (1 + c4 / den);
}

// Divides poly by x^2 + u x + v. The remainder is b * (x + u) + a, kept in the last two quotient
// slots. Dividing 1, -6, 11, -6 by u = -3, v = 2 gives 1, -3, 0, 0, that is x - 3 exactly.
void Roots::Quadsd(int nn, const long double* uu, const long double* vv, const long double* poly,
                   long double* quotient, long double* ra, long double* rb) {
    *rb = poly[0];
    quotient[0] = *rb;
    *ra = poly[1] - *rb * *uu;
    quotient[1] = *ra;
    for (int i = 2; i <= nn; ++i) {
        const long double cc = poly[i] - *ra * *uu - *rb * *vv;
        quotient[i] = cc;
        *rb = *ra;
        *ra = cc;
    }
}

// Solves qa x^2 + b1 x + qc. Real roots come back with the smaller modulus in sr_ and the larger
// in lr; a complex pair has its positive imaginary part in si_.
void Roots::Quad(long double qa, long double b1, long double qc, long double* sr_, long double* si_,
                 long double* lr, long double* li) {
    if (qa == 0) {
        *sr_ = b1 != 0 ? -qc / b1 : 0;
        *lr = 0;
        *si_ = 0;
        *li = 0;
        return;
    }
    if (qc == 0) {
        *sr_ = 0;
        *lr = -b1 / qa;
        *si_ = 0;
        *li = 0;
        return;
    }
    const long double hb = b1 / 2;
    long double ee = 0;
    long double dd = 0;
    // Factoring out the larger of hb and qc avoids forming hb * hb, which could overflow. For 1,
    // -3, 2, ee is 1.125 - 1 = 0.125 and dd is 0.5.
    if (std::fabs(hb) < std::fabs(qc)) {
        ee = hb * (hb / std::fabs(qc)) - (qc >= 0 ? qa : -qa);
        dd = std::sqrt(std::fabs(ee)) * std::sqrt(std::fabs(qc));
    } else {
        ee = 1 - (qa / hb) * (qc / hb);
        dd = std::sqrt(std::fabs(ee)) * std::fabs(hb);
    }
    if (ee < 0) {
        *sr_ = -hb / qa;
        *lr = *sr_;
        *si_ = std::fabs(dd / qa);
        *li = -*si_;
        return;
    }
    // dd takes the sign opposite to hb so the two terms add without cancellation: (1.5 + 0.5)
    // gives 2, and the product of the roots then gives 2 / 2 = 1.
    if (hb >= 0) {
        dd = -dd;
    }
    *lr = (-hb + dd) / qa;
    *sr_ = *lr != 0 ? (qc / *lr) / qa : 0;
    *si_ = 0;
    *li = 0;
}
