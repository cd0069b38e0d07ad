// The main frame: its menus, the tool bar in its short and full forms with the list of
// documents, the status bar with the line number, and the tool bar and hint settings.
#include "platform/owl/menu.h"
#include "resources/commandids.h"
#include "shell/bitmapmenu.h"
#include "tests/shell/shellfixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

namespace cmd = qv::cmd;

// The texts come back with their mnemonic markers, so expected titles must be written as "&File",
// not "File". The handle is cast without a check, so this works only while the frame's handle
// really is a QMainWindow.
QStringList menuTitles(const TZentorFrame& frame) {
    QStringList titles;
    for (QAction* action : static_cast<QMainWindow*>(frame.GetHandle())->menuBar()->actions())
        titles << action->text();
    return titles;
}

// The command ids of the tool bar's visible gadgets, in order; 0 for a separator, -1 for
// the document list.
std::vector<int> visibleGadgets(const TZentorFrame& frame) {
    std::vector<int> ids;
    TMyDockableControlBar* bar = frame.GetToolBar();
    // Gadgets are walked in bar order and hidden ones are dropped, so the result describes what
    // the user sees and not what the bar holds. That lets one helper check both the full and the
    // short form.
    for (int i = 0; i < bar->GadgetCount(); ++i) {
        TGadget* gadget = bar->GadgetAt(i);
        if (!gadget->IsVisible())
            continue;
        // The document list is recognised by its id before the cast below. Whatever else is not a
        // TButtonGadget is recorded as 0, so a new kind of gadget would read as a separator here
        // until it gets a case of its own.
        if (gadget->GetId() == cmd::DocumentList)
            ids.push_back(-1);
        else
            ids.push_back(dynamic_cast<TButtonGadget*>(gadget) ? gadget->GetId() : 0);
    }
    return ids;
}

