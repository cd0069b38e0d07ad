// The application's one progress dialog, its busy animation and the computation-error
// notice. The animation is a timer of the interface thread: each tick moves the gauge on
// by 2 %, from 2 to 100 and round again.
#include "resources/shellids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/progressdialog.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// How long the progress dialog is waited for to be shown by the window system before the
// work goes on without its picture (a window manager that is stopped maps nothing).
constexpr int progressShowLimitMs = 2000;

} // namespace

void TZentorApp::OpenProgressDialog(bool animated, bool hideCancel, bool hideGauge, int dialogId) {
    if (!ProgressDialog)
        ProgressDialog = std::make_unique<TProgressDialog>(Frame, dialogId);
    ProgressDialog->SetHideCancel(hideCancel);
    ProgressDialog->SetHideGauge(hideGauge);
    if (!ProgressDialog->IsWindow())
        ProgressDialog->Create();
    if (animated && !ProgressTimer.isActive()) {
        GaugeStep = 0;
        ProgressTimer.start();
    }
}

void TZentorApp::SetProgressDialogCaption(const char* text) {
    if (ProgressDialog && ProgressDialog->IsWindow())
        ProgressDialog->SetCaption(text);
}

// The waiting messages are processed after the dialog's call has returned: what they do
// may close the dialog (and, when it does, later calls find none).
void TZentorApp::SetProgressDialogPercent(int percent) {
    if (ProgressDialog && ProgressDialog->IsWindow() && ProgressDialog->SetPercent(percent))
        PumpWaitingMessages();
}

void TZentorApp::SetProgressDialogText(const char* text) {
    if (ProgressDialog && ProgressDialog->IsWindow() && ProgressDialog->SetText(text))
        PumpWaitingMessages();
}

void TZentorApp::SetProgressDialogInfo(const char* text, int percent) {
    SetProgressDialogText(text);
    SetProgressDialogPercent(percent);
}

void TZentorApp::DrawProgressDialogNow() {
    if (!ProgressDialog || !ProgressDialog->IsWindow())
        return;
    // A window just shown is painted once the window system has mapped it; until then a
    // picture drawn is lost, and the dialog would stay an empty frame.
    const QPointer<QWidget> window = ProgressDialog->GetHandle();
    const auto shownOrGone = [&window] {
        QWindow* handle = window ? window->windowHandle() : nullptr;
        return !handle || !window->isVisible() || handle->isExposed();
    };
    PumpMessagesUntil(shownOrGone, progressShowLimitMs);
    if (window && window->isVisible())
        window->repaint();
}

bool TZentorApp::ProgressCancelled() const {
    return ProgressDialog && ProgressDialog->IsWindow() && ProgressDialog->IsCancelled();
}

void TZentorApp::IncProgressDialog() {
    if (!ProgressDialog || !ProgressDialog->IsWindow()) {
        KillProgressTimer();
        return;
    }
    if (GaugeStep >= 100)
        GaugeStep = 0;
    GaugeStep += 2;
    ProgressDialog->ShowPercent(GaugeStep);
}

void TZentorApp::KillProgressTimer() {
    ProgressTimer.stop();
}

void TZentorApp::CloseProgressDialog() {
    // Messages processed inside a long computation can bring a second call here.
    if (ClosingProgress)
        return;
    ClosingProgress = true;
    KillProgressTimer();
    if (ProgressDialog) {
        ProgressDialog->Destroy();
        ProgressDialog.reset();
    }
    ClosingProgress = false;
}

void TZentorApp::OpenErrorDialog(const char* text) {
    if (!text)
        return;
    OpenProgressDialog(false, true, true, qv::dlg::SyntaxCheckProgress);
    SetProgressDialogText(text);
    SetProgressDialogCaption(qv::res::LoadString(qv::str::ComputationError));
    ErrorNoticeShown = true;
}

void TZentorApp::CloseErrorDialog() {
    if (!ErrorNoticeShown)
        return;
    CloseProgressDialog();
    ErrorNoticeShown = false;
}
