// Typing into a parameter box of a function solver as the user does.
#pragma once

#include "worksheet/functionsolver.h"
#include "worksheet/solveredit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <string>

// Types into parameter box `box` and leaves it with Down (the focus changes are sent, as
// the offscreen platform moves no focus itself).
inline void EnterInSolverBox(TFunctionSolverDialog& solver, int box, const std::string& text) {
    QWidget* widget = solver.GetBox(box)->GetHandle();
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QApplication::sendEvent(widget, &in);
    QTest::keyClicks(widget, QString::fromStdString(text));
    QTest::keyClick(widget, Qt::Key_Down);
    QApplication::sendEvent(widget, &out);
}
