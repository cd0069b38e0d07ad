// A number box with arrows (an edit and its up-down) takes what is typed into it when the
// box is left or an arrow is clicked, checked as the arrows check a step.
#include "platform/owl/application.h"
#include "platform/owl/controlwidgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NumberBox {
    QWidget parent;
    QLineEdit* edit = new QLineEdit(&parent);
    TQtUpDown* upDown = new TQtUpDown(&parent);
    // What the owner was asked, as "pos:delta".
    std::vector<std::string> asked;
    int refuseAbove = 1000;

    NumberBox() {
        // The boxes are read-only in their templates; the pairing makes them take typing.
        edit->setReadOnly(true);
        upDown->SetRange(2, 99);
        upDown->SetBuddy(edit);
        upDown->SetPos(10);
        upDown->AskDelta = [this](int pos, int delta) {
            asked.push_back(std::to_string(pos) + ":" + std::to_string(delta));
            return pos + delta > refuseAbove;
        };
    }
    // Replaces the box's text as a user does: End, Backspace over it, the new keys.
    void type(const char* keys) {
        QTest::keyClick(edit, Qt::Key_End);
        while (!edit->text().isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, keys);
    }
    void leave() {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    void clickUp() { upDown->findChild<QToolButton*>("up")->click(); }
};

TEST(NumberBox, ATypedNumberCountsOnceTheBoxIsLeft) {
    TApplication app("Test");
    struct Case {
        const char* what;
        const char* typed;
        int refuseAbove;
        int position;
        const char* shown;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"a number in the range", "3", 1000, 3, "3", {"10:-7"}},
        {"blanks around it", " 42 ", 1000, 42, "42", {"10:32"}},
        {"the range's ends", "99", 1000, 99, "99", {"10:89"}},
        {"above the range: the box shows its number again", "150", 1000, 10, "10", {}},
        {"below it", "1", 1000, 10, "10", {}},
        {"no number", "3a", 1000, 10, "10", {}},
        {"nothing", "", 1000, 10, "10", {}},
        {"the number it had", "10", 1000, 10, "10", {}},
        {"refused by the owner", "50", 20, 10, "10", {"10:40"}},
    };
    for (const Case& c : cases) {
        NumberBox box;
        box.refuseAbove = c.refuseAbove;
        EXPECT_FALSE(box.edit->isReadOnly()) << c.what;
        box.type(c.typed);
        box.leave();
        EXPECT_EQ(box.upDown->GetPos(), c.position) << c.what;
        EXPECT_EQ(box.edit->text().toStdString(), c.shown) << c.what;
        EXPECT_EQ(box.asked, c.asked) << c.what;
    }
}

TEST(NumberBox, EnterTakesTheNumberAndTheArrowsGoOnFromIt) {
    TApplication app("Test");
    NumberBox box;
    box.type("5");
    QTest::keyClick(box.edit, Qt::Key_Return);
    EXPECT_EQ(box.upDown->GetPos(), 5);

    // Typed and not left: the arrow first takes the typed number, then steps from it.
    box.type("20");
    box.clickUp();
    EXPECT_EQ(box.upDown->GetPos(), 21);
    EXPECT_EQ(box.edit->text(), "21");
    EXPECT_EQ(box.asked, (std::vector<std::string>{"10:-5", "5:15", "20:1"}));

    // A number shown by the program is no typing: leaving the box asks nothing.
    box.asked.clear();
    box.upDown->SetPos(7);
    box.leave();
    EXPECT_TRUE(box.asked.empty());
}

} // namespace
