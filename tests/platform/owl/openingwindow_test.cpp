// Keys typed ahead while a window is on its way to the keyboard, in the order they come,
// with no clock: the tests' window system gives a shown window the keyboard only once the
// loop runs, so a key sent before that meets the window that has opened and not got it.
#include "platform/owl/application.h"
#include "platform/owl/openingwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A top-level window with one field.
struct TFieldWindow {
    std::unique_ptr<QWidget> Window = std::make_unique<QWidget>();
    QLineEdit* Field = new QLineEdit(Window.get());
    TFieldWindow() { (new QVBoxLayout(Window.get()))->addWidget(Field); }
};

struct KeysTypedAhead : ::testing::Test {
    TApplication app{"Test"};
    TFieldWindow worksheet;

    KeysTypedAhead() {
        WatchOpeningWindowsOnAnyWindowSystem(*qApp, true);
        worksheet.Window->show();
        worksheet.Window->activateWindow();
        worksheet.Field->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(worksheet.Window.get()));
    }
    ~KeysTypedAhead() override {
        QApplication::processEvents();
        WatchOpeningWindowsOnAnyWindowSystem(*qApp, false);
    }
};

// Letters and Return typed at the worksheet while a window that opened has not got the
// keyboard go straight into that window's field, in their order; once it has the keyboard
// (the loop ran), the keys go where the window system sends them.
TEST_F(KeysTypedAhead, KeysForAnotherWindowGoIntoTheOpeningOneInTheirOrder) {
    TFieldWindow opened;
    opened.Window->show();
    ASSERT_EQ(OpeningWindow(), opened.Window.get());
    QTest::keyClicks(worksheet.Field, "zqk");
    QTest::keyClick(worksheet.Field, Qt::Key_Backspace);
    QTest::keyClicks(worksheet.Field, "a");
    EXPECT_EQ(opened.Field->text(), "zqa");
    EXPECT_EQ(worksheet.Field->text(), "");
    EXPECT_TRUE(QTest::qWaitForWindowActive(opened.Window.get()));
    EXPECT_EQ(OpeningWindow(), nullptr);
}

// The wait ends when the window closes before it had the keyboard, or when the user clicks
// into another window of the program: the keys after that go where they were typed.
TEST_F(KeysTypedAhead, TheWaitEndsWhenTheWindowClosesOrTheUserClicksElsewhere) {
    for (const bool byClick : {false, true}) {
        TFieldWindow opened;
        opened.Window->show();
        ASSERT_EQ(OpeningWindow(), opened.Window.get());
        if (byClick)
            QTest::mouseClick(worksheet.Field, Qt::LeftButton);
        else
            opened.Window->hide();
        EXPECT_EQ(OpeningWindow(), nullptr) << byClick;
        QTest::keyClicks(worksheet.Field, "x");
        EXPECT_EQ(worksheet.Field->text(), "x") << byClick;
        EXPECT_EQ(opened.Field->text(), "") << byClick;
        worksheet.Field->clear();
        QApplication::processEvents();
    }
}

// A window already shown that the program brings forward waits for the keyboard as one
// shown now.
TEST_F(KeysTypedAhead, AWindowBroughtForwardTakesTheKeysTypedBeforeItHasTheKeyboard) {
    TFieldWindow behind;
    behind.Window->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(behind.Window.get()));
    worksheet.Window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(worksheet.Window.get()));
    ASSERT_EQ(OpeningWindow(), nullptr);
    behind.Window->raise();
    behind.Window->activateWindow();
    NoteWindowComingForward(*behind.Window);
    QTest::keyClicks(worksheet.Field, "abc");
    EXPECT_EQ(behind.Field->text(), "abc");
    EXPECT_EQ(worksheet.Field->text(), "");
}

// Keys that come for a window that has closed (a key before them closed it) wait for the
// window that gets the keyboard next and reach it in their order, after the keys held
// before them.
TEST_F(KeysTypedAhead, KeysForAClosedWindowGoToTheWindowThatGetsTheKeyboardNext) {
    TFieldWindow question;
    question.Window->show();
    question.Field->setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(question.Window.get()));
    question.Window->hide();
    QTest::keyClicks(question.Field, "dk");
    QTest::keyClick(question.Field, Qt::Key_Backspace);
    QTest::keyClicks(question.Field, "=1");
    EXPECT_EQ(question.Field->text(), "");
    worksheet.Window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return worksheet.Field->text() == "d=1"; }, 10000))
        << worksheet.Field->text().toStdString();
}

// The key whose command is posted lets its own press and release pass, once: the same key
// typed after it (Ctrl+F, then "f") waits for the command like any other key.
TEST_F(KeysTypedAhead, TheSameKeyTypedAfterAKeyCommandWaitsForTheCommand) {
    QString textWhenTheCommandRan = "(not run)";
    struct TPoster : QObject {
        TApplication& App;
        std::function<void()> Command;
        TPoster(TApplication& app, std::function<void()> command)
            : App(app), Command(std::move(command)) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::KeyPress)
                return false;
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_F || !(key->modifiers() & Qt::ControlModifier))
                return false;
            App.PostKeyCommand(Command);
            return true;
        }
    } poster(app, [&] { textWhenTheCommandRan = worksheet.Field->text(); });
    worksheet.Field->installEventFilter(&poster);
    auto post = [&](QEvent::Type type, Qt::KeyboardModifiers modifiers, const QString& text) {
        QCoreApplication::postEvent(worksheet.Field,
                                    new QKeyEvent(type, Qt::Key_F, modifiers, text));
    };
    post(QEvent::KeyPress, Qt::ControlModifier, {});
    post(QEvent::KeyPress, Qt::NoModifier, "f");
    post(QEvent::KeyRelease, Qt::NoModifier, "f");
    post(QEvent::KeyRelease, Qt::ControlModifier, {});
    post(QEvent::KeyPress, Qt::NoModifier, "f");
    post(QEvent::KeyRelease, Qt::NoModifier, "f");
    EXPECT_TRUE(QTest::qWaitFor([&] { return worksheet.Field->text() == "ff"; }, 10000))
        << worksheet.Field->text().toStdString();
    EXPECT_EQ(textWhenTheCommandRan, "");
    worksheet.Field->removeEventFilter(&poster);
}

} // namespace
