// While an input hold lives, the windows that were open when it began take no keys or
// clicks and their closes wait until it ends; its work window (but for command keys) and
// windows opened meanwhile answer as usual.
#include "platform/owl/application.h"
#include "platform/owl/inputhold.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

TEST(InputHold, OnlyTheWorkWindowAndNewWindowsTakeInputAndClosesWaitForTheEnd) {
    TApplication::EnsureQtApplication();
    auto held = std::make_unique<QLineEdit>();
    auto work = std::make_unique<QLineEdit>();
    held->show();
    work->show();
    int refused = 0;
    std::optional<TInputHold> hold(std::in_place, work.get(), [&] { ++refused; });
    auto opened = std::make_unique<QLineEdit>();
    opened->show();

    QTest::keyClicks(held.get(), "abc");
    QTest::mouseClick(held.get(), Qt::LeftButton);
    // The work window keeps its clicks, Tab and Esc; text typed into it was meant for the
    // held windows.
    QTest::keyClicks(work.get(), "w");
    QTest::keyClick(work.get(), Qt::Key_A, Qt::ControlModifier); // would select all
    QTest::keyClicks(opened.get(), "o");
    EXPECT_EQ(held->text(), "");
    EXPECT_EQ(refused, 6);
    EXPECT_FALSE(work->hasSelectedText());
    EXPECT_EQ(work->text(), "");
    EXPECT_EQ(opened->text(), "o");

    EXPECT_FALSE(held->close());
    EXPECT_TRUE(held->isVisible());
    EXPECT_TRUE(hold->KeptCloseOf(held.get()));
    EXPECT_FALSE(hold->KeptCloseOf(work.get()));
    EXPECT_TRUE(opened->close());

    hold.reset();
    QApplication::processEvents();
    EXPECT_FALSE(held->isVisible());
    held->show();
    QTest::keyClicks(held.get(), "x");
    EXPECT_EQ(held->text(), "x");
}

} // namespace
