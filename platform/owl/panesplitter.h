// TPaneSplitter: a window whose panes are windows laid out in nested splitters. A
// vertical split puts the new pane right of the split one, a horizontal split below it;
// the split pane keeps the given fraction of its width or height. Removing a pane takes
// it out (the splitter it leaves with one pane goes) and destroys its window; the pane
// object is deleted only when asked. Swapping exchanges two panes' places and sizes.
#pragma once

#include "platform/owl/window.h"

class TPaneSplitter : public TWindow {
public:
    enum TSplitDirection { psHorizontal, psVertical, psNone };
    enum TDelete { dtNoDelete, dtDelete };

    TPaneSplitter(TWindow* parent, const char* title = nullptr, int splitterWidth = 0,
                  TModule* module = nullptr);

    // With no new pane and psNone, `target` becomes the only pane of an empty splitter.
    bool SplitPane(TWindow* target, TWindow* newPane, TSplitDirection direction,
                   float fraction = 0.5f);
    bool RemovePane(TWindow* pane, TDelete dt = dtNoDelete);
    bool SwapPanes(TWindow* pane1, TWindow* pane2);
    bool HasPane(const TWindow* pane) const;
    int PaneCount() const;
    void SetSplitterCushion(int cushion) { Cushion = cushion; }
    void SetSplitterWidth(int width);

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;

private:
    QWidget* Root() const; // the one top item (a pane or a splitter), or null
    int SplitterWidth;
    int Cushion = 0;
};
