/*
 * Registers the fitting library's COM class through the library's own exports and compares what
 * then stands in the test's registry store with the entries derived from one class description.
 * One test covers the round trip, the other a registration that fails partway.
 */
#include "components/DeridUzi/ideriduzi.h"
#include "platform/com/comregistration.h"
#include "tests/components/DeridUzi/fitmodlibrary.h"
#include "tests/support/storedregistry.h"

#include <filesystem>

namespace {

const ComClassDescription kDeridUziClass = {
    "Quarvel.DeridUzi", "DeridUzi Class", "DeridUzi 1.0 Type Library", "IDeridUzi", CLSID_DeridUzi,
    IDeridUzi::iid,     LIBID_DeridUzi};

std::string libraryPath() {
    return resolvedPath(QV_FITMOD_PATH);
}

TEST_F(FitmodTest, RegistersItsClassAndRemovesItAgain) {
    ASSERT_EQ(lib().DllRegisterServer(), S_OK);
    const std::vector<ComRegistryEntry> entries = ComRegistryEntries(kDeridUziClass, libraryPath());
    EXPECT_EQ(storedValues(), asStored(entries));

    // The second call finds nothing left to remove and must still return S_OK.
    EXPECT_EQ(lib().DllUnregisterServer(), S_OK);
    EXPECT_EQ(lib().DllUnregisterServer(), S_OK);
    EXPECT_TRUE(storedValues().empty());
}

TEST_F(FitmodTest, AFailedRegistrationKeepsTheEntriesWrittenBeforeIt) {
    // A folder now stands at the path of this root's registry file, so entries below
    // HKEY_LOCAL_MACHINE cannot be stored.
    std::filesystem::create_directories(qv::win::registryFileOf(HKEY_LOCAL_MACHINE));
    EXPECT_EQ(lib().DllRegisterServer(), E_FAIL);
    std::vector<ComRegistryEntry> written = ComRegistryEntries(kDeridUziClass, libraryPath());
    std::erase_if(written, [](const ComRegistryEntry& e) { return e.root != HKEY_CLASSES_ROOT; });
    EXPECT_EQ(storedValues(), asStored(written));
}

} // namespace
