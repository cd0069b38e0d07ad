// How the edits' Find and Replace match a text (Qt text: a line break is one character):
// the text searched for, in its case or in any, and whether a match must be a whole word,
// with no word character (a letter, a digit or '_') right in front of it or after it.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

struct TTextSearch {
    QString Needle;
    Qt::CaseSensitivity Case = Qt::CaseInsensitive;
    bool WholeWord = false;

    // Where the next match in `text` starts: the first at or after `from`, or with `up` the
    // last one that starts before `from` (before the end, from 0); -1 when there is none,
    // and for an empty needle.
    int Next(QStringView text, int from, bool up = false) const;

    // Where Replace All replaces a match by `replacement` in `text`, in order: the first
    // match from the start, each later one searched for after the replacement before it (a
    // replacement is never searched again), a whole word judged by the text as the
    // replacements before it left it.
    std::vector<int> ReplaceAllMatches(QStringView text, QStringView replacement) const;
};
