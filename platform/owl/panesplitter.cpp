/*
 * Keeps the panes as a binary tree of QSplitters inside a bare host widget whose layout holds at
 * most one item, the root. No record of the tree is kept beside it: Root, HasPane and PaneCount
 * read it from Qt's parent links and the host's layout. SplitPane turns a leaf into a splitter
 * with two entries, RemovePane folds such a splitter back into its remaining entry, and SwapPanes
 * exchanges two leaves. All three change places through replaceWidget, which parks the widget it
 * takes out, hidden, under the host.
 */
#include "platform/owl/panesplitter.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Puts `replacement` where `old` is (in a splitter or in the host's layout); `old` is
// left without a place, parented to `host`.
void replaceWidget(QWidget* host, QWidget* old, QWidget* replacement) {
    if (auto* splitter = qobject_cast<QSplitter*>(old->parentWidget())) {
        // The slot keeps its size: the sizes go back once the replacement is shown, since
        // a splitter gives a hidden widget none.
        QList<int> sizes = splitter->sizes();
        splitter->replaceWidget(splitter->indexOf(old), replacement);
        replacement->show();
        splitter->setSizes(sizes);
    } else {
        // QLayout::replaceWidget hands back the layout item of the old widget, which the caller
        // owns; deleting it leaves the widget itself alone.
        delete host->layout()->replaceWidget(old, replacement);
        replacement->show();
    }
    old->setParent(host);
    old->hide();
}

// The 1000 stands in for a widget that has no size yet. QSplitter scales the sizes it is given to
// the room it has, so only their ratio matters then.
int extent(QWidget* widget, Qt::Orientation orientation) {
    int size = orientation == Qt::Horizontal ? widget->width() : widget->height();
    return size > 0 ? size : 1000;
}

} // namespace

TPaneSplitter::TPaneSplitter(TWindow* parent, const char* title, int splitterWidth, TModule* module)
    : TWindow(parent, title, module), SplitterWidth(splitterWidth) {}

QWidget* TPaneSplitter::CreateHandle(QWidget* parentWidget) {
    auto* host = new QWidget(parentWidget);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    return host;
}

QWidget* TPaneSplitter::Root() const {
    QLayout* layout = GetHandle() ? GetHandle()->layout() : nullptr;
    return layout && layout->count() > 0 ? layout->itemAt(0)->widget() : nullptr;
}

// True for any widget below the root, however deep. A widget parked under the host is outside the
// root and does not count.
bool TPaneSplitter::HasPane(const TWindow* pane) const {
    QWidget* root = Root();
    QWidget* widget = pane ? pane->GetHandle() : nullptr;
    return root && widget && (root == widget || root->isAncestorOf(widget));
}

int TPaneSplitter::PaneCount() const {
    int count = 0;
    for (TWindow* child : GetChildren())
        count += HasPane(child) ? 1 : 0;
    return count;
}

void TPaneSplitter::SetSplitterWidth(int width) {
    SplitterWidth = width;
    // findChildren leaves out the root itself, so it is appended; the cast gives null when the
    // root is a single pane. A width of 0 or less is stored but leaves existing handles as they
    // are.
    if (QWidget* root = Root())
        for (QSplitter* splitter : root->findChildren<QSplitter*>()
                                       << qobject_cast<QSplitter*>(root))
            if (splitter && width > 0)
                splitter->setHandleWidth(width);
}

bool TPaneSplitter::SplitPane(TWindow* target, TWindow* newPane, TSplitDirection direction,
                              float fraction) {
    QWidget* host = GetHandle();
    if (!host || !target || !target->GetHandle())
        return false;
    QWidget* targetWidget = target->GetHandle();
    if (!newPane || direction == psNone) {
        if (Root())
            return false;
        host->layout()->addWidget(targetWidget);
        targetWidget->show();
        return true;
    }
    if (!HasPane(target) || !newPane->GetHandle())
        return false;
    // psVertical names the dividing line, Qt::Horizontal the direction in which the panes follow
    // each other, so the two are crossed here.
    Qt::Orientation orientation = direction == psVertical ? Qt::Horizontal : Qt::Vertical;
    // Measured before the target is moved, while it still has the extent that is to be shared out.
    int size = extent(targetWidget, orientation);
    auto* splitter = new QSplitter(orientation);
    splitter->setChildrenCollapsible(false);
    if (SplitterWidth > 0)
        splitter->setHandleWidth(SplitterWidth);
    // The splitter takes the target's place first; the target, parked under the host, is then
    // moved into it as the first entry.
    replaceWidget(host, targetWidget, splitter);
    splitter->addWidget(targetWidget);
    splitter->addWidget(newPane->GetHandle());
    targetWidget->show();
    newPane->GetHandle()->show();
    // A target 400 wide with fraction 0.25 gives sizes of 100 and 300.
    int kept = static_cast<int>(size * fraction);
    splitter->setSizes({kept, size - kept});
    return true;
}

bool TPaneSplitter::RemovePane(TWindow* pane, TDelete dt) {
    if (!HasPane(pane))
        return false;
    QWidget* host = GetHandle();
    QWidget* widget = pane->GetHandle();
    if (auto* splitter = qobject_cast<QSplitter*>(widget->parentWidget())) {
        // Reparenting takes the widget out of the splitter at once, so the count below is already
        // the reduced one.
        widget->setParent(host);
        widget->hide();
        if (splitter->count() == 1) {
            // A splitter left with one pane gives its place to that pane.
            QWidget* remaining = splitter->widget(0);
            // The remaining entry must leave the splitter before the delete, which would destroy
            // it as a child. It may itself be a splitter with panes of its own.
            replaceWidget(host, splitter, remaining);
            delete splitter;
        }
    } else {
        host->layout()->removeWidget(widget);
        widget->hide();
    }
    pane->Destroy();
    if (dt == dtDelete)
        delete pane;
    return true;
}

bool TPaneSplitter::SwapPanes(TWindow* pane1, TWindow* pane2) {
    if (!HasPane(pane1) || !HasPane(pane2) || pane1 == pane2)
        return false;
    QWidget* host = GetHandle();
    QWidget* first = pane1->GetHandle();
    QWidget* second = pane2->GetHandle();
    // The placeholder holds the first slot while its pane moves. With A and B the slots go from A,
    // B to P, B, then P, A, then B, A, and each step keeps the sizes of the splitter it touches.
    QWidget placeholder;
    replaceWidget(host, first, &placeholder);
    replaceWidget(host, second, first);
    replaceWidget(host, &placeholder, second);
    placeholder.setParent(nullptr);
    return true;
}
