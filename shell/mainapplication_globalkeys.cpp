// The global keys: the application object sees every key, mouse move and left click
// before it is dispatched (also inside dialogs) and answers the function keys and Ctrl
// shortcuts whatever window has the focus, Enter and Tab in the point grids, "=" in the
// worksheet when it evaluates lines, and the help and note cursors. The modifier keys are
// those held at the time of each key. While a message box, a modal dialog or a menu is
// open, its keys are its own but for the help: F1 (the topic of the dialog, pane or editor it
// is typed in), Shift+F1 and Esc out of the help and note cursors still act.
#include "platform/owl/control.h"
#include "platform/owl/editfile.h"
#include "platform/owl/helptopic.h"
#include "platform/owl/modalhook.h"
#include "platform/owl/windowguard.h"
#include "resources/commandids.h"
#include "resources/commonids.h"
#include "shell/documentclient.h"
#include "shell/documenthub.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <functional>

namespace cmd = qv::cmd;

namespace {

bool isActive(const TWindow* window) {
    return window && window->GetHandle() &&
           window->GetHandle()->window() == QApplication::activeWindow();
}

bool isMenu(const QObject* receiver) {
    return qobject_cast<const QMenu*>(receiver) || qobject_cast<const QMenuBar*>(receiver);
}

bool belongsTo(const QObject* receiver, const TWindow* window) {
    auto* widget = qobject_cast<const QWidget*>(receiver);
    return widget && window && window->GetHandle() &&
           (widget == window->GetHandle() || window->GetHandle()->isAncestorOf(widget));
}

// The two function solver dialogs of a document that take keys while they are active.
TFunctionSolverKeys* activeSolver(const TDocumentKeyTargets& targets) {
    if (targets.FunctionSolverKeys && isActive(targets.FunctionSolver))
        return targets.FunctionSolverKeys;
    if (targets.LibraryFunctionSolverKeys && isActive(targets.LibraryFunctionSolver))
        return targets.LibraryFunctionSolverKeys;
    return nullptr;
}

// The Help button that the dialog holding `receiver` shows (of a property sheet, the
// current page's), or null; modal or not, but not the main window's tool panes.
QAbstractButton* shownHelpButton(const QObject* receiver) {
    auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget || !qobject_cast<const QDialog*>(widget->window()))
        return nullptr;
    for (int id : {qv::ctl::Help, qv::ctl::PageHelp, IDHELP})
        if (auto* button =
                qobject_cast<QAbstractButton*>(FindShownControlWidget(widget->window(), id));
            button && button->isEnabled())
            return button;
    return nullptr;
}

} // namespace

bool TZentorApp::ProcessAppMsg(TMsg& msg) {
    switch (msg.Message) {
    case WM_MOUSEMOVE:
        // The help and note cursors stay while they are on; menus still follow the mouse.
        if ((HelpMode || NoteMode) && !isMenu(msg.Receiver))
            return true;
        break;
    case WM_LBUTTONDOWN:
        // The graph window's return button switches its document back to the editor.
        if (TDocumentHub* document = CurrentDocument()) {
            TWindow* window = TWindow::FindWindowFor(qobject_cast<QWidget*>(msg.Receiver));
            if (window && window->GetId() == cmd::GraphReturnButton &&
                belongsTo(msg.Receiver, document))
                document->CmShowMathWindow();
        }
        return false;
    case WM_KEYDOWN:
        if (HandleKeyDown(msg))
            return true;
        break;
    default:
        break;
    }
    return TApplication::ProcessAppMsg(msg);
}

