#!/usr/bin/env python3
# Writes unresolved-derivative-reference.txt: derivatives whose first step is far larger than
# the function's own scale at the point, so that the largest steps of the derivative table do
# not resolve the function or their differences straddle a point where it is not defined,
# computed with mpmath at 50 significant digits (mpmath.diff on the same function). Run once
# from this folder; the output is committed as a fixture. Each line: the expression in x, the
# point, the first step, the order, the value to 20 significant digits.
import mpmath as mp

mp.mp.dps = 50

cases = [
    # The Differentiation page's first step over a table from 0 to 1.
    ("SIN[1000*x]", lambda x: mp.sin(1000 * x), "1", "0.1", (1, 2, 3)),
    ("SIN[1000*x]", lambda x: mp.sin(1000 * x), "0", "20", (1,)),
    ("COS[250*x]", lambda x: mp.cos(250 * x), "0.3", "0.1", (1, 2)),
    ("EXP[SIN[500*x]]", lambda x: mp.exp(mp.sin(500 * x)), "0.2", "0.1", (1,)),
    # Differences that straddle a pole (at 0, 0.5 and pi/2) or leave the domain.
    ("1/x", lambda x: 1 / x, "0.001", "0.1", (1, 2)),
    ("1/x", lambda x: 1 / x, "0.001", "0.0999", (1,)),
    ("1/(x-0.5)", lambda x: 1 / (x - mp.mpf("0.5")), "0.5005", "0.1", (1, 2)),
    ("TAN[x]", mp.tan, "1.57", "0.15", (1,)),
    ("SQRT[x]", mp.sqrt, "0.001", "0.1", (1,)),
    ("LN[x]", mp.log, "0.002", "0.1", (1,)),
]

with open("unresolved-derivative-reference.txt", "w") as out:
    for text, f, point, step, orders in cases:
        for order in orders:
            value = mp.diff(f, mp.mpf(point), order)
            out.write("%s %s %s %d %s\n" % (text, point, step, order, mp.nstr(value, 20)))
