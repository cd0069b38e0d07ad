// The notice of files that would not open. One file gets its own message; several (a
// burst of files handed over or dropped while the program was busy) get one notice that
// lists them by reason, so that the user answers once however many there were.
#include "platform/win/profile/filestore.h"
#include "qvcommon/commontools.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"

#include <array>

namespace {

constexpr unsigned noticeFlags = MB_TASKMODAL | MB_ICONEXCLAMATION;
// The names a notice lists for each reason; the rest are counted.
constexpr std::size_t listedNames = 12;

using TOpenRefusal = TZentorClient::TOpenRefusal;

struct TRefusalText {
    TOpenRefusal Refusal;
    int SingleId; // the message of one file, filled with its name
    int SingleCaption;
    int ListId; // what follows the names in the notice of several files
};

constexpr std::array<TRefusalText, 4> refusalTexts{{
    {TOpenRefusal::Missing, qv::str::FileNotFoundMake, qv::str::OpenFile,
     qv::str::TheseFilesNotFound},
    {TOpenRefusal::Unreadable, 0, 0, qv::str::TheseFilesCouldNot},
    {TOpenRefusal::AlreadyOpen, qv::str::FileAlreadyOpenFile, qv::str::OpenFile,
     qv::str::TheseFilesAlreadyOpen},
    {TOpenRefusal::TooMany, qv::str::ReachedMathEditorWindowLimit, qv::str::ClientWindowManager,
     qv::str::ReachedMathEditorWindowLimitThese},
}};

std::string loaded(int id) {
    const char* text = qv::res::LoadString(id);
    return text ? text : "";
}

} // namespace

void TZentorClient::ShowOpenRefusals(
    const std::vector<std::pair<TOpenRefusal, std::string>>& refusals) {
    if (refusals.empty())
        return;
    if (refusals.size() == 1) {
        for (const TRefusalText& text : refusalTexts) {
            if (text.Refusal != refusals.front().first)
                continue;
            // A file that is not one Quarvel reads is named with the reason (the notice
            // shows also when the file has become readable since it was refused).
            if (text.Refusal == TOpenRefusal::Unreadable)
                ShowFileNotOpened(refusals.front().second,
                                  qv::win::checkReadableFile(refusals.front().second));
            else if (text.Refusal == TOpenRefusal::TooMany)
                App.DispMessageBox(App.GetFrame(), text.SingleId, text.SingleCaption, noticeFlags);
            else
                App.DispMessageBox(App.GetFrame(), text.SingleId, refusals.front().second.c_str(),
                                   text.SingleCaption, noticeFlags);
        }
        return;
    }
    std::string notice;
    for (const TRefusalText& text : refusalTexts) {
        std::size_t count = 0;
        std::string names;
        for (const auto& [refusal, name] : refusals) {
            if (refusal != text.Refusal)
                continue;
            if (++count <= listedNames)
                names += "\"" + name + "\"\n";
        }
        if (count == 0)
            continue;
        if (count > listedNames) {
            std::string more = loaded(qv::str::AndMore);
            if (std::size_t at = more.find("%d"); at != std::string::npos)
                more.replace(at, 2, std::to_string(count - listedNames));
            names += more + "\n";
        }
        if (!notice.empty())
            notice += "\n";
        notice += names + loaded(text.ListId) + "\n";
    }
    notice.pop_back();
    App.DispMessageBox(App.GetFrame(), notice.c_str(), qv::str::OpenFile, noticeFlags);
}
