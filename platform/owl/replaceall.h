// TReplaceAll: Replace All in a multi-line edit, in time linear in the text: the matches
// are found in one pass over the text, then each is replaced where it stands, in pieces
// that the document lays out and shows once each, and all of them are one step of Undo.
// One that makes many replacements takes a while (a worksheet of a hundred thousand lines
// and as many matches): it tells how far it has come between its pieces and stops when
// told to, keeping the replacements made so far.
#pragma once

#include "platform/owl/textsearch.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class TPlainTextControl;

class TReplaceAll {
public:
    // The matches of `search` in the control's text, to be replaced by `replacement`.
    TReplaceAll(TPlainTextControl& control, const TTextSearch& search, QString replacement);

    int Total() const { return static_cast<int>(Matches.size()); }
    // Enough replacements to take a while: worth a progress window.
    bool TakesLong() const;

    // Makes the replacements; `goOn`, when given, is told before each piece the percentage
    // made so far and answers whether to go on (typing is held off meanwhile). They stop
    // too when something else changes the text between the pieces. The caret then stands
    // after the last replacement made (at the text's start when there was none). Returns
    // the number made.
    int Run(const std::function<bool(int percent)>& goOn = {});

private:
    QPointer<TPlainTextControl> Control;
    std::vector<int> Matches; // where each match starts in the text before the replacements
    int Length;               // of a match
    QString Replacement;
};
