# Least-squares references by mpmath at 50 digits (normal equations solved at 50 digits).
from mpmath import mp, mpf, matrix, lu_solve, log
mp.dps = 50
def fit(xs, ys, m):
    A = matrix(m, m); b = matrix(m, 1)
    for x, y in zip(xs, ys):
        x = mpf(x); y = mpf(y)
        for i in range(m):
            b[i] += x**i * y
            for j in range(m):
                A[i, j] += x**(i + j)
    return lu_solve(A, b)
xs = [1000000 + k for k in range(10)]
ys = [3 + 2 * x + (0.5 if k % 2 else -0.5) for k, x in enumerate(xs)]
c = fit(xs, ys, 2)
print("line", [mp.nstr(v, 25) for v in c])
xs = list(range(1, 21))
ys = [log(mpf(x)) for x in xs]
ysd = [float(y) for y in ys]  # the points as the program holds them: doubles
c = fit(xs, ysd, 12)
fitted = [sum(c[j] * mpf(x)**j for j in range(12)) for x in xs]
print("ln fitted", [mp.nstr(v, 22) for v in fitted])
print("ln y", [repr(v) for v in ysd])
