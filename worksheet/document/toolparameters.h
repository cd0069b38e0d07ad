// The inputs and last results of a document's tool pages (integration, differentiation,
// root finder, quick calculation, curve fitting, statistical plotting, quick graphs,
// matrices), kept with the document so that each page shows what it had last time, also
// after the document was saved and opened again. The pages set and read the members
// directly; the document file saves the inputs and reads them back. The result lists are
// kept only while the document is open.
#pragma once

#include "engine/graphdata.h"
#include "numerics/complex.h"
#include "numerics/textmatrix.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A text input of a page: none until the page stores one. A text that is none is not
// written to the file; an empty text is written as an empty value.
using ParameterText = std::optional<std::string>;

class ToolParameters {
public:
    // Integration.
    int IntType = 1;
    int IntPrecision = 14;
    int IntAccuracy = 20;
    ParameterText IntFunc, IntXParam, IntXLoLimit, IntXHiLimit, IntYParam, IntYLoLimit, IntYHiLimit,
        IntZParam, IntZLoLimit, IntZHiLimit;

    // Differentiation.
    int DiffPrecision = 14;
    int DiffDispFunction = 1;
    int DiffDispFirstDir = 1;
    int DiffDispSecondDir = 1;
    int DiffDispThirdDir = 1;
    ParameterText DiffFunc, DiffVar, DiffXo, DiffXn, DiffIn;

    // Root finder; the polynomial coefficients are below.
    int RootFinderPrecision = 14;
    ParameterText RootFinderFunc, RootFinderVar, RootFinderXo, RootFinderXn, RootFinderIn;

    // Quick calculation.
    int QuickCalcPrecision = 14;
    ParameterText QuickCalcFunc, QuickCalcVar, QuickCalcXo, QuickCalcXn, QuickCalcIn;

    // Curve fitting.
    int DeridUzitingPrecision = 14;
    int DeridUzitingNumCoefficients = 2;
    ParameterText DeridUzitingPolynomial, DeridUzitingCorrCoeff, DeridUzitingFuncName;
    bool DeridUzitingSmoothGraph = false;
    StrDataPnts DeridUzitingData; // the points of the last fit

    // Statistical plotting.
    int StatPlottingPrecision = 14;
    int StatPlottingNumIntervals = 10;
    bool StatPlottingSetIntervals = false;
    bool StatPlottingAutoCompute = false;
    bool StatPlottingAutoGraph = false;
    bool StatPlottingHystogramPlot = true;
    StrDataPnts StatPlottingData; // the values of the last distribution

    // Quick 2-D graph. The graph name is not saved with the document.
    ParameterText QuickGraph2DFunctionFunc, QuickGraph2DFunctionVar, QuickGraph2DFunctionXo,
        QuickGraph2DFunctionXn, QuickGraph2DFunctionIn, QuickGraph2DFunctionVar2,
        QuickGraph2DFunctionXo2, QuickGraph2DFunctionXn2, QuickGraph2DFunctionIn2;
    ParameterText QuickGraph2DGraphName;
    int QuickGraph2DGraphType = 14;

    // Quick 3-D graph. The graph name is not saved with the document.
    ParameterText QuickGraph3DFunctionFunc, QuickGraph3DFunctionVar, QuickGraph3DFunctionXo,
        QuickGraph3DFunctionXn, QuickGraph3DFunctionIn, QuickGraph3DFunctionVar2,
        QuickGraph3DFunctionXo2, QuickGraph3DFunctionXn2, QuickGraph3DFunctionIn2;
    ParameterText QuickGraph3DGraphName;
    unsigned long QuickGraph3DGraphType = 2; // the 3-D type digit word of a graph definition

    // The matrices page's matrices, in the order the page made them.
    std::vector<QvdMatrix> Matrices;

    // Last results, kept only while the document is open: each page's "store" empties its
    // lists and copies its own values in, its "restore" copies them back.
    std::array<std::vector<long double>, 5> DiffSolution; // the five columns of the table
    std::vector<long double> QuickCalcValues;
    std::vector<Complex> QuickCalcResults;
    std::array<std::vector<long double>, 3> RootFinderRealSolution;
    std::array<std::vector<Complex>, 2> RootFinderComplexSolution;
    std::array<std::vector<long double>, 2> DeridUzitingSolution;
    std::array<std::vector<long double>, 2> StatPlottingSolution;
    // The name of the root finder's last root plot in this document, which its next root
    // plot reuses; empty until the first.
    std::string RootPlotName;

    ToolParameters();

    // The root finder's polynomial coefficients by position: slot n holds the coefficient
    // text of position n or nothing. A new document has 110 empty slots; the file keeps
    // positions 0 to 99.
    // Stores a copy of `text` in slot n (null empties the slot; other slots keep their
    // positions); a slot beyond the end grows the slots by n + 1. Nothing for n < 0.
    void SetRootFinderXp(const char* text, int n);
    // The text of slot n; null for an empty slot and for n outside the slots.
    const std::string* GetRootFinderXp(int n) const;
    // Empties every slot and gives back the first 110.
    void ClearRootFinderXp();
    int GetNumRootFinderXpSlots() const { return static_cast<int>(RootFinderXp.size()); }

    // The 3-D quick graph type from its file text: a whole number that is no less than 0 is
    // the type word; a null or empty text, and (answered false) any other, give the default
    // type word of a graph definition.
    bool SetQuickGraph3DGraphType(const char* text);
    void SetQuickGraph3DGraphType(unsigned long word) { QuickGraph3DGraphType = word; }
    // The type word as the file writes it ("%ld").
    std::string GetQuickGraph3DGraphTypeString() const;

private:
    static constexpr int initialCoefficientSlots = 110;
    std::vector<ParameterText> RootFinderXp;
};
