// Every dialog template, built as the program builds it, gives each control room for its
// text, at a screen scale of 1 and of 2: a label, button, check box, radio button or group
// box whose text is wider or taller than the room the style gives it is a failure.
#include "platform/owl/application.h"
#include "platform/owl/dialog.h"
#include "resources/dialogtemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qv::res::ControlKind;
using qv::res::DialogTemplate;

// Collects pointers into the tables, not copies of the templates. The loop takes each table by
// value, so the pointers hold only while a table is a view of templates stored elsewhere.
std::vector<const DialogTemplate*> allTemplates() {
    std::vector<const DialogTemplate*> all;
    for (auto table : qv::res::allDialogTables())
        for (const DialogTemplate& dialog : table)
            all.push_back(&dialog);
    return all;
}

// The room the style leaves for a button's text, after its frame, margins and icon.
int buttonTextRoom(const QAbstractButton& button, QStyle::SubElement contents) {
    // initFrom() fills in only what any widget has, such as its rectangle, state and font; what
    // belongs to a button is added by hand, because the style works out the contents from it.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    // A style may keep extra margin around a default button, which leaves less room for the text.
    if (auto* push = qobject_cast<const QPushButton*>(&button); push && push->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    QRect room = button.style()->subElementRect(contents, &option, &button);
    int width = room.width();
    // The icon shares the contents with the text: with a 16 pixel icon, a room of 100 leaves 100 -
    // 16 - 4 = 80.
    if (!button.icon().isNull())
        width -= button.iconSize().width() + 4;
    return width;
}

// What is wrong with the control's text, or nothing.
std::string misfit(QWidget& widget) {
    const QFontMetrics metrics = widget.fontMetrics();
    std::ostringstream problem;
    // Text that fills its room exactly still fits. Nothing is written then, so misfit() returns an
    // empty string, as it does for kinds of widget it does not measure.
    auto report = [&](const QString& text, QSize need, QSize room) {
        if (need.width() > room.width() || need.height() > room.height())
            problem << '"' << text.toStdString() << "\" needs " << need.width() << 'x'
                    << need.height() << ", has " << room.width() << 'x' << room.height();
    };
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (label->text().isEmpty())
            return {};
        const QRect room = label->contentsRect();
        // The text is wrapped at the label's width with height to spare, so a long text shows up
        // as too tall, and a single word that cannot be broken as too wide.
        const QRect need =
            metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, label->text());
        report(label->text(), need.size(), room.size());
    } else if (auto* push = qobject_cast<QPushButton*>(&widget)) {
        // Only the width goes through the style; the height is compared with that of the whole
        // button.
        if (!push->text().isEmpty())
            report(push->text(), {metrics.horizontalAdvance(push->text()), metrics.height()},
                   {buttonTextRoom(*push, QStyle::SE_PushButtonContents), push->height()});
    } else if (auto* check = qobject_cast<QCheckBox*>(&widget)) {
        report(check->text(), {metrics.horizontalAdvance(check->text()), metrics.height()},
               {buttonTextRoom(*check, QStyle::SE_CheckBoxContents), check->height()});
    } else if (auto* radio = qobject_cast<QRadioButton*>(&widget)) {
        report(radio->text(), {metrics.horizontalAdvance(radio->text()), metrics.height()},
               {buttonTextRoom(*radio, QStyle::SE_RadioButtonContents), radio->height()});
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        // The title sits in the frame's top edge, inset from both of its ends.
        const int inset = 2 * widget.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        // Only the width counts here: a needed height of 0 against a room of 1 can never fail.
        report(group->title(), {metrics.horizontalAdvance(group->title()), 0},
               {group->width() - inset, 1});
    }
    return problem.str();
}

class DialogTemplatesFit : public ::testing::TestWithParam<int> {};

TEST_P(DialogTemplatesFit, EveryControlHasRoomForItsText) {
    const int scale = GetParam();
    // Qt reads QT_SCALE_FACTOR as the application starts, so a scale set after that would measure
    // the old one.
    if (QCoreApplication::instance() != nullptr)
        GTEST_SKIP() << "the screen scale is set before Qt starts: run each scale alone";
    setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
    TApplication app("Test");
    // Stops here if the scale did not take effect, since every measurement below would be for the
    // wrong one.
    ASSERT_EQ(qApp->devicePixelRatio(), scale);

    int checked = 0;
    for (const DialogTemplate* dialogTemplate : allTemplates()) {
        TDialog dialog(nullptr, *dialogTemplate);
        ASSERT_TRUE(dialog.Create());
        QWidget* host = dialog.GetHandle();
        const QObjectList children = host->children();
        for (QObject* child : children) {
            auto* widget = qobject_cast<QWidget*>(child);
            // Only direct children that carry a control id are measured; property() gives an
            // invalid value for a widget on which none was set.
            if (widget == nullptr || !widget->property("qvControlId").isValid())
                continue;
            ++checked;
            const std::string problem = misfit(*widget);
            EXPECT_EQ(problem, "")
                << "dialog " << dialogTemplate->id << " \"" << dialogTemplate->caption
                << "\", control " << widget->property("qvControlId").toInt();
        }
        dialog.Destroy();
    }
    // Without this, a run that found no controls at all would pass.
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, DialogTemplatesFit, ::testing::Values(1, 2));

} // namespace
