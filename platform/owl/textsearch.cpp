#include "platform/owl/textsearch.h"

namespace {

// A null character, which no text of an edit holds, stands for the text's start or end.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// The next match as TTextSearch::Next finds it; `before(i)` is what stands in front of
// index i.
template <typename Before>
int nextMatch(const TTextSearch& search, QStringView text, qsizetype from, bool up,
              const Before& before) {
    if (search.Needle.isEmpty())
        return -1;
    while (true) {
        // Searching up from 0 starts at the end: a negative start counts from there.
        const qsizetype found = up ? text.lastIndexOf(search.Needle, from - 1, search.Case)
                                   : text.indexOf(search.Needle, from, search.Case);
        if (found < 0)
            return -1;
        const qsizetype end = found + search.Needle.size();
        if (!search.WholeWord ||
            (!isWordChar(before(found)) && !isWordChar(end < text.size() ? text[end] : QChar())))
            return static_cast<int>(found);
        from = up ? found : found + 1;
        if (up && from <= 0)
            return -1;
    }
}

} // namespace

int TTextSearch::Next(QStringView text, int from, bool up) const {
    return nextMatch(*this, text, from, up,
                     [text](qsizetype i) { return i > 0 ? text[i - 1] : QChar(); });
}

std::vector<int> TTextSearch::ReplaceAllMatches(QStringView text, QStringView replacement) const {
    std::vector<int> matches;
    // The next search starts at `from`, where the replaced text has `atFrom` in front of it:
    // the last character of the replacement before, or, when that was empty, what stood in
    // front of the match it replaced.
    qsizetype from = 0;
    QChar atFrom;
    auto before = [&](qsizetype i) { return i == from ? atFrom : text[i - 1]; };
    int found;
    while ((found = nextMatch(*this, text, from, false, before)) >= 0) {
        matches.push_back(found);
        atFrom = replacement.isEmpty() ? before(found) : replacement.back();
        from = found + Needle.size();
    }
    return matches;
}
