// The state of one curve-fitting session, from QNInit to QNExit, and the library-wide
// lists of points and coefficients that outlive it: the curve-fitting page reads the
// coefficients of its last fit again after QNExit.
#pragma once

#include "platform/com/systemstring.h"

#include <cstdint>
#include <string>
#include <vector>

struct FitLists {
    std::vector<double> x;
    std::vector<double> y;
    // Coefficient i multiplies x to the power i.
    std::vector<double> coefficients;
};

// The lists of the loaded library; empty at load, freed at unload.
FitLists& fitLists();

class CDeridUziApp {
public:
    // The longest error text kept, in characters.
    static constexpr std::size_t kErrorTextSize = 511;

    bool InitInstance();
    // Empties the point lists and makes room for `points` points; refuses a negative or
    // unreasonably large number, after which every point is refused.
    bool SetDataSize(int points);
    // Makes the coefficient list `terms` zeros; refuses a negative or unreasonably large
    // number, leaving the list empty.
    bool SetNumCoeff(int terms);
    // False when the points announced by SetDataSize have all arrived.
    bool SetDataPoint(double x, double y);
    // Works on the coefficient list alone, so it needs no session.
    static bool GetCoefValue(int index, double* value);
    bool GetCorrCoeff(double* r) const;
    bool GetErrorMsg(BSTR* text) const;
    bool Compute();

    void SetErrorMsg(const std::string& text);
    const std::string& errorText() const { return errorText_; }

private:
    std::string errorText_;
    std::uint32_t capacity_ = 1;
    std::uint32_t count_ = 0;
    double correlation_ = 0.0;
};
