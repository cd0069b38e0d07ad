// The 147 built-in functions: for each its name (typed in any case), the Parser member
// that handles a call, the instruction code it records, and the prototype and description
// that the function library shows. A row's position is the built-in's index, which the
// messages use to name it; the order is fixed.
#pragma once

#include "numerics/complex.h"

#include <array>

class AnswerStream;
class Parser;

namespace builtin {

enum Index : int {
    SQRT,
    LN,
    LOG10,
    LOG,
    EXP,
    POW,
    ABS,
    ROUND,
    TRUNC,
    REM,
    FLOOR,
    CEIL,
    GCD,
    LCM,
    RTOP,
    PTOR,
    BASECON,
    CUBERT,
    REAL,
    IMAG,
    NORM,
    CMAG,
    CANGLE,
    PTOC,
    CONJ,
    DEG,
    RAD,
    SIN,
    COS,
    TAN,
    SINH,
    COSH,
    TANH,
    ASIN,
    ACOS,
    ATAN,
    ASINH,
    ACOSH,
    ATANH,
    HYPOT,
    MEAN,
    GMEAN,
    HMEAN,
    QMEAN,
    MEDIAN,
    MODE,
    MIN,
    MAX,
    SUMX,
    SUMXSQ,
    SUMDEV,
    AVGDEV,
    SUMDEVSQ,
    RANGE,
    COUNT,
    RANK,
    SVAR,
    PVAR,
    SSTDEV,
    PSTDEV,
    STSTDEV,
    NORDIST,
    NORPROB,
    NORMX,
    ZSCORE,
    SKEW,
    KURT,
    PRCTLE,
    LQRTLE,
    UQRTLE,
    COMB,
    PERM,
    WSNORM,
    ERF,
    ERFC,
    RMS,
    RAND,
    NORDEV,
    EXPDEV,
    RAYDEV,
    BERDEV,
    BETADEV,
    BNLDEV,
    CAUDEV,
    CHIDEV,
    DEXPDEV,
    FDEV,
    GAMDEV,
    LOGDEV,
    NCHIDEV,
    BETACDF,
    BETAPDF,
    BETAX,
    CAUCHYCDF,
    CAUCHYPDF,
    CAUCHYX,
    DBLEXPCDF,
    DBLEXPPDF,
    DBLEXPX,
    EXPCDF,
    EXPPDF,
    EXPX,
    GAMMACDF,
    GAMMAPDF,
    GAMMAX,
    LOGISTICCDF,
    LOGISTICPDF,
    LOGISTICX,
    LOGNORMCDF,
    LOGNORMPDF,
    LOGNORMX,
    RAYLEIGHCDF,
    RAYLEIGHPDF,
    RAYLEIGHX,
    UNIFORMCDF,
    UNIFORMPDF,
    UNIFORMX,
    WEIBULLCDF,
    WEIBULLPDF,
    WEIBULLX,
    CHISQCDF,
    CHISQPDF,
    CHISQX,
    FRATIOCDF,
    FRATIOPDF,
    FRATIOX,
    NORMALCDF,
    NORMALPDF,
    NORMALX,
    STUDTCDF,
    STUDTPDF,
    STUDTX,
    CP,
    CPL,
    CPU,
    CPK,
    CPM,
    PP,
    PPL,
    PPU,
    PPK,
    AND,
    OR,
    NOT,
    IF,
    SRESIST,
    PRESIST,
    Count
};

} // namespace builtin

struct BuiltinFunction {
    const char* name;
    // Called with the current token on the first token inside the brackets; returns with
    // it on the closing "]".
    Complex (Parser::*handler)(AnswerStream& out, int index);
    int code; // a built-in with a second form records code + 1 for it
    const char* prototype;
    const char* description;
};

extern const std::array<BuiltinFunction, builtin::Count> internal_functions;

namespace builtin {

// The built-in whose call records `code` (its own code, else its second form's code + 1);
// -1 when no built-in records it.
int ofCode(int code);

} // namespace builtin
