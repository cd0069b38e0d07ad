// The fast path of the rounded operations against the text path that states the rule, on
// random operands of every kind: equal results, to the last bit.
#include "numerics/roundeddecimal.h"

#include "platform/mapm/mapm_value.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using qv::rounded::Operation;
using qv::rounded::Pair;

constexpr int kRounds = 40000;

bool sameBits(long double a, long double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

std::string show(long double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", v);
    return text;
}

// Sources of operands, each a kind the fast path must handle like the text path.
class Operands {
public:
    explicit Operands(unsigned seed) : engine_(seed) {}

    double next(int kind) {
        switch (kind) {
        case 0: { // any finite double, by its bits
            double d = 0;
            do {
                uint64_t bits = engine_();
                std::memcpy(&d, &bits, sizeof d);
            } while (!std::isfinite(d));
            return d;
        }
        case 1: // everyday magnitudes
            return signedValue(std::pow(10.0, uniform(-12, 16)));
        case 2: { // short decimals such as 12.375 or -0.0025
            int64_t n = std::uniform_int_distribution<int64_t>(-999999, 999999)(engine_);
            return static_cast<double>(n) / std::pow(10.0, pick(0, 8));
        }
        case 3: { // values whose 15th digit is a tie or next to one
            static const double special[] = {100000000000005.0,
                                             100000000000015.0,
                                             1.00000000000005,
                                             9.99999999999995,
                                             99999999999999.5,
                                             0.5,
                                             2.5,
                                             1e-300,
                                             4.9e-324,
                                             -2.2250738585072014e-308,
                                             1.7976931348623157e308,
                                             0.0,
                                             -0.0,
                                             123456789012345.0,
                                             1e15,
                                             1e16};
            return special[pick(0, 15)] * (coin() ? 1 : -1);
        }
        default: { // integers of up to 17 digits
            int64_t n = std::uniform_int_distribution<int64_t>(-99999999999999999,
                                                               99999999999999999)(engine_);
            return static_cast<double>(n >> pick(0, 50));
        }
        }
    }

    long double nextLong(int kind) {
        if (kind == 0) {
            long double v = 0;
            do {
                unsigned char bytes[sizeof(long double)] = {};
                uint64_t m = engine_() | (1ULL << 63);
                uint16_t e = static_cast<uint16_t>(engine_() & 0xffff);
                std::memcpy(bytes, &m, 8);
                std::memcpy(bytes + 8, &e, 2);
                std::memcpy(&v, bytes, sizeof v);
            } while (!std::isfinite(v));
            return v;
        }
        return next(kind) * (1 + static_cast<long double>(uniform(-1, 1)) * 1e-17L);
    }

    // Close to `v`, so a difference cancels most digits.
    double near(double v) {
        double w = v * (1 + uniform(-1e-12, 1e-12));
        return std::isfinite(w) ? w : v;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    std::mt19937_64& engine() { return engine_; }
    bool coin() { return pick(0, 1) == 1; }

private:
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(engine_);
    }
    double signedValue(double v) { return coin() ? v : -v; }

    std::mt19937_64 engine_;
};

TEST(RoundedDecimal, OperandTextIsWhatTheRuleWrites) {
    EXPECT_EQ(qv::rounded::operandText(0.1), "0.1");
    EXPECT_EQ(qv::rounded::operandText(1.0 / 3), "0.33333333333333");
    EXPECT_EQ(qv::rounded::operandText(100000000000005.0), "1e+14");
    EXPECT_EQ(qv::rounded::operandText(-2.5e-20), "-2.5e-20");
}

// n * 10^k of a number text, the trailing zeros of n dropped.
qv::rounded::OperandDigits digitsOfText(const std::string& text) {
    int64_t n = 0;
    int k = 0;
    bool point = false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        n = n * 10 + (text[i] - '0');
        k -= point ? 1 : 0;
    }
    if (i < text.size()) {
        k += std::stoi(text.substr(i + 1));
    }
    while (n != 0 && n % 10 == 0) {
        n /= 10;
        ++k;
    }
    return {text[0] == '-' ? -n : n, k};
}

