// Windows closed while a long step pumps messages: what one pump call made and closed is
// freed when that call returns, and a step that declares itself frees what its earlier
// pumps made at its next one, so a simulation left running does not keep every dialog
// closed meanwhile; what the step may know (made before, or held) waits for its end.
#include "platform/owl/application.h"
#include "platform/owl/inputdelivery.h"
#include "platform/owl/longstep.h"
#include "platform/owl/window.h"
#include "platform/owl/windowguard.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A top-level window such as a tool dialog: its object and its widget wait when closed.
struct TClosable {
    TWindowGuard Object;
    QPointer<QWidget> Widget;
};

TClosable open() {
    auto* window = new TWindow(nullptr, "dialog");
    window->Create();
    window->GetHandle()->show();
    return {TWindowGuard(window), window->GetHandle()};
}

void close(const TClosable& closable) {
    TWindow* window = closable.Object.Get();
    window->Destroy();
    DeleteWindowLater(window);
}

// Runs `work` from inside the next pump call, as a command queued meanwhile would.
void duringNextPump(std::function<void()> work) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

bool freed(const TClosable& closable) {
    return !closable.Object.Get() && closable.Widget.isNull();
}

struct LongStepDeletion : ::testing::Test {
    TApplication app{"Test"};
};

TEST_F(LongStepDeletion, WhatOnePumpMadeAndClosedIsFreedWhenItReturns) {
    TClosable young;
    duringNextPump([&] {
        young = open();
        close(young);
    });
    app.PumpWaitingMessages();
    EXPECT_TRUE(freed(young));
}

// The rest of a step that pumps now and then: no loop of the program's own runs meanwhile.
void goOnWithTheStep(TApplication& app) {
    for (int pump = 0; pump < 4; ++pump) {
        QThread::msleep(60); // past the deferred deletion's next look
        app.PumpWaitingMessages();
    }
}

// Back in the program's own loop, the deferred deletion gets its turn.
bool freedOnceTheStepIsOver(const TClosable& closable) {
    for (int wait = 0; wait < 100 && !freed(closable); ++wait)
        QTest::qWait(20);
    return freed(closable);
}

// One way a step goes on while a window is opened and closed.
struct TStepCase {
    const char* name;
    void (*step)(TApplication&, TClosable&);
};

// Each case closes one window during the step that the step may know: none of them may go
// before the step ends.
TEST_F(LongStepDeletion, WhatExistedBeforeThePumpCallWaitsForTheStepsEnd) {
    const TStepCase cases[] = {
        {"made before the step",
         [](TApplication& app, TClosable& window) {
             window = open();
             duringNextPump([&window] { close(window); });
             app.PumpWaitingMessages();
         }},
        {"made in one pump call, closed in the next",
         [](TApplication& app, TClosable& window) {
             duringNextPump([&window] { window = open(); });
             app.PumpWaitingMessages();
             duringNextPump([&window] { close(window); });
             app.PumpWaitingMessages();
         }},
    };
    for (const TStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        TClosable window;
        c.step(app, window);
        goOnWithTheStep(app);
        EXPECT_TRUE(window.Object.Get() && window.Widget) << "freed while the step ran";
        EXPECT_TRUE(freedOnceTheStepIsOver(window));
    }
}

// Runs a command inside the next pump call that does `first` and then pumps for itself,
// letting in the window's close; whether the window was freed when the command's pump
// returned.
bool freedByACommandsOwnPump(TApplication& app, TClosable& window,
                             const std::function<void()>& first = {}) {
    bool freedThen = true;
    duringNextPump([&] {
        if (first)
            first();
        duringNextPump([&window] { close(window); });
        app.PumpWaitingMessages();
        freedThen = freed(window);
    });
    app.PumpWaitingMessages();
    return freedThen;
}

// A command run inside a pump call makes a window and pumps again itself, and the nested
// call lets in the window's close: the window is older than the nested call, and the
// command that made it may still use it, so it goes only when the outer call returns.
TEST_F(LongStepDeletion, AWindowClosedInANestedPumpCallWaitsForTheCallThatMadeIt) {
    TClosable window;
    EXPECT_FALSE(freedByACommandsOwnPump(app, window, [&window] { window = open(); }));
    EXPECT_TRUE(freed(window));
}

// Inside a declared step, the step's own pump frees what an earlier pump made and closed.
// A command run inside a pump that pumps for itself may still use such a window after its
// own pump returns, so that pump leaves it to the step's.
TEST_F(LongStepDeletion, ALongStepsOwnPumpFreesWhatItsEarlierPumpsMade) {
    TLongStep step;
    TClosable window;
    duringNextPump([&window] { window = open(); });
    app.PumpWaitingMessages();
    EXPECT_FALSE(freed(window)) << "freed while shown";
    EXPECT_FALSE(freedByACommandsOwnPump(app, window));
    EXPECT_TRUE(freed(window));
}

// What the declared step may use between its pumps waits for its end all the same.
TEST_F(LongStepDeletion, WhatALongStepMayUseWaitsForItsEnd) {
    const TStepCase cases[] = {
        {"made before the step",
         [](TApplication& app, TClosable& window) {
             window = open();
             TLongStep step;
             duringNextPump([&window] { close(window); });
             goOnWithTheStep(app);
             EXPECT_FALSE(freed(window)) << "freed while the step ran";
         }},
        {"made by a pump, held by the step",
         [](TApplication& app, TClosable& window) {
             TLongStep step;
             duringNextPump([&window] { window = open(); });
             app.PumpWaitingMessages();
             step.Hold(window.Object.Get());
             duringNextPump([&window] { close(window); });
             goOnWithTheStep(app);
             EXPECT_FALSE(freed(window)) << "freed while the step ran";
         }},
    };
    for (const TStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        TClosable window;
        c.step(app, window);
        EXPECT_TRUE(freedOnceTheStepIsOver(window));
    }
}

} // namespace
