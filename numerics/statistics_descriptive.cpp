// Descriptive statistics of a data list.
#include "numerics/statistics.h"

#include "numerics/datalist.h"
#include "numerics/exactdeviations.h"
#include "numerics/roundeddecimal.h"
#include "platform/mapm/mapm_value.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

using qv::forEachValue;
using qv::valueAt;

namespace {

// 1/1.69: turns the mean range of groups of three into a deviation estimate.
constexpr long double shortTermFactor = 0.591715976331361;
constexpr const char* shortTermFactorText = "0.591715976331361";

// The statistics of the deviations are quotients of sums of powers of the exact scaled
// deviations D = n x - sum x = n (x - mean), each rounded once, at the end. With k the
// divisor of the variance (n - 1 or n): s^2 = sum D^2 / (n^2 k), and the standardized
// deviation (x - mean) / s is D sqrt(k / sum D^2). A list with a value that is not finite
// has no exact deviations; its deviations from an infinite or undefined mean are no number.
constexpr long double noNumber = std::numeric_limits<long double>::quiet_NaN();

// The divisor of the variance that the 30-value rule takes.
long ruleDivisor(long n) {
    return n <= 30 ? n - 1 : n;
}

// The exact product of whole numbers.
qv::MapmValue product(std::initializer_list<long> factors) {
    qv::MapmValue result(1L), factor;
    for (long f : factors) {
        m_apm_set_long(factor, f);
        m_apm_multiply(result, result, factor);
    }
    return result;
}

// The sum of the scaled deviations' powers over an exact whole divisor, rounded once.
long double powerSumOver(const qv::ExactDeviations& d, int power, const qv::MapmValue& divisor) {
    qv::MapmValue sum;
    d.powerSum(power, sum);
    return qv::answerQuotient(sum, divisor);
}

// sqrt(k / sum D^2), to the working digits of a result; false when sum D^2 is 0.
bool inverseDeviationScale(const qv::ExactDeviations& d, long k, M_APM result) {
    qv::MapmValue squares, ratio;
    d.powerSum(2, squares);
    if (m_apm_sign(squares) == 0) {
        return false;
    }
    m_apm_divide(ratio, qv::kExactResultPlaces, product({k}), squares);
    m_apm_sqrt(result, qv::kExactResultPlaces, ratio);
    return true;
}

// b - a in the decimals typed, exactly.
void setTypedDifference(M_APM result, long double b, long double a) {
    qv::MapmValue low;
    qv::setTypedDecimal(result, b);
    qv::setTypedDecimal(low, a);
    m_apm_subtract(result, result, low);
}

// b - a in the decimals typed, rounded once.
long double typedDifference(long double b, long double a) {
    qv::MapmValue difference;
    setTypedDifference(difference, b, a);
    return qv::rounded::readNearest(difference);
}

// Visits the groups whose ranges the short-term deviation averages, with each group's
// smallest and largest value: the two values of a pair, else consecutive groups of three (one
// or two values left at the end are ignored). Returns the number of groups.
template <class Visit> int forEachGroupRange(Statistics::DataList& list, Visit visit) {
    long double group[3] = {};
    int inGroup = 0;
    int groups = 0;
    const int size = list.filled == 2 ? 2 : 3;
    forEachValue(list, [&](long double x) {
        group[inGroup++] = x;
        if (inGroup == size) {
            const auto [low, high] = std::minmax_element(group, group + size);
            visit(*low, *high);
            ++groups;
            inGroup = 0;
        }
    });
    return groups;
}

// The mean range of the groups, exact in the decimals typed to the working digits of a
// result; false for a list with a value that is not finite.
bool exactMeanRange(Statistics::DataList& list, M_APM result) {
    if (!qv::allFinite(list)) {
        return false;
    }
    qv::MapmValue sum, range;
    const long groups = forEachGroupRange(list, [&](long double low, long double high) {
        setTypedDifference(range, high, low);
        m_apm_add(sum, sum, range);
    });
    m_apm_divide(result, qv::kExactResultPlaces, sum, product({groups}));
    return true;
}

} // namespace

void Statistics::sort(DataList& list, int left, int right) {
    // Quicksort on the middle value; the slots exchange their elements, nothing is copied.
    int i = left;
    int j = right;
    const long double pivot = valueAt(list, (left + right) / 2);
    while (i <= j) {
        while (valueAt(list, i) < pivot && i < right) {
            ++i;
        }
        while (valueAt(list, j) > pivot && j > left) {
            --j;
        }
        if (i <= j) {
            if (i != j) {
                list.switcher(i, j);
            }
            ++i;
            --j;
        }
    }
    if (left < j) {
        sort(list, left, j);
    }
    if (i < right) {
        sort(list, i, right);
    }
}

