/*
 * Pushes Qt's wait cursor and pops it again, so lifetimes can nest.
 */
#include "waitcursor.h"

#include <QApplication>

TWaitCursor::TWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor() {
    QApplication::restoreOverrideCursor();
}
