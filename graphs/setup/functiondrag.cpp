/*
 * Watches the mouse and key events of two lists and turns a press and a release into one drop
 * reported to the page. The press records the source list and row, the release finds the target,
 * and the page is told both. Mouse events are passed on, so the lists still select as usual.
 */
#include "graphs/setup/functiondrag.h"

#include "graphs/setup/graphfunctionspage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

TFunctionDrag::TFunctionDrag(TGraphFunctionsPage& page, QListWidget* defined, QListWidget* toGraph)
    : QObject(toGraph), Page(page), Defined(defined), ToGraph(toGraph),
      DefinedView(defined->viewport()), ToGraphView(toGraph->viewport()) {
    // The list receives the keys and its viewport the mouse, so both need the filter.
    for (QListWidget* list : {defined, toGraph}) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
}

QListWidget* TFunctionDrag::ListOf(QObject* object) const {
    if (object == Defined || object == DefinedView)
        return Defined;
    if (object == ToGraph || object == ToGraphView)
        return ToGraph;
    return nullptr;
}

bool TFunctionDrag::eventFilter(QObject* watched, QEvent* event) {
    QListWidget* list = ListOf(watched);
    if (!list)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // Returning true keeps the key from the list itself.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            Page.DeleteKey();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Forgets an unfinished drag first. Presses seen by the list itself are skipped, since the
        // position is needed in viewport coordinates.
        Source = nullptr;
        if (mouse->button() != Qt::LeftButton || watched == list)
            return false;
        QListWidgetItem* item = list->itemAt(mouse->position().toPoint());
        Item = item ? list->row(item) : -1;
        // The page may refuse the drag; Source then stays null and the release does nothing.
        if (Item >= 0 && Page.BeginDrag(list == Defined))
            Source = list;
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Source is cleared whatever happens next, so one press gives at most one drop.
        QListWidget* source = std::exchange(Source, nullptr);
        if (!source || mouse->button() != Qt::LeftButton)
            return false;
        // The release may lie over the other list, so the target is looked up by its screen
        // position.
        QPoint global = mouse->globalPosition().toPoint();
        QListWidget* target = ListOf(QApplication::widgetAt(global));
        if (!target)
            return false;
        QListWidgetItem* over = target->itemAt(target->viewport()->mapFromGlobal(global));
        // Below the last entry the index is the count: with three entries, 3.
        int index = over ? target->row(over) : target->count();
        // A release on the pressed entry is a plain click.
        if (target == source && index == Item)
            return false;
        Page.Dropped(source == Defined, Item, target == Defined, index);
        return false;
    }
    default:
        return false;
    }
}
