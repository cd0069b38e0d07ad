/*
 * Builds a tool bar separator as a widget action whose widget holds a sunken vertical line of
 * fixed height.
 */
#include "shell/flatgadgets.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QWidgetAction>

TFlatSeparatorGadget::TFlatSeparatorGadget(int width, int height, int id)
    : TSeparatorGadget(width, id),
      Height(height > 0
                 ? height
                 : 5 * QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth)) {}

std::unique_ptr<QAction> TFlatSeparatorGadget::MakeAction(QToolBar*) {
    auto action = std::make_unique<QWidgetAction>(nullptr);
    // An etched line in the middle of the gadget's width.
    auto* gadget = new QWidget;
    auto* layout = new QHBoxLayout(gadget);
    // The margins leave one pixel for the line: a Size of 6 gives 3 on the left and 2 on the
    // right.
    layout->setContentsMargins(Size / 2, 0, Size - Size / 2 - 1, 0);
    auto* line = new QFrame(gadget);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(Height);
    layout->addWidget(line);
    // The action takes ownership of the parentless gadget here.
    action->setDefaultWidget(gadget);
    return action;
}
