/*
 * Checks how calculation faults are reported: the message is kept in the object, shown through the
 * message sink, and followed by a jump in the form of a thrown qv::RecoveryJump. SetSilent turns
 * off the showing and SetNoJump the throwing, and the message is kept in either case. The fixture
 * puts a recording sink in place for each test and restores the former one afterwards. Further
 * tests check that the object stays usable after a jump.
 */
#include "numerics/mathematics.h"

#include "numerics/messagesink.h"
#include "numerics/recovery.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct RecordingSink : qv::MessageSink {
    struct Box {
        std::string text;
        std::string caption;
        unsigned flags;
    };
    std::vector<Box> boxes;
    // Answers at once as if OK had been pressed, so no test waits for a user.
    int show(const std::string& text, const std::string& caption, unsigned flags) override {
        boxes.push_back({text, caption, flags});
        return qv::IDOK;
    }
};

class MathematicsErrors : public ::testing::Test {
protected:
    // The former sink has to come back in TearDown, because this one is destroyed with the fixture
    // and the program would be left with a dangling pointer.
    void SetUp() override { previous_ = qv::setMessageSink(&sink); }
    void TearDown() override { qv::setMessageSink(previous_); }

    RecordingSink sink;
    Mathematics math;

private:
    qv::MessageSink* previous_ = nullptr;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(MathematicsErrors, EachFaultReportsItsMessageAndJumps) {
    struct Case {
        const char* name;
        std::function<void(Mathematics&)> call;
        const char* message;
    };
    // The numbers sit just past a limit. Negative zero and 1e-308 both count as zero divisors. A
    // signed 64-bit integer ends near 9.22e18, so 1e19 and -9.3e18 are refused as arguments. 4e18
    // and 3e18 + 1 both fit but share no factor, so their least common multiple is their product,
    // about 1.2e37. The matrix asks for 2^40 rows of 2^40 elements, 2^80 in all, a count that
    // itself overflows 64 bits.
    const Case cases[] = {
        {"complex_div by 0",
         [](Mathematics& m) {
             m.complex_div({1, 1}, {0, -0.0});
         },
         "Division By Zero Encountered!"},
        {"real_div by 1e-308", [](Mathematics& m) { m.real_div(1, 1e-308L); },
         "Division By Zero Encountered!"},
        {"modulus of complex",
         [](Mathematics& m) {
             m.modulus({7, 1}, {3, 0});
         },
         "Modulus Operator ' % ' Can Not Be Used With Complex Numbers!"},
        {"modulus of a fraction",
         [](Mathematics& m) {
             m.modulus({7.5, 0}, {3, 0});
         },
         "Modulus Arguments Must Be Integers!"},
        {"modulus by 0",
         [](Mathematics& m) {
             m.modulus({7, 0}, {0, 0});
         },
         "Division By Zero Encountered!"},
        {"modulus beyond 64 bits",
         [](Mathematics& m) {
             m.modulus({1e19, 0}, {3, 0});
         },
         "Integer Arguments Are Out Of Range!"},
        {"gcd beyond 64 bits", [](Mathematics& m) { m.gcd(-9.3e18L, 6); },
         "Integer Arguments Are Out Of Range!"},
        {"lcm too large", [](Mathematics& m) { m.lcm(4e18L, 3e18L + 1); },
         "Integer Arguments Are Out Of Range!"},
        {"infinite operand",
         [](Mathematics& m) {
             m.complex_add({kInf, 0}, {1, 0});
         },
         "A Floating Point Overflow Has Occurred!"},
        {"NaN operand",
         [](Mathematics& m) {
             m.complex_mult({1, 0}, {0, kNaN});
         },
         "A Floating Point Overflow Has Occurred!"},
        {"infinite divisor", [](Mathematics& m) { m.real_div(1, -kInf); },
         "A Floating Point Overflow Has Occurred!"},
        {"result beyond long double", [](Mathematics& m) { m.real_mult(1e4000L, 1e4000L); },
         "A Floating Point Overflow Has Occurred!"},
        {"infinite value to decimal", [](Mathematics& m) { m.real_string(kInf, 5); },
         "A Floating Point Overflow Has Occurred!"},
        {"huge vector", [](Mathematics& m) { m.vector(1, std::numeric_limits<long>::max() / 2); },
         "Vector Memory Allocation Failure!"},
        {"huge matrix", [](Mathematics& m) { m.matrix(1, 1L << 40, 1, 1L << 40); },
         "Matrix Memory Allocation Failure!"},
    };
    for (const Case& c : cases) {
        sink.boxes.clear();
        // The object is shared by all cases and keeps its last message, so without this a case
        // that reported nothing could pass on the message of the one before.
        math.ClearLastError();
        EXPECT_THROW(c.call(math), qv::RecoveryJump) << c.name;
        EXPECT_TRUE(math.IsMathError()) << c.name;
        EXPECT_EQ(math.GetMathError(), c.message) << c.name;
        // Fatal, because the lines after it read the first box and there must be one.
        ASSERT_EQ(sink.boxes.size(), 1u) << c.name;
        EXPECT_EQ(sink.boxes[0].text, c.message);
        EXPECT_EQ(sink.boxes[0].caption, "Mathematics Error");
        EXPECT_EQ(sink.boxes[0].flags, qv::MB_OK | qv::MB_ICONEXCLAMATION);
    }
}

TEST_F(MathematicsErrors, SilentShowsNothingAndNoJumpReturns) {
    math.SetSilent(true);
    EXPECT_THROW(math.complex_div({1, 0}, {0, 0}), qv::RecoveryJump);
    EXPECT_TRUE(sink.boxes.empty());

    math.SetNoJump(true);
    math.ClearLastError();
    // With both switches set, the fault shows only in the kept message. The zero result alone
    // cannot be told from a genuine one, so a caller has to ask IsMathError or GetMathError.
    EXPECT_EQ(math.modulus({7, 0}, {0, 0}), (Complex{0, 0}));
    EXPECT_EQ(math.GetMathError(), "Division By Zero Encountered!");
    EXPECT_EQ(math.complex_add({kNaN, 0}, {1, 0}), (Complex{0, 0}));
    // The upper bound is below the lower one. This is reported as a failed allocation, and null is
    // returned.
    EXPECT_EQ(math.vector(5, 1), nullptr);
    EXPECT_EQ(math.GetMathError(), "Vector Memory Allocation Failure!");

    math.ClearLastError();
    EXPECT_FALSE(math.IsMathError());
    EXPECT_EQ(math.GetMathError(), "");
    EXPECT_EQ(math.complex_add({1, 2}, {3, 4}), (Complex{4, 6}));
    EXPECT_FALSE(math.IsMathError());
}

TEST_F(MathematicsErrors, AJumpLeavesTheObjectWhole) {
    // The working values are given back on the way out, and the object keeps working.
    math.InitMapmValues();
    // The working values are taken at this point. The jump has to release them, or the
    // InitMapmValues that follows would throw.
    EXPECT_THROW(math.math_exception(Mathematics::DivisionByZero), qv::RecoveryJump);
    EXPECT_NO_THROW(math.InitMapmValues());
    EXPECT_THROW(math.InitMapmValues(), std::logic_error); // taken twice: a fault, no waiting
    math.SetMapmValue(2.5, math.WorkingValue(0));
    EXPECT_EQ(m_apm_compare(math.WorkingValue(0), qv::MapmValue("2.5")), 0);
    // An infinite value has no decimal form, so the call jumps, and the target must read as zero
    // afterwards.
    EXPECT_THROW(math.SetMapmValue(kInf, math.WorkingValue(1)), qv::RecoveryJump);
    EXPECT_EQ(m_apm_sign(math.WorkingValue(1)), 0);
    math.FreeMapmValues();
    // A second release in a row must do no harm, and ordinary operations have to work after it.
    math.FreeMapmValues();
    EXPECT_EQ(math.complex_div({1, 0}, {4, 0}), (Complex{0.25, 0}));
    // A number that names no known fault gives a standard exception and not a RecoveryJump, so it
    // cannot pass for a calculation error.
    EXPECT_THROW(math.math_exception(99), std::out_of_range);
}

TEST_F(MathematicsErrors, TheMissingSymbolicLibraryChangesNothing) {
    // A failed load is told only by the return value: no error is kept, no box is shown, and
    // unloading afterwards is allowed although nothing was loaded.
    EXPECT_FALSE(math.LoadSymbolicDll("qvsymbolic", 1));
    EXPECT_FALSE(math.IsSymbolicLoaded());
    EXPECT_FALSE(math.IsMathError());
    EXPECT_TRUE(sink.boxes.empty());
    math.UnloadSymbolicDll();
    EXPECT_FALSE(math.IsSymbolicLoaded());
}

} // namespace
