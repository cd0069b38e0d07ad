// A one-line edit field keeps only what a saved text can hold (platform/win/profile/
// storabletext.h): a control character typed or pasted into it is left out, and a line
// break of a pasted text becomes a blank, as it would on saving. What the field shows is
// then what the file keeps and what it gives back.
#pragma once

class QLineEdit;
class QString;

void KeepEntryStorable(QLineEdit* edit);

// The text without the characters that no saved text holds, line breaks made blanks.
QString StorableLine(const QString& text);
