/*
 * Checks the Windows-style library calls against a real module, a missing file, a file that is no
 * library and null arguments, telling the failures apart by the last error.
 */
#include "platform/win/profile/dynamiclibrary.h"

#include "platform/win/profile/winerror.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(DynamicLibrary, BindsTheExportsOfALibraryByName) {
    HMODULE module = LoadLibrary(QV_FITMOD_PATH);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "QNCompute"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "QNNoSuchExport"), nullptr);
    // Names the library keeps to itself are not exported.
    EXPECT_EQ(GetProcAddress(module, "PolyFit"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(DynamicLibrary, TellsAMissingFileFromOneThatIsNoLibrary) {
    ScratchFolder folder;
    // Cleared first, so that the code read below comes from this load.
    SetLastError(0);
    EXPECT_EQ(LoadLibrary(folder.path("absent.so").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // This file exists, so the failure must come from its content.
    folder.write("broken.so", "not a shared object");
    EXPECT_EQ(LoadLibrary(folder.path("broken.so").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));

    // Null arguments give an ordinary failure result, not a crash.
    EXPECT_EQ(LoadLibrary(nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "QNInit"), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
}

} // namespace
