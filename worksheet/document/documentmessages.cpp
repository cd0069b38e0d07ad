#include "documentmessages.h"

#include "messagesink.h"
#include "messagetext.h"

namespace docmsg {

void Show(const Message& message, const Message& caption,
          std::initializer_list<std::string_view> texts) {
    qv::showMessage(qv::formatMessage(message.text, texts), caption.text,
                    qv::MB_ICONEXCLAMATION | qv::MB_TASKMODAL);
}

} // namespace docmsg