TEST_F(ShellTest, TheFrameShowsItsMenusToolBarAndStatusBar) {
    startAgain();
    ASSERT_EQ(documents(), 1);
    EXPECT_EQ(menuTitles(frame()), (QStringList{"&File", "&Edit", "&View", "&Tools", "&Graph",
                                                "&Setup", "&Window", "&Help"}));
    // The order matters, since the vectors are compared element by element. A button added to or
    // moved on the bar has to be added or moved here too, together with the separators around it.
    const std::vector<int> full = {cmd::FileNew,
                                   cmd::FileOpen,
                                   cmd::FileSave,
                                   0,
                                   cmd::EditCut,
                                   cmd::EditCopy,
                                   cmd::EditPaste,
                                   0,
                                   cmd::EditUndo,
                                   0,
                                   cmd::EditFind,
                                   cmd::EditFindNext,
                                   0,
                                   cmd::Calculator,
                                   cmd::VariablesList,
                                   cmd::FunctionsList,
                                   cmd::FunctionLibrary,
                                   cmd::CalculusUtility,
                                   cmd::MathToolsUtility,
                                   0,
                                   cmd::GraphSetup,
                                   cmd::ShowGraphWindow,
                                   cmd::QuickGraphUtility,
                                   0,
                                   cmd::ShowMathWindow,
                                   cmd::ListsToTheRight,
                                   cmd::ListsToTheTop,
                                   0,
                                   cmd::Fractions,
                                   cmd::RecallLastValue,
                                   0,
                                   cmd::FilePrint,
                                   cmd::FilePrintPreview,
                                   0,
                                   -1,
                                   0,
                                   cmd::ContextHelp,
                                   cmd::Tutorials,
                                   cmd::HelpContents};
    EXPECT_EQ(visibleGadgets(frame()), full);
    // 28 buttons, 10 separators and the document list make 39. This counts the table above and not
    // the bar, so it guards against a slip while editing the table.
    EXPECT_EQ(full.size(), 39u);

    auto* statusBar = static_cast<QMainWindow*>(frame().GetHandle())->statusBar();
    EXPECT_EQ(statusBar, frame().GetStatusBar()->GetHandle());
    current()->GetMathEditor()->SetWindowText("a = 1\r\nb = 2\r\nc = 3");
    current()->GetMathEditor()->SetSelection(15, 15);
    // The line number is read only after an idle pass; the test does not expect the gadget to
    // follow the caret at once.
    idle();
    EXPECT_EQ(frame().GetLineGadget()->GetText(), "Line: 3");
    QStringList texts;
    // The texts are also looked up in the Qt labels below the status bar, at whatever depth, which
    // shows that the line number reaches a widget and is not just stored in the gadget.
    for (QLabel* label : statusBar->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Line: 3"));
    EXPECT_TRUE(texts.contains("CAPS"));

    // Without documents: the frame's own menus, the short tool bar, no line number.
    command(cmd::FileClose);
    // Pending events and an idle pass are run before the checks, so that they see the frame after
    // the close has been worked off completely.
    QApplication::processEvents();
    idle();
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(menuTitles(frame()), (QStringList{"&File", "&Help"}));
    EXPECT_EQ(visibleGadgets(frame()),
              (std::vector<int>{cmd::FileNew, cmd::FileOpen, 0, cmd::ContextHelp, cmd::Tutorials,
                                cmd::HelpContents}));
    EXPECT_EQ(frame().GetLineGadget()->GetText(), "");
}

TEST_F(ShellTest, ToolTipsComeFromTheMenuTexts) {
    startAgain();
    // "(none)" stands for three cases: no gadget with that id, a gadget that is not a button, and
    // a button without an action. A null gadget needs no check of its own because dynamic_cast
    // passes null through.
    auto tip = [this](int id) {
        auto* button = dynamic_cast<TButtonGadget*>(frame().GetToolBar()->GadgetWithId(id));
        return button && button->GetAction() ? button->GetAction()->toolTip().toStdString()
                                             : std::string("(none)");
    };
    EXPECT_EQ(tip(cmd::FileNew), "New (Ctrl+N)");
    EXPECT_EQ(tip(cmd::FileSave), "Save File (Ctrl+S)");
    // This tip has no key in brackets, unlike the two above, which add theirs to the text: "New"
    // with Ctrl+N gives "New (Ctrl+N)".
    EXPECT_EQ(tip(cmd::Tutorials), "Tutorials");
    EXPECT_EQ(tip(cmd::VariableManager), "(none)"); // not a button
}

// A pane's context menu is drawn as the menu bar is: the same style, and each command with
// a bitmap carries the image its menu bar entry carries.
TEST_F(ShellTest, ContextMenusAreDrawnAsTheMenuBarIs) {
    startAgain();
    TPopupMenu popup;
    popup.AppendMenu(MF_STRING, cmd::EditCut, "Cu&t");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, cmd::QuickGraphUtility, "&Quick Graph...");
    bool inspected = false;
    // The timer must be set before RunDefault, which does not return while the menu is open. With
    // a delay of 0 it fires as soon as the menu's own event loop runs.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // A failed ASSERT inside the lambda leaves only the lambda, not the test. The flag lets
        // the test notice afterwards that the inspection never took place.
        inspected = true;
        EXPECT_EQ(menu->style(), frame().GetBmpMenu().GetStyle());
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const int id = CommandIdOf(action);
            const int image = frame().GetBmpMenu().FindImageItem(id);
            // 0 is a valid image index, so only a negative result means that the command has no
            // bitmap.
            EXPECT_GE(image, 0) << id;
            EXPECT_FALSE(action->icon().isNull()) << id;
        }
        // Closing the menu lets RunDefault return, and because no entry was chosen its result is
        // 0.
        menu->close();
    });
    TPopupMenuRequest request(frame().GetHandle(), popup, QPoint(10, 10), nullptr);
    EXPECT_EQ(request.RunDefault(), 0);
    EXPECT_TRUE(inspected);
}

TEST_F(ShellTest, TheToolBarSwitchedOffStaysOffAtTheNextStart) {
    startAgain();
    EXPECT_TRUE(frame().IsToolBarShown());
    command(cmd::ShowToolBar);
    EXPECT_FALSE(frame().IsToolBarShown());
    // The setting is read while the program is still running, so it has to be written by the
    // command itself and not at exit.
    EXPECT_EQ(setting("OPTIONS", "ToolBar"), "0");
    // The enabler is sent through the frame to ask for the state of the menu entry, whose check
    // mark must agree with the hidden bar.
    TCommandEnabler enabler(cmd::ShowToolBar);
    frame().RouteCommandEnable(enabler);
    EXPECT_EQ(enabler.CheckState, TCommandEnabler::Unchecked);

    // The first program is destroyed before the second starts, so the new frame can know of the
    // hidden bar only from the stored setting.
    app.reset();
    start();
    EXPECT_FALSE(frame().IsToolBarShown());
    command(cmd::ShowToolBar);
    EXPECT_TRUE(frame().IsToolBarShown());
}

