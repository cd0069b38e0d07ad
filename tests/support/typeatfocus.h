// Keys as the keyboard delivers them: each to whichever widget has the focus at the time,
// so that a window taking the focus on the way gets the keys that follow.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Types `keys`; "\t" is Tab and "\n" is Enter.
inline void TypeAtFocus(const QString& keys) {
    for (QChar key : keys) {
        // A window without a focused widget takes its keys itself.
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            focus = QApplication::activeWindow();
        ASSERT_NE(focus, nullptr) << "no window is active";
        if (key == QLatin1Char('\t'))
            QTest::keyClick(focus, Qt::Key_Tab);
        else if (key == QLatin1Char('\n'))
            QTest::keyClick(focus, Qt::Key_Return);
        else
            QTest::keyClicks(focus, QString(key));
        QApplication::processEvents();
    }
}
