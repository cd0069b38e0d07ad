#!/usr/bin/env python3
# Writes answer-reference.txt: worksheet statements and the answer text their true value
# shows with 14 significant digits (halves away from zero, as "%.14g" writes the number),
# computed with mpmath at 50 significant digits from the decimals as typed (the sums of
# deviations in exact fractions). Run once from this folder; the output is committed as a
# fixture.
#
# Each line: a group name, the angle mode ("deg" or "rad"), the statement, a tab, the
# answer text. The groups are the faults the table guards and the random samples:
#   power      powers with a fractional exponent
#   tangent    tangents (and sines, cosines) of large arguments in radians
#   deviation  SUMDEV and AVGDEV of lists with a large common part
#   once       answers whose 15-digit rounding would round the 14th digit the wrong way
#   sample-*   random statements: powers, circular functions, the other functions of
#              one real argument and LOG
#   list       statistics of lists with a large common part (in exact fractions; normal
#              probabilities from the exact standardized ends at 50 digits)
#   half       quantiles of the distributions symmetric about one half, at probabilities
#              next to one half, and quantiles close to 1
#   sample-list, sample-half  random statements of these two kinds
# The groups are written in this order, each from the same seeded random source, so that a
# group added at the end leaves the earlier ones as they were.
import random
from decimal import ROUND_HALF_UP, Decimal
from fractions import Fraction

import mpmath as mp

mp.mp.dps = 50
random.seed(4040)
out = open("answer-reference.txt", "w")


def rounded(value, digits):
    """value (mpf) rounded to `digits` significant digits, halves away from zero."""
    d = Decimal(mp.nstr(value, 45, strip_zeros=False, min_fixed=1, max_fixed=0))
    if d == 0:
        return d
    return d.quantize(Decimal(1).scaleb(d.adjusted() - digits + 1), rounding=ROUND_HALF_UP)


def shown(value):
    if value == 0:
        return " = 0"
    return " = " + "%.14g" % float(rounded(value, 14))


def put(group, mode, statement, value):
    out.write("%s %s %s\t%s\n" % (group, mode, statement, shown(value)))


def dec(text):
    return mp.mpf(text)


def twice_rounded_differs(value):
    """True when rounding to 15 digits and then to 14 gives another 14th digit."""
    once = rounded(value, 14)
    fifteen = rounded(value, 15)
    twice = fifteen.quantize(Decimal(1).scaleb(fifteen.adjusted() - 13), rounding=ROUND_HALF_UP)
    return once != twice


def degrees(x):
    return x * mp.pi / 180


# Powers with a fractional exponent.
powers = [
    ("POW[4720000,2.92]", dec("4720000") ** dec("2.92")),
    ("57909.5^-1.2544", dec("57909.5") ** dec("-1.2544")),
    ("POW[2,0.5]", mp.sqrt(2)),
    ("POW[10,-3.7]", dec(10) ** dec("-3.7")),
    ("POW[1.0000001,123456789]", dec("1.0000001") ** 123456789),
    ("POW[123456.789,12.345]", dec("123456.789") ** dec("12.345")),
    ("POW[0.0031415,-17.25]", dec("0.0031415") ** dec("-17.25")),
    ("POW[-8,1/3]", -(dec(8) ** (mp.mpf(1) / 3))),
    ("POW[-2.5,1.5]", -(dec("2.5") ** dec("1.5"))),
    ("CUBERT[-27]", mp.mpf(-3)),
    ("CUBERT[1000000]", mp.mpf(100)),
    ("9.87654321^9.87654321", dec("9.87654321") ** dec("9.87654321")),
    ("POW[1E-200,1.5]", dec("1e-200") ** dec("1.5")),
    ("POW[7.5E+150,2.0123]", dec("7.5e150") ** dec("2.0123")),
    ("CUBERT[1E+300]", dec("1e300") ** (mp.mpf(1) / 3)),
    ("CUBERT[123456789]", dec("123456789") ** (mp.mpf(1) / 3)),
]
for statement, value in powers:
    put("power", "rad", statement, value)

# Tangents, sines and cosines of large arguments.
def circular(f, text):
    """f of a typed argument in radians, at 50 digits beyond the argument's integer digits
    (so that a large argument is held exactly and its reduction keeps 50 digits)."""
    with mp.workdps(50 + max(0, int(Decimal(text).adjusted()))):
        return +f(mp.mpf(text))


