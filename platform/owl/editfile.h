// TEditSearch: an edit with Find, Replace and Find Next (a modeless find dialog and the
// search data it leaves). TEditFile: an edit that holds a file: Read and Write (CR LF
// line ends, written through a temporary file renamed over the old one), Save, SaveAs
// through the file-save dialog, and CanClear, which asks to save a changed text.
#pragma once

#include "platform/owl/commondialogs.h"
#include "platform/owl/edit.h"

#include <functional>
#include <string>

class TDialog;

enum : unsigned long { FR_DOWN = 0x1, FR_WHOLEWORD = 0x2, FR_MATCHCASE = 0x4 };

struct TFindReplaceData {
    unsigned long Flags = FR_DOWN;
    std::string FindWhat;
    std::string ReplaceWith;
};

class TEditSearch : public TEdit {
public:
    TEditSearch(TWindow* parent = nullptr, int id = 0, const char* text = nullptr, int x = 0,
                int y = 0, int w = 0, int h = 0, TModule* module = nullptr);
    ~TEditSearch() override;

    virtual void CmEditFind();
    virtual void CmEditReplace();
    virtual void CmEditFindNext();
    // Finds the next match of SearchData after the selection (before it, searching up),
    // going on from the other end of the text, and selects it; false (with a message)
    // when the text holds none.
    bool DoSearch();
    // Replaces the selected match and finds the next; with `all`, every match (Replace All,
    // from the start of the text, one step of Undo).
    void DoReplace(bool all);

    TFindReplaceData SearchData;

    // Told the percentage of a long edit done; answers whether to go on.
    using TEditProgress = std::function<bool(int percent)>;

protected:
    void SetupWindow() override;
    // Runs `edit`, a change of the whole text that takes a while (a Replace All of many
    // matches), handing it the progress to tell. The default runs it to its end and shows
    // nothing; an editor of the program shows it in a progress window, captioned `caption`
    // with the text line `line`, whose Cancel (or Esc) stops it, the other windows held off
    // meanwhile with notice `waitNoticeId` for a key or click refused.
    virtual void RunLongEdit(const std::string& caption, const std::string& line, int waitNoticeId,
                             const std::function<void(const TEditProgress&)>& edit);
    void OpenSearchDialog(bool replace);
    // Closes the find dialog; it is deleted later, as its own code may be inside the box of
    // a search that let in the command closing it.
    void CloseSearchDialog();
    TDialog* SearchDialog = nullptr; // a child window

    DECLARE_RESPONSE_TABLE(TEditSearch);
};

class TEditFile : public TEditSearch {
public:
    TEditFile(TWindow* parent = nullptr, int id = 0, const char* text = nullptr, int x = 0,
              int y = 0, int w = 0, int h = 0, const char* fileName = nullptr,
              TModule* module = nullptr);

    const char* GetFileName() const { return FileName.empty() ? nullptr : FileName.c_str(); }
    void SetFileName(const char* fileName);

    // Loads the file (this one's when none is named) into the edit; false when it cannot.
    virtual bool Read(const char* fileName = nullptr);
    // Writes the text to the file (this one's when none is named); false when it cannot.
    virtual bool Write(const char* fileName = nullptr);
    virtual bool Save();
    virtual bool SaveAs();
    // True when the text may be dropped: unchanged, or the user saved it or said No.
    virtual bool CanClear();
    // What the question about a changed text calls the document: its file, or the
    // untitled editor's name.
    virtual std::string DocumentName() const;
    bool CanClose() override;

    void CmFileSave() { Save(); }
    void CmFileSaveAs() { SaveAs(); }
    void CeFileSave(TCommandEnabler& enabler) { enabler.Enable(IsModified()); }

    TOpenSaveDialog::TData FileData;

protected:
    void SetupWindow() override;
    // The save dialog on this file's name, under `title` ("Save As" when empty): true with
    // the name chosen in FileData.FileName, a name this editor may write (its own file, or
    // one no other document holds).
    bool ChooseSaveName(const std::string& title = {});
    std::string FileName;

    DECLARE_RESPONSE_TABLE(TEditFile);
};
