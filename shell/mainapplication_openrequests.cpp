// Files asked for from outside the work in hand: handed over by a later start, dropped on
// the program, chosen from the recent files. Loads, saves and long computations process
// waiting messages, and modal steps run their own loops; a document opened from there
// would open in the middle of that work. So such files wait in turn until the program is
// idle, and those that will not open are told in one notice, however many came, each
// file once however often it came.
#include "platform/owl/pumpstate.h"
#include "platform/win/services/singleinstance.h"
#include "qvcommon/commontools.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/progressdialog.h"

#include <QApplication>

#include <unordered_set>
#include <utility>

namespace {

// How soon a busy program looks again whether it has become idle.
constexpr int busyRetryMs = 100;

} // namespace

void TZentorApp::EvDropFiles(const TDropInfo& dropInfo) {
    AddFiles(dropInfo.Files);
}

void TZentorApp::AddFiles(const std::vector<std::string>& files) {
    RequestOpenFiles(files, false);
}

void TZentorApp::CmFileSelected(int commandId) {
    std::string file = GetMenuText(commandId);
    if (!file.empty())
        RequestOpenFiles({file}, false);
}

bool TZentorApp::ListenForLaterStarts(qv::win::SingleInstance& instance) {
    HandOvers = &instance;
    return instance.Listen([this](const std::string& file) { OpenHandedOverFile(file); });
}

void TZentorApp::EndHandOvers() {
    if (qv::win::SingleInstance* handOvers = std::exchange(HandOvers, nullptr))
        handOvers->StopTakingHandOvers();
    OpenWaitingFiles();
}

void TZentorApp::OpenHandedOverFile(const std::string& fileName) {
    RequestOpenFiles(
        fileName.empty() ? std::vector<std::string>{} : std::vector<std::string>{fileName}, true);
}

void TZentorApp::RequestOpenFiles(const std::vector<std::string>& files, bool comeToFront) {
    WaitingFiles.insert(WaitingFiles.end(), files.begin(), files.end());
    ComeToFrontWaiting = ComeToFrontWaiting || comeToFront;
    OpenWaitingFiles();
}

bool TZentorApp::IsBusy() const {
    // The computation-error notice stays until the user's next action and holds nothing
    // up; the progress dialog of a load, a save or a computation does.
    bool progressShown = ProgressDialog && ProgressDialog->IsWindow() && !ErrorNoticeShown;
    return OpeningWaitingFiles || IsPumpingWaitingMessages() || ModalDepth() > 0 || progressShown ||
           QApplication::activeModalWidget() != nullptr;
}

void TZentorApp::OpenWaitingFiles() {
    if (WaitingFiles.empty() && !ComeToFrontWaiting)
        return;
    if (Closing) {
        // A later start handed its files to this program as it was ending: they open in a
        // program started anew rather than with this one, which the user no longer sees.
        if (ComeToFrontWaiting)
            ExecuteProcess(ProgramFolder + ProgramFileName,
                           std::vector<std::string>(WaitingFiles.begin(), WaitingFiles.end()), 0);
        WaitingFiles.clear();
        ComeToFrontWaiting = false;
        return;
    }
    // Before start-up has made the frame and the client, start-up itself opens them.
    if (!Frame || !Frame->IsWindow() || !Client || IsBusy()) {
        WaitingFilesTimer.start(busyRetryMs);
        return;
    }
    OpeningWaitingFiles = true;
    if (ComeToFrontWaiting) {
        ComeToFrontWaiting = false;
        if (Frame->IsIconic())
            Frame->Show(SW_RESTORE);
        Frame->BringWindowToTop();
    }
    // Loading a file processes waiting messages: files that come meanwhile join the turn.
    std::vector<std::pair<TZentorClient::TOpenRefusal, std::string>> refusals;
    std::unordered_set<std::string> refused;
    while (!WaitingFiles.empty() && !Closing) {
        std::string file = std::move(WaitingFiles.front());
        WaitingFiles.pop_front();
        // A burst may name a file many times: one that was refused in this turn is told
        // once, not tried again.
        if (refused.contains(file))
            continue;
        TZentorClient::TOpenRefusal refusal = Client->OpenFileQuietly(file);
        if (refusal != TZentorClient::TOpenRefusal::None) {
            refused.insert(file);
            refusals.emplace_back(refusal, std::move(file));
        }
    }
    OpeningWaitingFiles = false;
    // Files that come while the notice is up wait for it to close.
    if (!Closing)
        Client->ShowOpenRefusals(refusals);
    if (!WaitingFiles.empty() || ComeToFrontWaiting)
        WaitingFilesTimer.start(0);
}
