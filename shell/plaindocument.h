// The plain document: a document window holding a text editor on the worksheet's text,
// for the shell on its own (its tests) where the worksheet documents are not installed. It
// shows the worksheet text of a document file, keeps the file's sections as they were, and
// writes both back when saved.
#pragma once

#include "platform/owl/editfile.h"
#include "platform/win/profile/textdecoding.h"
#include "shell/documenthub.h"
#include "shell/worksheetfactory.h"

class TPlainWorksheetEditor : public TEditFile {
public:
    TPlainWorksheetEditor(TWindow* parent, const char* fileName);
    ~TPlainWorksheetEditor() override;

    // The worksheet text goes to the editor (through a worksheet temporary file), the
    // sections after it are kept for writing.
    bool Read(const char* fileName = nullptr) override;
    bool Write(const char* fileName = nullptr) override;
    // Writes over the file read only when its reading was one to write over
    // (qv::win::readingDoubt); after any other, asks for a name as SaveAs does.
    bool Save() override;
    bool SaveAs() override;
    const std::string& GetSections() const { return Sections; }

private:
    std::string Sections;
    qv::win::ReadingDoubt Doubt = qv::win::ReadingDoubt::none;
    std::string TempFile;
};

class TPlainDocument : public TDocumentHub {
public:
    explicit TPlainDocument(const char* fileName);

    void CmOpenMathEditorWindow() override;
    TEditFile* GetMathEditor() const override;
    void SetTitleString(const char* title) override;
    std::string GetTitleString() const override { return TitleString; }
    void DetachFromFile(const char* title) override;
    void CmFileSave() override;
    void CmFileSaveAs() override;
    void CeFileSave(TCommandEnabler& enabler) override;
    bool GetFractionDisplay() const override { return FractionDisplay; }
    void SetFractionDisplay(bool on) override { FractionDisplay = on; }

protected:
    void SetupWindow() override;

private:
    TPlainWorksheetEditor* Editor;
    std::string TitleString;
    bool FractionDisplay = false;
};

class TPlainDocumentFactory : public TWorksheetFactory {
public:
    TDocumentHub* MakeDocument(const char* fileName) override;
};
