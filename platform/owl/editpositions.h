// Text positions as the edit windows count them: in bytes of the UTF-8 text, with every
// line break the two characters CR LF, so that they agree with the lengths of the
// program's strings. A Qt document counts characters and a break as one; these convert
// at the boundary. A position inside a break (between CR and LF) means its line's end.
#pragma once

#include <QStringView>

#include <functional>
#include <string>

class QTextDocument;
class QString;

int QtFromCrLfPosition(const QTextDocument& document, int crlfPosition);
int CrLfFromQtPosition(const QTextDocument& document, int qtPosition);
// The length of the document's text in UTF-8 bytes with CR LF breaks.
int CrLfLength(const QTextDocument& document);

// Within one line: the UTF-8 length of its first `chars` characters, and the number of
// whole characters in its first `bytes` bytes.
int Utf8Offset(const QString& line, int chars);
int CharOffset(const QString& line, int bytes);

// Text with CR LF or lone CR breaks as Qt text (LF), without the characters that no saved
// text holds (storabletext.h); and back.
QString QtTextFromCrLf(QString text);
QString CrLfTextFromQt(QString text);
// Appends Qt text to `bytes` in UTF-8 with CR LF breaks: CrLfTextFromQt(text).toStdString()
// without a whole copy of the text in between. Between its pieces it tells `progress` how
// far it has come (0 to 100); false, with part of the text appended, when `progress`
// answered false.
bool AppendCrLfUtf8(std::string& bytes, QStringView text,
                    const std::function<bool(int percent)>& progress = {});
