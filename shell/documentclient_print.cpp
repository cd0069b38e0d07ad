// The MDI client's Print, Print Setup, Print Preview and Options commands. Print and
// Print Preview work on the pane of the current document that last had the focus: the
// math editor prints its text under the document's name, a list pane its rows, and the
// graph window prints itself.
#include "platform/owl/commondialogs.h"
#include "platform/owl/editfile.h"
#include "platform/owl/focusreturn.h"
#include "platform/owl/listwindow.h"
#include "resources/commandids.h"
#include "shell/documentclient.h"
#include "shell/documenthub.h"
#include "shell/lineprintout.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/mathoptionspage.h"
#include "shell/mediaplayerpage.h"
#include "shell/precisionformatpage.h"
#include "shell/printpreview.h"
#include "shell/updatespage.h"

#include <QDialog>
#include <QHeaderView>
#include <QPrinter>
#include <QTreeWidget>

#include <cctype>

namespace {

// The margins of a page until the page set-up changes them, in millimetres.
constexpr double defaultMarginMm = 15;

std::string upperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The heading of a list pane's column ("Variables", "Functions"), or empty.
std::string listHeading(const TWindow& pane) {
    auto* tree = qobject_cast<QTreeWidget*>(pane.GetHandle());
    return tree && tree->headerItem() ? tree->headerItem()->text(0).toStdString() : std::string();
}

} // namespace

QPrinter& TZentorClient::GetPrinter() {
    if (!Printer) {
        Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Text keeps off the paper's edge: a printer offers only the few millimetres it
        // cannot print on, so the page starts with margins of its own, which the page
        // set-up then changes.
        Printer->setPageMargins(
            QMarginsF(defaultMarginMm, defaultMarginMm, defaultMarginMm, defaultMarginMm),
            QPageLayout::Millimeter);
    }
    return *Printer;
}

TWindow* TZentorClient::GetPrintPane() const {
    TDocumentHub* hub = GetCurrentComLineWindow();
    if (!hub)
        return nullptr;
    TWindow* pane = hub->GetFocusedPane();
    if (!pane || !pane->IsWindow())
        pane = hub->GetMathEditor();
    return pane;
}

std::unique_ptr<TLinePrintout> TZentorClient::MakePrintout(TWindow* pane) const {
    TDocumentHub* hub = GetCurrentComLineWindow();
    if (!hub || !pane || !pane->IsWindow())
        return nullptr;
    std::string title = hub->GetFileName();
    if (title.empty())
        title = hub->GetTitleString();
    const QFont font = pane->GetHandle()->font();
    if (TEditFile* editor = hub->GetMathEditor(); editor && pane == editor) {
        if (editor->GetNumLines() < 1)
            return nullptr;
        return std::make_unique<QvdPrintOut>(title, font, editor->GetWindowText(), title);
    }
    if (auto* list = dynamic_cast<TListWindow*>(pane)) {
        std::vector<std::string> rows;
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows.push_back(list->GetItemText(i, 0));
        return std::make_unique<TApxPrintout>("Print Preview", font, std::move(rows));
    }
    return nullptr;
}

void TZentorClient::Print(TWindow* pane) {
    if (App.InHelpMode()) {
        App.CallContextHelp(19426);
        return;
    }
    TDocumentHub* hub = GetCurrentComLineWindow();
    // A document being read is printed once it is all there.
    if (!hub || hub->IsLoading())
        return;
    if (hub->IsGraphWindowShown()) {
        hub->RouteCommand(qv::cmd::PrintGraph);
        return;
    }
    std::unique_ptr<TLinePrintout> printout = MakePrintout(pane);
    if (!printout)
        return;
    QPrinter& printer = GetPrinter();
    // The print dialog offers the pages the printout really has.
    QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    printout->SetPrintParams(page.width(), page.height(), printer.resolution());
    printer.setFromTo(0, 0);
    TPrintDialogRequest request(App.GetFrame() ? App.GetFrame()->GetHandle() : nullptr, printer);
    request.MinPage = 1;
    request.MaxPage = printout->GetPageCount();
    TFocusReturn focus(pane->GetHandle());
    if (RunModal(request) != IDOK)
        return;
    App.RaisePrintingCounter();
    printout->Print(printer);
    App.LowerPrintingCounter();
}