for text in ["4264187.025", "91317621.2", "7", "1234567890123", "-98765432.1", "3.5E+15",
             "1E+22", "-6.02214076E+23", "123456789.98765", "1E+300"]:
    for name, f in (("TAN", mp.tan), ("SIN", mp.sin), ("COS", mp.cos)):
        put("tangent", "rad", "%s[%s]" % (name, text), circular(f, text))

# Sums of deviations of lists with a large common part.
def deviation_lists():
    # Every value has at most 14 significant digits, as typed numbers have.
    yield [Decimal("1000000000000") + Decimal(random.randint(-9999, 9999)) / 10 for _ in range(27)]
    yield [Decimal("-2500000000") + Decimal(random.randint(-4000, 4000)) / 100 for _ in range(31)]
    yield [Decimal("123456.789") + Decimal(random.randint(-999999, 999999)) / 10 ** 8
           for _ in range(12)]
    yield [Decimal(random.randint(-10 ** 6, 10 ** 6)) / 1000 for _ in range(40)]


def fraction_value(q):
    return mp.mpf(q.numerator) / q.denominator


for values in deviation_lists():
    # These two in exact fractions: the deviations from the exact mean.
    exact = [Fraction(v) for v in values]
    mean = sum(exact) / len(exact)
    text = "{" + ",".join(str(v) for v in values) + "}"
    put("deviation", "rad", "SUMDEV[%s]" % text, fraction_value(sum(x - mean for x in exact)))
    put("deviation", "rad", "AVGDEV[%s]" % text,
        fraction_value(sum(abs(x - mean) for x in exact) / len(exact)))

# Answers whose 15-digit text would have rounded the 14th digit the wrong way.
put("once", "deg", "TAN[9974170.21]", mp.tan(degrees(dec("9974170.21"))))
put("once", "rad", "ATANH[0.5]", mp.atanh(dec("0.5")))
put("once", "rad", "LOG[1.1482,10]", mp.log(dec("1.1482")) / mp.log(10))
put("once", "rad", "LOG[1.1,2]", mp.log(dec("1.1")) / mp.log(2))
put("once", "rad", "LOG[8,2.5]", mp.log(8) / mp.log(dec("2.5")))
once_functions = [
    ("SQRT", "rad", mp.sqrt, lambda: random.uniform(0.001, 1e6)),
    ("LN", "rad", mp.log, lambda: random.uniform(0.001, 1e6)),
    ("EXP", "rad", mp.exp, lambda: random.uniform(-50, 50)),
    ("SIN", "rad", mp.sin, lambda: random.uniform(-10, 10)),
    ("COS", "deg", lambda x: mp.cos(degrees(x)), lambda: random.uniform(-1000, 1000)),
    ("TAN", "deg", lambda x: mp.tan(degrees(x)), lambda: random.uniform(-80, 80)),
    ("ATAN", "rad", mp.atan, lambda: random.uniform(-100, 100)),
    ("SINH", "rad", mp.sinh, lambda: random.uniform(-20, 20)),
    ("LOG10", "rad", mp.log10, lambda: random.uniform(0.001, 1e6)),
]
for name, mode, f, draw in once_functions:
    found = 0
    while found < 3:
        text = "%.10g" % draw()
        value = f(dec(text))
        if twice_rounded_differs(value):
            put("once", mode, "%s[%s]" % (name, text), value)
            found += 1


# Random samples.
def random_decimal(low_exponent, high_exponent, digits):
    mantissa = random.randint(10 ** (digits - 1), 10 ** digits - 1)
    exponent = random.randint(low_exponent, high_exponent) - digits + 1
    return Decimal(mantissa).scaleb(exponent)


count = 0
while count < 200:
    base = random_decimal(-20, 20, random.randint(1, 14))
    exponent = random_decimal(-2, 1, random.randint(1, 6)) * random.choice([1, -1])
    if exponent == exponent.to_integral_value():
        continue
    value = mp.mpf(str(base)) ** mp.mpf(str(exponent))
    if not (mp.mpf("1e-300") < abs(value) < mp.mpf("1e300")):
        continue
    put("sample-power", "rad", "POW[%s,%s]" % (base, exponent), value)
    count += 1

count = 0
while count < 200:
    name, f = random.choice([("SIN", mp.sin), ("COS", mp.cos), ("TAN", mp.tan)])
    mode = random.choice(["rad", "deg"])
    x = random_decimal(-3, 12, random.randint(1, 14)) * random.choice([1, -1])
    angle = degrees(mp.mpf(str(x))) if mode == "deg" else mp.mpf(str(x))
    # Away from the poles of the tangent, which it refuses, and from the zeros: in degrees a
    # whole half turn leaves a residue of the 100-digit degree constant, which the answer
    # shows when its zero threshold is 0, as in the test.
    if abs(mp.cos(angle)) < 1e-3 or abs(mp.sin(angle)) < 1e-3:
        continue
    put("sample-trig", mode, "%s[%s]" % (name, x), f(angle))
    count += 1

