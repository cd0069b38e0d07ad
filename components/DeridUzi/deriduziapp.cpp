/*
 * Carries out one curve-fitting session: it takes in the points, sizes the coefficient list, runs
 * the fit and keeps the correlation and error text. Points and coefficients live in lists shared
 * by the whole library, while the counters, correlation and text belong to the session object. The
 * points and the number of terms have to be set before the fit, since Compute reads both from the
 * lists.
 */
#include "components/DeridUzi/deriduziapp.h"

#include "components/DeridUzi/polyfit.h"

namespace {

// Far beyond what the curve-fitting page asks (at most 99 terms), yet small enough that
// the lists and the normal equations always fit in memory.
constexpr int kMaxPoints = 10'000'000;
constexpr int kMaxTerms = 1'000;

const char* const kBadPointCount =
    "The curve fitting routines were given a negative or too large number of points";
const char* const kBadTermCount =
    "The curve fitting routines were given a negative or too large number of terms";

} // namespace

FitLists& fitLists() {
    static FitLists lists;
    return lists;
}

bool CDeridUziApp::InitInstance() {
    // Sockets need no start-up on this platform, so there is nothing that can fail.
    return true;
}

// The old points go before the check, so a refused size leaves no earlier data to fit.
bool CDeridUziApp::SetDataSize(int points) {
    FitLists& lists = fitLists();
    count_ = 0;
    lists.x.clear();
    lists.y.clear();
    if (points < 0 || points > kMaxPoints) {
        capacity_ = 0;
        SetErrorMsg(kBadPointCount);
        return false;
    }
    lists.x.reserve(points);
    lists.y.reserve(points);
    capacity_ = static_cast<std::uint32_t>(points);
    return true;
}

bool CDeridUziApp::SetNumCoeff(int terms) {
    std::vector<double>& coefficients = fitLists().coefficients;
    if (terms < 0 || terms > kMaxTerms) {
        coefficients.clear();
        SetErrorMsg(kBadTermCount);
        return false;
    }
    coefficients.assign(terms, 0.0);
    return true;
}

// Counting against the announced size keeps the lists within their reserved room: after
// SetDataSize(3) a fourth point is refused.
bool CDeridUziApp::SetDataPoint(double x, double y) {
    if (count_ >= capacity_)
        return false;
    FitLists& lists = fitLists();
    lists.x.push_back(x);
    lists.y.push_back(y);
    ++count_;
    return true;
}

bool CDeridUziApp::GetCoefValue(int index, double* value) {
    const std::vector<double>& coefficients = fitLists().coefficients;
    if (!value || index < 0 || static_cast<std::size_t>(index) >= coefficients.size())
        return false;
    *value = coefficients[index];
    return true;
}

bool CDeridUziApp::GetCorrCoeff(double* r) const {
    if (!r)
        return false;
    *r = correlation_;
    return true;
}

bool CDeridUziApp::GetErrorMsg(BSTR* text) const {
    if (!text)
        return false;
    if (errorText_.empty())
        return true;
    BSTR copy = SysAllocStringFromUtf8(errorText_);
    if (!copy)
        return false;
    *text = copy;
    return true;
}

// The length of the coefficient list is the number of terms fitted. A failure stores -1 as the
// correlation, which no successful fit gives, as those lie in [0, 1].
bool CDeridUziApp::Compute() {
    FitLists& lists = fitLists();
    correlation_ = PolyFit(lists.x, lists.y, lists.coefficients, *this);
    return correlation_ != kFitFailed;
}

void CDeridUziApp::SetErrorMsg(const std::string& text) {
    errorText_ = text.substr(0, kErrorTextSize);
}
