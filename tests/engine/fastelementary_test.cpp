// The fast paths of sin, cos, e^x and the square give the 14 digits of the decimal way (the
// 14-digit operand, the decimal library, the double kept by readNearest), and its double but
// next to the middle between two doubles.
#include "engine/fastelementary.h"

#include "numerics/decimalcomplex/decimalcomplex.h"
#include "numerics/roundeddecimal.h"
#include "platform/mapm/mapm_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

enum class Function { Sine, Cosine, Exponential, Square };

const char* const kDegree = "0.0174532925199432957692369076848861271344287188854172545609719144"
                            "017100911460344944368224156963450948";

double decimalWay(Function function, double x, bool degrees) {
    qv::MapmValue a, zero, re, im, product, degree(kDegree), two("2");
    m_apm_set_string(a, qv::rounded::operandText(x).c_str());
    if (degrees) {
        m_apm_multiply(product, a, degree);
        m_apm_copy(a, product);
    }
    switch (function) {
    case Function::Sine:
        m_apmc_sin(re, im, 21, a, zero);
        break;
    case Function::Cosine:
        m_apmc_cos(re, im, 21, a, zero);
        break;
    case Function::Exponential:
        m_apmc_exp(re, im, 21, a, zero);
        break;
    case Function::Square:
        m_apm_pow(re, 21, a, two);
        break;
    }
    return qv::rounded::readNearest(re);
}

bool fastWay(Function function, double x, bool degrees, double& result) {
    switch (function) {
    case Function::Sine:
        return qv::fastpath::sine(x, degrees, result);
    case Function::Cosine:
        return qv::fastpath::cosine(x, degrees, result);
    case Function::Exponential:
        return qv::fastpath::exponential(x, result);
    case Function::Square:
        return qv::fastpath::square(x, result);
    }
    return false;
}

class FastElementary : public ::testing::Test {
protected:
    FastElementary() { m_apmc_init(); }
    ~FastElementary() override { m_apmc_done(); }

    void expectSameDigits(Function function, const std::vector<double>& xs, bool degrees) {
        int decided = 0, same = 0;
        for (double x : xs) {
            double fast = 0;
            if (!fastWay(function, x, degrees, fast)) {
                continue;
            }
            ++decided;
            double reference = decimalWay(function, x, degrees);
            // The same 14 digits, and the same double or its neighbour.
            qv::rounded::OperandDigits a = qv::rounded::operandDigits(fast);
            qv::rounded::OperandDigits b = qv::rounded::operandDigits(reference);
            ASSERT_TRUE(a.n == b.n && a.k == b.k &&
                        (fast == reference || std::nextafter(fast, reference) == reference))
                << "function " << static_cast<int>(function) << " at " << x << ": " << fast
                << " vs " << reference;
            same += std::memcmp(&fast, &reference, sizeof fast) == 0 ? 1 : 0;
        }
        // Most arguments are decided without the decimal library (all but about one in 200
        // up to 10; sines and cosines of arguments beyond a few thousand, whose conversion to
        // binary alone errs by more than a double's unit, take the decimal way), and nearly
        // every answer is the decimal way's double itself.
        EXPECT_GT(decided, static_cast<int>(xs.size()) * 3 / 4);
        EXPECT_GT(same, decided * 9 / 10);
    }

    static std::vector<double> arguments(double low, double high, bool logarithmic, int count) {
        std::mt19937_64 random(12345);
        std::uniform_real_distribution<double> uniform(logarithmic ? std::log(low) : low,
                                                       logarithmic ? std::log(high) : high);
        std::vector<double> xs;
        for (int i = 0; i < count; ++i) {
            double u = uniform(random);
            double x = logarithmic ? std::exp(u) : u;
            xs.push_back(i % 2 == 0 || !logarithmic ? x : -x);
        }
        return xs;
    }
};

TEST_F(FastElementary, TrigonometryInRadiansAndDegrees) {
    std::vector<double> xs = arguments(-10, 10, false, 4000);
    std::vector<double> wide = arguments(1e-12, 1e5, true, 3000);
    xs.insert(xs.end(), wide.begin(), wide.end());
    for (double special : {0.0, 1.0, 0.5, 3.14159265358979, 1.5707963267949, 6.28318530717959, 1e-7,
                           2.0000000000000004, 0.999999999999999, 100.0, 1234.5678}) {
        xs.push_back(special);
        xs.push_back(-special);
    }
    for (bool degrees : {false, true}) {
        expectSameDigits(Function::Sine, xs, degrees);
        expectSameDigits(Function::Cosine, xs, degrees);
    }
    std::vector<double> angles = {30, 45, 60, 90, 180, 270, 360, -30, 150, 1e5};
    for (double a : angles) {
        double fast = 0;
        if (qv::fastpath::sine(a, true, fast)) {
            EXPECT_EQ(fast, decimalWay(Function::Sine, a, true)) << a;
        }
    }
}

TEST_F(FastElementary, ExponentialAndSquare) {
    std::vector<double> xs = arguments(-30, 30, false, 4000);
    std::vector<double> wide = arguments(1e-12, 690, true, 3000);
    xs.insert(xs.end(), wide.begin(), wide.end());
    for (double special : {0.0, 1.0, -1.0, 1e-9, 0.5, 2.0, 700.0, -700.0}) {
        xs.push_back(special);
    }
    expectSameDigits(Function::Exponential, xs, false);
    std::vector<double> squares = arguments(1e-100, 1e100, true, 5000);
    for (double special : {1.0, 3.0, 0.1, 1.4142135623731, 99999999999999.0, 1.5e-5}) {
        squares.push_back(special);
    }
    expectSameDigits(Function::Square, squares, false);
}

} // namespace
