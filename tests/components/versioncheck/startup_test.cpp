/*
 * Drives the library's calls directly, without a version server, to fix what a refused or missing
 * initialisation leaves behind. A test installs settings, calls QNVCInit and reads the return
 * code, 0 for success and 1 for refusal, together with the error text. Some state lasts as long as
 * the load, so a test that needs a fresh start calls reload.
 */
#include "components/versioncheck/errortexts.h"
#include "tests/components/versioncheck/relquerylibrary.h"

#include <filesystem>

namespace {

TEST_F(RelqueryTest, InitChecksTheCallersAccessText) {
    Install({});
    EXPECT_EQ(lib().QNVCInit(host(), "5D3C8A10-7E44-4C1B-9A0F-2B6D7E8F9012"), 1);
    EXPECT_EQ(errorText(), VersionCheckTextOf(kErrorAccessText));
    EXPECT_EQ(lib().QNVCInit(host(), nullptr), 1);
    EXPECT_EQ(lib().QNVCInit(host(), "5d3c8a10-7e44-4c1b-9a0f-2b6d7e8f9011"), 1);
    EXPECT_EQ(lib().QNVCInit(host(), kAccessText.c_str()), 0);
    // The error text is never cleared within a load.
    EXPECT_EQ(errorText(), VersionCheckTextOf(kErrorAccessText));
}

TEST_F(RelqueryTest, ANullHostOrNoErrorLeavesNoText) {
    Install({});
    int result = -1;
    EXPECT_EQ(errorText(&result), "(none)");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(lib().QNVCGetErrorMsg(nullptr), 1);

    // The access text is right here: the null host alone causes the refusal, and unlike a wrong
    // access text it records no error.
    EXPECT_EQ(lib().QNVCInit(nullptr, kAccessText.c_str()), 1);
    EXPECT_EQ(errorText(&result), "(none)");
    EXPECT_EQ(result, 1);
}

TEST_F(RelqueryTest, NoCheckRunsWithoutASuccessfulInit) {
    Install({.accessText = kAccessText});
    // The slash marks each buffer, so a refused check that wrote to the version buffer would show.
    char latest[kLatestVersionBufferSize] = "/";
    char info[kVersionInfoBufferSize] = "/";
    char url[kDownloadUrlBufferSize] = "/";
    EXPECT_EQ(lib().QNVCVersionCheck(latest, info, url), 1);
    EXPECT_EQ(lib().QNVCInit(host(), "wrong"), 1);
    EXPECT_EQ(lib().QNVCVersionCheck(latest, info, url), 1);
    EXPECT_STREQ(latest, "/");
    EXPECT_EQ(lib().QNVCExit(), 0);
}

TEST_F(RelqueryTest, ARegistryThatCannotBeWrittenRefusesTheLibrary) {
    Install({});
    std::filesystem::remove(qv::win::registryFileOf(HKEY_CURRENT_USER));
    // A directory in the place of the registry file cannot be opened for writing, whatever rights
    // the test runs with.
    std::filesystem::create_directories(qv::win::registryFileOf(HKEY_CURRENT_USER));
    EXPECT_EQ(lib().QNVCInit(host(), kAccessText.c_str()), 1);
    EXPECT_EQ(errorText(), VersionCheckTextOf(kErrorRegistry));

    // The start-up tests failed at load: the library stays refused even when they would
    // pass now.
    std::filesystem::remove(qv::win::registryFileOf(HKEY_CURRENT_USER));
    EXPECT_EQ(lib().QNVCInit(host(), kAccessText.c_str()), 1);
    char latest[kLatestVersionBufferSize] = "/";
    EXPECT_EQ(lib().QNVCVersionCheck(latest, nullptr, nullptr), 1);
    reload();
    EXPECT_EQ(lib().QNVCInit(host(), kAccessText.c_str()), 0);
}

} // namespace
