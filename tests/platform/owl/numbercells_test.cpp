// A number too long for its list cell loses digits of its fractions, never its exponent,
// and a result field shows a long number from its start.
#include "platform/owl/application.h"
#include "platform/owl/dialog.h"
#include "platform/owl/edit.h"
#include "platform/owl/numbercells.h"
#include "resources/dialogtemplate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(NumberCells, ShortenFractionsAndKeepExponentsSignsAndWords) {
    TApplication app("Test");
    const QFontMetrics metrics(QApplication::font());
    const QChar cut(0x2026);
    struct Case {
        QString text;
        QString room; // a text as wide as the cell
        QString expected;
    };
    const Case cases[] = {
        // Fits: unchanged.
        {"3.314065656565656e-09", "3.314065656565656e-09", "3.314065656565656e-09"},
        {"3.314065656565656e-09", QString("3.3140") + cut + "e-09",
         QString("3.3140") + cut + "e-09"},
        {"-1.2345678901234e+300", QString("-1.23") + cut + "e+300",
         QString("-1.23") + cut + "e+300"},
        // The longer fraction loses digits first; the words between the numbers stay.
        {"4.3333333333333+ to 5.6666666666667", QString("4.333") + cut + "+ to 5.666" + cut,
         QString("4.333") + cut + "+ to 5.666" + cut},
        {"1.25e-05+3.3333333333333e-06i", QString("1.25e-05+3.33") + cut + "e-06i",
         QString("1.25e-05+3.33") + cut + "e-06i"},
    };
    for (const Case& c : cases) {
        const QString shown =
            ElideKeepingExponents(c.text, metrics, metrics.horizontalAdvance(c.room));
        EXPECT_EQ(shown, c.expected) << c.text.toStdString();
    }
    // With nothing left to shorten, the end is cut as usual, within the room.
    const QString words = "Frequency of the intervals";
    const int room = metrics.horizontalAdvance("Frequency");
    EXPECT_LE(metrics.horizontalAdvance(ElideKeepingExponents(words, metrics, room)), room);
}

TEST(ResultFields, ShowALongNumberFromItsStart) {
    TApplication app("Test");
    const qv::res::DialogTemplate form{
        1,
        "Form",
        200,
        60,
        {{qv::res::ControlKind::Edit, 100, "", 5, 5, 40, 20, qv::res::csReadOnly}}};
    TDialog dialog(nullptr, form);
    TEdit* field = new TEdit(&dialog, TResId(100));
    dialog.Create();
    field->SetText("-0.99910493248082e-12");
    EXPECT_EQ(qobject_cast<QLineEdit*>(field->GetHandle())->cursorPosition(), 0);
}

} // namespace
