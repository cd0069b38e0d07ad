#include "platform/owl/replaceall.h"

#include "platform/owl/plaintextcontrol.h"

#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// Replacements made in one piece: the document tells the change, lays the lines it spans
// out again and lets the progress move on once per piece.
constexpr std::size_t kReplacementsPerPiece = 1000;
// From this many replacements on, Replace All takes a noticeable moment (about a tenth of a
// second on a fast machine).
constexpr int kReplacementsTakingLong = 20000;

} // namespace

TReplaceAll::TReplaceAll(TPlainTextControl& control, const TTextSearch& search, QString replacement)
    : Control(&control),
      Matches(search.ReplaceAllMatches(control.document()->toPlainText(), replacement)),
      Length(static_cast<int>(search.Needle.size())), Replacement(std::move(replacement)) {}

bool TReplaceAll::TakesLong() const {
    return Total() >= kReplacementsTakingLong;
}

int TReplaceAll::Run(const std::function<bool(int percent)>& goOn) {
    if (!Control)
        return 0;
    QTextDocument& document = *Control->document();
    // Typing is held off while the progress is shown.
    const bool readOnly = Control->isReadOnly();
    if (goOn)
        Control->setReadOnly(true);
    // Each replacement moves the later matches by the difference in length.
    const qsizetype shift = Replacement.size() - Length;
    auto placeOf = [&](std::size_t k) { return Matches[k] + static_cast<qsizetype>(k) * shift; };
    // What else changes the text while the progress is shown moves the matches: the
    // replacements stop there.
    bool inPiece = false, changedMeanwhile = false;
    const QMetaObject::Connection watch =
        QObject::connect(&document, &QTextDocument::contentsChange, [&] {
            if (!inPiece)
                changedMeanwhile = true;
        });
    const auto unwatch = qScopeGuard([&] { QObject::disconnect(watch); });
    QTextCursor cursor(&document);
    std::size_t made = 0;
    while (made < Matches.size()) {
        if (goOn && !goOn(static_cast<int>(made * 100 / Matches.size())))
            break;
        if (!Control)
            return static_cast<int>(made); // the edit went while the progress was shown
        if (changedMeanwhile)
            break;
        inPiece = true;
        // The pieces after the first join it: Undo takes back the whole Replace All.
        if (made == 0)
            cursor.beginEditBlock();
        else
            cursor.joinPreviousEditBlock();
        for (const std::size_t end = std::min(Matches.size(), made + kReplacementsPerPiece);
             made < end; ++made) {
            cursor.setPosition(static_cast<int>(placeOf(made)));
            cursor.setPosition(static_cast<int>(placeOf(made)) + Length, QTextCursor::KeepAnchor);
            cursor.insertText(Replacement);
        }
        cursor.endEditBlock();
        inPiece = false;
    }
    Control->setReadOnly(readOnly);
    // The cursor stands after the last replacement made, or at the start.
    Control->setTextCursor(cursor);
    Control->ensureCursorVisible();
    return static_cast<int>(made);
}
