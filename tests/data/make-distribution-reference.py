#!/usr/bin/env python3
# Writes distribution-reference.txt and typed-quantile-reference.txt (described at its end): reference values of the distributions and special
# functions of the statistics, computed with mpmath at 50 significant digits (its own
# incomplete gamma and beta functions, error functions and log-gamma; the quantiles by
# bisection at that precision). Run once from this folder; the output is committed as a
# fixture. Each line: function name, its arguments (doubles, written so that they read back
# as the same doubles), the value to 20 significant digits.
import itertools

import mpmath as mp

mp.mp.dps = 50
out = open("distribution-reference.txt", "w")


def put(name, args, value):
    out.write(" ".join([name] + [repr(float(a)) for a in args] + [mp.nstr(value, 20)]) + "\n")


def each(name, grid, f):
    for args in itertools.product(*grid):
        put(name, args, f(*[mp.mpf(a) for a in args]))


def invert(cdf, p, lo, hi, logscale=False):
    """The point where the increasing cdf reaches p, by bisection at 50 digits."""
    p = mp.mpf(p)
    if logscale:
        lo, hi = mp.log(lo), mp.log(hi)
    for _ in range(400):
        mid = (lo + hi) / 2
        if cdf(mp.exp(mid) if logscale else mid) > p:
            hi = mid
        else:
            lo = mid
    mid = (lo + hi) / 2
    return mp.exp(mid) if logscale else mid


def inc_gamma_p(a, x):
    return mp.gammainc(a, 0, x, regularized=True)


def inc_beta(a, b, x):
    return mp.betainc(a, b, 0, x, regularized=True)


probs = [0.001, 0.025, 0.1, 0.3, 0.5, 0.7, 0.9, 0.975, 0.999]
tails = [1e-12, 1e-6, 1 - 1e-6]


# Normal, Student t, chi-square, F
def normalcdf(x, m, s):
    return mp.ncdf(x, m, s)


each("normalcdf", [[-6, -3, -1.5, -0.2, 0.7, 2, 4.5], [0, 1.5], [0.5, 2]], normalcdf)
each("normalcdf", [[-30, -10, -1e-9, 1e-9, 0.5, 1.96, 8], [0], [1]], normalcdf)
each("normalpdf", [[-3, -0.2, 0.7, 2, 4.5], [0, 1.5], [0.5, 2]], lambda x, m, s: mp.npdf(x, m, s))
each("normalx", [probs + tails, [0, 1.5], [1, 2]],
     lambda p, m, s: m + s * mp.sqrt(2) * mp.erfinv(2 * p - 1))


def studtcdf(t, v):
    if t == 0:
        return mp.mpf(0.5)
    tail = inc_beta(v / 2, mp.mpf(0.5), v / (v + t * t)) / 2
    return tail if t < 0 else 1 - tail


each("studtcdf", [[-20, -3, -1, -0.1, -1e-7, 1e-7, 0.5, 2, 6], [1, 2.5, 10, 40]], studtcdf)
each("studtpdf", [[-3, -0.1, 0.5, 2, 6], [1, 2.5, 10, 40]],
     lambda t, v: mp.gamma((v + 1) / 2) / (mp.sqrt(v * mp.pi) * mp.gamma(v / 2))
     * (1 + t * t / v) ** (-(v + 1) / 2))
each("studtx", [probs, [1, 2.5, 10, 40]],
     lambda p, v: mp.mpf(0) if p == 0.5
     else invert(lambda t: studtcdf(t, v), p, mp.mpf(-1e6), mp.mpf(1e6)))
each("chisqcdf", [[0.01, 0.5, 1, 3, 8, 20, 60], [0.5, 1, 3, 10, 30]],
     lambda x, v: inc_gamma_p(v / 2, x / 2))
each("chisqpdf", [[0.05, 1, 3, 8, 20], [0.5, 1, 3, 10, 30]],
     lambda x, v: x ** (v / 2 - 1) * mp.exp(-x / 2) / (2 ** (v / 2) * mp.gamma(v / 2)))
each("chisqx", [probs, [0.2, 0.5, 1, 3, 10, 30]],
     lambda p, v: invert(lambda x: inc_gamma_p(v / 2, x / 2), p, mp.mpf("1e-400"), mp.mpf(1e4),
                         True))


def fratiocdf(x, v1, v2):
    return inc_beta(v1 / 2, v2 / 2, v1 * x / (v1 * x + v2))


