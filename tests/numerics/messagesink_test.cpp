#include "messagesink.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordingSink : qv::MessageSink {
    std::vector<std::string> texts;
    int answer = qv::IDYES;
    int show(const std::string& text, const std::string&, unsigned) override {
        texts.push_back(text);
        return answer;
    }
};

TEST(MessageSink, ShowsThroughTheInstalledSinkAndRestoresThePreviousOne) {
    EXPECT_EQ(qv::showMessage("unseen", "caption", qv::MB_OK), qv::IDOK);

    RecordingSink sink;
    qv::MessageSink* previous = qv::setMessageSink(&sink);
    EXPECT_EQ(qv::showMessage("Division By Zero Encountered!", "Mathematics Error",
                              qv::MB_ICONEXCLAMATION),
              qv::IDYES);
    EXPECT_EQ(sink.texts, std::vector<std::string>{"Division By Zero Encountered!"});
    EXPECT_EQ(qv::setMessageSink(previous), &sink);
}

} // namespace