void TZentorClient::CmFilePrint() {
    App.PlayWaveFile(this, "QClick.wav");
    Print(GetPrintPane());
}

void TZentorClient::CeFilePrint(TCommandEnabler& enabler) {
    enabler.Enable(GetCurrentComLineWindow() != nullptr && !IsCurrentLoading());
}

void TZentorClient::CmFilePrintSetup() {
    App.PlayWaveFile(this, "QClick.wav");
    TPrintDialogRequest request(App.GetFrame() ? App.GetFrame()->GetHandle() : nullptr,
                                GetPrinter());
    request.PageSetup = true;
    RunModal(request);
}

void TZentorClient::CmFilePrintPreview() {
    App.PlayWaveFile(this, "QClick.wav");
    TDocumentHub* hub = GetCurrentComLineWindow();
    if (!hub || hub->IsLoading())
        return;
    TWindow* pane = GetPrintPane();
    std::unique_ptr<TLinePrintout> printout = MakePrintout(pane);
    if (!printout)
        return;
    std::string caption = App.GetFrame() ? App.GetFrame()->GetCaption() : std::string();
    std::string heading = listHeading(*pane);
    if (pane == hub->GetMathEditor())
        caption = upperCase(caption + " (Preview Math Editor)");
    else if (heading == "Variables")
        caption += " (Preview Variables List)";
    else if (heading == "Functions")
        caption += " (Preview Functions List)";
    else
        caption += " (Preview)";

    App.RaisePrintingCounter();
    QWidget* main = App.GetFrame() ? App.GetFrame()->GetHandle() : nullptr;
    // The keys typed once the main window is back go where they went before: into the pane
    // previewed when the focus was on its way back from the menu that chose the preview.
    TFocusReturn focus(pane->GetHandle());
    TPrintPreviewWin preview(main, *printout, GetPrinter(), caption,
                             [this] { RouteCommand(qv::cmd::FilePrint); });
    // The tool windows stay aside until the preview closes.
    TToolWindowsAside aside;
    // The main window stays shown under the preview, which takes its place, and takes the
    // preview's last place when it closes. Hidden, it would leave the program no window to
    // take keys while the window manager has not yet given the preview the keyboard, nor
    // when the preview closes until the window manager has shown the main window again: the
    // X server sends the keys typed meanwhile (behind the key that chose the preview, behind
    // the Esc that closes it) to no window, and they are lost. Shown, the main window has
    // the keyboard until the preview takes it, and takes it back as the preview closes, as
    // under any dialog.
    preview.Execute();
    if (main)
        main->setGeometry(preview.GetWindow()->geometry());
    App.LowerPrintingCounter();
}

void TZentorClient::CeFilePrintPreview(TCommandEnabler& enabler) {
    TDocumentHub* hub = GetCurrentComLineWindow();
    TEditFile* editor = hub ? hub->GetMathEditor() : nullptr;
    enabler.Enable(editor && editor->IsWindow() && !hub->IsLoading() && editor->GetTextLen() > 0 &&
                   !hub->IsGraphWindowShown());
}

void TZentorClient::CmOptions() {
    App.PlayWaveFile(this, "QClick.wav");
    TDocumentHub* hub = GetCurrentComLineWindow();
    if (!hub)
        return;
    TPropertySheet sheet(App.GetFrame(), "Options");
    new TPrecisionFormatPage(&sheet, App, *this, *hub);
    new TMathOptionsPage(&sheet, App, *this, *hub);
    new TMediaPlayerPage(&sheet, App, *this, *hub);
    new TUpdatesPage(&sheet, App, *this, *hub);
    sheet.Execute();
    hub->UpdateVarListWindow();
}

void TZentorClient::CeOptions(TCommandEnabler& enabler) {
    enabler.Enable(GetCurrentComLineWindow() != nullptr && !IsCurrentLoading());
}
