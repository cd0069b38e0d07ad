/*
 * Runs an edit control over one of two Qt widgets, a QLineEdit or a TPlainTextControl. The methods
 * find out which one is there by casting the window handle, so they follow the widget that exists
 * and not how the object was constructed, and with no widget they fall back to neutral answers.
 * Positions come in counted with CR LF breaks, are turned into Qt positions for the work, and are
 * turned back on the way out. Selecting, deleting and line editing build on each other: DeleteLine
 * finds a range, DeleteSubText selects it and DeleteSelection removes it. Loading goes through
 * FillText, which can run in pieces and be stopped.
 */
#include "platform/owl/edit.h"

#include "platform/owl/editpositions.h"
#include "platform/owl/plaintextcontrol.h"
#include "platform/owl/textsearch.h"
#include "resources/commandids.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cstring>

// Cut and Delete share an enabler because both change the text and need a selection. Copy has its
// own, since it also works in a read-only control.
DEFINE_RESPONSE_TABLE1(TEdit, TControl)
EV_COMMAND_ENABLE(qv::cmd::EditCut, CeSelectionChange),
    EV_COMMAND_ENABLE(qv::cmd::EditDelete, CeSelectionChange),
    EV_COMMAND_ENABLE(qv::cmd::EditCopy, CeSelectionCopy),
    EV_COMMAND_ENABLE(qv::cmd::EditUndo, CeEditUndo),
    EV_COMMAND_ENABLE(qv::cmd::EditPaste, CeEditPaste),
    EV_COMMAND_ENABLE(qv::cmd::EditClear, CeEditClear), END_RESPONSE_TABLE;

TEdit::TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
             unsigned textLimit, bool multiline, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module), Multiline(multiline), TextLimit(textLimit) {}

TEdit::TEdit(TWindow* parent, TResId resourceId, unsigned textLimit, TModule* module)
    : TControl(parent, resourceId, module), TextLimit(textLimit) {}

// A bare caret gives equal ends, and so does a control without a widget (0 and 0), so both count
// as no selection.
bool TEdit::HasSelection() const {
    int start = 0, end = 0;
    GetSelection(start, end);
    return start != end;
}

void TEdit::CeSelectionChange(TCommandEnabler& enabler) {
    enabler.Enable(!IsReadOnly() && HasSelection());
}

void TEdit::CeSelectionCopy(TCommandEnabler& enabler) {
    enabler.Enable(HasSelection());
}

void TEdit::CeEditUndo(TCommandEnabler& enabler) {
    enabler.Enable(!IsReadOnly() && CanUndo());
}

void TEdit::CeEditPaste(TCommandEnabler& enabler) {
    // The clipboard may have no data object at all, hence the null test before hasText.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    enabler.Enable(!IsReadOnly() && data && data->hasText());
}

void TEdit::CeEditClear(TCommandEnabler& enabler) {
    enabler.Enable(!IsReadOnly() && GetTextLen() > 0);
}

// The multi-line widget is made without wrapping, so a line on the screen is a line of the text.
// The limit is set on the single-line widget here.
QWidget* TEdit::MakeControl(QWidget* parentWidget) {
    if (Multiline) {
        auto* edit = new TPlainTextControl(parentWidget);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        return edit;
    }
    auto* edit = new QLineEdit(parentWidget);
    // A limit of 0 leaves QLineEdit its own default length.
    if (TextLimit)
        edit->setMaxLength(static_cast<int>(TextLimit));
    return edit;
}

// Null when there is no widget yet or when it is a single-line one; callers must test it. LineEdit
// is its counterpart, and at most one of the two is non-null.
TPlainTextControl* TEdit::TextEdit() const {
    return dynamic_cast<TPlainTextControl*>(GetHandle());
}

QLineEdit* TEdit::LineEdit() const {
    return qobject_cast<QLineEdit*>(GetHandle());
}

// Asks the widget and not the Multiline flag: the constructor for a resource control leaves that
// flag false whatever widget it is bound to. Before the widget exists the answer is false.
bool TEdit::IsMultiLine() const {
    return TextEdit() != nullptr;
}

// Qt keeps one block for each line, and an empty document still has one, so the result is at least
// 1.
int TEdit::GetNumLines() const {
    TPlainTextControl* edit = TextEdit();
    return edit ? edit->document()->blockCount() : 1;
}

int TEdit::GetLineFromPos(int pos) const {
    TPlainTextControl* edit = TextEdit();
    if (!edit)
        return 0;
    QTextDocument& document = *edit->document();
    // The cursor's selection start is already a Qt position; a position from the caller must be
    // converted first.
    int qtPos = pos < 0 ? edit->textCursor().selectionStart() : edit->QtFromCrLf(pos);
    return document.findBlock(qtPos).blockNumber();
}

