/*
 * Tests the version-check library from outside, as a loaded binary: its exported names, its
 * dependencies, its COM registration, and the class object it hands out. The last test mixes calls
 * through the COM object with calls through the plain exports to show that both work on the same
 * state.
 */
#include "components/versioncheck/errortexts.h"
#include "components/versioncheck/iversioncheck.h"
#include "platform/com/comregistration.h"
#include "tests/components/versioncheck/relquerylibrary.h"
#include "tests/support/sharedobjectinfo.h"
#include "tests/support/storedregistry.h"

#include <algorithm>
#include <iterator>

namespace {

const ComClassDescription kVersionCheckClass = {"Quarvel.VersionCheck",
                                                "VersionCheck Class",
                                                "VersionCheck 1.0 Type Library",
                                                "IDeridUzi",
                                                CLSID_VersionCheck,
                                                IVersionCheck::iid,
                                                LIBID_VersionCheck};

TEST(RelqueryExports, ExportsExactlyItsFunctionsAndNeedsNoQt) {
    const std::set<std::string> expected = {
        "QNVCInit",          "QNVCExit",        "QNVCGetErrorMsg",   "QNVCVersionCheck",
        "DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer"};
    EXPECT_EQ(exportedNames(QV_RELQUERY_PATH), expected);
    // Looks at the names of the libraries that the binary itself asks for.
    for (const std::string& library : neededLibraries(QV_RELQUERY_PATH))
        EXPECT_EQ(library.find("Qt"), std::string::npos) << library;
}

TEST_F(RelqueryTest, RegistersItsClassAndRemovesItAgain) {
    lib();
    // The store is not empty here, because SetUp has written the installed version. Registration
    // is therefore judged by the values it adds, and removal by the return to this set.
    const std::set<StoredValue> before = storedValues();
    ASSERT_EQ(lib().DllRegisterServer(), S_OK);
    std::set<StoredValue> added;
    const std::set<StoredValue> after = storedValues();
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::inserter(added, added.end()));
    EXPECT_EQ(added,
              asStored(ComRegistryEntries(kVersionCheckClass, resolvedPath(QV_RELQUERY_PATH))));

    EXPECT_EQ(lib().DllUnregisterServer(), S_OK);
    EXPECT_EQ(storedValues(), before);
}

TEST_F(RelqueryTest, TheClassAndTheExportsShareOneCheck) {
    // The default settings hold kAccessText, so the text "wrong" below is refused and the later
    // QNVCInit succeeds.
    Install({});
    void* factory = nullptr;
    ASSERT_EQ(lib().DllGetClassObject(CLSID_VersionCheck, IID_IClassFactory, &factory), S_OK);
    void* made = nullptr;
    ASSERT_EQ(
        static_cast<IClassFactory*>(factory)->CreateInstance(nullptr, IVersionCheck::iid, &made),
        S_OK);
    IVersionCheck* object = static_cast<IVersionCheck*>(made);

    EXPECT_EQ(object->Init(host(), "wrong"), 1);
    // The refusal came through the object, yet the export reports its text.
    EXPECT_EQ(errorText(), VersionCheckTextOf(kErrorAccessText));
    BSTR text = nullptr;
    EXPECT_EQ(object->GetErrorMsg(&text), 0);
    EXPECT_EQ(Utf8FromSysString(text), VersionCheckTextOf(kErrorAccessText));
    // The string handed out by GetErrorMsg belongs to the caller, who must free it.
    SysFreeString(text);
    EXPECT_EQ(object->Exit(), 0);

    // A count of 0 shows that the reference from CreateInstance was the last one.
    EXPECT_EQ(object->Release(), 0u);
    static_cast<IClassFactory*>(factory)->Release();
    EXPECT_EQ(lib().QNVCInit(host(), kAccessText.c_str()), 0);
    // Object and factory are released by now, yet with a check opened through QNVCInit the library
    // must not report that it can be unloaded.
    EXPECT_EQ(lib().DllCanUnloadNow(), S_FALSE);
}

} // namespace
