#include "plaintextcontrol.h"

#include "editpositions.h"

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
