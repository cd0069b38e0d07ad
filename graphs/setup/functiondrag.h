// TFunctionDrag: dragging between the Functions page's two lists, and their Delete key. A
// press on an entry starts a drag, and its release over either list drops it there at the
// entry under the pointer (or after the last one); the page decides what the drop does.
#pragma once

#include <QObject>

class QListWidget;
class TGraphFunctionsPage;

class TFunctionDrag : public QObject {
public:
    TFunctionDrag(TGraphFunctionsPage& page, QListWidget* defined, QListWidget* toGraph);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list whose widget or viewport `object` is, or null.
    QListWidget* ListOf(QObject* object) const;

    TGraphFunctionsPage& Page;
    QListWidget* Defined;
    QListWidget* ToGraph;
    // Their viewports, kept so that events met while a list is destroyed are told apart
    // without asking the list.
    QObject* DefinedView;
    QObject* ToGraphView;
    QListWidget* Source = nullptr;
    int Item = -1;
};
