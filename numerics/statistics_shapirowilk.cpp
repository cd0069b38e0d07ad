// The Shapiro-Wilk normality test on the shipped coefficient and critical-value tables.
#include "numerics/statistics.h"

#include "numerics/datalist.h"
#include "numerics/shapirowilktable.h"

#include <fstream>
#include <vector>

using qv::valueAt;

namespace {

constexpr int smallestSample = 3;
constexpr int largestSample = 100;

// The column of the critical-value table for a significance level in percent; 0 for none.
int criticalColumn(int alpha) {
    switch (alpha) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 5:
        return 3;
    case 10:
        return 4;
    default:
        return 0;
    }
}

} // namespace

long double Statistics::wsnormtest(DataList& list, int alpha) {
    // After a reported error that does not end the evaluation the list counts as failing.
    const int n = list.filled;
    if (n < smallestSample || n > largestSample) {
        stat_exception(0);
        return 0;
    }
    const int column = criticalColumn(alpha);
    if (column == 0) {
        stat_exception(1);
        return 0;
    }
    std::ifstream coefficientsFile(pathA1, std::ios::binary);
    if (!coefficientsFile) {
        stat_exception(2);
        return 0;
    }
    sort(list, 0, n - 1);
    const long double sum = sumx(list);
    const long double ss = sumxsq(list) - sum * sum / n;
    const int k = n / 2;
    std::vector<long double> coefficients(k);
    if (!qv::readWsTableLine(coefficientsFile, n, k, coefficients.data())) {
        stat_exception(3);
        return 0;
    }
    long double b = 0;
    for (int i = 1; i <= k; ++i) {
        b += coefficients[i - 1] * (valueAt(list, n - i) - valueAt(list, i - 1));
    }
    const long double w = b * b / ss;
    coefficientsFile.close();

    std::ifstream criticalFile(pathA2, std::ios::binary);
    if (!criticalFile) {
        stat_exception(2);
        return 0;
    }
    long double critical[4] = {};
    if (!qv::readWsTableLine(criticalFile, n, column, critical)) {
        stat_exception(3);
        return 0;
    }
    // A W that is not a number (all values equal) passes.
    return critical[column - 1] >= w ? 0 : 1;
}