each("fratiocdf", [[1e-6, 0.05, 0.5, 1, 2, 5, 20], [1, 4, 12], [2, 7, 30]], fratiocdf)
each("fratiopdf", [[0.05, 0.5, 1, 2, 5], [1, 4, 12], [2, 7, 30]],
     lambda x, v1, v2: mp.sqrt((v1 * x) ** v1 * v2 ** v2 / (v1 * x + v2) ** (v1 + v2))
     / (x * mp.beta(v1 / 2, v2 / 2)))
each("fratiox", [probs[1:8], [1, 4, 12], [2, 7, 30]],
     lambda p, v1, v2: invert(lambda x: fratiocdf(x, v1, v2), p, mp.mpf("1e-400"), mp.mpf(1e8),
                              True))

# Gamma, beta, log-normal
each("gammacdf", [[1e-5, 0.05, 0.7, 2, 5, 15], [0.5, 1, 2.5, 7], [0.5, 3]],
     lambda x, a, b: inc_gamma_p(a, x / b))
each("gammapdf", [[0.05, 0.7, 2, 5, 15], [0.5, 1, 2.5, 7], [0.5, 3]],
     lambda x, a, b: x ** (a - 1) * mp.exp(-x / b) / (mp.gamma(a) * b ** a))
each("gammax", [probs[1:8], [0.5, 1, 2.5, 7], [0.5, 3]],
     lambda p, a, b: invert(lambda x: inc_gamma_p(a, x / b), p, mp.mpf("1e-400"), mp.mpf(1e4),
                            True))
each("betap", [[0.01, 0.2, 0.5, 0.8, 0.99], [0.5, 2, 5], [0.7, 3, 9]],
     lambda x, a, b: inc_beta(a, b, x))
each("betapdf", [[0.01, 0.2, 0.5, 0.8, 0.99], [0.5, 2, 5], [0.7, 3, 9]],
     lambda x, a, b: x ** (a - 1) * (1 - x) ** (b - 1) / mp.beta(a, b))
each("betav", [probs[1:8], [0.5, 2, 5], [0.7, 3, 9]],
     lambda p, a, b: invert(lambda x: inc_beta(a, b, x), p, mp.mpf("1e-400"), mp.mpf(1), True))
each("lognormcdf", [[0.05, 0.5, 1, 2.5, 10], [0, 1], [0.4, 1.5]],
     lambda x, m, v: mp.ncdf((mp.log(x) - m) / v))
each("lognormpdf", [[0.05, 0.5, 1, 2.5, 10], [0, 1], [0.4, 1.5]],
     lambda x, m, v: mp.npdf(mp.log(x), m, v) / x)
each("lognormx", [probs[1:8], [0, 1], [0.4, 1.5]],
     lambda p, m, v: mp.exp(m + v * mp.sqrt(2) * mp.erfinv(2 * p - 1)))

# Closed forms
each("cauchycdf", [[-40, -2, 0.3, 1, 9], [0, 1], [0.5, 3]],
     lambda x, a, s: mp.mpf(0.5) + mp.atan((x - a) / s) / mp.pi)
each("cauchypdf", [[-40, -2, 0.3, 1, 9], [0, 1], [0.5, 3]],
     lambda x, a, s: 1 / (mp.pi * s * (1 + ((x - a) / s) ** 2)))
each("cauchyx", [probs, [0, 1], [0.5, 3]], lambda p, a, s: a + s * mp.tan(mp.pi * (p - 0.5)))


def laplace_p(x, a, s):
    return mp.exp((x - a) / s) / 2 if x < a else 1 - mp.exp(-(x - a) / s) / 2


def laplace_q(p, a, s):
    return a + s * mp.log(2 * p) if p < 0.5 else a - s * mp.log(2 * (1 - p))


each("dblexpcdf", [[-60, -6, -1, 0.4, 1, 3, 12], [0, 1], [0.5, 3]], laplace_p)
each("dblexppdf", [[-6, -1, 0.4, 1, 3, 12], [0, 1], [0.5, 3]],
     lambda x, a, s: mp.exp(-abs(x - a) / s) / (2 * s))
