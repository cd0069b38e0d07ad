/*
 * Lets the user choose files, colours, fonts and printer settings in modal Qt dialogs. For files,
 * colours and fonts, Execute wraps the data in a request and passes it to RunModal; the request's
 * RunDefault fills a Qt dialog from that data, runs it and writes an accepted choice back. File
 * choices then get their default extension and leave their folder for the next dialog, and a save
 * name must also pass MayWrite before it is returned. The remembered folder and the save refusal
 * are shared by all file dialogs of the program.
 */
#include "platform/owl/commondialogs.h"

#include "platform/owl/filedialogkinds.h"
#include "platform/owl/filedialogreturn.h"
#include "platform/owl/helptopic.h"
#include "platform/owl/messagebox.h"
#include "platform/owl/modalwidget.h"
#include "platform/owl/window.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

#include <filesystem>

namespace {

// The folder of the last file chosen in a dialog that was given no folder of its own.
QString& lastFolder() {
    static QString folder;
    return folder;
}

TSaveRefusal& saveRefusal() {
    static TSaveRefusal refusal;
    return refusal;
}

} // namespace

// Replaces the check for every later save dialog; MayWrite skips an empty one.
void SetSaveRefusal(TSaveRefusal refusal) {
    saveRefusal() = std::move(refusal);
}

// Reads description and pattern pairs separated by bars: "Text Files (*.txt)|*.txt;*.asc|" gives
// the one entry "Text Files (*.txt *.asc)". A last part without a partner, such as the empty one
// after a closing bar, is ignored.
QStringList QtNameFilters(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // A description that shows its patterns already ("Text Files(*.txt)") shows them
        // once, as Qt adds them.
        static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
        QString description = parts[i];
        description.remove(shownPatterns);
        if (description.isEmpty())
            continue;
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return filters;
}

// The caller's own folder is taken as given; the remembered one is used only while it still
// exists, then the documents folder, then the home folder.
std::string FileDialogStartFolder(const TOpenSaveDialog::TData& data) {
    if (!data.InitialDir.empty())
        return data.InitialDir;
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder().toStdString();
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        documents = QDir::homePath();
    return documents.toStdString();
}

