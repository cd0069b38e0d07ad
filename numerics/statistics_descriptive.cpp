// Descriptive statistics of a data list.
#include "numerics/statistics.h"

#include "numerics/datalist.h"
#include "numerics/roundeddecimal.h"
#include "platform/mapm/mapm_value.h"

#include <cmath>
#include <string>

using qv::forEachValue;
using qv::valueAt;

namespace {

// 1/1.69: turns the mean range of groups of three into a deviation estimate.
constexpr long double shortTermFactor = 0.591715976331361;

// Digits of the quotient that ends an exact deviation sum (22 significant digits).
constexpr int kQuotientPlaces = 21;

// The decimal a list value stands for: its 14-digit operand when the value is the double of
// that decimal (a number typed or read with 14 digits or fewer), else its binary value
// exactly (a long double is the sum of two doubles).
void setListValue(M_APM target, M_APM work, long double x) {
    const std::string operand = qv::rounded::operandText(x);
    if (static_cast<long double>(static_cast<double>(qv::rounded::readText(operand.c_str()))) ==
        x) {
        m_apm_set_string(target, operand.c_str());
        return;
    }
    const double high = static_cast<double>(x);
    m_apm_set_double(target, high);
    m_apm_set_double(work, static_cast<double>(x - high));
    m_apm_add(target, target, work);
}

// The sum of the deviations of the values from their mean, or of their magnitudes, n times
// over: sum (n x - sum x), computed exactly, so that a large common part of the values
// cancels without a trace and the mean is never rounded. False for a value that is not
// finite.
bool scaledDeviationSum(Statistics::DataList& list, bool magnitudes, M_APM result) {
    bool finite = true;
    forEachValue(list, [&](long double x) { finite = finite && std::isfinite(x); });
    if (!finite) {
        return false;
    }
    qv::MapmValue sum, value, work, count(static_cast<long>(list.filled));
    forEachValue(list, [&](long double x) {
        setListValue(value, work, x);
        m_apm_add(sum, sum, value);
    });
    m_apm_set_long(result, 0);
    forEachValue(list, [&](long double x) {
        setListValue(value, work, x);
        m_apm_multiply(work, value, count);
        m_apm_subtract(value, work, sum);
        if (magnitudes) {
            m_apm_absolute_value(value, value);
        }
        m_apm_add(result, result, value);
    });
    return true;
}

// A scaled deviation sum divided by `divisor`, kept as an answer is kept.
long double deviationQuotient(M_APM sum, long divisor) {
    qv::MapmValue quotient, d(divisor);
    m_apm_divide(quotient, kQuotientPlaces, sum, d);
    return qv::rounded::readNearest(quotient);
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
    return maximum(list) - minimum(list);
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
    if (qv::MapmValue sum; list.filled > 0 && scaledDeviationSum(list, false, sum)) {
        return deviationQuotient(sum, list.filled);
    }
    const long double m = mean(list);
    long double sum = 0;
    forEachValue(list, [&](long double x) { sum += x - m; });
    return sum;
}

long double Statistics::sumdevsq(DataList& list) {
    const long double m = mean(list);
    long double sum = 0;
    forEachValue(list, [&](long double x) { sum += (x - m) * (x - m); });
    return sum;
}

long double Statistics::avgdev(DataList& list) {
    if (qv::MapmValue sum; list.filled > 0 && scaledDeviationSum(list, true, sum)) {
        return deviationQuotient(sum, static_cast<long>(list.filled) * list.filled);
    }
    const long double m = mean(list);
    long double sum = 0;
    forEachValue(list, [&](long double x) { sum += std::fabs(x - m); });
    return sum / list.filled;
}

long double Statistics::svariance(DataList& list) {
    return sumdevsq(list) / (list.filled - 1);
}

long double Statistics::pvariance(DataList& list) {
    return sumdevsq(list) / list.filled;
}

long double Statistics::ruleDeviation(DataList& list) {
    return std::sqrt(list.filled <= 30 ? svariance(list) : pvariance(list));
}

long double Statistics::avgsumrangepairs(DataList& list) {
    const int n = list.filled;
    if (n <= 1) {
        return 0;
    }
    long double group[3] = {};
    int inGroup = 0;
    if (n == 2) {
        forEachValue(list, [&](long double x) { group[inGroup++] = x; });
        return std::fabs(group[1] - group[0]);
    }
    // Consecutive groups of three; one or two values left at the end are ignored.
    long double sum = 0;
    int groups = 0;
    forEachValue(list, [&](long double x) {
        group[inGroup++] = x;
        if (inGroup == 3) {
            const long double d1 = std::fabs(group[0] - group[1]);
            const long double d2 = std::fabs(group[0] - group[2]);
            const long double d3 = std::fabs(group[1] - group[2]);
            sum += std::fmax(d1, std::fmax(d2, d3));
            ++groups;
            inGroup = 0;
        }
    });
    return sum / groups;
}

long double Statistics::ststdev(DataList& list) {
    return list.filled > 0 ? avgsumrangepairs(list) * shortTermFactor : 0;
}

long double Statistics::skew(DataList& list) {
    const long double m = mean(list);
    const long double s = ruleDeviation(list);
    long double sum = 0;
    forEachValue(list,
                 [&](long double x) { sum += std::pow(static_cast<double>((x - m) / s), 3); });
    return sum / list.filled;
}

long double Statistics::kurt(DataList& list) {
    const long double m = mean(list);
    const long double s = ruleDeviation(list);
    long double sum = 0;
    forEachValue(list, [&](long double x) {
        const long double z = (x - m) / s;
        sum += z * z * z * z;
    });
    return sum / list.filled - 3;
}

long double Statistics::zscore1(long double m, long double sd, long double x) {
    return (x - m) / sd;
}

long double Statistics::zscore2(DataList& list, long double x) {
    return zscore1(mean(list), ruleDeviation(list), x);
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
