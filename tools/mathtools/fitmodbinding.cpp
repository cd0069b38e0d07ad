/*
 * Loads the library on demand and looks up its exports by name into function pointers. Load keeps
 * the module even when a name is missing, IsBound tells whether the pointers may be called, and
 * Unload returns the object to its first state.
 */
#include "tools/mathtools/fitmodbinding.h"

#include "qvcommon/commontools.h"

namespace {

template <class Function> bool Bind(HMODULE module, const char* name, Function& entry) {
    FARPROC address = GetProcAddress(module, name);
    // A name not found leaves a null pointer, which IsBound tests for.
    entry = reinterpret_cast<Function>(address);
    return address != nullptr;
}

} // namespace

TFitmodBinding::TLoad TFitmodBinding::Load(const std::string& binFolder) {
    // A held module is not loaded again: once a name was missing, later calls give StillUnbound
    // until Unload.
    if (Module != nullptr)
        return IsBound() ? TLoad::Bound : TLoad::StillUnbound;
    const std::string path = binFolder + FileName;
    if (!DoesFileExist(path))
        return TLoad::Missing;
    Module = LoadLibrary(path.c_str());
    if (Module == nullptr)
        return TLoad::NotLoaded;
    // Every name is looked up, in the library's order, so that a later call sees which
    // ones are there.
    bool all = Bind(Module, "QNInit", QNInit);
    // Bind stands left of `&&` so that it runs even when an earlier name failed.
    all = Bind(Module, "QNExit", QNExit) && all;
    all = Bind(Module, "QNSetDataSize", QNSetDataSize) && all;
    all = Bind(Module, "QNSetNumCoeff", QNSetNumCoeff) && all;
    all = Bind(Module, "QNSetDataPoint", QNSetDataPoint) && all;
    all = Bind(Module, "QNGetCoefValue", QNGetCoefValue) && all;
    all = Bind(Module, "QNGetCorrCoeff", QNGetCorrCoeff) && all;
    all = Bind(Module, "QNGetErrorMsg", QNGetErrorMsg) && all;
    all = Bind(Module, "QNCompute", QNCompute) && all;
    return all ? TLoad::Bound : TLoad::ExportMissing;
}

bool TFitmodBinding::IsBound() const {
    return Module != nullptr && QNInit && QNExit && QNSetDataSize && QNSetNumCoeff &&
           QNSetDataPoint && QNGetCoefValue && QNGetCorrCoeff && QNGetErrorMsg && QNCompute;
}

void TFitmodBinding::Unload() {
    if (Module != nullptr)
        FreeLibrary(Module);
    // Cleared so that IsBound turns false and Load may start afresh; the old addresses pointed
    // into the freed library.
    Module = nullptr;
    QNInit = nullptr;
    QNExit = nullptr;
    QNSetDataSize = nullptr;
    QNSetNumCoeff = nullptr;
    QNSetDataPoint = nullptr;
    QNGetCoefValue = nullptr;
    QNGetCorrCoeff = nullptr;
    QNGetErrorMsg = nullptr;
    QNCompute = nullptr;
}
