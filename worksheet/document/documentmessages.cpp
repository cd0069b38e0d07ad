#include "worksheet/document/documentmessages.h"

#include "engine/messagetext.h"
#include "numerics/messagesink.h"

namespace docmsg {

void Show(const Message& message, const Message& caption,
          std::initializer_list<std::string_view> texts) {
    qv::showMessage(qv::formatMessage(message.text, texts), caption.text,
                    qv::MB_ICONEXCLAMATION | qv::MB_TASKMODAL);
}

} // namespace docmsg
