# Writes shapiro-wilk-reference.txt: data sets with R's Shapiro-Wilk W and p-value. Run once
# with Rscript from this folder; the output is committed as a fixture. Each line: n, W, p,
# then the n values.
set.seed(20240611)
sets <- list(
  c(1, 2, 4),
  c(2.1, 3.7, 3.9, 5.0),
  round(rnorm(10, 50, 8), 2),
  round(rnorm(11, 0, 1), 3),
  round(rexp(12, 1), 3),
  round(rexp(20, 0.5), 3),
  round(runif(25, -3, 7), 3),
  round(rnorm(50, 10, 2), 3),
  round(rlnorm(60, 0, 1), 3),
  round(rnorm(100, -4, 0.5), 4),
  round(runif(100, 0, 1), 4)
)
out <- file("shapiro-wilk-reference.txt", "w")
for (x in sets) {
  t <- shapiro.test(x)
  writeLines(paste(c(length(x), sprintf("%.10g", c(t$statistic, t$p.value)), format(x, digits = 10, trim = TRUE)), collapse = " "), out)
}
close(out)
