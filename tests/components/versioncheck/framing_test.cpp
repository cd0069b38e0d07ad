/*
 * Covers the text protocol of the version check in both directions: building a frame with its
 * length line, reading the length and payload back, cutting a received stream into messages, and
 * parsing the message box command. Malformed input is expected to give empty or zero results.
 */
#include "components/versioncheck/framing.h"
#include "components/versioncheck/socketpoller.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::string kTerminator(kMessageTerminator);

TEST(Framing, BuildsTheFrameWithItsLengthLine) {
    const std::string frame = BuildMessage("abc", "QV_VK_03");
    // Eight characters of name, the bracket, one digit, the line feed, three of payload and the
    // closing bracket make 15. The payload starts at 8 + 1 + 1 + 1 = 11.
    EXPECT_EQ(frame.size(), 15u);
    EXPECT_EQ(frame, "QV_VK_03(3\nabc)");
    EXPECT_EQ(GetBinaryDataSize(frame), 3);
    EXPECT_EQ(GetBinaryDataStart(frame), 11u);

    const std::string longer = BuildMessage(std::string(123456, 'x'), "QV_VK_03");
    // The length line now has six digits; the other 11 characters are the name, both brackets and
    // the line feed.
    EXPECT_EQ(longer.size(), 123456u + 6 + 11);
    EXPECT_EQ(GetBinaryDataSize(longer), 123456);

    EXPECT_EQ(BuildMessage("", "QV_VK_03"), "");
    // This name has seven characters where the accepted ones have eight, and the result is an
    // empty frame.
    EXPECT_EQ(BuildMessage("abc", "QV_VK_3"), "");
    // A length of 1000000 needs seven digits, one more than the longest length line that the
    // reading side accepts.
    EXPECT_EQ(BuildMessage(std::string(1'000'000, 'x'), "QV_VK_03"), "");
}

TEST(Framing, ReadsOnlyAWellFormedLengthLineAndNeverBeyondThePayload) {
    // The size is the length as declared and the payload is what is really there, so the two may
    // disagree: 99 declared with three bytes present gives 99 and "2.0".
    struct Case {
        std::string frame; // without its closing ")"
        int size;
        std::string payload;
    };
    const std::vector<Case> cases = {
        {"QV_V_RPL(3\n2.0", 3, "2.0"},
        {"QV_V_RPL(123456\n" + std::string(5, 'p'), 123456, "ppppp"}, // clamped
        {"QV_V_RPL(99\n2.0", 99, "2.0"},                              // clamped
        {"QV_V_RPL(2\n2.0", 2, "2."},                                 // shorter than declared
        {"QV_V_RPL(1234567\n2.0", 0, ""},                             // line feed too late
        {"QV_V_RPL(\n2.0", 0, ""},                                    // no digits
        {"QV_V_RPL(-3\n2.0", 0, ""},                                  // not digits
        {"QV_V_RPL(3x\n2.0", 0, ""},
        {"QV_V_RPL(3", 0, ""}, // no line feed
        {"QV_V", 0, ""},
        {"QV_V_RPL(0\n", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetBinaryDataSize(c.frame), c.size) << c.frame;
        EXPECT_EQ(FramePayload(c.frame), c.payload) << c.frame;
    }
}

// The messages a splitter hands out for a stream given in chunks.
std::vector<std::string> split(const std::vector<std::string>& chunks) {
    MessageSplitter splitter;
    std::vector<std::string> messages;
    for (const std::string& chunk : chunks) {
        splitter.Append(chunk);
        // One chunk can complete several messages, so the splitter is drained before the next
        // chunk goes in.
        while (std::optional<std::string> message = splitter.Next())
            messages.push_back(*message);
    }
    return messages;
}

TEST(Framing, CutsTheStreamIntoMessagesOfAtMostTheReceiveUnit) {
    const std::string a2051(2051, 'a');
    const std::string b2060(2060, 'b');
    // The unit is 2054 bytes: 2051 fit whole, while 2060 come out as 2054 and the remaining 6.
    EXPECT_EQ(split({a2051 + kTerminator}), std::vector<std::string>{a2051});
    EXPECT_EQ(split({b2060 + kTerminator + "DONE" + kTerminator}),
              (std::vector<std::string>{std::string(2054, 'b'), std::string(6, 'b'), "DONE"}));

    // A terminator that begins in the last bytes of the unit still ends its message.
    const std::string c2052(2052, 'c');
    EXPECT_EQ(split({c2052 + kTerminator + "DONE" + kTerminator}),
              (std::vector<std::string>{c2052, "DONE"}));
    const std::string d2053(2053, 'd');
    EXPECT_EQ(split({d2053 + kTerminator + "DONE" + kTerminator}),
              (std::vector<std::string>{d2053, "DONE"}));

    // Chunks of any size, empty messages skipped, a partial message kept for later.
    const std::string stream = "DONE" + kTerminator + kTerminator + "PING1" + kTerminator + "tail";
    // With one byte per chunk, the splitter has to put everything together across chunk borders
    // and still find the same messages as in one piece. The text "tail" has no terminator and is
    // not handed out.
    std::vector<std::string> bytes;
    for (char c : stream)
        bytes.emplace_back(1, c);
    EXPECT_EQ(split(bytes), (std::vector<std::string>{"DONE", "PING1"}));
    EXPECT_EQ(split({stream}), (std::vector<std::string>{"DONE", "PING1"}));
}

TEST(Framing, ReadsTheServersMessageBoxCommand) {
    // The text starts after the first opening bracket and the fields are separated by tabs.
    EXPECT_EQ(ParseMessageBoxCommand("QV_MSGBX(Hello\tInfo\t64)"),
              (MessageBoxRequest{"Hello", "Info", 64}));
    // Brackets inside the text are kept, and a missing number counts as 0.
    EXPECT_EQ(ParseMessageBoxCommand("xxxM(a (b)\tc"), (MessageBoxRequest{"a (b)", "c", 0}));
    EXPECT_EQ(ParseMessageBoxCommand("xxxM(only text"), (MessageBoxRequest{"only text", "", 0}));
    EXPECT_EQ(ParseMessageBoxCommand("xxxM no bracket"), (MessageBoxRequest{}));
}

} // namespace