each("dblexpx", [probs + tails, [0, 1], [0.5, 3]], laplace_q)
each("expcdf", [[1e-9, 0.001, 0.3, 1, 4, 20], [0.25, 2]], lambda x, b: -mp.expm1(-b * x))
each("exppdf", [[0.001, 0.3, 1, 4, 20], [0.25, 2]], lambda x, b: b * mp.exp(-b * x))
each("expx", [probs + tails, [0.25, 2]], lambda p, b: -mp.log1p(-p) / b)
each("logisticcdf", [[-15, -1, 0.4, 2, 9], [0, 1], [0.5, 3]],
     lambda x, a, b: 1 / (1 + mp.exp((a - x) / b)))
each("logisticpdf", [[-15, -1, 0.4, 2, 9], [0, 1], [0.5, 3]],
     lambda x, a, b: mp.exp((a - x) / b) / (b * (1 + mp.exp((a - x) / b)) ** 2))
each("logisticx", [probs + tails + [0.5000001], [0, 1], [0.5, 3]],
     lambda p, a, b: a - b * mp.log(1 / p - 1))
each("rayleighcdf", [[1e-6, 0.01, 0.5, 1, 2.5, 6], [0.5, 2]],
     lambda x, s: -mp.expm1(-x ** 2 / (2 * s ** 2)))
each("rayleighpdf", [[0.01, 0.5, 1, 2.5, 6], [0.5, 2]],
     lambda x, s: x * mp.exp(-x ** 2 / (2 * s ** 2)) / s ** 2)
each("rayleighx", [probs + tails, [0.5, 2]], lambda p, s: s * mp.sqrt(-2 * mp.log1p(-p)))
each("uniformcdf", [[-1, 0.2, 1.5, 3], [0, 0.5], [2, 4]],
     lambda x, a, b: mp.mpf(0) if x <= a else (mp.mpf(1) if x > b else (x - a) / (b - a)))
each("uniformpdf", [[-1, 0.2, 1.5, 3], [0, 0.5], [2, 4]],
     lambda x, a, b: mp.mpf(0) if x < a or x > b else 1 / (b - a))
each("uniformx", [probs, [0, 0.5], [2, 4]], lambda p, a, b: a + p * (b - a))
each("weibullcdf", [[1e-7, 0.02, 0.5, 1, 2.5, 6], [0.7, 1, 3.5], [0.5, 2]],
     lambda x, g, b: -mp.expm1(-(x / b) ** g))
each("weibullpdf", [[0.02, 0.5, 1, 2.5, 6], [0.7, 1, 3.5], [0.5, 2]],
     lambda x, g, b: (g / b) * (x / b) ** (g - 1) * mp.exp(-(x / b) ** g))
each("weibullx", [probs + tails, [0.7, 1, 3.5], [0.5, 2]],
     lambda p, g, b: b * (-mp.log1p(-p)) ** (1 / g))

# Special functions
each("gammln", [[0.1, 0.5, 1, 1.5, 2, 3, 7.5, 20, 150, 1e5]], mp.loggamma)
each("lngamma", [[0.1, 0.5, 1, 1.5, 2, 3, 7.5, 20, 150, 1e5]], mp.loggamma)
each("gammp", [[0.5, 1, 3, 12, 150, 2000], [0.1, 1, 3, 8, 25, 140, 1900, 2100]], inc_gamma_p)
each("gammq", [[0.5, 1, 3, 12, 150, 2000], [0.1, 1, 3, 8, 25, 140, 1900, 2100]],
     lambda a, x: mp.gammainc(a, x, mp.inf, regularized=True))
each("erff", [[-2.5, -0.7, 1e-10, 0.01, 0.3, 0.5, 1, 1.8, 3, 6]], mp.erf)
each("erffc", [[-2.5, -0.7, 0.01, 0.3, 0.5, 1, 1.8, 3, 6, 20]], mp.erfc)
each("betai", [[0.5, 2, 7, 300], [0.7, 3, 12, 500], [0.02, 0.3, 0.6, 0.95]], inc_beta)
each("beta", [[0.3, 1, 2.5, 9, 120], [0.5, 2, 6, 80]], mp.beta)
each("lnfactorial", [[2, 5, 12, 19, 20, 33, 100, 5000]], lambda n: mp.loggamma(n + 1))
out.close()

# Writes typed-quantile-reference.txt: the inverse distribution built-ins as typed in a
# worksheet, with probabilities above one half up to very close to 1 and close to one half,
# each probability the decimal typed (not the double nearest to it). Each line: the
# statement, then its value to 20 significant digits.
typed = open("typed-quantile-reference.txt", "w")
near_one = ["0.75", "0.999999", "0.9999999999", "0.99999999999999"]


