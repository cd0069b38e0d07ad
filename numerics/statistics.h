// The statistics engine of a worksheet: descriptive statistics of data lists, frequency
// distributions and the mode, normal probabilities by integration, outliers, fourteen
// continuous distributions, process capability, the Shapiro-Wilk test and the special
// functions under them. It is the Deviates part's derived class and a base of the parser.
//
// Errors are reported by code through stat_exception: the text becomes the last error, is
// shown under "Statistics Error" unless `silent`, and the evaluation leaves for the recovery
// point unless `nojump`; with `nojump` each member returns the value it documents.
#pragma once

#include "numerics/deviates.h"
#include "numerics/dynamicarray.h"
#include "numerics/frequency.h"
#include "numerics/mathematics.h"
#include "numerics/probability.h"

#include <string>

class Statistics : public Deviates {
public:
    using DataList = DynArray<long double, 10>;
    using Distribution = DynArray<Frequency, 10>;

    // How a frequency distribution is built: floor(sqrt(n)) equal classes, classes of equal
    // normal probability, or the given number of equal classes.
    enum histype { sqrtClasses = 0, equalProbability = 1, givenClasses = 2 };
    // The order of the classes: as built, or by count with the highest first.
    enum distype { histogram = 0, pareto = 1 };

    // `folder` (ending with its separator) holds the Shapiro-Wilk tables; null for none.
    explicit Statistics(const char* folder = nullptr);
    ~Statistics();

    void stat_exception(int code);
    void SetLastError(const char* text);
    void ClearLastError();

    // Descriptive statistics. median, percentile and rank sort the caller's list.
    void sort(DataList& list, int left, int right);
    long double minimum(DataList& list);
    long double maximum(DataList& list);
    long double range(DataList& list);
    long double sumx(DataList& list);
    long double sumxsq(DataList& list);
    long double mean(DataList& list);
    long double gmean(DataList& list);
    long double hmean(DataList& list);
    long double qmean(DataList& list);
    long double sumdev(DataList& list);
    long double sumdevsq(DataList& list);
    long double avgdev(DataList& list);
    long double svariance(DataList& list);
    long double pvariance(DataList& list);
    // The square root of the sample variance (`sample`) or of the population variance.
    long double stdev(DataList& list, bool sample);
    long double avgsumrangepairs(DataList& list);
    long double ststdev(DataList& list);
    long double skew(DataList& list);
    long double kurt(DataList& list);
    long double zscore1(long double mean, long double sd, long double x);
    long double zscore2(DataList& list, long double x);
    long double median(DataList& list);
    long double percentile(DataList& list, long double percent);
    long double rank(DataList& list, long double x);

    // Frequency distributions, mode, normal probabilities and outliers.
    void buildFreqDist(DataList& list, Distribution& freqs, distype order, histype rule,
                       int nclasses);
    long double getMaxFreqNum(Distribution& freqs);
    long double mode(DataList& list);
    int getMaxRedunNum(DataList& list, long double& value);
    bool isEqualIntvls(DataList& list);
    long double normpdf(long double mean, long double sd, long double x);
    long double intnorm(long double mean, long double sd, long double a, long double b, int n);
    long double normprob1(long double mean, long double sd, long double a, long double b);
    long double normprob2(DataList& list, long double a, long double b);
    long double normx1(long double mean, long double sd, qv::Probability p);
    long double normx2(DataList& list, qv::Probability p);
    int GetOutLiers(DataList& list, int k, bool remove);

