// A message sink for tests: installed for its lifetime, it records every message box the
// code under test asks for and answers with a chosen button.
#pragma once

#include "numerics/messagesink.h"

#include <ostream>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    std::string caption;
    unsigned flags = 0;
    bool operator==(const RecordedMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RecordedMessage& message) {
    return out << "{\"" << message.text << "\", \"" << message.caption << "\", 0x" << std::hex
               << message.flags << std::dec << "}";
}

class RecordingSink : public qv::MessageSink {
public:
    std::vector<RecordedMessage> messages;
    int answer = qv::IDOK;

    RecordingSink() : previous(qv::setMessageSink(this)) {}
    ~RecordingSink() override { qv::setMessageSink(previous); }
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    int show(const std::string& text, const std::string& caption, unsigned flags) override {
        messages.push_back({text, caption, flags});
        return answer;
    }

private:
    qv::MessageSink* previous;
};
