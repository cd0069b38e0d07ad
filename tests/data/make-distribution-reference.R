# Writes distribution-reference.txt: reference values of the distributions and special
# functions of the statistics, from R's own routines (accurate to about 1e-15 relative, far
# beyond the algorithms under test). Run once with Rscript from this folder; the output is
# committed as a fixture. Each line: function name, its arguments, the value.

out <- file("distribution-reference.txt", "w")
put <- function(name, args, value) {
  writeLines(paste(c(name, sprintf("%.17g", c(args, value))), collapse = " "), out)
}
each <- function(name, grid, f) {
  for (row in seq_len(nrow(grid))) {
    args <- unlist(grid[row, ])
    put(name, args, do.call(f, as.list(unname(args))))
  }
}
points <- function(...) expand.grid(..., KEEP.OUT.ATTRS = FALSE)
probs <- c(0.001, 0.025, 0.1, 0.3, 0.5, 0.7, 0.9, 0.975, 0.999)

# Normal, Student t, chi-square, F
each("normalcdf", points(x = c(-6, -3, -1.5, -0.2, 0.7, 2, 4.5), m = c(0, 1.5), s = c(0.5, 2)),
     function(x, m, s) pnorm(x, m, s))
each("normalpdf", points(x = c(-3, -0.2, 0.7, 2, 4.5), m = c(0, 1.5), s = c(0.5, 2)),
     function(x, m, s) dnorm(x, m, s))
each("normalx", points(p = probs, m = c(0, 1.5), s = c(1, 2)), function(p, m, s) qnorm(p, m, s))
each("studtcdf", points(t = c(-20, -3, -1, -0.1, 0.5, 2, 6), v = c(1, 2.5, 10, 40)),
     function(t, v) pt(t, v))
each("studtpdf", points(t = c(-3, -0.1, 0.5, 2, 6), v = c(1, 2.5, 10, 40)),
     function(t, v) dt(t, v))
each("studtx", points(p = probs, v = c(1, 2.5, 10, 40)), function(p, v) qt(p, v))
each("chisqcdf", points(x = c(0.01, 0.5, 1, 3, 8, 20, 60), v = c(0.5, 1, 3, 10, 30)),
     function(x, v) pchisq(x, v))
each("chisqpdf", points(x = c(0.05, 1, 3, 8, 20), v = c(0.5, 1, 3, 10, 30)),
     function(x, v) dchisq(x, v))
each("chisqx", points(p = probs, v = c(0.2, 0.5, 1, 3, 10, 30)), function(p, v) qchisq(p, v))
each("fratiocdf", points(x = c(0.05, 0.5, 1, 2, 5, 20), v1 = c(1, 4, 12), v2 = c(2, 7, 30)),
     function(x, v1, v2) pf(x, v1, v2))
each("fratiopdf", points(x = c(0.05, 0.5, 1, 2, 5), v1 = c(1, 4, 12), v2 = c(2, 7, 30)),
     function(x, v1, v2) df(x, v1, v2))
each("fratiox", points(p = probs[2:8], v1 = c(1, 4, 12), v2 = c(2, 7, 30)),
     function(p, v1, v2) qf(p, v1, v2))

# Gamma, beta, log-normal
each("gammacdf", points(x = c(0.05, 0.7, 2, 5, 15), a = c(0.5, 1, 2.5, 7), b = c(0.5, 3)),
     function(x, a, b) pgamma(x, shape = a, scale = b))
each("gammapdf", points(x = c(0.05, 0.7, 2, 5, 15), a = c(0.5, 1, 2.5, 7), b = c(0.5, 3)),
     function(x, a, b) dgamma(x, shape = a, scale = b))
each("gammax", points(p = probs[2:8], a = c(0.5, 1, 2.5, 7), b = c(0.5, 3)),
     function(p, a, b) qgamma(p, shape = a, scale = b))
each("betap", points(x = c(0.01, 0.2, 0.5, 0.8, 0.99), a = c(0.5, 2, 5), b = c(0.7, 3, 9)),
     function(x, a, b) pbeta(x, a, b))
each("betapdf", points(x = c(0.01, 0.2, 0.5, 0.8, 0.99), a = c(0.5, 2, 5), b = c(0.7, 3, 9)),
     function(x, a, b) dbeta(x, a, b))
each("betav", points(p = probs[2:8], a = c(0.5, 2, 5), b = c(0.7, 3, 9)),
     function(p, a, b) qbeta(p, a, b))
each("lognormcdf", points(x = c(0.05, 0.5, 1, 2.5, 10), m = c(0, 1), v = c(0.4, 1.5)),
     function(x, m, v) plnorm(x, m, v))
each("lognormpdf", points(x = c(0.05, 0.5, 1, 2.5, 10), m = c(0, 1), v = c(0.4, 1.5)),
     function(x, m, v) dlnorm(x, m, v))
each("lognormx", points(p = probs[2:8], m = c(0, 1), v = c(0.4, 1.5)),
     function(p, m, v) qlnorm(p, m, v))

# Closed forms
each("cauchycdf", points(x = c(-40, -2, 0.3, 1, 9), a = c(0, 1), s = c(0.5, 3)),
     function(x, a, s) pcauchy(x, a, s))