def put_typed(statement, value):
    typed.write(statement + " " + mp.nstr(value, 20) + "\n")


def normal_q(p):
    return -mp.sqrt(2) * mp.erfinv(2 * (1 - p) - 1)


for text in near_one + ["0.9", "0.999999999"]:
    p = mp.mpf(text)
    put_typed("NORMALX[%s,0,1]" % text, normal_q(p))
    put_typed("NORMALX[%s,3,2.5]" % text, 3 + mp.mpf("2.5") * normal_q(p))
    put_typed("NORMX[1,2,%s]" % text, 1 + 2 * normal_q(p))
for text in near_one + ["0.99999", "0.999999999"]:
    p = mp.mpf(text)
    put_typed("LOGNORMX[%s,0.5,0.8]" % text,
              mp.exp(mp.mpf("0.5") + mp.mpf("0.8") * normal_q(p)))
    put_typed("CAUCHYX[%s,1,0.5]" % text, 1 + mp.mpf("0.5") * mp.tan(mp.pi * (p - mp.mpf("0.5"))))
    put_typed("DBLEXPX[%s,0,3]" % text, laplace_q(p, 0, 3))
    put_typed("EXPX[%s,2]" % text, -mp.log(1 - p) / 2)
    put_typed("LOGISTICX[%s,0,1]" % text, -mp.log(1 / p - 1))
    put_typed("RAYLEIGHX[%s,0.588]" % text, mp.mpf("0.588") * mp.sqrt(-2 * mp.log(1 - p)))
    put_typed("WEIBULLX[%s,1.14,0.8]" % text,
              mp.mpf("0.8") * (-mp.log(1 - p)) ** (1 / mp.mpf("1.14")))
    put_typed("UNIFORMX[%s,0,4]" % text, 4 * p)
    # The searched ones: bisection on the tail above, at 50 digits.
    put_typed("GAMMAX[%s,0.28,2.24]" % text,
              invert(lambda x: -mp.gammainc(mp.mpf("0.28"), x / mp.mpf("2.24"), mp.inf,
                                            regularized=True), -(1 - p),
                     mp.mpf("1e-400"), mp.mpf(1e4), True))
    put_typed("CHISQX[%s,20]" % text,
              invert(lambda x: -mp.gammainc(10, x / 2, mp.inf, regularized=True), -(1 - p),
                     mp.mpf("1e-400"), mp.mpf(1e4), True))
    put_typed("CHISQX[%s,0.2]" % text,
              invert(lambda x: -mp.gammainc(mp.mpf("0.1"), x / 2, mp.inf, regularized=True),
                     -(1 - p), mp.mpf("1e-400"), mp.mpf(1e4), True))
    put_typed("FRATIOX[%s,4,7]" % text,
              invert(lambda x: -inc_beta(mp.mpf("3.5"), 2, 7 / (4 * x + 7)), -(1 - p),
                     mp.mpf("1e-400"), mp.mpf(1e12), True))
    put_typed("STUDTX[%s,10]" % text,
              invert(lambda t: -inc_beta(5, mp.mpf(0.5), 10 / (10 + t * t)) / 2, -(1 - p),
                     mp.mpf("1e-9"), mp.mpf(1e9), True))
    put_typed("BETAX[%s,2,3]" % text,
              1 - invert(lambda y: inc_beta(3, 2, y), 1 - p, mp.mpf("1e-400"), mp.mpf(1), True))
# Close to one half, where the quantiles of the distributions centred there are small.
for text in ["0.4999", "0.5001"]:
    p = mp.mpf(text)
    put_typed("NORMALX[%s,0,1]" % text, normal_q(p))
    put_typed("LOGISTICX[%s,0,1]" % text, -mp.log(1 / p - 1))
    put_typed("CAUCHYX[%s,0,1]" % text, mp.tan(mp.pi * (p - mp.mpf("0.5"))))
    put_typed("DBLEXPX[%s,0,3]" % text, laplace_q(p, 0, 3))
    put_typed("STUDTX[%s,10]" % text,
              invert(lambda t: inc_beta(5, mp.mpf(0.5), 10 / (10 + t * t)) / 2 if t < 0
                     else 1 - inc_beta(5, mp.mpf(0.5), 10 / (10 + t * t)) / 2, p,
                     mp.mpf(-1), mp.mpf(1)))
typed.close()
