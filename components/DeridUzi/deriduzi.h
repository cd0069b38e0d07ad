// The exported functions of the curve-fitting library. The program never links the
// library: it loads it at run time and binds these names, so the declarations here give
// the types it binds them as. Every function answers 0 for success and 1 for failure.
//
// One fit: QNInit; QNSetDataSize (number of points); QNSetNumCoeff (number of terms);
// QNSetDataPoint per point; QNCompute; then QNGetCorrCoeff and QNGetCoefValue for each
// term, or QNGetErrorMsg when the fit failed; finally QNExit.
#pragma once

#include "platform/com/libraryexport.h"
#include "platform/com/systemstring.h"

// `host` is the caller's module instance; any non-null handle will do.
QV_LIBRARY_EXPORT int QNInit(void* host);
QV_LIBRARY_EXPORT int QNExit();
QV_LIBRARY_EXPORT int QNSetDataSize(int points);
QV_LIBRARY_EXPORT int QNSetNumCoeff(int terms);
QV_LIBRARY_EXPORT int QNSetDataPoint(double x, double y);
// The coefficient of x to the power `index` from the last fit; it stays readable after
// QNExit until the next QNSetNumCoeff.
QV_LIBRARY_EXPORT int QNGetCoefValue(int index, double* value);
QV_LIBRARY_EXPORT int QNGetCorrCoeff(double* r);
// Hands out the last error text as a new system string that the caller frees with
// SysFreeString; leaves `*text` untouched when there is no error text.
QV_LIBRARY_EXPORT int QNGetErrorMsg(BSTR* text);
QV_LIBRARY_EXPORT int QNCompute();
