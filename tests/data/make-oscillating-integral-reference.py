#!/usr/bin/env python3
# Writes oscillating-integral-reference.txt: integrals of integrands that oscillate many
# times over their interval, so that the first trapezoid points lie several periods apart,
# computed with mpmath at 50 significant digits from each integrand's antiderivative, and
# checked against mpmath's own quadrature over half a period at a time where the interval is
# short enough for that. Run once from this folder; the output is committed as a fixture.
# Each line: the integrand in x, the lower and upper limit, the accuracy asked for, the
# integral to 20 significant digits.
import mpmath as mp

mp.mp.dps = 50


def exp_sin(c, w):
    # The antiderivative of e^(-c x) sin(w x).
    return lambda x: -mp.exp(-c * x) * (c * mp.sin(w * x) + w * mp.cos(w * x)) / (c * c + w * w)


def exp_cos(c, w):
    # The antiderivative of e^(-c x) cos(w x).
    return lambda x: mp.exp(-c * x) * (w * mp.sin(w * x) - c * mp.cos(w * x)) / (c * c + w * w)


# Each case: the integrand's text and function, its antiderivative, the limits, the accuracy
# asked for and the integrand's highest angular frequency.
cases = [
    ("SIN[x]", mp.sin, lambda x: -mp.cos(x), "0", "1000", "1e-4", 1),
    ("SIN[x]", mp.sin, lambda x: -mp.cos(x), "0", "100000", "1e-4", 1),
    ("SIN[x]", mp.sin, lambda x: -mp.cos(x), "0", "10000000", "1e-4", 1),
    ("EXP[-x]*SIN[100*x]", lambda x: mp.exp(-x) * mp.sin(100 * x), exp_sin(1, 100), "0", "10",
     "1e-4", 100),
    ("SIN[x]^2", lambda x: mp.sin(x) ** 2, lambda x: x / 2 - mp.sin(2 * x) / 4, "0", "1000",
     "1e-4", 2),
    ("COS[x]", mp.cos, mp.sin, "0", "1000", "1e-4", 1),
    ("COS[x]^2", lambda x: mp.cos(x) ** 2, lambda x: x / 2 + mp.sin(2 * x) / 4, "0", "777",
     "1e-4", 2),
    ("SIN[x]*COS[x]", lambda x: mp.sin(x) * mp.cos(x), lambda x: mp.sin(x) ** 2 / 2, "0",
     "1000", "1e-4", 2),
    ("SIN[x+1]*COS[x]", lambda x: mp.sin(x + 1) * mp.cos(x),
     lambda x: x * mp.sin(1) / 2 - mp.cos(2 * x + 1) / 4, "0", "1234.5", "1e-4", 2),
    ("x*SIN[x]", lambda x: x * mp.sin(x), lambda x: mp.sin(x) - x * mp.cos(x), "0", "1000",
     "1e-4", 1),
    ("1+SIN[x]", lambda x: 1 + mp.sin(x), lambda x: x - mp.cos(x), "0", "1000", "1e-6", 1),
    ("2+SIN[300*x]", lambda x: 2 + mp.sin(300 * x), lambda x: 2 * x - mp.cos(300 * x) / 300, "0",
     "20", "1e-4", 300),
    ("EXP[-x/100]*COS[x]", lambda x: mp.exp(-x / 100) * mp.cos(x), exp_cos(mp.mpf(1) / 100, 1),
     "0", "2000", "1e-4", 1),
]

with open("oscillating-integral-reference.txt", "w") as out:
    for text, f, antiderivative, low, high, tol, frequency in cases:
        a, b = mp.mpf(low), mp.mpf(high)
        value = antiderivative(b) - antiderivative(a)
        if b - a <= 2000:
            pieces = int(mp.ceil((b - a) * frequency / mp.pi)) + 1
            quadrature = mp.quad(f, mp.linspace(a, b, pieces))
            assert abs(quadrature - value) <= mp.mpf("1e-30") * max(1, abs(value)), text
        out.write("%s %s %s %s %s\n" % (text, low, high, tol, mp.nstr(value, 20)))