def signed(low, high):
    return random_decimal(low, high, random.randint(1, 14)) * random.choice([1, -1])


functions = [
    ("SQRT", "rad", mp.sqrt, lambda: random_decimal(-10, 10, random.randint(1, 14))),
    ("LN", "rad", mp.log, lambda: random_decimal(-10, 10, random.randint(1, 14))),
    ("LOG10", "rad", mp.log10, lambda: random_decimal(-10, 10, random.randint(1, 14))),
    ("EXP", "rad", mp.exp, lambda: signed(-3, 2)),
    ("ASIN", "rad", mp.asin, lambda: signed(-5, -1)),
    ("ACOS", "deg", lambda x: mp.acos(x) * 180 / mp.pi, lambda: signed(-5, -1)),
    ("ATAN", "rad", mp.atan, lambda: signed(-5, 5)),
    ("SINH", "rad", mp.sinh, lambda: signed(-3, 2)),
    ("COSH", "rad", mp.cosh, lambda: signed(-3, 2)),
    ("TANH", "rad", mp.tanh, lambda: signed(-3, 1)),
    ("ASINH", "rad", mp.asinh, lambda: signed(-5, 5)),
    ("ACOSH", "rad", mp.acosh, lambda: 1 + random_decimal(-5, 5, random.randint(1, 9))),
    ("ATANH", "rad", mp.atanh, lambda: signed(-5, -1)),
    ("DEG", "rad", lambda x: x * 180 / mp.pi, lambda: signed(-5, 5)),
    ("RAD", "rad", degrees, lambda: signed(-5, 5)),
]
count = 0
while count < 400:
    if random.random() < 0.1:
        x = random_decimal(-5, 5, random.randint(1, 10))
        base = random.choice([Decimal(2), Decimal(3), Decimal(10), Decimal("2.5")])
        statement = "LOG[%s,%s]" % (x, base)
        value = mp.log(mp.mpf(str(x))) / mp.log(mp.mpf(str(base)))
        mode = "rad"
    else:
        name, mode, f, draw = random.choice(functions)
        x = draw()
        if len(x.as_tuple().digits) > 14:
            continue
        statement = "%s[%s]" % (name, x)
        value = f(mp.mpf(str(x)))
    if value == 0 or not (mp.mpf("1e-300") < abs(value) < mp.mpf("1e300")):
        continue
    put("sample-functions", mode, statement, value)
    count += 1


# Statistics of lists with a large common part: every deviation from the exact mean of the
# decimals typed, in exact fractions; roots and powers of one half at 50 digits.
def list_text(values):
    return "{" + ",".join(str(v) for v in values) + "}"


def moments(values):
    """n, the exact mean and the sums of the squared, cubed and fourth-power deviations."""
    exact = [Fraction(v) for v in values]
    n = len(exact)
    mean = sum(exact) / n
    return n, mean, [sum((x - mean) ** k for x in exact) for k in (2, 3, 4)]


def fraction(q):
    return mp.mpf(q.numerator) / q.denominator


def rule_divisor(n):
    """The divisor of the variance behind the 30-value rule."""
    return n - 1 if n <= 30 else n


def short_term_range(values):
    """The mean range of the pair, or of consecutive groups of three, in exact fractions."""
    exact = [Fraction(v) for v in values]
    size = 2 if len(exact) == 2 else 3
    groups = [exact[i:i + size] for i in range(0, len(exact) - size + 1, size)]
    return sum(max(g) - min(g) for g in groups) / len(groups)


