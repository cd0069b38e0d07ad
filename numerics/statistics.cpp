// The Statistics object and its error reports.
#include "numerics/statistics.h"

#include "numerics/errorreport.h"
#include "numerics/messagesink.h"

namespace {

// Indexed by the code passed to stat_exception, so the order matters: code 0 is the sample size
// message, code 75 the missing mode. Inserting or removing an entry in the middle shifts the code
// of each later message. Equal texts, such as codes 5 and 6, still hold separate positions.
const char* const statisticsMessages[] = {
    "The number of data points required to perform the Wilks Shiparo normality test must be "
    "between 3 and 100 inclusive!",
    "Alpha for the Wilks Shiparo test is invalid, alpha must be 1,2,5, or 10!",
    "Wilks Shiparo table has been moved or deleted, can not perform this test!",
    "A Wilks Shiparo table has been currupted, can not perform this test!",
    "X is less than zero in the GSER function!",
    "A is too large and ITMAX is too small in GSER function!",
    "A is too large and ITMAX is too small in GSER function!",
    "Invalid S parameter in the CAUCHYCDF function!",
    "Invalid S parameter in the CAUCHYX function!",
    "Invalid P parameter in the CAUCHYX function!",
    "Invalid S parameter in the DBLEXPCDF function!",
    "Invalid S parameter in the DBLEXPX function!",
    "Invalid P parameter in the DBLEXPX function!",
    "Invalid B parameter in the EXPCDF function!",
    "Invalid P parameter in the EXPX function!",
    "Invalid B parameter in the EXPX function!",
    "Invalid A parameter in the GAMMACDF function!",
    "Invalid B parameter in the GAMMACDF function!",
    "Invalid A parameter in the GAMMAX function!",
    "Invalid B parameter in the GAMMAX function!",
    "Invalid P parameter in the GAMMAX function!",
    "The GAMMAX function failed to converge!",
    "Invalid B parameter in the LOGISTICCDF function!",
    "Invalid B parameter in the LOGISTICX function!",
    "Invalid P parameter in the LOGISTICX function!",
    "Invalid V parameter in the LOGNORMP function!",
    "Invalid V parameter in the LOGNORMX function!",
    "Invalid P parameter in the LOGNORMCDF function!",
    "The LOGNORMX function failed to converge!",
    "Invalid P parameter in the RAYLEIGHX function!",
    "Invalid A and B parameters in the UNIFORMCDF function!",
    "Invalid P parameter in the UNIFORMX function!",
    "Invalid A and B parameters in the UNIFORMX function!",
    "Invalid G parameter in WEIBULLCDF function!",
    "Invalid B parameter in WEIBULLCDF function!",
    "Invalid G parameter in WEIBULLX function!",
    "Invalid B parameter in WEIBULLX function!",
    "Invalid P parameter in WEIBULLX function!",
    "Invalid V parameter in CHISQCDF function!",
    "Invalid V parameter in CHISQX function!",
    "Invalid P parameter in CHISQX function!",
    "Invalid V1 parameter in FRATIOCDF function!",
    "Invalid V2 parameter in FRATIOCDF function!",
    "Invalid V1 parameter in FRATIOX function!",
    "Invalid V2 parameter in FRATIOCDF function!",
    "Invalid P parameter in FRATIOCDF function!",
    "Invalid V parameter in NORMALCDF function!",
    "Invalid V parameter in NORMALX function!",
    "Invalid P parameter in NORMALX function!",
    "Invalid V parameter in STUDTCDF function!",
    "Invalid V parameter in STUDPX function!",
    "Invalid P parameter in STUDPX function!",
    "Invalid S parameter in RAYLEIGHCDF function!",
    "Invalid S parameter in RAYLEIGHX function!",
    "Invalid X parameter in GAMMLN function!",
    "Invalid X parameter in GAMMP function!",
    "Invalid A parameter in GAMMP function!",
    "Invalid X parameter in GAMMQ function!",
    "Invalid A parameter in GAMMQ function!",
    "Invalid A parameter in BETAPDF function!",
    "Invalid B parameter in BETAPDF function!",
    "Invalid X parameter in BETAPDF function!",
    "Invalid S parameter in DBLEXPPDF function!",
    "Invalid S parameter in CAUCHYPDF function!",
    "Invalid A parameter in GAMMAPDF function!",
    "Invalid B parameter in GAMMAPDF function!",
    "Invalid X parameter in GAMMAPDF function!",
    "Invalid B parameter in LOGISTICPDF function!",
    "Invalid V parameter in LOGNORMPDF function!",
    "Invalid S parameter in RAYLEIGHPDF function!",
    "Invalid A and B parameters in UNIFORMPDF function!",
    "Invalid G parameter in WEIBULLPDF!",
    "Invalid B parameter in WEIBULLPDF!",
    "Invalid V parameter in CHISQPDF!",
    "Invalid V parameter in STUDTPDF!",
    "No statistical Mode could be identified!",
};
constexpr int statisticsMessageCount = sizeof(statisticsMessages) / sizeof(statisticsMessages[0]);
// Stops the build when the number of entries changes. It also catches a dropped comma, which would
// silently join two neighbouring literals into one entry and shift the codes after it. The first
// message spans two literals and counts once.
static_assert(statisticsMessageCount == 76);

} // namespace

// One flag shared by all objects: clearing it through one clears it for the others too.
bool Statistics::modeWarning = true;

// The folder is a plain prefix and no separator is inserted: "data/" gives "data/wstableA1", while
// "data" would give "datawstableA1". A null folder leaves both paths empty. No file is opened
// here, so a missing table does not show at construction.
Statistics::Statistics(const char* folder) {
    if (folder != nullptr) {
        pathA1 = std::string(folder) + "wstableA1";
        pathA2 = std::string(folder) + "wstableA2";
    }
}

Statistics::~Statistics() {
    ClearLastError();
}

// Keeps just the latest error; an earlier text is overwritten.
void Statistics::SetLastError(const char* text) {
    error = true;
    // A std::string must not be assigned a null pointer, so null becomes an empty text. The error
    // flag is set all the same, which makes the flag, not the text, the test for a pending error.
    lastError = text ? text : "";
}

// Resets flag and text together so that they cannot disagree. Reporting a new error does not call
// this, and a recorded error stays until it is called or overwritten.
void Statistics::ClearLastError() {
    error = false;
    lastError.clear();
}

void Statistics::stat_exception(int code) {
    // A code outside the table, such as -1 or 76, gets an empty text instead of reading past the
    // array; it is still recorded and delivered as an error.
    const char* text = code >= 0 && code < statisticsMessageCount ? statisticsMessages[code] : "";
    // Recorded before delivery, because without nojump the next call leaves for the recovery point
    // and nothing after it would run. With nojump control comes back here, and the calling member
    // must then return a value of its own.
    SetLastError(text);
    qv::deliverError(text, "Statistics Error", qv::MB_OK | qv::MB_ICONEXCLAMATION, silent, nojump);
}