long double Statistics::minimum(DataList& list) {
    bool any = false;
    long double result = 0;
    forEachValue(list, [&](long double x) {
        if (!any || x < result) {
            result = x;
        }
        any = true;
    });
    return result;
}

long double Statistics::maximum(DataList& list) {
    bool any = false;
    long double result = 0;
    forEachValue(list, [&](long double x) {
        if (!any || x > result) {
            result = x;
        }
        any = true;
    });
    return result;
}

long double Statistics::range(DataList& list) {
    // A large common part of the values cancels exactly in their decimals, where the
    // doubles would leave their binary remainders.
    const long double high = maximum(list);
    const long double low = minimum(list);
    if (!std::isfinite(high) || !std::isfinite(low)) {
        return high - low;
    }
    return typedDifference(high, low);
}

long double Statistics::sumx(DataList& list) {
    long double sum = 0;
    forEachValue(list, [&](long double x) { sum += x; });
    return sum;
}

long double Statistics::sumxsq(DataList& list) {
    long double sum = 0;
    forEachValue(list, [&](long double x) { sum += x * x; });
    return sum;
}

long double Statistics::mean(DataList& list) {
    if (qv::ExactDeviations d; d.take(list)) {
        return qv::answerQuotient(d.sum(), product({d.count()}));
    }
    return list.filled > 0 ? sumx(list) / list.filled : 0;
}

long double Statistics::gmean(DataList& list) {
    long double sum = 0;
    forEachValue(list, [&](long double x) { sum += std::log(static_cast<double>(x)); });
    return std::exp(static_cast<double>(sum / list.filled));
}

long double Statistics::hmean(DataList& list) {
    long double sum = 0;
    forEachValue(list, [&](long double x) { sum += 1 / x; });
    return list.filled / sum;
}

long double Statistics::qmean(DataList& list) {
    return std::sqrt(sumxsq(list) / list.filled);
}

long double Statistics::sumdev(DataList& list) {
    if (qv::ExactDeviations d; d.take(list)) {
        return powerSumOver(d, 1, product({d.count()}));
    }
    return list.filled > 0 ? noNumber : 0;
}

long double Statistics::sumdevsq(DataList& list) {
    if (qv::ExactDeviations d; d.take(list)) {
        return powerSumOver(d, 2, product({d.count(), d.count()}));
    }
    return list.filled > 0 ? noNumber : 0;
}

long double Statistics::avgdev(DataList& list) {
    if (qv::ExactDeviations d; d.take(list)) {
        qv::MapmValue sum;
        d.magnitudeSum(sum);
        return qv::answerQuotient(sum, product({d.count(), d.count()}));
    }
    return noNumber;
}

long double Statistics::svariance(DataList& list) {
    if (qv::ExactDeviations d; d.take(list)) {
        return powerSumOver(d, 2, product({d.count(), d.count(), d.count() - 1}));
    }
    return sumdevsq(list) / (list.filled - 1);
}

long double Statistics::pvariance(DataList& list) {
    if (qv::ExactDeviations d; d.take(list)) {
        return powerSumOver(d, 2, product({d.count(), d.count(), d.count()}));
    }
    return sumdevsq(list) / list.filled;
}

long double Statistics::stdev(DataList& list, bool sample) {
    qv::ExactDeviations d;
    if (!d.take(list)) {
        return std::sqrt(sample ? svariance(list) : pvariance(list));
    }
    const long k = sample ? d.count() - 1 : d.count();
    if (k == 0) {
        // A single value has no sample deviation.
        return noNumber;
    }
    qv::MapmValue root;
    d.deviation(k, root);
    return qv::rounded::readNearest(root);
}

long double Statistics::ruleDeviation(DataList& list) {
    return stdev(list, list.filled <= 30);
}

long double Statistics::avgsumrangepairs(DataList& list) {
    if (list.filled <= 1) {
        return 0;
    }
    if (qv::MapmValue meanRange; exactMeanRange(list, meanRange)) {
        return qv::rounded::readNearest(meanRange);
    }
    long double sum = 0;
    const int groups =
        forEachGroupRange(list, [&](long double low, long double high) { sum += high - low; });
    return sum / groups;
}

long double Statistics::ststdev(DataList& list) {
    if (list.filled <= 1) {
        return 0;
    }
    if (qv::MapmValue deviation; exactShortTerm(list, deviation)) {
        return qv::rounded::readNearest(deviation);
    }
    return avgsumrangepairs(list) * shortTermFactor;
}