bool TZentorApp::HandleKeyDown(TMsg& msg) {
    const unsigned key = msg.WParam;
    const bool shift = msg.KeyState & MK_SHIFT;
    const bool control = msg.KeyState & MK_CONTROL;
    TDocumentHub* document = CurrentDocument();
    // The commands run once the key has been delivered (TApplication::PostKeyCommand): each
    // may open a dialog or a box, and its loop must not run inside Qt's delivery of the key.
    auto route = [this](int id) {
        PostKeyCommand([this, id] {
            if (Frame)
                if (TWindow* target = Frame->GetCommandTarget())
                    target->RouteCommand(id);
        });
    };
    // A command of the current document, which may have gone by the time it runs: a
    // close chosen before the key (a menu choice, queued first) destroys the document at
    // once and deletes it later, and what the command opened for it would outlive it.
    auto post = [this, guard = TWindowGuard(document)](std::function<void(TDocumentHub&)> action) {
        PostKeyCommand([guard, action = std::move(action)] {
            if (TWindow* window = guard.Get(); window && window->IsWindow())
                action(static_cast<TDocumentHub&>(*window));
        });
    };
    // The key targets (grids, solvers) as they are when the command runs.
    auto postToTargets = [&post](std::function<void(const TDocumentKeyTargets&)> action) {
        post([action = std::move(action)](TDocumentHub& hub) { action(hub.GetKeyTargets()); });
    };

    // F1 on a highlighted menu entry: that command shows its help topic.
    if (key == VK_F1 && qobject_cast<QMenu*>(msg.Receiver)) {
        HelpMode = true;
        QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(msg.Receiver, &choose);
        return true;
    }
    // A command of these keys could close the window that owns the open box or menu, in
    // the middle of its loop. The help closes nothing.
    const bool modalStepOpen = IsModalStepOpen();
    if (key != VK_ESCAPE && key != VK_F1 && modalStepOpen)
        return false;

    switch (key) {
    case 'N':
    case 'O':
    case 'P':
    case 'S': {
        if (!control || shift || !document)
            return false;
        static const std::pair<unsigned, int> shortcuts[] = {
            {'N', cmd::FileNew}, {'O', cmd::FileOpen}, {'P', cmd::FilePrint}, {'S', cmd::FileSave}};
        for (auto [letter, id] : shortcuts)
            if (letter == key)
                route(id);
        return true;
    }
    case VK_F4:
        // Ctrl+F4 closes the current document, as Ctrl+W does.
        if (!control || shift || !document)
            return false;
        route(cmd::FileClose);
        return true;
    case VK_F5:
    case VK_F6:
    case VK_F7:
    case VK_F8:
    case VK_F9:
        if (!document)
            return false;
        if (key == VK_F5)
            route(cmd::Calculator);
        else if (key == VK_F6)
            post([](TDocumentHub& hub) { hub.CmOpenVariableManager(); });
        else if (key == VK_F7)
            post([](TDocumentHub& hub) { hub.CmOpenFunctionManager(); });
        else if (key == VK_F8)
            post([](TDocumentHub& hub) { hub.CmOpenFunctionLibrary(); });
        else
            post([](TDocumentHub& hub) { hub.ToggleGraphWindow(); });
        return true;
    case VK_F11:
    case VK_F12:
        if (!document || document->IsGraphWindowShown())
            return false;
        if (key == VK_F11)
            post([](TDocumentHub& hub) { hub.CmOpenVarListWindow(); });
        else
            post([](TDocumentHub& hub) { hub.CmOpenFunListWindow(); });
        return true;
    case VK_RETURN: {
        if (!document)
            return false;
        TDocumentKeyTargets targets = document->GetKeyTargets();
        if (isActive(targets.GraphSetupSheet)) {
            postToTargets([](const TDocumentKeyTargets& now) {
                if (now.PointsPage)
                    now.PointsPage->ExecuteDownArrow();
            });
            return true;
        }
        if (targets.DataPointsGrid && isActive(targets.DataPointsDialog)) {
            postToTargets([](const TDocumentKeyTargets& now) {
                if (now.DataPointsGrid)
                    now.DataPointsGrid->ExecuteDownArrow();
            });
            return true;
        }
        return false;
    }
    case VK_TAB: {
        if (!document)
            return false;
        TDocumentKeyTargets targets = document->GetKeyTargets();
        if (activeSolver(targets)) {
            postToTargets([shift](const TDocumentKeyTargets& now) {
                if (TFunctionSolverKeys* solver = activeSolver(now)) {
                    if (shift)
                        solver->CmShiftReturnPressed();
                    else
                        solver->CmReturnPressed();
                }
            });
            return true;
        }
        if (isActive(targets.GraphSetupSheet) && targets.PointsPage &&
            targets.PointsPage->IsFocusInDataCtrl()) {
            postToTargets([](const TDocumentKeyTargets& now) {
                if (now.PointsPage)
                    now.PointsPage->ExecuteRightArrow(true);
            });
            return true;
        }
        if (isActive(targets.DataPointsDialog) && targets.DataPointsGrid &&
            targets.DataPointsGrid->IsFocusInDataCtrl()) {
            postToTargets([](const TDocumentKeyTargets& now) {
                if (now.DataPointsGrid)
                    now.DataPointsGrid->ExecuteRightArrow(true);
            });
            return true;
        }
        return false;
    }
    case VK_F1: {
        if (shift) {
            // Only the cursor changes: nothing opens.
            CmContextHelp();
            return true;
        }
        // The topic of the place the key was typed in: a dialog's own, as its Help button
        // shows it, else that of the pane or dialog around the focus, else the contents.
        // The help opens once the key has been delivered: from the queue of key commands,
        // with the keys typed after it behind it, or inside a box's loop, where that queue
        // waits, at once after the key.
        if (!Frame)
            return true;
        QPointer<QAbstractButton> help = shownHelpButton(msg.Receiver);
        const int topic = help ? 0 : HelpTopicAt(msg.Receiver);
        auto showHelp = [this, help, topic, button = !help.isNull()] {
            if (button) {
                if (help)
                    help->click();
            } else if (topic != 0) {
                CallContextHelp(topic);
            } else {
                CmHelpContents();
            }
        };
        if (!modalStepOpen)
            PostKeyCommand(std::move(showHelp));
        else // goes with the main window, which the application object outlives
            QMetaObject::invokeMethod(Frame->GetSignalContext(), std::move(showHelp),
                                      Qt::QueuedConnection);
        return true;
    }
    case VK_ESCAPE:
        if (HelpMode) {
            KillHelpCursor();
            return true;
        }
        if (NoteMode) {
            KillNoteCursor();
            return true;
        }
        return false;
    default:
        break;
    }

    // "=": the key that types "=".
    auto* keyEvent = dynamic_cast<QKeyEvent*>(msg.Event);
    if (!document || !keyEvent || keyEvent->text() != QStringLiteral("="))
        return false;
    TDocumentKeyTargets targets = document->GetKeyTargets();
    if (TFunctionSolverKeys* solver = activeSolver(targets)) {
        if (!solver->CanExecuteEquals())
            return false;
        postToTargets([](const TDocumentKeyTargets& now) {
            if (TFunctionSolverKeys* solverNow = activeSolver(now))
                solverNow->CmEquals();
        });
        return true;
    }
    // Only a key typed into the worksheet evaluates it, so that "=" can be typed elsewhere;
    // after ":", "!", ">" or "<" it is typed, for ":=", "!=", ">=" and "<=".
    TEditFile* editor = document->GetMathEditor();
    if (!editor || CalculationMethod != 2 || !belongsTo(msg.Receiver, editor))
        return false;
    for (char before : {':', '!', '>', '<'})
        if (document->IsCharBeforeCursor(before))
            return false;
    post([](TDocumentHub& hub) { hub.ProcessComLine(false, false, false); });
    return true;
}
