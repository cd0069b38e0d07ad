# Roots of the root finder's test functions by mpmath at 50 digits: closed forms where there
# are any, otherwise mpmath's own root search at 50 digits started next to the root.
from mpmath import mp, mpf, sqrt, log, cos, sin, pi, findroot, exp
mp.dps = 50
roots = {
    "x^3-2*x-1": [mpf(-1), (1 - sqrt(5)) / 2, (1 + sqrt(5)) / 2],
    "x^2-2": [-sqrt(2), sqrt(2)],
    "x^3-3*x^2+3*x-1": [mpf(1)],
    "x^4-10*x^3+35*x^2-50*x+24": [mpf(1), mpf(2), mpf(3), mpf(4)],
    "EXP[x]-2": [log(2)],
    "COS[x]-x": [findroot(lambda x: cos(x) - x, 0.74)],
    "SIN[x]": [pi],
    "x^5-x-1": [findroot(lambda x: x**5 - x - 1, 1.17)],
    "1000*x^2-2000": [-sqrt(2), sqrt(2)],
    "x^3-x": [mpf(-1), mpf(0), mpf(1)],
    "EXP[-x]-x/10": [findroot(lambda x: exp(-x) - x / 10, 1.7)],
}
for line, values in roots.items():
    print(line, [mp.nstr(v, 25) for v in values])