int TFileDialogRequest::RunDefault() {
    TModalWidget<QFileDialog> dialog(GetOwner(), QString::fromStdString(Title));
    dialog->setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A name that does not exist yet can be chosen when saving, and when opening without
    // OFN_FILEMUSTEXIST.
    dialog->setFileMode(Save || !(Data.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::AnyFile
                                                                  : QFileDialog::ExistingFile);
    // The save dialog asks its own question once a name is chosen (TFileSaveDialog).
    if (Save)
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters = QtNameFilters(Data.Filter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        // FilterIndex counts from 1 and is clamped: with three filters, 2 selects filters[1], 0
        // the first and 9 the last.
        int index = std::clamp(Data.FilterIndex - 1, 0, static_cast<int>(filters.size()) - 1);
        dialog->selectNameFilter(filters[index]);
    }
    if (!Data.DefExt.empty())
        dialog->setDefaultSuffix(QString::fromStdString(Data.DefExt));
    // The folder is set before the name, because a FileName with an absolute path takes the dialog
    // to its own folder.
    dialog->setDirectory(QString::fromStdString(StartFolder));
    if (!Data.FileName.empty())
        dialog->selectFile(QString::fromStdString(Data.FileName));
    LetReturnOpenTypedNames(*dialog);
    LetFileDialogTellKindsByName(*dialog);
    SetHelpTopic(dialog.get(), Data.HelpTopic);
    // A dialog whose owner went away while it was shown answers Cancel, as QDialog::exec
    // does then.
    if (dialog->exec() != QDialog::Accepted)
        return IDCANCEL;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return IDCANCEL;
    Data.FileName = chosen.constFirst().toStdString();
    // Back to counting from 1. A filter that is not in the list gives -1 + 1 = 0, which the clamp
    // above reads as the first filter next time.
    Data.FilterIndex = static_cast<int>(filters.indexOf(dialog->selectedNameFilter())) + 1;
    return IDOK;
}

TFileOpenDialog::TFileOpenDialog(TWindow* parent, TOpenSaveDialog::TData& data, TResId,
                                 const char* title, TModule*)
    : Parent(parent), Data(data), Title(title ? title : "Open") {}

int TFileOpenDialog::Execute() {
    return Choose(Parent ? Parent->GetHandle() : nullptr);
}

// Runs one dialog for opening or saving, as Save tells. An accepted name without a suffix gets the
// default one: with DefExt "txt", "notes" becomes "notes.txt" while "notes.old" stays.
int TFileOpenDialog::Choose(QWidget* owner) {
    TFileDialogRequest request(owner, Save, Title, Data);
    int answer = RunModal(request);
    if (answer == IDOK && !Data.DefExt.empty() && !Data.FileName.empty() &&
        QFileInfo(QString::fromStdString(Data.FileName)).suffix().isEmpty())
        Data.FileName += "." + Data.DefExt;
    // The next dialog without a folder of its own starts where this one ended.
    if (answer == IDOK && Data.InitialDir.empty() && !Data.FileName.empty())
        lastFolder() = QFileInfo(QString::fromStdString(Data.FileName)).absolutePath();
    return answer == IDOK ? IDOK : IDCANCEL;
}

TFileSaveDialog::TFileSaveDialog(TWindow* parent, TOpenSaveDialog::TData& data, TResId templateId,
                                 const char* title, TModule* module)
    : TFileOpenDialog(parent, data, templateId, title ? title : "Save As", module) {
    // Save belongs to the base class, so it can be set only here, once the base constructor has
    // run.
    Save = true;
}

int TFileSaveDialog::Execute() {
    // The owner may go while a dialog or a question is shown: then nothing is chosen.
    QWidget* const owner = Parent ? Parent->GetHandle() : nullptr;
    // Becomes null when the owner is destroyed, which the raw pointer cannot show. The checks test
    // owner first, since without an owner the guard is null from the start.
    const QPointer<QWidget> guard(owner);
    // A refused name or a No brings the file dialog back with that name still in Data.FileName,
    // until a name passes or the user cancels.
    for (;;) {
        if (Choose(owner) != IDOK || (owner && !guard))
            return IDCANCEL;
        if (MayWrite(owner))
            return IDOK;
        if (owner && !guard)
            return IDCANCEL;
    }
}

// The program's refusal comes first and applies whatever the flags say; the question about
// replacing a file follows only for a name that was not refused.
bool TFileSaveDialog::MayWrite(QWidget* owner) const {
    const std::string& path = Data.FileName;
    // An empty text means that the name is allowed, as it is when no check was set.
    if (const std::string refusal = saveRefusal() ? saveRefusal()(path, OwnFile) : "";
        !refusal.empty()) {
        ShowMessageBox(owner, refusal, Title, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // With an error code, exists reports a failure as false instead of throwing, so a path that
    // cannot be examined raises no question.
    std::error_code error;
    if (!(Data.Flags & OFN_OVERWRITEPROMPT) || !std::filesystem::exists(path, error))
        return true;
    // No is the default button: an Enter typed ahead keeps the file.
    return ShowMessageBox(owner, qv::res::FormatText(qv::str::FileExistsReplace, path), Title,
                          MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

TChooseColorDialog::TChooseColorDialog(TWindow* parent, TData& data, TResId, const char*, TModule*)
    : Parent(parent), Data(data) {}

int TChooseColorDialog::Execute() {
    TColorDialogRequest request(Parent ? Parent->GetHandle() : nullptr, Data);
    return RunModal(request) == IDOK ? IDOK : IDCANCEL;
}

int TColorDialogRequest::RunDefault() {
    // Qt keeps one set of custom colours for the whole program, so the caller's are loaded before
    // the dialog is made. CustColors, when not null, must point to sixteen entries.
    if (Data.CustColors)
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, Data.CustColors[i].ToQColor());
    TModalWidget<QColorDialog> dialog(Data.Color.ToQColor(), GetOwner());
    const int result = dialog->exec();
    // Copied back before the answer is looked at, so custom colours changed in the dialog survive
    // a Cancel, while Data.Color changes only on OK.
    if (Data.CustColors)
        for (int i = 0; i < 16; ++i)
            Data.CustColors[i] = TColor(QColorDialog::customColor(i));
    if (result != QDialog::Accepted)
        return IDCANCEL;
    Data.Color = TColor(dialog->selectedColor());
    return IDOK;
}

TChooseFontDialog::TChooseFontDialog(TWindow* parent, TData& data, TResId, const char*, TModule*)
    : Parent(parent), Data(data) {}

int TChooseFontDialog::Execute() {
    TFontDialogRequest request(Parent ? Parent->GetHandle() : nullptr, Data);
    return RunModal(request) == IDOK ? IDOK : IDCANCEL;
}

int TFontDialogRequest::RunDefault() {
    // The dialog lists the installed families in points: it shows the current font as the
    // font really drawn (its family found among the installed ones, its size in points).
    // A copy: the font object made here lives only to the end of this line.
    const QFont wanted = TFont(Data.LogFont).GetQFont();
    QFontInfo drawn(wanted);
    QFont current(drawn.family());
    // A font sized in pixels reports a point size of -1, so the size comes from the font info,
    // which works it out in points.
    current.setPointSizeF(drawn.pointSizeF());
    // Weight and style come from the wanted font, because a substituted family may report others.
    current.setWeight(wanted.weight());
    current.setItalic(wanted.italic());
    current.setUnderline(wanted.underline());
    current.setStrikeOut(wanted.strikeOut());
    TModalWidget<QFontDialog> dialog(current, GetOwner());
    SetHelpTopic(dialog.get(), Data.HelpTopic);
    if (dialog->exec() != QDialog::Accepted)
        return IDCANCEL;
    Data.LogFont = TFont::DescribeQFont(dialog->selectedFont());
    return IDOK;
}

int TPrintDialogRequest::RunDefault() {
    // Page setup and printing both work on Printer itself, so the settings come back through it
    // and only the answer is returned.
    if (PageSetup) {
        TModalWidget<QPageSetupDialog> setup(&Printer, GetOwner());
        setup.DeleteWithScope();
        return setup->exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    }
    TModalWidget<QPrintDialog> dialog(&Printer, GetOwner());
    dialog.DeleteWithScope();
    // A MaxPage of 0 or less sets no page limits in the dialog.
    if (MaxPage > 0)
        dialog->setMinMax(MinPage, MaxPage);
    return dialog->exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
