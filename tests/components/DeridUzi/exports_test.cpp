/*
 * Inspects the built curve-fitting library as a file, without calling it, to pin down its exported
 * names and the libraries it depends on.
 */
#include "tests/components/DeridUzi/fitmodlibrary.h"
#include "tests/support/sharedobjectinfo.h"

namespace {

TEST(FitmodExports, ExportsExactlyItsFunctionsAndNeedsNoQt) {
    const std::set<std::string> expected = {"QNInit",
                                            "QNExit",
                                            "QNSetDataSize",
                                            "QNSetNumCoeff",
                                            "QNSetDataPoint",
                                            "QNGetCoefValue",
                                            "QNGetCorrCoeff",
                                            "QNGetErrorMsg",
                                            "QNCompute",
                                            "DllGetClassObject",
                                            "DllCanUnloadNow",
                                            "DllRegisterServer",
                                            "DllUnregisterServer"};
    // The sets are compared whole, so an additional exported name fails the test just as a missing
    // one does. A deliberate change to the exports has to be made in `expected` too.
    EXPECT_EQ(exportedNames(QV_FITMOD_PATH), expected);
    // Any needed library with "Qt" in its name fails, and the message prints that name.
    for (const std::string& library : neededLibraries(QV_FITMOD_PATH))
        EXPECT_EQ(library.find("Qt"), std::string::npos) << library;
}

} // namespace
