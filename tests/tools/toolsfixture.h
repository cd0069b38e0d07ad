// A started program with a worksheet document and the tool pages installed, and the
// handles a test drives a page by: its controls by id, as the user would use them.
#pragma once

#include "tests/worksheet/worksheetfixture.h"
#include "tools/toolpages.h"
#include "worksheet/toolpage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <string>

class ToolsTest : public WorksheetTest {
protected:
    ToolsTest() { InstallToolPages(); }

    // The page of that id in its open sheet, as its class.
    template <class TPage> TPage& page(TToolPage* any) const {
        EXPECT_NE(any, nullptr);
        return dynamic_cast<TPage&>(*any);
    }

    // Typing replaces the control's text (an edit, or a combo box's edit field).
    static void typeInto(TDialog& page, int id, const std::string& text) {
        QWidget* widget = page.GetDlgItem(id);
        ASSERT_NE(widget, nullptr) << id;
        QLineEdit* edit = qobject_cast<QLineEdit*>(widget);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            edit = combo->lineEdit();
        ASSERT_NE(edit, nullptr) << id;
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    static std::string textOf(TDialog& page, int id) { return page.GetDlgItemText(id); }
    static void click(TDialog& page, int id) {
        auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    static bool enabled(TDialog& page, int id) {
        QWidget* widget = page.GetDlgItem(id);
        return widget && widget->isEnabled();
    }
    static bool visible(TDialog& page, int id) {
        QWidget* widget = page.GetDlgItem(id);
        return widget && !widget->isHidden();
    }
    // The user picks entry `index` of a combo box.
    static void pick(TDialog& page, int id, int index) {
        auto* combo = qobject_cast<QComboBox*>(page.GetDlgItem(id));
        ASSERT_NE(combo, nullptr) << id;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
};

// The unit of the last digit a table text shows ("-0.03545455" gives 1e-8, "2.5e-05" 1e-6).
inline long double lastDigitUnit(const std::string& text) {
    const auto exponentAt = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, exponentAt);
    const int exponent =
        exponentAt == std::string::npos ? 0 : std::stoi(text.substr(exponentAt + 1));
    const auto point = mantissa.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    return std::pow(10.0L, exponent - decimals);
}
