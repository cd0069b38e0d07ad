/*
 * Cleans the text of a line edit each time it changes, using the same per-character rule for the
 * whole text and for the part before the caret.
 */
#include "platform/owl/storableentry.h"

#include "platform/win/profile/storabletext.h"

#include <QLineEdit>
#include <QString>

#include <algorithm>

namespace {

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

bool needsCleaning(QChar c) {
    return isLineBreak(c) || qv::win::isUnstorable(c.unicode());
}

} // namespace

// Each break character gives its own blank, so a CR LF pair becomes two.
QString StorableLine(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (isLineBreak(c))
            kept += u' ';
        else if (!qv::win::isUnstorable(c.unicode()))
            kept += c;
    }
    return kept;
}

void KeepEntryStorable(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        // setText below emits textChanged again; the cleaned text ends that second call here.
        if (std::none_of(text.begin(), text.end(), needsCleaning))
            return;
        // The caret stays behind what was typed or pasted.
        const int cursor = edit->cursorPosition();
        // With the caret at 5 and two characters dropped before it, it moves to 3.
        const int before = static_cast<int>(StorableLine(text.left(cursor)).size());
        edit->setText(StorableLine(text));
        edit->setCursorPosition(before);
    });
}