int TEdit::GetLineIndex(int lineNumber) const {
    TPlainTextControl* edit = TextEdit();
    if (!edit)
        return lineNumber <= 0 ? 0 : -1;
    if (lineNumber < 0)
        lineNumber = GetLineFromPos(-1);
    // DeleteLine relies on this -1 to learn that it has the last line.
    if (lineNumber >= edit->document()->blockCount())
        return -1;
    return edit->CrLfFromQt(edit->document()->findBlockByNumber(lineNumber).position());
}

// Gives the length in UTF-8 bytes without the line break. A single-line control ignores the line
// number.
int TEdit::GetLineLength(int lineNumber) const {
    if (QLineEdit* line = LineEdit())
        return static_cast<int>(line->text().toUtf8().size());
    return static_cast<int>(GetLine(lineNumber < 0 ? GetLineFromPos(-1) : lineNumber).size());
}

std::string TEdit::GetLine(int lineNumber) const {
    if (QLineEdit* line = LineEdit())
        return lineNumber <= 0 ? line->text().toStdString() : std::string();
    TPlainTextControl* edit = TextEdit();
    if (!edit || lineNumber < 0 || lineNumber >= edit->document()->blockCount())
        return {};
    return edit->document()->findBlockByNumber(lineNumber).text().toStdString();
}

bool TEdit::GetLine(char* buffer, int size, int lineNumber) const {
    std::string line = GetLine(lineNumber);
    // The ending 0 needs room too: "abc" fits a buffer of 4 but not of 3. On false the buffer is
    // left untouched. A line past the last reads as empty, so it succeeds with just the 0.
    if (!buffer || static_cast<int>(line.size()) + 1 > size)
        return false;
    std::memcpy(buffer, line.c_str(), line.size() + 1);
    return true;
}

void TEdit::GetSelection(int& start, int& end) const {
    if (QLineEdit* line = LineEdit()) {
        // QLineEdit gives -1 as the selection's start and end when nothing is selected, so the
        // caret stands in for both.
        int first = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        int last = line->hasSelectedText() ? line->selectionEnd() : line->cursorPosition();
        start = Utf8Offset(line->text(), first);
        end = Utf8Offset(line->text(), last);
        return;
    }
    TPlainTextControl* edit = TextEdit();
    if (!edit) {
        start = end = 0;
        return;
    }
    QTextCursor cursor = edit->textCursor();
    start = edit->CrLfFromQt(cursor.selectionStart());
    end = edit->CrLfFromQt(cursor.selectionEnd());
}

bool TEdit::SetSelection(int start, int end) {
    if (QLineEdit* line = LineEdit()) {
        QString text = line->text();
        if (start < 0) {
            line->deselect();
            return true;
        }
        // The caller's offsets count UTF-8 bytes while QLineEdit counts characters. With "éa",
        // offset 2 is character 1, because the é takes two bytes.
        int first = CharOffset(text, start);
        int last = end < 0 ? static_cast<int>(text.size()) : CharOffset(text, end);
        // QLineEdit takes a start and a length, not two ends. The length is negative when the end
        // lies before the start, which selects backwards.
        line->setSelection(first, last - first);
        return true;
    }
    TPlainTextControl* edit = TextEdit();
    if (!edit)
        return false;
    QTextCursor cursor = edit->textCursor();
    if (start < 0) {
        cursor.clearSelection();
    } else {
        // A position past the text's end is its end.
        cursor.setPosition(edit->QtFromCrLf(start));
        if (end < 0)
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        else
            cursor.setPosition(edit->QtFromCrLf(end), QTextCursor::KeepAnchor);
    }
    // textCursor gave a copy, so the new selection shows only once it is set back.
    edit->setTextCursor(cursor);
    return true;
}

// Null inserts an empty text, which still removes what was selected.
void TEdit::Insert(const char* text) {
    QString value = QString::fromUtf8(text ? text : "");
    if (QLineEdit* line = LineEdit()) {
        // A single line can't hold breaks, so they are dropped and the parts join: "a", CR LF, "b"
        // goes in as "ab".
        line->insert(value.remove('\r').remove('\n'));
    } else if (TPlainTextControl* edit = TextEdit()) {
        edit->textCursor().insertText(QtTextFromCrLf(value));
        edit->ensureCursorVisible();
    }
}

int TEdit::GetTextLen() const {
    if (QLineEdit* line = LineEdit())
        return static_cast<int>(line->text().toUtf8().size());
    TPlainTextControl* edit = TextEdit();
    return edit ? edit->CrLfTextLength() : 0;
}

