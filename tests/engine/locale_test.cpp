// The program runs under the user's locale (the window layer sets it); numbers must still
// be read and written with a decimal point.
#include "tests/engine/enginetest.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

class CommaLocale : public EngineTest {
protected:
    void SetUp() override {
        // A locale whose decimal point is a comma, compiled into the scratch folder.
        std::string command =
            "localedef -i de_DE -f UTF-8 " + folder.path("de_DE.UTF-8") + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            GTEST_SKIP() << "localedef cannot build a locale here";
        }
        setenv("LOCPATH", folder.path().c_str(), 1);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
            GTEST_SKIP() << "the compiled locale cannot be selected";
        }
        char text[16];
        std::snprintf(text, sizeof text, "%g", 0.5);
        ASSERT_STREQ(text, "0,5");
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
};

TEST_F(CommaLocale, NumbersKeepTheirDecimalPoint) {
    expectLines({
        {"0.1+0.2", " = 0.3"},
        {"1/3", " = 0.33333333333333"},
        {"2.5*1.5", " = 3.75"},
        {"1.5e+3", " = 1500"},
        {"SQRT[2]", " = 1.4142135623731"},
        {"SIN[30]", " = 0.5"},
        {"x = 0.25", ""},
        {"x", " = 0.25"},
    });
    expectLines({{"0.75", " = 3/4"}, {"0.5+0.25i", " = 1/2+1/4i"}}, true);
}

} // namespace