def list_statistics(values, x, y):
    """(name, statement, value) of every statistic of the deviations of the list; x and y
    are further values about the same common part."""
    n, mean, (m2, m3, m4) = moments(values)
    k = rule_divisor(n)
    s2 = m2 / k  # the variance by the 30-value rule
    text = list_text(values)
    yield "RANGE", "RANGE[%s]" % text, fraction(max(map(Fraction, values)) -
                                                 min(map(Fraction, values)))
    yield "STSTDEV", "STSTDEV[%s]" % text, fraction(
        short_term_range(values) * Fraction("0.591715976331361"))
    low, high = sorted([Fraction(x), Fraction(y)])
    s = mp.sqrt(fraction(s2))
    yield "NORPROB", "NORPROB[%s,%s,%s]" % (text, x, y), (
        mp.ncdf(fraction(high - mean) / s) - mp.ncdf(fraction(low - mean) / s))
    # Capability with the short-term deviation, performance with the sample deviation.
    short_term = fraction(short_term_range(values) * Fraction("0.591715976331361"))
    sample = mp.sqrt(fraction(m2 / (n - 1)))
    lsl, usl = (x, y) if Fraction(x) <= Fraction(y) else (y, x)
    yield "PPL", "PPL[%s,%s]" % (text, lsl), fraction(mean - Fraction(lsl)) / (3 * sample)
    if short_term != 0:
        yield "CPK", "CPK[%s,%s,%s]" % (text, lsl, usl), min(
            fraction(mean - Fraction(lsl)), fraction(Fraction(usl) - mean)) / (3 * short_term)
    yield "MEAN", "MEAN[%s]" % text, fraction(mean)
    yield "SUMDEVSQ", "SUMDEVSQ[%s]" % text, fraction(m2)
    yield "SVAR", "SVAR[%s]" % text, fraction(m2 / (n - 1))
    yield "PVAR", "PVAR[%s]" % text, fraction(m2 / n)
    yield "SSTDEV", "SSTDEV[%s]" % text, mp.sqrt(fraction(m2 / (n - 1)))
    yield "PSTDEV", "PSTDEV[%s]" % text, mp.sqrt(fraction(m2 / n))
    yield "SKEW", "SKEW[%s]" % text, fraction(m3 / n) / mp.sqrt(fraction(s2)) ** 3
    yield "KURT", "KURT[%s]" % text, fraction(m4 / n / s2 ** 2 - 3)
    yield "ZSCORE", "ZSCORE[%s,%s]" % (text, x), fraction(Fraction(x) - mean) / mp.sqrt(
        fraction(s2))


def put_nonzero(group, statement, value):
    if value != 0:
        put(group, "rad", statement, value)


put("list", "rad", "ZSCORE[1000000000008.3,1.592,1000000000008.4]",
    fraction(Fraction("0.1") / Fraction("1.592")))
issue_lists = [
    [Decimal(v) for v in
     ["-2500000000.6893", "-2500000001.7727", "-2500000001.2626", "-2500000000.8499",
      "-2500000001.4865"]],
    # 31 values near -3.7e11 with two decimals, and 20 whole numbers that doubles hold
    # exactly: the mean alone, rounded, cost digits.
    [Decimal("-370000000000") + Decimal(random.randint(-99999, 99999)) / 100
     for _ in range(31)],
    [Decimal(1000000000000 + random.randint(0, 99)) for _ in range(20)],
]
for values in issue_lists:
    for name, statement, value in list_statistics(values, values[0] + Decimal("0.5"),
                                                  values[1]):
        put_nonzero("list", statement, value)


def offset_values():
    """A way to draw values of 14 significant digits about a common part of 1e6 to 1e12."""
    exponent = random.randint(6, 12)
    base = random.randint(10 ** 13, 10 ** 14 - 1) * random.choice([1, -1])
    width = 10 ** random.randint(2, 8)
    scale = Decimal(1).scaleb(exponent - 13)

    def draw():
        value = (Decimal(base + random.randint(-width, width)) * scale).normalize()
        return value.quantize(Decimal(1)) if value == value.to_integral_value() else value
    return draw


count = 0
while count < 300:
    draw = offset_values()
    values = [draw() for _ in range(random.randint(5, 35))]
    x = draw()
    stats = list(list_statistics(values, x, draw()))
    # The plain form: the list's first value as the mean and a deviation of 14 digits.
    sd = Decimal(random.randint(10 ** 13, 10 ** 14 - 1)).scaleb(random.randint(-16, -10))
    stats.append(("ZSCORE", "ZSCORE[%s,%s,%s]" % (values[0], sd.normalize(), x),
                  fraction((Fraction(x) - Fraction(values[0])) / Fraction(sd))))
    stats.append(("CPL", "CPL[%s,%s,%s]" % (values[0], sd.normalize(), x),
                  fraction((Fraction(values[0]) - Fraction(x)) / (3 * Fraction(sd)))))
    y = values[0] + (x - values[0]) * random.randint(-9, 9)
    low, high = sorted([Fraction(x), Fraction(y)])
    stats.append(("NORPROB", "NORPROB[%s,%s,%s,%s]" % (values[0], sd.normalize(), x, y),
                  mp.ncdf(fraction((high - Fraction(values[0])) / Fraction(sd))) -
                  mp.ncdf(fraction((low - Fraction(values[0])) / Fraction(sd)))))
    name, statement, value = random.choice(stats)
    # A normal probability of ends many deviations out can lie below every double.
    if not (mp.mpf("1e-300") < abs(value) < mp.mpf("1e300")):
        continue
    put("sample-list", "rad", statement, value)
    count += 1


