// The math editor's document file: the first Read of a document loads its file, every
// later one gives back the text that the closed pane kept; Write saves the text (from the
// window, or the kept text while the pane is closed) with everything else the document
// keeps. The application's progress dialog shows how far either has come.
#include "engine/graphdata.h"
#include "engine/parser.h"
#include "platform/owl/inputhold.h"
#include "resources/shellids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/progressdialog.h"
#include "worksheet/document/documentfile.h"
#include "worksheet/document/documentmessages.h"
#include "worksheet/documentwindow.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheetframe.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace {

// The share of a load's progress that reading the file takes; showing the text in the
// editor takes the rest.
constexpr int kReadingShare = 40;
// The share of a save's progress that collecting the text from the editor takes; writing
// the file takes the rest.
constexpr int kCollectingShare = 80;

// Called between the pieces of a loaded text (a test seam).
std::function<void()>& loadPieceHook() {
    static std::function<void()> hook;
    return hook;
}

// The progress dialog for one save or load, captioned with what it does, with the other
// windows held off while it is up: what they would do would act on a document that is
// being read or written. (The keys typed during a document's opening or save, but for Esc
// and Tab, do not reach the hold: they wait for the document, TZentorClient::OpenCheckedFile
// and Write below.) A step of the work may be given a share of the gauge: its percentages
// then move the gauge within it. The dialog and the hold go with this object, whichever way
// the work ends (done, cancelled, failed, or cut off by an exception).
class TProgressShown : public DocumentProgress {
public:
    // A press refused meanwhile shows text `waitNoticeId` on the dialog. With
    // `stopWhenExitAsked`, a close of the main window (which then waits until the dialog
    // has gone) cancels the work. `ended` is called once the dialog and the hold have gone.
    TProgressShown(TZentorApp* app, const std::string& caption, int waitNoticeId,
                   bool stopWhenExitAsked, std::function<void()> ended = {})
        : App(app), StopWhenExitAsked(stopWhenExitAsked), Ended(std::move(ended)) {
        if (!App)
            return;
        App->OpenProgressDialog(false, false, false, qv::dlg::Progress);
        App->SetProgressDialogCaption(caption.c_str());
        TProgressDialog* dialog = App->GetProgressDialog();
        Hold.emplace(dialog ? dialog->GetHandle() : nullptr,
                     [this, waitNoticeId] { SayOthersWait(waitNoticeId); });
    }
    ~TProgressShown() override {
        if (App)
            App->CloseProgressDialog();
        Hold.reset();
        if (Ended)
            Ended();
    }
    TProgressShown(const TProgressShown&) = delete;
    TProgressShown& operator=(const TProgressShown&) = delete;

    void SetText(const std::string& line) override {
        // Once the user was told to wait, that stays until the work ends: the steps'
        // lines follow each other too fast for the notice to be read between them.
        if (App && !ToldToWait)
            App->SetProgressDialogText(line.c_str());
    }
    void SetPercent(int percent) override {
        if (App)
            App->SetProgressDialogPercent(ShareStart + percent * Share / 100);
    }
    bool Cancelled() override {
        if (!App)
            return false;
        TZentorFrame* frame = App->GetFrame();
        return App->ProgressCancelled() ||
               (StopWhenExitAsked && Hold && frame && Hold->KeptCloseOf(frame->GetHandle()));
    }
    // The dialog shown and painted, for work that then goes a while without asking.
    void DrawNow() {
        if (App)
            App->DrawProgressDialogNow();
    }
    void SetShare(int start, int share) {
        ShareStart = start;
        Share = share;
    }

private:
    // While the refused event is delivered: the dialog's text line and its place change,
    // without processing waiting messages.
    void SayOthersWait(int noticeId) {
        QApplication::beep();
        TProgressDialog* dialog = App->GetProgressDialog();
        if (!dialog || !dialog->IsWindow())
            return;
        dialog->SetText(qv::res::LoadString(noticeId));
        ToldToWait = true;
        dialog->GetHandle()->raise();
        dialog->GetHandle()->activateWindow();
    }

    TZentorApp* App;
    bool StopWhenExitAsked;
    std::function<void()> Ended;
    std::optional<TInputHold> Hold;
    int ShareStart = 0;
    int Share = 100;
    bool ToldToWait = false;
};

} // namespace

bool TZentorMathEditorWindow::RunDocumentFile(bool reading, const std::string& path,
                                              std::string& text, DocumentProgress& progress) {
    TZentorComLineChild* frame = Hub ? Hub->GetFrame() : nullptr;
    DocumentFont fallbackFont;
    LinkList<GraphData> fallbackGraphs;
    DocumentContent content{text,
                            *DocumentParser,
                            frame ? frame->GetDocumentFont() : fallbackFont,
                            Parameters,
                            Hub ? Hub->GetGraphList() : fallbackGraphs,
                            KeptEntries};
    DocumentFile file(content, &progress);
    if (!reading)
        return file.Write(path);
    const bool read = file.Read(path);
    ReadDoubt = read ? file.Doubt() : qv::win::ReadingDoubt::none;
    return read;
}