// A result read back from its decimal and taken up again as an operand, as the next
// operation of a replay does: the operand taken from the remembered decimal is the one the
// rule writes, whatever the last digit (a 5 lies on a halfway point), with a carry into a
// new digit, and with decimals of fewer digits.
TEST(RoundedDecimal, AResultTakenUpAsAnOperandGivesTheRulesOperand) {
    Operands source(2718);
    for (int i = 0; i < kRounds; ++i) {
        int64_t m = 0;
        switch (source.pick(0, 2)) {
        case 0: // 15 digits
            m = std::uniform_int_distribution<int64_t>(100000000000000,
                                                       999999999999999)(source.engine());
            break;
        case 1: // 15 digits that round up into a 16th
            m = 999999999999990 + source.pick(0, 9);
            break;
        default: // fewer digits
            m = std::uniform_int_distribution<int64_t>(1, 99999999999999)(source.engine());
            break;
        }
        m = source.coin() ? m : -m;
        const int e = source.pick(-45, 30);
        const double d = static_cast<double>(qv::rounded::readDigits(m, e));
        if (!std::isnormal(d)) {
            continue;
        }
        // The result itself, and the result negated (a negated variable or result finds the
        // magnitude's decimal).
        for (double taker : {d, -d}) {
            qv::rounded::OperandDigits taken = qv::rounded::operandDigits(taker);
            qv::rounded::OperandDigits rule = digitsOfText(qv::rounded::operandText(taker));
            ASSERT_TRUE(taken.n == rule.n && taken.k == rule.k)
                << m << "e" << e << " read as " << show(d) << ", taken up as " << show(taker)
                << ": operand " << taken.n << "e" << taken.k << ", the rule's " << rule.n << "e"
                << rule.k;
        }
    }
}

TEST(RoundedDecimal, ComplexFastPathEqualsTheTextPath) {
    const Operation operations[] = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                    Operation::Divide};
    Operands source(12345);
    qv::MapmValueSet<6> work;
    for (int i = 0; i < kRounds; ++i) {
        int kind = source.pick(0, 4);
        double x = source.next(kind), y = source.next(source.pick(0, 4));
        double u = source.next(kind), v = source.pick(0, 3) == 0 ? 0.0 : source.next(kind);
        if (source.pick(0, 5) == 0) {
            u = source.near(x);
            v = source.near(y);
        }
        for (Operation op : operations) {
            if (op == Operation::Divide && u == 0 && v == 0) {
                continue;
            }
            Pair fast;
            if (!qv::rounded::complexFast(op, x, y, u, v, fast)) {
                continue;
            }
            Pair text = qv::rounded::complexByText(op, x, y, u, v, work.data());
            ASSERT_TRUE(sameBits(fast.re, text.re) && sameBits(fast.im, text.im))
                << "operation " << static_cast<int>(op) << " on (" << show(x) << ", " << show(y)
                << ") and (" << show(u) << ", " << show(v) << "): fast (" << show(fast.re) << ", "
                << show(fast.im) << "), text (" << show(text.re) << ", " << show(text.im) << ")";
        }
    }
}

TEST(RoundedDecimal, RealFastPathEqualsTheTextPath) {
    const Operation operations[] = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                    Operation::Divide};
    Operands source(777);
    qv::MapmValueSet<6> work;
    for (int i = 0; i < kRounds; ++i) {
        long double a = source.nextLong(source.pick(0, 4));
        bool close = source.pick(0, 5) == 0 && std::fabs(a) < 1e300L;
        long double b =
            close ? source.near(static_cast<double>(a)) : source.nextLong(source.pick(0, 4));
        std::string ta = qv::rounded::operandText(a), tb = qv::rounded::operandText(b);
        for (Operation op : operations) {
            long double fast = 0;
            if (!qv::rounded::realFast(op, a, b, fast)) {
                continue;
            }
            long double text = qv::rounded::realByText(op, ta.c_str(), tb.c_str(), work.data());
            ASSERT_TRUE(sameBits(fast, text) || (std::isinf(fast) && std::isinf(text)))
                << "operation " << static_cast<int>(op) << " on " << ta << " and " << tb
                << ": fast " << show(fast) << ", text " << show(text);
        }
        M_APM x = work[0];
        m_apm_set_string(x, ta.c_str());
        m_apm_absolute_value(x, x);
        ASSERT_TRUE(sameBits(qv::rounded::absoluteFast(a), qv::rounded::readBack(x, nullptr)))
            << "abs of " << ta;
    }
}

TEST(RoundedDecimal, FastPathTakesEverydayOperands) {
    // The replay of recorded expressions relies on the fast path for ordinary numbers.
    Pair result;
    EXPECT_TRUE(qv::rounded::complexFast(Operation::Divide, 1.0 / 3, 2.7, -0.125, 4e5, result));
    EXPECT_TRUE(qv::rounded::complexFast(Operation::Multiply, 123456.789, -1e-6, 3.25, 7, result));
    EXPECT_TRUE(qv::rounded::complexFast(Operation::Add, 1e12, 1e-12, 0.1, 0.2, result));
}

} // namespace
