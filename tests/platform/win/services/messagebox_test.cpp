// The message box maps the program's flags to the icon and buttons of a Qt message box
// and the pressed button back to the program's answer; the math classes' messages reach
// it through the message sink.
#include "platform/owl/application.h"
#include "platform/win/services/desktopmessages.h"
#include "tests/support/modalscript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Enter (NoButton in the table) answers the default button: the first, or the second
// when the flags ask for it (the question before a file is replaced, so that an Enter
// typed ahead keeps the file). It goes where a key typed ahead goes: to the widget that
// has the focus in the box.
TEST(MessageBox, FlagsChooseIconAndButtonsAndThePressedButtonIsTheAnswer) {
    TApplication::EnsureQtApplication();
    struct Case {
        unsigned flags;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {
        {0x2034, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
         6},
        {0x2134, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
         7},
        {0x2123, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::NoButton, 7},
        {0x0101, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton,
         2},
        {0x0130, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton, 1},
        {0x2010, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, 1},
        {0x2030, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, 1},
        {0x2040, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, 1},
        {0x2024, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 7},
        {0x2034, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 6},
        {0x2023, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Cancel, 2},
    };
    for (const Case& c : cases) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->icon(), c.icon) << std::hex << c.flags;
            EXPECT_EQ(box->standardButtons(), c.buttons) << std::hex << c.flags;
            EXPECT_EQ(box->text(), "The text");
            EXPECT_EQ(box->windowTitle(), "Quarvel");
            if (c.press != QMessageBox::NoButton)
                box->button(c.press)->click();
            else
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
        EXPECT_EQ(qv::win::MessageBox(nullptr, "The text", "Quarvel", c.flags), c.answer)
            << std::hex << c.flags;
        EXPECT_TRUE(seen);
    }
}

TEST(MessageBox, AnyTextFitsTheScreenWithItsButtonsOnIt) {
    TApplication::EnsureQtApplication();
    const std::string longLine(40000, 'w');
    std::string manyLines = "Heading\n";
    for (int i = 0; i < 3000; ++i)
        manyLines += "line " + std::to_string(i) + "\n";
    // Lines without a blank, of wide letters: as many as half the screen holds unwrapped,
    // each 80 letters long. The box wraps each into several lines: far taller than the
    // screen unless shown in a scrolling view.
    const int lineSpacing = QFontMetrics(QApplication::font("QMessageBox")).lineSpacing();
    const int halfScreen = QGuiApplication::primaryScreen()->availableGeometry().height() / 2;
    std::string unbrokenLines;
    for (int i = 0; i < halfScreen / lineSpacing; ++i)
        unbrokenLines += std::string(80, 'W') + "\n";
    unbrokenLines.pop_back();
    std::string longWords;
    for (int i = 0; i < 30; ++i)
        longWords += "word ";
    struct Case {
        const char* what;
        std::string text;
        bool scrolls;
    } cases[] = {
        {"a short text", "The text", false},
        {"3000 lines", manyLines, true},
        {"one line of 40000 characters", longLine, true},
        {"unbroken lines that wrap", unbrokenLines, true},
        {"two lines of words that wrap", longWords + "\n" + longWords, false},
    };
    for (const Case& c : cases) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << c.what;
            seen = true;
            const QRect screen = box->screen()->availableGeometry();
            EXPECT_LE(box->height(), screen.height()) << c.what;
            EXPECT_LE(box->width(), screen.width()) << c.what;
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            EXPECT_TRUE(ok->isVisible()) << c.what;
            EXPECT_LE(ok->geometry().bottom(), box->height()) << c.what;
            auto* view = box->findChild<QPlainTextEdit*>("messageText");
            EXPECT_EQ(view != nullptr, c.scrolls) << c.what;
            if (view != nullptr) {
                EXPECT_EQ(view->toPlainText().toStdString(), c.text) << c.what;
            } else {
                // The whole text shows in the label.
                auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr) << c.what;
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << c.what;
            }
            EXPECT_EQ(box->text().toStdString(), c.text) << c.what;
            ok->click();
        });
        EXPECT_EQ(qv::win::MessageBox(nullptr, c.text, "Quarvel", 0x2030), 1) << c.what;
        EXPECT_TRUE(seen) << c.what;
    }
}

TEST(MessageBox, MathMessagesGoThroughTheModalHook) {
    TApplication::EnsureQtApplication();
    qv::MessageSink* previous = qv::messageSink();
    qv::win::InstallDesktopMessageSink();
    ModalScript script;
    script.then([](TModalRequest& request) {
        auto& box = dynamic_cast<TMessageBoxRequest&>(request);
        EXPECT_EQ(box.Caption, "Mathematics Error");
        EXPECT_EQ(box.Flags, 0x2030u);
        return IDOK;
    });
    EXPECT_EQ(qv::showMessage("Division By Zero Encountered!", "Mathematics Error", 0x2030), IDOK);
    EXPECT_EQ(script.messages, std::vector<std::string>{"Division By Zero Encountered!"});
    qv::setMessageSink(previous);
}

} // namespace
