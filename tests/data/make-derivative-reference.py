#!/usr/bin/env python3
# Writes derivative-reference.txt: first, second and third derivatives of functions as the
# engine reads them, computed with mpmath at 50 significant digits (mpmath.diff on the same
# function). Run once from this folder; the output is committed as a fixture. Each line: the
# expression in x, the point, the first step of the derivative table, the order, the value to
# 20 significant digits.
import mpmath as mp

mp.mp.dps = 50

functions = [
    ("x^3*EXP[x]", lambda x: x ** 3 * mp.exp(x), ["1", "1.5", "2"]),
    ("SIN[x]", mp.sin, ["0.3", "1", "2.5", "-4"]),
    ("LN[x]", mp.log, ["0.5", "2", "10"]),
    ("EXP[x]", mp.exp, ["-3", "0", "5", "40"]),
    ("1/(1+x^2)", lambda x: 1 / (1 + x ** 2), ["0.7", "-2"]),
    ("SQRT[x]", mp.sqrt, ["2", "0.25"]),
    ("ATAN[x]", mp.atan, ["3"]),
    ("COS[3*x]", lambda x: mp.cos(3 * x), ["0.4"]),
    ("x^5-3*x", lambda x: x ** 5 - 3 * x, ["-1.2"]),
    ("EXP[-(x^2)]", lambda x: mp.exp(-x ** 2), ["0.8"]),
]

with open("derivative-reference.txt", "w") as out:
    for text, f, points in functions:
        for point in points:
            x = mp.mpf(point)
            # The first step the differentiation page takes: a tenth of |x|, at least 0.1.
            step = mp.mpf("0.1") * max(abs(x), 1)
            for order in (1, 2, 3):
                value = mp.diff(f, x, order)
                out.write("%s %s %s %d %s\n" % (text, point, mp.nstr(step, 15), order,
                                                mp.nstr(value, 20)))
