// Frequency distributions, the mode and the outlier search.
#include "numerics/statistics.h"

#include "numerics/datalist.h"
#include "numerics/messagesink.h"

#include <algorithm>
#include <cmath>

using qv::forEachValue;
using qv::valueAt;

namespace {

// The exponent of the starting class count floor(4 (0.75 (n - 1)^2)^e) of equal-probability
// classes (the classic rule for classes of equal expected count).
constexpr long double equalProbabilityExponent = 0.2L;
// Equal-probability classes should each expect at least this many values.
constexpr int valuesPerClass = 5;
// Below this many values the grouped mode is statistically weak.
constexpr int modeWarningLimit = 23;

const char* const modeWarningText =
    "You are using a statistically insignificant number of data points to compute the mode "
    "with variable data, therefore the results may be inaccurate.\r\n\r\n If you do not want "
    "to see this message again, click the no button.";

} // namespace

void Statistics::buildFreqDist(DataList& list, Distribution& freqs, distype order, histype rule,
                               int nclasses) {
    const int n = list.filled;
    int classes = 0;
    long double width = 0;
    long double mu = 0;
    long double sigma = 0;
    if (rule == equalProbability) {
        mu = mean(list);
        sigma = ruleDeviation(list);
        const long double spread = 0.75L * (n - 1) * (n - 1);
        classes = static_cast<int>(std::floor(4 * std::pow(spread, equalProbabilityExponent)));
        // Too few values for five per class: fewer classes, but never none.
        while (classes > 1 && n / classes < valuesPerClass) {
            --classes;
        }
        if (classes < 1) {
            classes = 1;
        }
    } else {
        classes =
            rule == sqrtClasses ? static_cast<int>(std::floor(std::sqrt(double(n)))) : nclasses;
        width = range(list) / classes;
    }

    // Bounds and values are compared as shown, to 14 significant digits, so that a value
    // lying on a bound falls into the class whose shown bounds hold it, whatever the last
    // bits of the computed bound.
    auto shown = [&](long double x) { return math.trunc_toprec(x, 13); };
    const long double low = shown(minimum(list));
    const long double high = shown(maximum(list));
    long double previousUpper = low;
    for (int i = 0; i < classes; ++i) {
        const long double lower = previousUpper;
        long double upper = 0;
        if (i == classes - 1) {
            // The last class, or the only one, ends at the maximum itself.
            upper = high;
        } else if (rule == equalProbability) {
            // The normal quantile may fall outside the data of a skewed list; a class never
            // ends before it starts or after the maximum.
            upper = std::clamp(shown(normx1(mu, sigma, static_cast<long double>(i + 1) / classes)),
                               lower, high);
        } else {
            upper = std::min(shown(low + (i + 1) * width), high);
        }
        freqs.add(new Frequency(lower, upper, i == 0));
        previousUpper = upper;
    }

    forEachValue(list, [&](long double x) {
        const long double value = shown(x);
        for (int c = 0; c < freqs.capacity; ++c) {
            Frequency* cls = freqs.items[c];
            if (cls != nullptr && cls->addDataPoint(value)) {
                break;
            }
        }
    });

    if (order == pareto) {
        // Move each class behind the first later class with a higher count, and the empty
        // classes to the end, until the counts descend.
        const int total = freqs.filled;
        int position = 0;
        int empty = 0;
        while (total - empty > position) {
            const int count = freqs.items[position]->count;
            if (count > 0) {
                int higher = -1;
                for (int j = position + 1; j < total; ++j) {
                    if (freqs.items[j]->count > count) {
                        higher = j;
                        break;
                    }
                }
                if (higher >= 0) {
                    freqs.move(position, higher);
                } else {
                    ++position;
                }
            } else {
                freqs.move(position, total - 1);
                ++empty;
            }
        }
    }
}

long double Statistics::getMaxFreqNum(Distribution& freqs) {
    int best = 0;
    int bestCount = freqs.filled > 0 ? freqs.items[0]->count : 0;
    for (int i = 1; i < freqs.filled; ++i) {
        if (freqs.items[i]->count > bestCount) {
            bestCount = freqs.items[i]->count;
            best = i;
        }
    }
    return best;
}

int Statistics::getMaxRedunNum(DataList& list, long double& value) {
    const int n = list.filled;
    sort(list, 0, n - 1);
    int best = 0;
    int run = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const long double x = valueAt(list, i);
        if (x == valueAt(list, i + 1)) {
            ++run;
            if (run > best) {
                best = run;
                value = x;
            }
        } else {
            run = 0;
        }
    }
    return best;
}

bool Statistics::isEqualIntvls(DataList& list) {
    const int n = list.filled;
    if (n <= 2) {
        return true;
    }
    const long double step = std::fabs(valueAt(list, 1) - valueAt(list, 0));
    for (int i = 1; i + 1 < n; ++i) {
        if (std::fabs(valueAt(list, i + 1) - valueAt(list, i)) != step) {
            return false;
        }
    }
    return true;
}

long double Statistics::mode(DataList& list) {
    long double value = 0;
    if (getMaxRedunNum(list, value) > 0) {
        return value;
    }
    if (isEqualIntvls(list)) {
        stat_exception(75);
        return 0;
    }
    if (list.filled < modeWarningLimit && !silent && modeWarning) {
        const int answer = qv::showMessage(modeWarningText, "Statistics Warning",
                                           qv::MB_YESNO | qv::MB_ICONINFORMATION);
        if (answer == qv::IDNO) {
            modeWarning = false;
        }
    }
    Distribution classes;
    buildFreqDist(list, classes, histogram, sqrtClasses, 0);
    const int fullest = static_cast<int>(getMaxFreqNum(classes));
    const Frequency& cls = *classes.items[fullest];
    return cls.lower + (cls.upper - cls.lower) * 0.5L;
}

int Statistics::GetOutLiers(DataList& list, int k, bool remove) {
    const long double mu = mean(list);
    // The reverse of the usual 30-value rule.
    const long double sigma = stdev(list, list.filled > 30);
    const long double limit = k * sigma;
    list.compactflag = false;
    int found = 0;
    for (int i = 0; i < list.capacity; ++i) {
        const long double* x = list.items[i];
        if (x != nullptr && std::fabs(*x - mu) > limit) {
            ++found;
            if (remove) {
                list.remove(i);
            }
        }
    }
    return found;
}
