/*
 * Fills the placeholders of a message and shows it through the message sink, and builds the longer
 * texts that need more than a fixed string. Warnings and information take the same path and differ
 * only in their icon. The save title and the list of lost lines are returned as strings for the
 * caller to show.
 */
#include "worksheet/document/documentmessages.h"

#include "engine/messagetext.h"
#include "numerics/messagesink.h"
#include "platform/win/profile/utf8encoding.h"

#include <filesystem>

namespace docmsg {

namespace {

void showWithIcon(const Message& message, const Message& caption,
                  std::initializer_list<std::string_view> texts, unsigned icon) {
    // Only the message has its placeholders filled; the caption's text is passed on as it stands.
    qv::showMessage(qv::formatMessage(message.text, texts), caption.text, icon | qv::MB_TASKMODAL);
}

} // namespace

void Show(const Message& message, const Message& caption,
          std::initializer_list<std::string_view> texts) {
    showWithIcon(message, caption, texts, qv::MB_ICONEXCLAMATION);
}

void Inform(const Message& message, const Message& caption,
            std::initializer_list<std::string_view> texts) {
    showWithIcon(message, caption, texts, qv::MB_ICONINFORMATION);
}

std::string SaveAsTitle(qv::win::ReadingDoubt doubt, std::string_view path) {
    // The title names the file without its folders.
    const std::string name = "\"" + std::filesystem::path(path).filename().string() + "\"";
    // There is no default case: `none` leaves the switch and gets the plain title at the end.
    switch (doubt) {
    case qv::win::ReadingDoubt::none:
        break;
    case qv::win::ReadingDoubt::leftOut:
        return "Save As - " + name +
               " was not read whole: it is written only under a name you give";
    case qv::win::ReadingDoubt::twoForms:
        return "Save As - " + name + " was read in two encodings and is written in UTF-8";
    case qv::win::ReadingDoubt::mixed:
        return "Save As - " + name + " mixes UTF-8 with Western bytes and is written in UTF-8";
    case qv::win::ReadingDoubt::utf16Unmarked:
        return "Save As - " + name +
               " was read as UTF-16 by a guess (it has no byte-order "
               "mark) and is written in UTF-8";
    }
    return "Save As";
}

std::string ListedLines(const std::vector<std::string>& lines, std::size_t shown) {
    // Wide enough for a file path and a key with its value; a longer line is cut.
    constexpr std::size_t widest = 300;
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < shown; ++i) {
        const std::string_view line = qv::win::utf8Prefix(lines[i], widest);
        text +=
            (i == 0 ? "" : "\n") + std::string(line) + (line.size() < lines[i].size() ? "..." : "");
    }
    // 25 lines with `shown` at 20 give 20 lines and "and 5 more."; exactly 20 give no such ending.
    if (lines.size() > shown)
        text += "\nand " + std::to_string(lines.size() - shown) + " more.";
    return text;
}

} // namespace docmsg
