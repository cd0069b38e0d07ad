// The common dialogs: file open and save (TFileOpenDialog, TFileSaveDialog with their
// TOpenSaveDialog::TData: flags, filter, file name, default extension, start folder),
// colour choice (TChooseColorDialog) and font choice (TChooseFontDialog). Each Execute goes
// through the modal hook, whose request carries the data record: a script fills it in
// and answers IDOK or IDCANCEL. The print dialog's request is here too, for the printer.
//
// A save dialog gives back only a name it may write: it refuses a file the program keeps
// from being written (another document's, the installation's) and asks before it replaces
// an existing file (with OFN_OVERWRITEPROMPT); after either it opens again on the name.
#pragma once

#include "platform/owl/color.h"
#include "platform/owl/font.h"
#include "platform/owl/modalhook.h"
#include "platform/owl/owldefinitions.h"

#include <functional>
#include <string>

class QPrinter;
class TWindow;

enum : unsigned long {
    OFN_READONLY = 0x1,
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_ALLOWMULTISELECT = 0x200,
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
    OFN_EXPLORER = 0x80000,
};

class TOpenSaveDialog {
public:
    struct TData {
        TData(unsigned long flags = 0, const char* filter = nullptr,
              const char* initialDir = nullptr, const char* defExt = nullptr, int filterIndex = 0)
            : Flags(flags), Filter(filter ? filter : ""), InitialDir(initialDir ? initialDir : ""),
              DefExt(defExt ? defExt : ""), FilterIndex(filterIndex) {}
        void SetFilter(const char* filter) { Filter = filter ? filter : ""; }

        unsigned long Flags;
        std::string Filter; // "description|pattern|description|pattern|"
        std::string InitialDir;
        std::string DefExt;
        int FilterIndex;      // 1 for the first filter; 0 takes the first
        std::string FileName; // in: the proposed name; out: the chosen path
        int MaxPath = 260;
        int HelpTopic = 0; // F1 in the dialog shows it (0: the help's contents)
    };
};

// The folder a file dialog opens in: the data's own folder; else the folder of the file
// last chosen in a dialog that had none; else the user's documents folder (home when there
// is none).
std::string FileDialogStartFolder(const TOpenSaveDialog::TData& data);

class TFileDialogRequest : public TModalRequest {
public:
    TFileDialogRequest(QWidget* owner, bool save, std::string title, TOpenSaveDialog::TData& data)
        : TModalRequest(Kind::FileDialog, owner), Save(save), Title(std::move(title)), Data(data),
          StartFolder(FileDialogStartFolder(data)) {}
    int RunDefault() override;

    bool Save;
    std::string Title;
    TOpenSaveDialog::TData& Data;
    std::string StartFolder; // where the dialog opens
};

class TFileOpenDialog {
public:
    TFileOpenDialog(TWindow* parent, TOpenSaveDialog::TData& data, TResId templateId = 0,
                    const char* title = nullptr, TModule* module = nullptr);
    virtual ~TFileOpenDialog() = default;
    virtual int Execute(); // IDOK with data.FileName set, or IDCANCEL

protected:
    // Shows the dialog once to `owner`: IDOK with the name chosen, its default extension
    // added.
    int Choose(QWidget* owner);

    TWindow* Parent;
    TOpenSaveDialog::TData& Data;
    std::string Title;
    bool Save = false;
};

class TFileSaveDialog : public TFileOpenDialog {
public:
    TFileSaveDialog(TWindow* parent, TOpenSaveDialog::TData& data, TResId templateId = 0,
                    const char* title = nullptr, TModule* module = nullptr);
    // The file the saving document holds itself: it may be written again.
    void SetOwnFile(std::string path) { OwnFile = std::move(path); }
    int Execute() override;

private:
    // The chosen name may be written: not refused, and either new or agreed to be replaced.
    // Says why not.
    bool MayWrite(QWidget* owner) const;

    std::string OwnFile;
};

// Why the program will not let a save dialog take a file (empty when it may): the file of
// an open document other than the one whose file is `ownFile`, a file of the installation.
// The program installs it with its list of documents; without one every file may be taken.
using TSaveRefusal =
    std::function<std::string(const std::string& path, const std::string& ownFile)>;
void SetSaveRefusal(TSaveRefusal refusal);

class TChooseColorDialog {
public:
    struct TData {
        unsigned long Flags = 0;
        TColor Color;
        TColor* CustColors = nullptr; // 16 colours, the caller's; read and written back
    };
    TChooseColorDialog(TWindow* parent, TData& data, TResId templateId = 0,
                       const char* title = nullptr, TModule* module = nullptr);
    int Execute();

private:
    TWindow* Parent;
    TData& Data;
};

class TColorDialogRequest : public TModalRequest {
public:
    TColorDialogRequest(QWidget* owner, TChooseColorDialog::TData& data)
        : TModalRequest(Kind::ColorDialog, owner), Data(data) {}
    int RunDefault() override;
    TChooseColorDialog::TData& Data;
};

class TChooseFontDialog {
public:
    struct TData {
        unsigned long Flags = 0;
        LOGFONT LogFont;
        TColor Color;
        int HelpTopic = 0; // F1 in the dialog shows it
    };
    TChooseFontDialog(TWindow* parent, TData& data, TResId templateId = 0,
                      const char* title = nullptr, TModule* module = nullptr);
    int Execute();

private:
    TWindow* Parent;
    TData& Data;
};

class TFontDialogRequest : public TModalRequest {
public:
    TFontDialogRequest(QWidget* owner, TChooseFontDialog::TData& data)
        : TModalRequest(Kind::FontDialog, owner), Data(data) {}
    int RunDefault() override;
    TChooseFontDialog::TData& Data;
};

class TPrintDialogRequest : public TModalRequest {
public:
    TPrintDialogRequest(QWidget* owner, QPrinter& printer)
        : TModalRequest(Kind::PrintDialog, owner), Printer(printer) {}
    int RunDefault() override;
    QPrinter& Printer;
    // The pages the dialog offers (none when MaxPage is 0), and whether it is the page
    // set-up dialog instead of the print dialog.
    int MinPage = 0;
    int MaxPage = 0;
    bool PageSetup = false;
};

// "desc|pattern|desc|pattern|" as Qt's name filters ("desc (pattern)").
QStringList QtNameFilters(const std::string& filter);
