// Loads the built curve-fitting library by its path, as the program does, with the
// registry store of the test pointed at a folder of its own.
#pragma once

#include "components/DeridUzi/deriduzi.h"
#include "platform/com/dllentry.h"
#include "tests/support/libraryerrortext.h"
#include "tests/support/loadedlibrary.h"
#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class FitmodLibrary : public LoadedLibrary {
public:
    FitmodLibrary() : LoadedLibrary(QV_FITMOD_PATH) {}

    QV_BIND_EXPORT(QNInit);
    QV_BIND_EXPORT(QNExit);
    QV_BIND_EXPORT(QNSetDataSize);
    QV_BIND_EXPORT(QNSetNumCoeff);
    QV_BIND_EXPORT(QNSetDataPoint);
    QV_BIND_EXPORT(QNGetCoefValue);
    QV_BIND_EXPORT(QNGetCorrCoeff);
    QV_BIND_EXPORT(QNGetErrorMsg);
    QV_BIND_EXPORT(QNCompute);
    QV_BIND_EXPORT(DllGetClassObject);
    QV_BIND_EXPORT(DllCanUnloadNow);
    QV_BIND_EXPORT(DllRegisterServer);
    QV_BIND_EXPORT(DllUnregisterServer);
};

// A fresh load of the library per test, with the user's folders in a temporary one.
class FitmodTest : public testing::Test {
protected:
    void SetUp() override {
        home_.becomeHome();
        library_ = std::make_unique<FitmodLibrary>();
    }
    void TearDown() override { library_.reset(); }

    FitmodLibrary& lib() { return *library_; }
    void reload() {
        library_.reset();
        library_ = std::make_unique<FitmodLibrary>();
    }
    const ScratchFolder& home() const { return home_; }

    // Any non-null handle stands for the caller's module instance.
    void* host() { return this; }

    // The error text the library hands out; "(none)" when it leaves the variable alone.
    std::string errorText(int* result = nullptr) {
        return LibraryErrorText(lib().QNGetErrorMsg, result);
    }

    struct Fit {
        int result = -1;
        std::vector<double> coefficients;
        double r = -2.0;
        std::string error;
    };
    // One fit in the order the curve-fitting page uses.
    Fit fit(const std::vector<std::pair<double, double>>& points, int terms) {
        Fit answer;
        EXPECT_EQ(lib().QNInit(host()), 0);
        EXPECT_EQ(lib().QNSetDataSize(static_cast<int>(points.size())), 0);
        EXPECT_EQ(lib().QNSetNumCoeff(terms), 0);
        for (const auto& [x, y] : points)
            EXPECT_EQ(lib().QNSetDataPoint(x, y), 0);
        answer.result = lib().QNCompute();
        if (answer.result == 0) {
            EXPECT_EQ(lib().QNGetCorrCoeff(&answer.r), 0);
            for (int i = 0; i < terms; ++i) {
                double value = 0.0;
                EXPECT_EQ(lib().QNGetCoefValue(i, &value), 0);
                answer.coefficients.push_back(value);
            }
        } else {
            answer.error = errorText();
        }
        EXPECT_EQ(lib().QNExit(), 0);
        return answer;
    }

private:
    ScratchFolder home_;
    std::unique_ptr<FitmodLibrary> library_;
};
