// TEdit: an edit control, single-line (QLineEdit) or multi-line (TPlainTextControl, no
// wrapping). Every position and length it takes or gives counts a line break as the two
// characters CR LF, and texts carry CR LF breaks, as the program computes them; the
// conversion to Qt's one-character breaks happens here.
#pragma once

#include "platform/owl/control.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
class TPlainTextControl;

class TEdit : public TControl {
public:
    TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
          unsigned textLimit = 0, bool multiline = false, TModule* module = nullptr);
    TEdit(TWindow* parent, TResId resourceId, unsigned textLimit = 0, TModule* module = nullptr);

    bool IsMultiLine() const;
    int GetNumLines() const;
    // Lines are counted from 0; -1 means the line of the selection's start.
    int GetLineLength(int lineNumber = -1) const;
    std::string GetLine(int lineNumber) const;
    // Copies line `lineNumber` into `buffer`; false when it does not fit (with its 0).
    bool GetLine(char* buffer, int size, int lineNumber) const;
    int GetLineIndex(int lineNumber = -1) const; // where the line starts; -1 past the last
    int GetLineFromPos(int pos = -1) const;      // -1: the selection's start
    void GetSelection(int& start, int& end) const;
    bool SetSelection(int start, int end); // end -1: to the end; start -1: no selection
    // Replaces the selection by `text` (the caret ends after it).
    void Insert(const char* text);
    int GetTextLen() const;
    std::string GetWindowText() const override;
    void SetWindowText(const char* text) override; // also clears the modified mark
    // SetWindowText for a text of any size: a multi-line edit takes it in pieces and tells
    // `progress` between them how far it has come (0 to 100). When `progress` answers false
    // the filling stops there; true when the whole text went in.
    bool FillText(std::string_view text, const std::function<bool(int percent)>& progress = {});
    // GetWindowText for a text of any size: a multi-line edit takes Qt's text whole, converts
    // it in pieces and tells `progress` before and between them how far it has come (0 to
    // 100). None when `progress` answered false.
    std::optional<std::string> CollectText(const std::function<bool(int percent)>& progress) const;

    bool IsModified() const;
    void ClearModify();
    bool CanUndo() const;
    void Undo();
    void Cut();
    void Copy();
    void Paste();
    void Clear(); // removes the whole text
    bool DeleteSelection();
    bool DeleteSubText(int start, int end);
    bool DeleteLine(int lineNumber);
    // The position of the next match of `text` from `startPos` (backwards when `up`), or -1.
    int Search(int startPos, const char* text, bool caseSensitive = false, bool wholeWord = false,
               bool up = false) const;
    void LimitText(unsigned textLimit);
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;

    // The enablers of the edit commands: Cut, Copy and Delete need a selection, Undo
    // something to undo, Paste text on the clipboard, Clear All some text; a read-only
    // control changes nothing.
    void CeSelectionChange(TCommandEnabler& enabler);
    void CeSelectionCopy(TCommandEnabler& enabler);
    void CeEditUndo(TCommandEnabler& enabler);
    void CeEditPaste(TCommandEnabler& enabler);
    void CeEditClear(TCommandEnabler& enabler);

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;
    TPlainTextControl* TextEdit() const;
    QLineEdit* LineEdit() const;

private:
    bool HasSelection() const;

    bool Multiline = false;
    unsigned TextLimit = 0;

    DECLARE_RESPONSE_TABLE(TEdit);
};
