#include "editpositions.h"

#include <QString>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

int Utf8Offset(const QString& line, int chars) {
    return static_cast<int>(line.left(std::max(0, chars)).toUtf8().size());
}

int CharOffset(const QString& line, int bytes) {
    int used = 0, chars = 0;
    while (chars < line.size()) {
        // A surrogate pair is one character of four bytes.
        int width = line[chars].isHighSurrogate() && chars + 1 < line.size() ? 2 : 1;
        int size = static_cast<int>(line.mid(chars, width).toUtf8().size());
        if (used + size > bytes)
            break;
        used += size;
        chars += width;
    }
    return chars;
}

int QtFromCrLfPosition(const QTextDocument& document, int crlfPosition) {
    int start = 0;
    QTextBlock block = document.firstBlock();
    while (block.isValid()) {
        QString text = block.text();
        int bytes = Utf8Offset(text, static_cast<int>(text.size()));
        bool last = !block.next().isValid();
        if (crlfPosition < start + bytes + 2 || last)
            return block.position() + CharOffset(text, std::clamp(crlfPosition - start, 0, bytes));
        start += bytes + 2;
        block = block.next();
    }
    return 0;
}

int CrLfFromQtPosition(const QTextDocument& document, int qtPosition) {
    int clamped = std::clamp(qtPosition, 0, std::max(0, document.characterCount() - 1));
    QTextBlock target = document.findBlock(clamped);
    int position = 0;
    for (QTextBlock block = document.firstBlock(); block.isValid() && block != target;
         block = block.next())
        position += Utf8Offset(block.text(), static_cast<int>(block.text().size())) + 2;
    return position + Utf8Offset(target.text(), clamped - target.position());
}

int CrLfLength(const QTextDocument& document) {
    int length = 0;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
        length += Utf8Offset(block.text(), static_cast<int>(block.text().size())) + 2;
    return std::max(0, length - 2);
}

QString QtTextFromCrLf(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace('\r', '\n');
    return text;
}

QString CrLfTextFromQt(QString text) {
    text.replace(QChar::ParagraphSeparator, '\n');
    text.replace('\n', QStringLiteral("\r\n"));
    return text;
}