# Quantiles of the distributions symmetric about one half, near one half: each is small and
# p - 1/2 carries all of it.
def normal_quantile(p):
    return mp.sqrt(2) * mp.erfinv(2 * p - 1)


def bisect(f, target, lo, hi):
    """The point in [lo, hi] where the increasing f reaches target, at 50 digits."""
    for _ in range(400):
        mid = (lo + hi) / 2
        if f(mid) > target:
            hi = mid
        else:
            lo = mid
    return (lo + hi) / 2


def student_quantile(p, v):
    """From the probability between 0 and t near one half, from the tail beyond t above."""
    half = p - mp.mpf("0.5")
    if abs(half) < mp.mpf("0.25"):
        def centre(t):
            c = mp.betainc(mp.mpf("0.5"), v / 2, 0, t * t / (v + t * t), regularized=True) / 2
            return c if t > 0 else -c
        guess = normal_quantile(p)
        return bisect(centre, half, guess - 2 * abs(guess), guess + 2 * abs(guess))
    def less_tail(t):
        return -mp.betainc(v / 2, mp.mpf("0.5"), 0, v / (v + t * t), regularized=True) / 2
    return bisect(less_tail, -(1 - p), mp.mpf(0), mp.mpf(10) ** 6)


def quantiles(text, location, scale, dof):
    """(statement, value) of each symmetric quantile at the typed probability."""
    p = dec(text)
    a, s = dec(location), dec(scale)
    half = p - mp.mpf("0.5")
    yield "NORMALX[%s,%s,%s]" % (text, location, scale), a + s * normal_quantile(p)
    yield "NORMX[%s,%s,%s]" % (location, scale, text), a + s * normal_quantile(p)
    yield "LOGISTICX[%s,%s,%s]" % (text, location, scale), a - s * mp.log(1 / p - 1)
    yield "CAUCHYX[%s,%s,%s]" % (text, location, scale), a + s * mp.tan(mp.pi * half)
    laplace = -s * mp.log(1 - 2 * abs(half)) if half > 0 else s * mp.log(1 - 2 * abs(half))
    yield "DBLEXPX[%s,%s,%s]" % (text, location, scale), a + laplace
    yield "STUDTX[%s,%s]" % (text, dof), student_quantile(p, dec(dof))


issue_quantiles = [
    ("NORMALX[0.499999999997030,0,5.2]", dec("5.2") * normal_quantile(dec("0.49999999999703"))),
    ("CAUCHYX[0.4999999999895,0,0.953]",
     dec("0.953") * mp.tan(mp.pi * (dec("0.4999999999895") - mp.mpf("0.5")))),
    ("STUDTX[0.50000000002095,25]", student_quantile(dec("0.50000000002095"), 25)),
    ("LOGISTICX[0.499999999956,0,1]", -mp.log(1 / dec("0.499999999956") - 1)),
    ("DBLEXPX[0.5000000000315,0,2.5]", -dec("2.5") * mp.log(1 - 2 * dec("0.0000000000315"))),
    ("NORMX[0,1.7,0.500000000001234]", dec("1.7") * normal_quantile(dec("0.500000000001234"))),
    # Close to 1.
    ("LOGNORMX[0.999999478,-0.69,0.5]",
     mp.exp(dec("-0.69") + dec("0.5") * normal_quantile(dec("0.999999478")))),
    ("STUDTX[0.999999981,53]", student_quantile(dec("0.999999981"), 53)),
    ("STUDTX[0.9999999932871,48]", student_quantile(dec("0.9999999932871"), 48)),
]
for statement, value in issue_quantiles:
    put("half", "rad", statement, value)

count = 0
while count < 300:
    # |p - 1/2| from 1e-12 to 1e-5, p with at most 15 significant digits.
    exponent = random.randint(-12, -6)
    digits = min(15 + exponent + 1, random.randint(1, 4))
    distance = Decimal(random.randint(10 ** (digits - 1), 10 ** digits - 1)).scaleb(
        exponent - digits + 1) * random.choice([1, -1])
    text = str((Decimal("0.5") + distance).normalize())
    scale = str(Decimal(random.randint(1, 99999)).scaleb(-random.randint(0, 4)).normalize())
    dof = str(random.randint(1, 60))
    statement, value = random.choice(list(quantiles(text, "0", scale, dof)))
    put("sample-half", "rad", statement, value)
    count += 1