each("cauchypdf", points(x = c(-40, -2, 0.3, 1, 9), a = c(0, 1), s = c(0.5, 3)),
     function(x, a, s) dcauchy(x, a, s))
each("cauchyx", points(p = probs, a = c(0, 1), s = c(0.5, 3)), function(p, a, s) qcauchy(p, a, s))
laplace_p <- function(x, a, s) ifelse(x < a, 0.5 * exp((x - a) / s), 1 - 0.5 * exp(-(x - a) / s))
laplace_q <- function(p, a, s) ifelse(p < 0.5, a + s * log(2 * p), a - s * log(2 * (1 - p)))
each("dblexpcdf", points(x = c(-6, -1, 0.4, 1, 3, 12), a = c(0, 1), s = c(0.5, 3)), laplace_p)
each("dblexppdf", points(x = c(-6, -1, 0.4, 1, 3, 12), a = c(0, 1), s = c(0.5, 3)),
     function(x, a, s) exp(-abs(x - a) / s) / (2 * s))
each("dblexpx", points(p = probs, a = c(0, 1), s = c(0.5, 3)), laplace_q)
each("expcdf", points(x = c(0.001, 0.3, 1, 4, 20), b = c(0.25, 2)), function(x, b) pexp(x, b))
each("exppdf", points(x = c(0.001, 0.3, 1, 4, 20), b = c(0.25, 2)), function(x, b) dexp(x, b))
each("expx", points(p = probs, b = c(0.25, 2)), function(p, b) qexp(p, b))
each("logisticcdf", points(x = c(-15, -1, 0.4, 2, 9), a = c(0, 1), b = c(0.5, 3)),
     function(x, a, b) plogis(x, a, b))
each("logisticpdf", points(x = c(-15, -1, 0.4, 2, 9), a = c(0, 1), b = c(0.5, 3)),
     function(x, a, b) dlogis(x, a, b))
each("logisticx", points(p = probs, a = c(0, 1), b = c(0.5, 3)), function(p, a, b) qlogis(p, a, b))
each("rayleighcdf", points(x = c(0.01, 0.5, 1, 2.5, 6), s = c(0.5, 2)),
     function(x, s) -expm1(-x^2 / (2 * s^2)))
each("rayleighpdf", points(x = c(0.01, 0.5, 1, 2.5, 6), s = c(0.5, 2)),
     function(x, s) x * exp(-x^2 / (2 * s^2)) / s^2)
each("rayleighx", points(p = probs, s = c(0.5, 2)), function(p, s) s * sqrt(-2 * log1p(-p)))
each("uniformcdf", points(x = c(-1, 0.2, 1.5, 3), a = c(0, 0.5), b = c(2, 4)),
     function(x, a, b) punif(x, a, b))
each("uniformpdf", points(x = c(-1, 0.2, 1.5, 3), a = c(0, 0.5), b = c(2, 4)),
     function(x, a, b) dunif(x, a, b))
each("uniformx", points(p = probs, a = c(0, 0.5), b = c(2, 4)), function(p, a, b) qunif(p, a, b))
each("weibullcdf", points(x = c(0.02, 0.5, 1, 2.5, 6), g = c(0.7, 1, 3.5), b = c(0.5, 2)),
     function(x, g, b) pweibull(x, g, b))
each("weibullpdf", points(x = c(0.02, 0.5, 1, 2.5, 6), g = c(0.7, 1, 3.5), b = c(0.5, 2)),
     function(x, g, b) dweibull(x, g, b))
each("weibullx", points(p = probs, g = c(0.7, 1, 3.5), b = c(0.5, 2)),
     function(p, g, b) qweibull(p, g, b))

# Special functions
each("gammln", points(x = c(0.1, 0.5, 1, 1.5, 3, 7.5, 20, 150)), function(x) lgamma(x))
each("lngamma", points(x = c(0.1, 0.5, 1, 1.5, 3, 7.5, 20, 150)), function(x) lgamma(x))
each("gammp", points(a = c(0.5, 1, 3, 12), x = c(0.1, 1, 3, 8, 25)),
     function(a, x) pgamma(x, a))
each("gammq", points(a = c(0.5, 1, 3, 12), x = c(0.1, 1, 3, 8, 25)),
     function(a, x) pgamma(x, a, lower.tail = FALSE))
each("erff", points(x = c(-2.5, -0.7, 0.01, 0.3, 1, 1.8, 3)), function(x) 2 * pnorm(x * sqrt(2)) - 1)
each("erffc", points(x = c(-2.5, -0.7, 0.01, 0.3, 1, 1.8, 3)), function(x) 2 * pnorm(-x * sqrt(2)))
each("betai", points(a = c(0.5, 2, 7), b = c(0.7, 3, 12), x = c(0.02, 0.3, 0.6, 0.95)),
     function(a, b, x) pbeta(x, a, b))
each("beta", points(a = c(0.3, 1, 2.5, 9), b = c(0.5, 2, 6)), function(a, b) beta(a, b))
each("lnfactorial", points(n = c(2, 5, 12, 19, 20, 33, 100)), function(n) lfactorial(n))
close(out)
