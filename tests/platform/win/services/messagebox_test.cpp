// The message box maps the program's flags to the icon and buttons of a Qt message box
// and the pressed button back to the program's answer; the math classes' messages reach
// it through the message sink.
#include "platform/owl/application.h"
#include "platform/win/services/desktopmessages.h"
#include "tests/support/modalscript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(MessageBox, FlagsChooseIconAndButtonsAndThePressedButtonIsTheAnswer) {
    TApplication::EnsureQtApplication();
    struct Case {
        unsigned flags;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {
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
            box->button(c.press)->click();
        });
        EXPECT_EQ(qv::win::MessageBox(nullptr, "The text", "Quarvel", c.flags), c.answer);
        EXPECT_TRUE(seen);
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
