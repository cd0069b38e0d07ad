#include "platform/owl/editpositions.h"

#include "platform/win/profile/storabletext.h"

#include <QString>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <functional>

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
    // The document's own text holds a paragraph separator between blocks; every other
    // character counts with the length of its UTF-8 form, the encoder's own count.
    const QString text = document.toRawText();
    qsizetype length = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QChar::ParagraphSeparator)
            continue;
        const QStringView line = QStringView(text).mid(start, i - start);
        qsizetype ascii = 0;
        while (ascii < line.size() && line[ascii].unicode() < 0x80)
            ++ascii;
        length += ascii + (ascii < line.size() ? line.mid(ascii).toUtf8().size() : 0);
        if (i < text.size())
            length += 2;
        start = i + 1;
    }
    return static_cast<int>(length);
}

QString QtTextFromCrLf(QString text) {
    // One pass that moves the characters down over the removed CRs and the characters
    // that no saved text holds (a null character would end the text where it is handed on
    // as a C string; other control characters the document file would not keep).
    QChar* out = text.data();
    const QChar* in = out;
    const QChar* end = in + text.size();
    while (in != end) {
        if (*in == u'\r') {
            *out++ = u'\n';
            if (++in != end && *in == u'\n')
                ++in;
        } else if (qv::win::isUnstorable(in->unicode())) {
            ++in;
        } else {
            *out++ = *in++;
        }
    }
    text.truncate(out - text.constData());
    return text;
}

QString CrLfTextFromQt(QString text) {
    text.replace(QChar::ParagraphSeparator, u'\n');
    const qsizetype breaks = text.count(u'\n');
    if (breaks == 0)
        return text;
    QString result(text.size() + breaks, Qt::Uninitialized);
    QChar* out = result.data();
    for (QChar c : std::as_const(text)) {
        if (c == u'\n')
            *out++ = u'\r';
        *out++ = c;
    }
    return result;
}

bool AppendCrLfUtf8(std::string& bytes, QStringView text,
                    const std::function<bool(int percent)>& progress) {
    // In pieces, so that the UTF-8 form of the whole text is never held at once; a piece
    // never ends between the two halves of a surrogate pair.
    constexpr qsizetype piece = qsizetype{1} << 18;
    bytes.reserve(bytes.size() + static_cast<std::size_t>(text.size()) +
                  static_cast<std::size_t>(text.count(u'\n')));
    for (qsizetype start = 0; start < text.size();) {
        if (start > 0 && progress && !progress(static_cast<int>(start * 100 / text.size())))
            return false;
        qsizetype length = std::min(piece, text.size() - start);
        if (start + length < text.size() && text[start + length - 1].isHighSurrogate())
            --length;
        QString part = text.mid(start, length).toString();
        part.replace(QChar::ParagraphSeparator, u'\n');
        const QByteArray utf8 = part.toUtf8();
        const char* from = utf8.constData();
        const char* const last = from + utf8.size();
        while (from != last) {
            const char* lineEnd = std::find(from, last, '\n');
            bytes.append(from, lineEnd);
            if (lineEnd == last)
                break;
            bytes += "\r\n";
            from = lineEnd + 1;
        }
        start += length;
    }
    return true;
}