void TZentorMathEditorWindow::SetLoadPieceHook(std::function<void()> hook) {
    loadPieceHook() = std::move(hook);
}

bool TZentorMathEditorWindow::Read(const char* fileName) {
    TZentorComLineChild* frame = Hub ? Hub->GetFrame() : nullptr;
    if (frame)
        frame->SetCaption(GetWindowCaption());
    if (Load != TLoad::Pending) {
        if (HeldText)
            SetWindowText(HeldText->c_str());
        else if (!TempFile.empty())
            TEditFile::Read(TempFile.c_str());
        CloseState = false;
        return true;
    }
    Load = TLoad::Loading;
    LoadCancelAsked = false;
    bool whole = false;
    {
        const std::string path = fileName ? fileName : FileName;
        // However the load ends, the editor stops loading: it holds the whole text or a
        // part of it (which is never saved, and closes without a question).
        TProgressShown progress(App, "Opening " + path, qv::str::WindowsWaitUntilOpen, true,
                                [this, &whole] { Load = whole ? TLoad::Whole : TLoad::Partial; });
        progress.SetShare(0, kReadingShare);
        std::string text;
        if (RunDocumentFile(true, path, text, progress) && !LoadCancelAsked && IsWindow()) {
            if (frame) {
                frame->FontChanged();
                // The editor takes the document's font before its text: a font changed under
                // a large text has every line measured again.
                frame->ApplyFont(*this);
            }
            if (Hub)
                Hub->TakeFirstGraphAsCurrent();
            progress.SetShare(kReadingShare, 100 - kReadingShare);
            whole = FillText(text, [this, &progress](int percent) {
                progress.SetPercent(percent);
                if (loadPieceHook())
                    loadPieceHook()();
                return !LoadCancelAsked && !progress.Cancelled();
            });
        }
    }
    if (!whole)
        return false;
    Play("Click.wav");
    return true;
}

bool TZentorMathEditorWindow::Write(const char* fileName) {
    const std::string path = fileName ? fileName : FileName;
    // The installation's files stay as shipped (in a build tree its folders are links
    // into the source checkout).
    if (App && App->IsInstallationFile(path)) {
        App->DispMessageBox(App->GetFrame(), qv::str::FolderBelongsInstallationWhose, path.c_str(),
                            qv::str::ProgramName, MB_TASKMODAL | MB_ICONEXCLAMATION);
        return false;
    }
    // Only the whole document is ever written over its file.
    if (RefuseSaveOfPart())
        return false;
    // The keys typed while the document is saved are meant for it: they wait until the save
    // has ended (saved, cancelled or failed), and then go into the editor in their order.
    // Taken by the progress window or refused by its hold, they would be lost.
    const QPointer<QWidget> typingInto = GetHandle();
    if (App)
        App->HoldTypedKeys();
    const auto released = qScopeGuard([this, &typingInto] {
        if (App)
            App->ReleaseTypedKeys(typingInto.data());
    });
    // The progress shows before the text is taken from the editor, which takes seconds for
    // a large text (its conversion asks between pieces whether to stop).
    TProgressShown progress(App, "Saving " + path, qv::str::WindowsWaitUntilSaved, false);
    progress.SetText(DocumentFile::SavingLine);
    // Qt gives a large text whole, which takes seconds before the first piece is converted.
    progress.DrawNow();
    progress.SetShare(0, kCollectingShare);
    const auto collecting = [&progress](int percent) {
        progress.SetPercent(percent);
        return !progress.Cancelled();
    };
    // The held text is the one of a pane that is closed; an open pane's may have changed.
    std::optional<std::string> text =
        IsWindow() ? CollectText(collecting) : HeldText.value_or(std::string());
    if (!text) {
        docmsg::Show(docmsg::NotSaved, docmsg::SaveFile);
        return false;
    }
    progress.SetShare(kCollectingShare, 100 - kCollectingShare);
    if (!RunDocumentFile(false, path, *text, progress))
        return false;
    if (IsWindow())
        ClearModify();
    return true;
}

void TZentorMathEditorWindow::ReadGlobalSettings() {
    if (App)
        ::ReadGlobalSettings(App->GetSettings(), *DocumentParser);
}

void TZentorMathEditorWindow::RunLongEdit(const std::string& caption, const std::string& line,
                                          int waitNoticeId,
                                          const std::function<void(const TEditProgress&)>& edit) {
    TProgressShown progress(App, caption, waitNoticeId, true);
    progress.SetText(line);
    edit([&progress](int percent) {
        progress.SetPercent(percent);
        return !progress.Cancelled();
    });
}