std::string TEdit::GetWindowText() const {
    if (TPlainTextControl* edit = TextEdit()) {
        std::string text;
        // The raw text: the plain-text view would give a no-break space as a blank and a line
        // separator (U+2028) as a line break, and the file would not keep them.
        AppendCrLfUtf8(text, edit->document()->toRawText());
        return text;
    }
    return TControl::GetWindowText();
}

// A single-line control gives its text at once and never calls the progress function. When the
// multi-line conversion is stopped, the part collected so far is thrown away.
std::optional<std::string>
TEdit::CollectText(const std::function<bool(int percent)>& progress) const {
    TPlainTextControl* edit = TextEdit();
    if (!edit)
        return GetWindowText();
    // Qt's raw text comes whole, as GetWindowText reads it: taken in pieces, each piece would
    // cost a search of the document's fragments, which for millions of short lines makes
    // the collecting two or three times as long. Its conversion goes piece by piece.
    if (progress && !progress(0))
        return std::nullopt;
    std::string text;
    if (!AppendCrLfUtf8(text, edit->document()->toRawText(), progress))
        return std::nullopt;
    return text;
}

void TEdit::SetWindowText(const char* text) {
    // FillText hands a control without a multi-line widget back to this method. The two don't call
    // each other endlessly because both decide by the same cast.
    if (TextEdit()) {
        FillText(text ? text : "");
        return;
    }
    TControl::SetWindowText(text);
    if (QLineEdit* line = LineEdit())
        line->setModified(false);
}

// Replaces the whole text. A stopped filling leaves the pieces that are already in and does not
// clear the modified mark, so the caller must look at the result.
bool TEdit::FillText(std::string_view text, const std::function<bool(int percent)>& progress) {
    // The progress function may let the window be destroyed; the QPointer then turns null and the
    // loop can notice it.
    QPointer<TPlainTextControl> edit = TextEdit();
    if (!edit) {
        // The view need not end in a 0, so a terminated copy is made for the call.
        SetWindowText(std::string(text).c_str());
        return true;
    }
    // Pieces of about a megabyte, each ending after a line break (a CR LF stays whole and
    // a UTF-8 character is never cut), go in at the end of the text, so that the text is
    // converted a piece at a time and progress is told between them.
    constexpr std::size_t piece = std::size_t{1} << 20;
    // The search for a break starts a full piece after the start. In 2,500,000 bytes of lines of
    // 100 bytes each, LF included, it starts at 1,048,576, finds the LF at 1,048,599 and ends the
    // piece at 1,048,600. When no break follows, the rest goes in as one piece.
    auto pieceEnd = [&](std::size_t start) {
        if (text.size() - start <= piece)
            return text.size();
        const std::size_t lineEnd = text.find('\n', start + piece);
        return lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
    };
    auto qtText = [&](std::size_t start, std::size_t end) {
        return QtTextFromCrLf(
            QString::fromUtf8(text.data() + start, static_cast<qsizetype>(end - start)));
    };
    // The style's font and palette come now rather than when the control first shows: a
    // font that changes under a laid-out text makes Qt measure every line again.
    edit->ensurePolished();
    std::size_t start = pieceEnd(0);
    // The first piece replaces the old text and drops its undo history; a text of up to a megabyte
    // is complete with it.
    edit->setPlainText(qtText(0, start));
    if (start < text.size()) {
        // Typing is held off while the rest goes in; what the user can do in between
        // (progress shows) must not change the text.
        const bool readOnly = edit->isReadOnly();
        edit->setReadOnly(true);
        QTextDocument& document = *edit->document();
        const bool undo = document.isUndoRedoEnabled();
        // Otherwise the appended pieces would be recorded as steps that the user could undo one at
        // a time.
        document.setUndoRedoEnabled(false);
        // A cursor of its own appends the text, so the control's caret isn't needed for it.
        QTextCursor end(&document);
        end.movePosition(QTextCursor::End);
        while (edit && start < text.size()) {
            // In the example above the first call here reports 41 and the next 83.
            if (progress && !progress(static_cast<int>(start * 100 / text.size())))
                break;
            const std::size_t next = pieceEnd(start);
            if (edit)
                end.insertText(qtText(start, next));
            start = next;
        }
        // The document belongs to the widget and went with it, so this return must come before
        // anything touches the document again.
        if (!edit)
            return false;
        // Both settings are put back before the check for a stop, so that a partly filled control
        // is usable too.
        document.setUndoRedoEnabled(undo);
        edit->setReadOnly(readOnly);
        if (start < text.size())
            return false;
    }
    if (progress)
        progress(100);
    // The appended pieces counted as changes; a freshly loaded text must read as unmodified.
    edit->document()->setModified(false);
    return true;
}

