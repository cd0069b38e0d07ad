/*
 * Keeps a single sink pointer that setMessageSink swaps, returning the old one, and that
 * showMessage forwards to, answering IDOK when it is null.
 */
#include "numerics/messagesink.h"

namespace qv {

namespace {
MessageSink* installedSink = nullptr;
}

MessageSink* messageSink() {
    return installedSink;
}

MessageSink* setMessageSink(MessageSink* sink) {
    MessageSink* previous = installedSink;
    installedSink = sink;
    return previous;
}

int showMessage(const std::string& text, const std::string& caption, unsigned flags) {
    return installedSink ? installedSink->show(text, caption, flags) : IDOK;
}

} // namespace qv