bool Statistics::exactShortTerm(DataList& list, M_APM result) {
    if (list.filled <= 1 || !exactMeanRange(list, result)) {
        return false;
    }
    m_apm_multiply(result, result, qv::MapmValue(shortTermFactorText));
    return true;
}

long double Statistics::skew(DataList& list) {
    // sum D^3 k^(3/2) / (n (sum D^2)^(3/2)), as the root of its square with its sign.
    qv::ExactDeviations d;
    if (!d.take(list)) {
        return noNumber;
    }
    const long n = d.count();
    const long k = ruleDivisor(n);
    qv::MapmValue squares, cubes, numerator, denominator, ratio;
    d.powerSum(2, squares);
    d.powerSum(3, cubes);
    if (m_apm_sign(squares) == 0) {
        return noNumber;
    }
    m_apm_multiply(numerator, cubes, cubes);
    m_apm_multiply(numerator, numerator, product({k, k, k}));
    m_apm_multiply(denominator, squares, squares);
    m_apm_multiply(denominator, denominator, squares);
    m_apm_multiply(denominator, denominator, product({n, n}));
    m_apm_divide(ratio, qv::kExactResultPlaces, numerator, denominator);
    m_apm_sqrt(ratio, qv::kExactResultPlaces, ratio);
    if (m_apm_sign(cubes) < 0) {
        m_apm_negate(ratio, ratio);
    }
    return qv::rounded::readNearest(ratio);
}

long double Statistics::kurt(DataList& list) {
    // sum D^4 k^2 / (n (sum D^2)^2) - 3, as one quotient.
    qv::ExactDeviations d;
    if (!d.take(list)) {
        return noNumber;
    }
    const long n = d.count();
    const long k = ruleDivisor(n);
    qv::MapmValue squares, fourths, numerator, denominator, excess;
    d.powerSum(2, squares);
    d.powerSum(4, fourths);
    if (m_apm_sign(squares) == 0) {
        return noNumber;
    }
    m_apm_multiply(denominator, squares, squares);
    m_apm_multiply(denominator, denominator, product({n}));
    m_apm_multiply(numerator, fourths, product({k, k}));
    m_apm_multiply(excess, denominator, product({3}));
    m_apm_subtract(numerator, numerator, excess);
    return qv::answerQuotient(numerator, denominator);
}

long double Statistics::zscore1(long double m, long double sd, long double x) {
    return qv::typedStandardized(x, m, sd, 1);
}

long double Statistics::zscore2(DataList& list, long double x) {
    qv::ExactDeviations d;
    if (!std::isfinite(x) || !d.take(list)) {
        return (x - mean(list)) / ruleDeviation(list);
    }
    const long k = ruleDivisor(d.count());
    if (k == 0) {
        // A single value has no sample deviation.
        return noNumber;
    }
    qv::MapmValue deviation, scale;
    d.scaledDeviation(x, deviation);
    if (!inverseDeviationScale(d, k, scale)) {
        // A deviation of 0: an infinite or undefined standardized value.
        return qv::answerQuotient(deviation, scale);
    }
    m_apm_multiply(scale, scale, deviation);
    return qv::rounded::readNearest(scale);
}

long double Statistics::median(DataList& list) {
    const int n = list.filled;
    sort(list, 0, n - 1);
    if (math.is_even(n)) {
        return (valueAt(list, n / 2 - 1) + valueAt(list, n / 2)) / 2;
    }
    return valueAt(list, (n + 1) / 2 - 1);
}

long double Statistics::percentile(DataList& list, long double percent) {
    const int n = list.filled;
    sort(list, 0, n - 1);
    const float r = static_cast<float>(percent * 0.01L * (n + 1) - 1);
    if (std::isnan(r)) {
        return r;
    }
    if (r >= n - 1) {
        return valueAt(list, n - 1);
    }
    if (r <= 0) {
        return valueAt(list, 0);
    }
    const float low = std::floor(r);
    if (r != low) {
        const int l = static_cast<int>(low);
        const int h = static_cast<int>(std::ceil(r));
        const float f = r - low;
        return valueAt(list, l) + (valueAt(list, h) - valueAt(list, l)) * f;
    }
    return valueAt(list, static_cast<int>(r));
}

long double Statistics::rank(DataList& list, long double x) {
    const int n = list.filled;
    sort(list, 0, n - 1);
    for (int i = 0; i < n; ++i) {
        if (valueAt(list, i) == x) {
            int run = 1;
            while (i + run < n && valueAt(list, i + run) == x) {
                ++run;
            }
            return i + (run - 1) / 2.0L + 1;
        }
    }
    return 0;
}