TEST_F(ShellTest, TheHintModeSwitchesAndIsKept) {
    startAgain();
    auto* bar = static_cast<QToolBar*>(frame().GetToolBar()->GetHandle());
    // The tip is read from the button widget and not from the action, since the widget is what
    // shows it. There are no null checks: the id must belong to a gadget that has an action and a
    // widget on the bar.
    auto tipOf = [&](int id) {
        QAction* action = frame().GetToolBar()->GadgetWithId(id)->GetAction();
        return bar->widgetForAction(action)->toolTip();
    };
    EXPECT_EQ(tipOf(cmd::FileOpen), "Open (Ctrl+O)");
    // The command toggles between two stored values: "1" goes with empty tips and "2" with the
    // tips shown again. Neither is 0, so the value cannot be read as a plain on or off flag.
    command(cmd::ShowHints);
    EXPECT_EQ(setting("OPTIONS", "Hints"), "1");
    EXPECT_EQ(tipOf(cmd::FileOpen), "");
    command(cmd::ShowHints);
    EXPECT_EQ(setting("OPTIONS", "Hints"), "2");
    EXPECT_EQ(tipOf(cmd::FileOpen), "Open (Ctrl+O)");
}

TEST(DocumentList, ShowsTheFileNameOfAPath) {
    // Both kinds of slash and a bare drive colon end the folder part, so "C:orbit.qvd" gives
    // "orbit.qvd". A title without any of them, such as "3 - MATH EDITOR", must come through
    // whole, blanks and hyphen included.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/anna/Work/orbit.qvd", "orbit.qvd"},
        {"C:\\Work\\orbit.qvd", "orbit.qvd"},
        {"C:orbit.qvd", "orbit.qvd"},
        {"3 - MATH EDITOR", "3 - MATH EDITOR"},
    };
    for (auto [name, shown] : cases)
        EXPECT_EQ(TZentorFrame::ListName(name), shown) << name;
}

TEST_F(ShellTest, TheDocumentListFollowsSaveAsAndChoosesDocuments) {
    startAgain();
    command(cmd::FileNew);
    command(cmd::FileNew);
    TComboBox* list = frame().GetToolBar()->GetDocumentList();
    ASSERT_EQ(list->GetCount(), 3);
    // The start leaves one document and the two commands add two more. The newest is the active
    // one, so the zero-based selection is 2.
    EXPECT_EQ(list->GetSelIndex(), 2);

    // Save the second one under a name: its entry changes in place.
    client().setComLineWindowFocus(1);
    QApplication::processEvents();
    ASSERT_EQ(current(), client().GetComLineChild(1)->GetComLineWindow());
    std::string path = scratch.path("orbit.qvd");
    // The answer is queued before the command, because the file dialog asks for it while the
    // command is still running. The lambda refers to path, which therefore has to outlive the
    // command.
    script.then([&](TModalRequest& request) {
        dynamic_cast<TFileDialogRequest&>(request).Data.FileName = path;
        return IDOK;
    });
    command(cmd::FileSaveAs);
    EXPECT_EQ(list->GetString(0), "1 - MATH EDITOR");
    EXPECT_EQ(list->GetString(1), "orbit.qvd");
    EXPECT_EQ(list->GetString(2), "3 - MATH EDITOR");
    EXPECT_TRUE(scratch.exists("orbit.qvd"));

    // Choosing from the list activates that document and leaves the others as they are.
    list->SetSelIndex(0);
    // The list's index is passed on unchanged as the document's index, so the entries must stay in
    // the same order as the client's documents. That is also why saving may rename an entry but
    // not move it.
    client().setComLineWindowFocus(list->GetSelIndex());
    QApplication::processEvents();
    EXPECT_EQ(current(), client().GetComLineChild(0)->GetComLineWindow());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(client().GetComLineChild(i)->IsIconic()) << i;
}

TEST_F(ShellTest, FlatButtonsAreFlatWhenTheSettingAsksForThem) {
    // frame() is called anew on each use, so the lambda also works for the frame of the second
    // start. A pointer kept from the first one would dangle after the reset.
    auto autoRaise = [this](int id) {
        auto* bar = static_cast<QToolBar*>(frame().GetToolBar()->GetHandle());
        QAction* action = frame().GetToolBar()->GadgetWithId(id)->GetAction();
        return qobject_cast<QToolButton*>(bar->widgetForAction(action))->autoRaise();
    };
    startAgain();
    EXPECT_FALSE(autoRaise(cmd::FileNew));
    app.reset();
    // The setting is written between the two programs, when no program is running, and the new one
    // picks it up as it starts.
    IniFile(settingsPath()).WriteInt("OPTIONS", "FlatButtons", 1);
    start();
    EXPECT_TRUE(autoRaise(cmd::FileNew));
}

} // namespace
