// TCalcButtons: the calculator, a small floating tool window of 100 buttons (ten by ten,
// commands 24099 to 24198) that type into the current document's math editor: digits,
// operators, constants, built-in calls, the memory, editing and caret keys, and a few of
// the document's tools. The client keeps one for its whole life; closing destroys only the
// window, which comes back where it was the next time it is shown.
#pragma once

#include "platform/owl/window.h"

#include <optional>

class TZentorApp;

class TCalcButtons : public TWindow {
public:
    explicit TCalcButtons(TWindow* client);

    // The action of button `id` on the current document; every button first closes the
    // computation-error notice.
    void CalcBarButtonHandler(int id);

    void EvClose() override;

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;
    void SetupWindow() override;
    void CleanupWindow() override;

private:
    TZentorApp* App;
    std::optional<QPoint> LastPosition;
};
