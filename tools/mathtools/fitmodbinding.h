// The curve-fitting library as the curve-fitting page uses it: loaded at run time from the
// program's Bin folder, its nine exports bound by name. The library is never linked, so a
// missing file, a file that does not load and a library without one of the names are each
// a result that the page reports with its own message.
#pragma once

#include "platform/com/systemstring.h"
#include "platform/win/profile/dynamiclibrary.h"

#include <string>

class TFitmodBinding {
public:
    // The library's file in the Bin folder.
    static constexpr const char* FileName = "libFitmod.so";

    enum class TLoad {
        Bound,         // all nine exports are bound
        Missing,       // no file in the Bin folder
        NotLoaded,     // the file does not load
        ExportMissing, // a name is missing; the library stays loaded and unbound
        StillUnbound,  // an earlier load found a name missing; nothing is tried again
    };

    TFitmodBinding() = default;
    ~TFitmodBinding() { Unload(); }
    TFitmodBinding(const TFitmodBinding&) = delete;
    TFitmodBinding& operator=(const TFitmodBinding&) = delete;

    // Loads the library from `binFolder` (with its trailing "/") unless it is held already.
    TLoad Load(const std::string& binFolder);
    bool IsBound() const;
    // Frees the library and forgets the exports.
    void Unload();

    int (*QNInit)(void* host) = nullptr;
    int (*QNExit)() = nullptr;
    int (*QNSetDataSize)(int points) = nullptr;
    int (*QNSetNumCoeff)(int terms) = nullptr;
    int (*QNSetDataPoint)(double x, double y) = nullptr;
    int (*QNGetCoefValue)(int index, double* value) = nullptr;
    int (*QNGetCorrCoeff)(double* r) = nullptr;
    int (*QNGetErrorMsg)(BSTR* text) = nullptr;
    int (*QNCompute)() = nullptr;

private:
    HMODULE Module = nullptr;
};
