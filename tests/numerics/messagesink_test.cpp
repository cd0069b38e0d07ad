/*
 * Checks that messages go to the installed sink, which records them and supplies the answer, and
 * that the sink is in force only as long as it lives.
 */
#include "numerics/messagesink.h"
#include "tests/support/recordingsink.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageSink, ShowsThroughTheInstalledSinkAndRestoresThePreviousOne) {
    // With no sink installed the call still returns, with IDOK.
    EXPECT_EQ(qv::showMessage("unseen", "caption", qv::MB_OK), qv::IDOK);
    {
        RecordingSink sink;
        sink.answer = qv::IDYES;
        EXPECT_EQ(qv::showMessage("Division By Zero Encountered!", "Mathematics Error",
                                  qv::MB_ICONEXCLAMATION),
                  qv::IDYES);
        EXPECT_EQ(sink.messages,
                  (std::vector<RecordedMessage>{{"Division By Zero Encountered!",
                                                 "Mathematics Error", qv::MB_ICONEXCLAMATION}}));
        EXPECT_EQ(qv::messageSink(), &sink);
    }
    EXPECT_EQ(qv::messageSink(), nullptr);
}

} // namespace