bool TEdit::IsModified() const {
    if (QLineEdit* line = LineEdit())
        return line->isModified();
    TPlainTextControl* edit = TextEdit();
    return edit && edit->document()->isModified();
}

void TEdit::ClearModify() {
    if (QLineEdit* line = LineEdit())
        line->setModified(false);
    else if (TPlainTextControl* edit = TextEdit())
        edit->document()->setModified(false);
}

bool TEdit::CanUndo() const {
    if (QLineEdit* line = LineEdit())
        return line->isUndoAvailable();
    TPlainTextControl* edit = TextEdit();
    return edit && edit->document()->isUndoAvailable();
}

void TEdit::Undo() {
    if (QLineEdit* line = LineEdit())
        line->undo();
    else if (TPlainTextControl* edit = TextEdit())
        edit->undo();
}

void TEdit::Cut() {
    if (QLineEdit* line = LineEdit())
        line->cut();
    else if (TPlainTextControl* edit = TextEdit())
        edit->cut();
}

void TEdit::Copy() {
    if (QLineEdit* line = LineEdit())
        line->copy();
    else if (TPlainTextControl* edit = TextEdit())
        edit->copy();
}

void TEdit::Paste() {
    if (QLineEdit* line = LineEdit())
        line->paste();
    else if (TPlainTextControl* edit = TextEdit())
        edit->paste();
}

// Removes the text through a selection, as a user would, so that Undo can bring it back.
void TEdit::Clear() {
    SetSelection(0, -1);
    DeleteSelection();
}

bool TEdit::DeleteSelection() {
    if (QLineEdit* line = LineEdit()) {
        // Without a selection, del would remove the character after the caret.
        if (!line->hasSelectedText())
            return false;
        line->del();
        return true;
    }
    TPlainTextControl* edit = TextEdit();
    if (!edit || !edit->textCursor().hasSelection())
        return false;
    QTextCursor cursor = edit->textCursor();
    cursor.removeSelectedText();
    edit->setTextCursor(cursor);
    return true;
}

// An empty range selects nothing, so the result is false, as it is for a negative start.
bool TEdit::DeleteSubText(int start, int end) {
    return SetSelection(start, end) && DeleteSelection();
}

bool TEdit::DeleteLine(int lineNumber) {
    if (lineNumber < 0)
        lineNumber = GetLineFromPos(-1);
    int start = GetLineIndex(lineNumber);
    if (start < 0)
        return false;
    int next = GetLineIndex(lineNumber + 1);
    if (next >= 0)
        return DeleteSubText(start, next);
    // The last line takes the break before it along, when there is one.
    return DeleteSubText(lineNumber > 0 ? start - 2 : start, -1);
}

int TEdit::Search(int startPos, const char* text, bool caseSensitive, bool wholeWord,
                  bool up) const {
    const TTextSearch search{QString::fromUtf8(text ? text : ""),
                             caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive, wholeWord};
    TPlainTextControl* edit = TextEdit();
    // The plain text has one character for each position of the document, so an index found in it
    // can be used as a Qt position.
    QString haystack = edit ? edit->toPlainText() : (LineEdit() ? LineEdit()->text() : QString());
    // The start is converted to an index in the searched text, and the match is converted back
    // below, so callers stay in one counting. A negative start means the beginning.
    int from = edit ? edit->QtFromCrLf(std::max(0, startPos))
                    : CharOffset(haystack, std::max(0, startPos));
    const int found = search.Next(haystack, from, up);
    if (found < 0)
        return -1;
    return edit ? edit->CrLfFromQt(found) : Utf8Offset(haystack, found);
}

// 0 lifts the limit back to 32767, QLineEdit's default. Qt counts characters here, not bytes, and
// cuts a text that is already longer.
void TEdit::LimitText(unsigned textLimit) {
    TextLimit = textLimit;
    if (QLineEdit* line = LineEdit())
        line->setMaxLength(textLimit ? static_cast<int>(textLimit) : 32767);
}

void TEdit::SetReadOnly(bool readOnly) {
    if (QLineEdit* line = LineEdit())
        line->setReadOnly(readOnly);
    else if (TPlainTextControl* edit = TextEdit())
        edit->setReadOnly(readOnly);
}

bool TEdit::IsReadOnly() const {
    if (QLineEdit* line = LineEdit())
        return line->isReadOnly();
    TPlainTextControl* edit = TextEdit();
    return edit && edit->isReadOnly();
}
