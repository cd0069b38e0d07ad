/*
 * Keeps one document's MDI frame in step with the client's document list and the tool bar. The
 * constructor gives the hub its frame, SetupWindow enters the frame in the list and CleanupWindow
 * takes it out. Between those two, activation leads to SetWindowFocus, which makes the document
 * current and shows its state on the tool bar. Listed guards that path, so an activation before
 * listing or after removal changes nothing.
 */
#include "shell/documentframe.h"

#include "resources/commandids.h"
#include "shell/documentclient.h"
#include "shell/documenthub.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"

TDocumentFrame::TDocumentFrame(TZentorClient& client, const char* title, TDocumentHub* hub)
    : TMDIChild(client, title, hub), Client(client) {
    hub->SetComLineChild(this);
}

TDocumentHub* TDocumentFrame::GetComLineWindow() const {
    return dynamic_cast<TDocumentHub*>(GetClientWindow());
}

void TDocumentFrame::SetupWindow() {
    TMDIChild::SetupWindow();
    Client.addComLineChildPtr(this);
    Listed = true;
}

// The document leaves the list when its window goes (not when it is only asked whether
// it may close: another document may still refuse).
void TDocumentFrame::CleanupWindow() {
    if (Listed) {
        // Cleared before the removal, so that a focus request arriving during it returns early and
        // a second clean-up does not take the frame out twice.
        Listed = false;
        Client.deleteComLineChildPtr(this);
        TZentorApp* app = TZentorApp::GetZentorApp();
        if (app && !app->IsClosing()) {
            app->PlayWaveFile(this, "Click.wav");
            // Counted after the removal, so 0 means that this was the last document.
            if (Client.GetComLineCount() == 0) {
                if (TZentorFrame* frame = app->GetFrame())
                    frame->RemoveComLineGadgets();
                Client.CloseCalculator();
            }
        }
    }
    TMDIChild::CleanupWindow();
}

void TDocumentFrame::EvMDIActivate(bool active) {
    if (active && Listed)
        SetWindowFocus();
}

void TDocumentFrame::SetWindowFocus() {
    // A document on its way out (its panes' clean-up may ask for it) is current no more.
    if (!Listed || IsGoing())
        return;
    TDocumentHub* hub = GetComLineWindow();
    // Read before SetCurrentComLineChild below: afterwards the client would answer with this
    // document, and the manager dialogs of the one being left would stay open.
    TDocumentHub* previous = Client.GetCurrentComLineWindow();
    if (previous && previous != hub)
        previous->CloseManagerDialogs();
    Client.SetCurrentComLineChild(this);
    TZentorFrame* frame = TZentorApp::GetZentorApp()->GetFrame();
    if (!frame || !hub)
        return;
    frame->SetWindowInComboBox(Client.getComLineWindowIdx(hub));
    frame->PressButton(qv::cmd::ShowGraphWindow, hub->IsGraphWindowShown());
    frame->PressButton(qv::cmd::CalculusUtility, hub->IsCalculusOpen());
    frame->PressButton(qv::cmd::MathToolsUtility, hub->IsMathToolsOpen());
    frame->PressButton(qv::cmd::QuickGraphUtility, hub->IsQuickGraphOpen());
    frame->PressButton(qv::cmd::Fractions, hub->GetFractionDisplay());
}

QWidget* TDocumentFrame::GetDefaultFocus() const {
    TDocumentHub* hub = GetComLineWindow();
    TWindow* pane = hub ? hub->GetMainPane() : nullptr;
    return pane ? pane->GetHandle() : nullptr; // none yet while the document opens
}

TBmpMenu* TDocumentFrame::GetBmpMenu() const {
    TZentorFrame* frame = TZentorApp::GetZentorApp()->GetFrame();
    return frame ? &frame->GetBmpMenu() : nullptr;
}