    // Continuous distributions: cumulative probability, density and inverse. An inverse
    // works from the upper tail p.q where p.p lies above one half.
    long double betapdf(long double x, long double a, long double b);
    long double cauchycdf(long double x, long double a, long double s);
    long double cauchypdf(long double x, long double a, long double s);
    long double cauchyx(qv::Probability p, long double a, long double s);
    long double dblexpcdf(long double x, long double a, long double s);
    long double dblexppdf(long double x, long double a, long double s);
    long double dblexpx(qv::Probability p, long double a, long double s);
    long double expcdf(long double x, long double b);
    long double exppdf(long double x, long double b);
    long double expx(qv::Probability p, long double b);
    long double gammacdf(long double x, long double a, long double b);
    long double gammapdf(long double x, long double a, long double b);
    long double gammax(qv::Probability p, long double a, long double b);
    long double logisticcdf(long double x, long double a, long double b);
    long double logisticpdf(long double x, long double a, long double b);
    long double logisticx(qv::Probability p, long double a, long double b);
    long double lognormcdf(long double x, long double m, long double v);
    long double lognormpdf(long double x, long double m, long double v);
    long double lognormx(qv::Probability p, long double m, long double v);
    long double rayleighcdf(long double x, long double s);
    long double rayleighpdf(long double x, long double s);
    long double rayleighx(qv::Probability p, long double s);
    long double uniformcdf(long double x, long double a, long double b);
    long double uniformpdf(long double x, long double a, long double b);
    long double uniformx(qv::Probability p, long double a, long double b);
    long double weibullcdf(long double x, long double g, long double b);
    long double weibullpdf(long double x, long double g, long double b);
    long double weibullx(qv::Probability p, long double g, long double b);
    long double chisqcdf(long double x, long double v);
    long double chisqpdf(long double x, long double v);
    long double chisqx(qv::Probability p, long double v);
    long double fratiocdf(long double x, long double v1, long double v2);
    long double fratiopdf(long double x, long double v1, long double v2);
    long double fratiox(qv::Probability p, long double v1, long double v2);
    long double normalcdf(long double x, long double m, long double s);
    long double normalpdf(long double x, long double m, long double s);
    long double normalx(qv::Probability p, long double m, long double s);
    long double studtcdf(long double t, long double v);
    long double studtpdf(long double t, long double v);
    long double studtx(qv::Probability p, long double v);

    // Process capability from given values and of lists (short-term deviation), and process
    // performance of lists (sample deviation); ProcessIndex names the index for listIndex.
    enum class ProcessIndex { Cp, Cpl, Cpu, Cpk, Cpm };
    long double cp(long double sigma, long double lsl, long double usl);
    long double cpl(long double mean, long double sigma, long double lsl);
    long double cpu(long double mean, long double sigma, long double usl);
    long double cpk(long double mean, long double sigma, long double lsl, long double usl);
    long double cpm(long double mean, long double sigma, long double lsl, long double usl,
                    long double target);
    long double cp(DataList& list, long double lsl, long double usl);
    long double cpl(DataList& list, long double lsl);
    long double cpu(DataList& list, long double usl);
    long double cpk(DataList& list, long double lsl, long double usl);
    long double cpm(DataList& list, long double lsl, long double usl, long double target);
    long double pp(DataList& list, long double lsl, long double usl);
    long double ppl(DataList& list, long double lsl);
    long double ppu(DataList& list, long double usl);
    long double ppk(DataList& list, long double lsl, long double usl);

    // 1 when the list passes the Shapiro-Wilk test at alpha percent (1, 2, 5 or 10), else 0.
    // Sorts the caller's list.
    long double wsnormtest(DataList& list, int alpha);

    // Special functions.
    long double gammln(long double x);
    void gser(long double* p, long double a, long double x, long double* lg);
    void gcf(long double* q, long double a, long double x, long double* lg);
    long double gammp(long double a, long double x);
    long double gammq(long double a, long double x);
    long double erff(long double x);
    long double erffc(long double x);
    long double lnfactorial(long double n);
    long double binoco(long double n, long double k);
    long double permutate(long double n, long double k);
    long double beta(long double a, long double b);

    Mathematics math;
    std::string pathA1; // the coefficient table; empty without a folder
    std::string pathA2; // the critical-value table
    bool silent = false;
    bool nojump = false;
    bool error = false;
    std::string lastError;

    // Process-wide: the small-sample warning of the mode is shown while this is set.
    static bool modeWarning;

private:
    // The standard deviation by the 30-value rule: sample deviation up to 30 values,
    // population deviation above.
    long double ruleDeviation(DataList& list);
    // The short-term deviation of a list of two or more finite values, exact to the working
    // digits of a result; false for another list.
    bool exactShortTerm(DataList& list, M_APM result);
    // A capability index (`shortTerm`) or performance index of a list, from its mean and its
    // short-term or sample deviation in the decimals typed.
    long double listIndex(ProcessIndex which, DataList& list, bool shortTerm, long double lsl,
                          long double usl, long double target);
    // The standard normal probability between lo and hi (lo <= hi).
    long double normalBetween(long double lo, long double hi);
    // The Student t probability beyond |t| in one tail, and the probability between 0 and t
    // (negative for a negative t): each keeps its digits where the other is close to 0.5.
    long double studtTail(long double t, long double v);
    long double studtCentre(long double t, long double v);
    // Inverts a cumulative probability by bracketing from `start` and bisecting; false when
    // the bisection did not settle. Above one half it inverts `upper`, the probability above
    // a point, on p's own tail, where `cdf` would be too close to 1 to tell points apart.
    template <class Cdf, class Upper>
    bool invertBySearch(qv::Probability p, long double start, bool floorAtZero, Cdf cdf,
                        Upper upper, long double& result);
};
