#include "platform/owl/plaintextcontrol.h"

#include "platform/owl/editpositions.h"

#include <QMimeData>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

TPlainTextControl::TPlainTextControl(QWidget* parent) : QPlainTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int from, int, int added) { TextChanged(from, added); });
}

void TPlainTextControl::TextChanged(int from, int added) {
    CrLfLengthKept = -1;
    const QTextDocument& text = *document();
    if (from == 0 && added >= text.characterCount() - 1)
        NonAscii = false; // a whole new text
    if (NonAscii || added <= 0)
        return;
    QTextCursor addedText(document());
    addedText.setPosition(from);
    addedText.setPosition(std::min(from + added, text.characterCount() - 1),
                          QTextCursor::KeepAnchor);
    for (QChar c : addedText.selectedText())
        if (c.unicode() >= 0x80 && c != QChar::ParagraphSeparator) {
            NonAscii = true;
            return;
        }
}

int TPlainTextControl::CrLfTextLength() const {
    const QTextDocument& text = *document();
    // Every block has its characters and a separator (the last one the document's end);
    // in the edit's count a separator is a CR LF, and the document's end nothing.
    if (!NonAscii)
        return text.characterCount() + text.blockCount() - 2;
    if (CrLfLengthKept < 0)
        CrLfLengthKept = CrLfLength(text);
    return CrLfLengthKept;
}

int TPlainTextControl::QtFromCrLf(int crlfPosition) const {
    const QTextDocument& text = *document();
    if (NonAscii)
        return QtFromCrLfPosition(text, crlfPosition);
    // The last line that starts at or before the position; a position past its end (in
    // its CR LF, or past the text) is its end.
    auto crlfStart = [&](int line) { return text.findBlockByNumber(line).position() + line; };
    int first = 0, last = text.blockCount() - 1;
    while (first < last) {
        const int middle = first + (last - first + 1) / 2;
        if (crlfStart(middle) <= crlfPosition)
            first = middle;
        else
            last = middle - 1;
    }
    const QTextBlock line = text.findBlockByNumber(first);
    return line.position() + std::clamp(crlfPosition - crlfStart(first), 0, line.length() - 1);
}

int TPlainTextControl::CrLfFromQt(int qtPosition) const {
    const QTextDocument& text = *document();
    if (NonAscii)
        return CrLfFromQtPosition(text, qtPosition);
    const int clamped = std::clamp(qtPosition, 0, std::max(0, text.characterCount() - 1));
    return clamped + text.findBlock(clamped).blockNumber();
}

void TPlainTextControl::resizeEvent(QResizeEvent* event) {
    if (lineWrapMode() == NoWrap && event->oldSize().width() != event->size().width()) {
        // The same resize, told as one of the height only: the scroll bars adjust, the
        // lines keep their layout.
        QResizeEvent heightOnly(event->size(),
                                QSize(event->size().width(), event->oldSize().height()));
        QPlainTextEdit::resizeEvent(&heightOnly);
        return;
    }
    QPlainTextEdit::resizeEvent(event);
}

bool TPlainTextControl::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

void TPlainTextControl::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || !canInsertFromMimeData(source))
        return;
    // Line breaks as the edit holds them; a null character of the clipboard is left out,
    // as it is of every text that goes into an edit.
    const QString text = QtTextFromCrLf(source->text());
    if (text.isEmpty())
        return;
    insertPlainText(text);
    ensureCursorVisible();
}
