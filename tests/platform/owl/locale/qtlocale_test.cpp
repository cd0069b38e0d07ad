// Qt takes the C library's locale from the environment when its application starts; the
// numbers the program writes and reads with C functions keep their decimal point.
#include "numerics/precisearithmetic.h"
#include "platform/owl/application.h"
#include "tests/support/scratchfolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

TEST(Locale, AGermanEnvironmentKeepsTheDecimalPointOfComputedTexts) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr) << "the Qt application must start here";
    // A German locale of the test's own, so the test does not depend on the system's.
    ScratchFolder scratch;
    std::string command =
        "localedef -i de_DE -f UTF-8 '" + scratch.path("de_DE.UTF-8") + "' >/dev/null 2>&1";
    std::system(command.c_str());
    if (!std::filesystem::exists(scratch.path("de_DE.UTF-8/LC_NUMERIC")))
        GTEST_SKIP() << "no German locale can be made here";
    setenv("LOCPATH", scratch.path().c_str(), 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);

    TApplication::EnsureQtApplication();
    EXPECT_STREQ(std::setlocale(LC_MONETARY, nullptr), "de_DE.UTF-8"); // Qt took the locale
    char text[64];
    Rswrtf(text, sizeof text, 0.5);
    EXPECT_NE(std::string(text).find("0.5"), std::string::npos) << text;
    EXPECT_EQ(std::string(text).find(','), std::string::npos) << text;
    double value = 0;
    Rsscanf("0.25", &value);
    EXPECT_EQ(value, 0.25);
}
