/*
 * Builds the main window's menu, status bar and tool bar and keeps them in step with the open
 * documents. The constructor reads the settings and makes the bars; SetupWindow then works on
 * their widgets. Commands that need a document go through ForwardToDocument to the client's
 * current one. The tool bar changes form by passing the same gadgets between itself and
 * SpareGadgets, so a gadget has one owner at a time. IdleAction polls the current document for the
 * status bar.
 */
#include "shell/mainframe.h"

#include "platform/owl/listbox.h"
#include "platform/owl/menu.h"
#include "resources/commandids.h"
#include "resources/helptopicids.h"
#include "resources/stringtable.h"
#include "shell/documentclient.h"
#include "shell/documenthub.h"
#include "shell/flatgadgets.h"
#include "shell/mainapplication.h"

#include <QAction>
#include <QFont>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace cmd = qv::cmd;

// The list answers to taking the focus as well as to a new selection, so in help mode its topic
// opens before anything is chosen.
DEFINE_RESPONSE_TABLE1(TMyDockableControlBar, TDockableControlBar)
EV_CBN_SELCHANGE(cmd::DocumentList, CmComLineSelect),
    EV_CBN_SETFOCUS(cmd::DocumentList, CmCheckContextHelp), END_RESPONSE_TABLE;

DEFINE_RESPONSE_TABLE1(TZentorFrame, TDecoratedMDIFrame)
EV_COMMAND_HELP(cmd::ShowToolBar, CmShowToolBar, qv::help::ShowToolBar),
    EV_COMMAND_ENABLE(cmd::ShowToolBar, CeShowToolBar),
    EV_COMMAND_HELP(cmd::ShowHints, CmShowHints, qv::help::ShowHints),
    EV_COMMAND_ENABLE(cmd::ShowHints, CeShowHints),
    EV_COMMAND(cmd::VariableManager, CmOpenVariableManager),
    EV_COMMAND_ENABLE(cmd::VariableManager, CeHasDocument),
    EV_COMMAND(cmd::FunctionManager, CmOpenFunctionManager),
    EV_COMMAND_ENABLE(cmd::FunctionManager, CeHasDocument),
    EV_COMMAND(cmd::FunctionLibrary, CmOpenFunctionLibrary),
    EV_COMMAND_ENABLE(cmd::FunctionLibrary, CeHasDocument),
    EV_COMMAND(cmd::CalculusUtility, CmOpenCalculusUtility),
    EV_COMMAND_ENABLE(cmd::CalculusUtility, CeHasDocument),
    EV_COMMAND(cmd::MathToolsUtility, CmOpenMathToolsUtility),
    EV_COMMAND_ENABLE(cmd::MathToolsUtility, CeHasDocument),
    EV_COMMAND(cmd::QuickGraphUtility, CmOpenQuickGraphUtility),
    EV_COMMAND_ENABLE(cmd::QuickGraphUtility, CeHasDocument), END_RESPONSE_TABLE;

namespace {

constexpr const char* graph3DKeys =
    "3-D graph: Shift+drag turns it, Ctrl+drag moves it, Shift+Ctrl+drag zooms it";

// The buttons with a pressed state of their own; the others are plain commands.
bool hasPressedState(int id) {
    return id == cmd::Fractions || id == cmd::ShowGraphWindow || id == cmd::CalculusUtility ||
           id == cmd::MathToolsUtility || id == cmd::QuickGraphUtility || id == cmd::Calculator;
}

} // namespace

// The combo box is a child of this bar, but it gets its place among the buttons only when
// SetupSpeedBar wraps it in a TControlGadget.
TMyDockableControlBar::TMyDockableControlBar(TWindow* frame, TZentorClient& client)
    : TDockableControlBar(frame, Horizontal), Client(client),
      DocumentList(
          new TComboBox(this, cmd::DocumentList, 0, 0, 180, 150, TComboBox::DropDownList)) {
    Title = "Quarvel Main Toolbar";
    Attr.Id = 32041;
}

// In help mode the selection only opens the help topic and the focus stays where it was. Otherwise
// the list index goes to the client as the document's index, so the entries must stand in the
// client's order.
void TMyDockableControlBar::CmComLineSelect() {
    TZentorApp* app = TZentorApp::GetZentorApp();
    app->PlayWaveFile(this, "QClick.wav");
    if (app->InHelpMode()) {
        app->CallContextHelp(19469);
        return;
    }
    Client.setComLineWindowFocus(DocumentList->GetSelIndex());
}

void TMyDockableControlBar::CmCheckContextHelp() {
    TZentorApp* app = TZentorApp::GetZentorApp();
    if (app->InHelpMode())
        app->CallContextHelp(19469);
}

// The settings come before the bars because SetupSpeedBar and MakeButton depend on HintMode and
// FlatButtons. ToolBarShown waits for SetupWindow, since the bar is made and docked in either
// case.
TZentorFrame::TZentorFrame(const char* title, TResId menuResId, TZentorClient& client,
                           bool trackMenuSelection)
    : TDecoratedMDIFrame(title, 0, client, trackMenuSelection), Client(client) {
    TZentorApp* app = TZentorApp::GetZentorApp();
    ToolBarShown = app->GetSettings().GetInt("OPTIONS", "ToolBar", 1) != 0;
    // 1 shows a hint when a button is pressed, 2 when the mouse enters it. Any stored value but 1
    // becomes 2, so a 0 or a 7 reads as 2.
    HintMode = app->GetSettings().GetInt("OPTIONS", "Hints", 2) == 1 ? 1 : 2;
    FlatButtons = app->GetFlatButtons();
    SetMenuDescr(TMenuDescr(menuResId, 1, 0, 0, 0, 0, 1));
    BmpMenu.ExcludeBitmap(cmd::FileSaveAs);
    BmpMenu.ExcludeBitmap(32001);
    // The context menus of the documents' panes are drawn as the menu bar is.
    TPopupMenu::SetPreparer([this](QMenu& menu) { BmpMenu.RemapMenu(&menu, true); });
    // The global keys take these while a document is open; without one, they are the
    // frame's shortcuts.
    const std::pair<const char*, int> shortcuts[] = {{"Ctrl+N", cmd::FileNew},
                                                     {"Ctrl+O", cmd::FileOpen},
                                                     {"Ctrl+S", cmd::FileSave},
                                                     {"Ctrl+P", cmd::FilePrint}};
    for (auto [keys, id] : shortcuts)
        AddAccelerator(keys, id);
    SetupStatusBar();
    SetupSpeedBar();
}

TZentorFrame::~TZentorFrame() {
    // The preparer holds a pointer to this frame, so it is taken away first; a menu prepared later
    // would otherwise reach a BmpMenu that is gone.
    TPopupMenu::SetPreparer({});
    Destroy();
    // Documents still there at the end (their windows outlived the client's) leave the
    // tool bar's list as they go: the client and its documents go while the frame is whole.
    delete SetClientWindow(nullptr);
}

void TZentorFrame::SetupStatusBar() {
    StatusBar = new TStatusBar(this, TGadget::Recessed,
                               TStatusBar::CapsLock | TStatusBar::NumLock | TStatusBar::ScrollLock |
                                   TStatusBar::Overtype | TStatusBar::SizeGrip);
    LineGadget = new TTextGadget(0, TGadget::Recessed, TTextGadget::Left, 10);
    StatusBar->Insert(*LineGadget);
    Insert(*StatusBar, Bottom);
}

// The command id is passed twice, as the button's bitmap and as its command, so a new button needs
// a bitmap under its command's number.
TGadget* TZentorFrame::MakeButton(int id) {
    auto type = hasPressedState(id) ? TButtonGadget::NonExclusive : TButtonGadget::Command;
    if (FlatButtons)
        return new TFlatButtonGadget(id, id, type);
    return new TButtonGadget(id, id, type);
}

TGadget* TZentorFrame::MakeSeparator() {
    if (FlatButtons)
        return new TFlatSeparatorGadget;
    return new TSeparatorGadget;
}

void TZentorFrame::SetupSpeedBar() {
    ToolBar = new TMyDockableControlBar(this, Client);
    ToolBar->SetHintMode(HintMode == 1 ? TGadgetWindow::PressHints : TGadgetWindow::EnterHints);
    for (int id : {cmd::FileNew, cmd::FileOpen})
        ToolBar->Insert(*MakeButton(id));
    // The list stays on the bar in both forms and the short one only hides and disables it, so its
    // entries survive the change of form. As the document gadgets go in directly after Open, they
    // end up to the left of it.
    auto* list = new TControlGadget(*ToolBar->GetDocumentList());
    list->SetVisible(false);
    list->SetEnabled(false);
    ToolBar->Insert(*list);
    ToolBar->Insert(*MakeSeparator());
    for (int id : {cmd::ContextHelp, cmd::Tutorials, cmd::HelpContents})
        ToolBar->Insert(*MakeButton(id));

    // The full form adds these after Open; 0 stands for a separator.
    const int documentGadgets[] = {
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
    };
    // DocumentGadgets fixes the order and never owns; SpareGadgets owns whatever is off the bar.
    // The bar starts in its short form, so at first each of these gadgets is in both.
    for (int id : documentGadgets) {
        TGadget* gadget = id ? MakeButton(id) : MakeSeparator();
        DocumentGadgets.push_back(gadget);
        SpareGadgets.emplace_back(gadget);
    }
    Insert(*ToolBar, Top);
}

// The base call comes first because it creates the windows whose handles are used below.
void TZentorFrame::SetupWindow() {
    TDecoratedMDIFrame::SetupWindow();
    DragAcceptFiles(true);
    if (QWidget* status = StatusBar->GetHandle()) {
        QFont font = status->font();
        font.setPointSize(10);
        font.setBold(true);
        status->setFont(font);
    }
    if (QWidget* bar = ToolBar->GetHandle()) {
        QFont font = bar->font();
        font.setPointSize(10);
        bar->setFont(font);
    }
    if (QWidget* list = ToolBar->GetDocumentList()->GetHandle())
        list->setMinimumWidth(180);
    // The constructor docked the bar regardless of the setting, so a stored 0 takes effect here.
    if (!ToolBarShown)
        RemoveToolBar();
    UpdateToolTips();
}

// The base sets up the menu bar, so the bitmap menu can take it over only afterwards. The tool
// tips follow because GetHintText asks BmpMenu first.
void TZentorFrame::RealizeMenu() {
    TDecoratedMDIFrame::RealizeMenu();
    if (QMenuBar* bar = GetMenuBarWidget()) {
        BmpMenu.RemapMenu(bar, false);
        UpdateToolTips();
    }
}

void TZentorFrame::UpdateToolTips() {
    auto apply = [this](TGadget* gadget) {
        if (auto* button = dynamic_cast<TButtonGadget*>(gadget); button && button->GetAction())
            button->GetAction()->setToolTip(QString::fromStdString(GetHintText(button->GetId())));
    };
    // The constructor sets the menu before it makes the tool bar, so a call that early finds none.
    if (!ToolBar)
        return;
    for (int i = 0; i < ToolBar->GadgetCount(); ++i)
        apply(ToolBar->GadgetAt(i));
    // In the short form these gadgets are not on the bar and the loop above misses them. In the
    // full form they are merely set twice.
    for (TGadget* gadget : DocumentGadgets)
        apply(gadget);
    ToolBar->SetHintMode(ToolBar->GetHintMode());
}

std::string TZentorFrame::GetHintText(int commandId) const {
    std::string hint = BmpMenu.PreGetHintText(commandId);
    // The string is tested for null because a std::string cannot be assigned one. A command with
    // neither text gets an empty tool tip.
    if (hint.empty())
        if (const char* text = qv::res::LoadString(commandId))
            hint = text;
    return hint;
}

void TZentorFrame::InsertComLineGadgets() {
    // In the full form SpareGadgets is empty, so a second run would find no owner to release in
    // the loop below.
    if (FullToolBar)
        return;
    // Each gadget goes in after the one before it, starting from Open, which gives Open, Save,
    // separator, Cut and so on in the order of DocumentGadgets.
    TGadget* after = ToolBar->GadgetWithId(cmd::FileOpen);
    for (TGadget* gadget : DocumentGadgets) {
        auto owned = std::find_if(SpareGadgets.begin(), SpareGadgets.end(),
                                  [gadget](const auto& spare) { return spare.get() == gadget; });
        // Ownership is given up before the bar takes the gadget, because the bar deletes the
        // gadgets it holds; with two owners it would be freed twice.
        owned->release();
        SpareGadgets.erase(owned);
        ToolBar->Insert(*gadget, TGadgetWindow::After, after);
        after = gadget;
    }
    if (TGadget* list = ToolBar->GadgetWithId(cmd::DocumentList)) {
        list->SetVisible(true);
        list->SetEnabled(true);
    }
    FullToolBar = true;
    UpdateToolTips();
}

void TZentorFrame::RemoveComLineGadgets() {
    if (!FullToolBar)
        return;
    // Remove hands the gadget back without deleting it, and SpareGadgets owns it again.
    // DocumentGadgets is left as it is, so the next insertion restores the same order.
    for (TGadget* gadget : DocumentGadgets)
        if (TGadget* removed = ToolBar->Remove(*gadget))
            SpareGadgets.emplace_back(removed);
    if (TGadget* list = ToolBar->GadgetWithId(cmd::DocumentList)) {
        list->SetVisible(false);
        list->SetEnabled(false);
    }
    FullToolBar = false;
}

// A floating bar has a window of its own that only needs showing; a docked one has to go back into
// the frame's layout.
void TZentorFrame::InsertToolBar() {
    if (ToolBar->IsFloating()) {
        ToolBar->GetHandle()->show();
        return;
    }
    Insert(*ToolBar, Top);
}

// The bar is hidden or taken out of the layout but not deleted: ToolBar stays valid, and the
// document list goes on being updated through it.
void TZentorFrame::RemoveToolBar() {
    if (ToolBar->IsFloating()) {
        ToolBar->GetHandle()->hide();
        return;
    }
    RemoveDecoration(*ToolBar);
}

// True for a floating bar that is hidden; a floating bar in view gives false.
bool TZentorFrame::IsToolBarFloating() const {
    return ToolBar->IsFloating() && !ToolBar->IsWindowVisible();
}

bool TZentorFrame::IsToolBarShown() const {
    return ToolBar->IsWindowVisible();
}

void TZentorFrame::CmShowToolBar() {
    TZentorApp* app = TZentorApp::GetZentorApp();
    app->PlayWaveFile(this, "QClick.wav");
    // The bar itself is asked, not ToolBarShown, which only holds what the settings said at
    // start-up.
    bool show = !IsToolBarShown();
    if (show)
        InsertToolBar();
    else
        RemoveToolBar();
    app->GetSettings().WriteInt("OPTIONS", "ToolBar", show ? 1 : 0);
}

void TZentorFrame::CeShowToolBar(TCommandEnabler& enabler) {
    enabler.SetCheck(IsToolBarShown() && !IsToolBarFloating() ? TCommandEnabler::Checked
                                                              : TCommandEnabler::Unchecked);
}

void TZentorFrame::CmShowHints() {
    TZentorApp* app = TZentorApp::GetZentorApp();
    app->PlayWaveFile(this, "QClick.wav");
    // Switches between 1 and 2 and applies the new mode to the bar at once; the stored value is
    // what the constructor reads at the next start. CeShowHints checks the menu item for 2.
    HintMode = HintMode == 1 ? 2 : 1;
    ToolBar->SetHintMode(HintMode == 1 ? TGadgetWindow::PressHints : TGadgetWindow::EnterHints);
    app->GetSettings().WriteInt("OPTIONS", "Hints", HintMode);
}

void TZentorFrame::CeShowHints(TCommandEnabler& enabler) {
    enabler.SetCheck(HintMode == 2 ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

TDocumentHub* TZentorFrame::CurrentDocument() const {
    return Client.GetCurrentComLineWindow();
}

void TZentorFrame::CmOpenVariableManager() {
    ForwardToDocument(&TDocumentHub::CmOpenVariableManager);
}

void TZentorFrame::CmOpenFunctionManager() {
    ForwardToDocument(&TDocumentHub::CmOpenFunctionManager);
}

void TZentorFrame::CmOpenFunctionLibrary() {
    ForwardToDocument(&TDocumentHub::CmOpenFunctionLibrary);
}

void TZentorFrame::CmOpenCalculusUtility() {
    ForwardToDocument(&TDocumentHub::CmOpenCalculusUtility);
}

void TZentorFrame::CmOpenMathToolsUtility() {
    ForwardToDocument(&TDocumentHub::CmOpenMathToolsUtility);
}

void TZentorFrame::CmOpenQuickGraphUtility() {
    ForwardToDocument(&TDocumentHub::CmOpenQuickGraphUtility);
}

// A button lying in SpareGadgets is not found, so in the short form a call for one of the document
// buttons does nothing and is not made up for later. The cast also gives null for a gadget that is
// not a button.
void TZentorFrame::PressButton(int id, bool down) {
    if (!ToolBar)
        return;
    if (auto* button = dynamic_cast<TButtonGadget*>(ToolBar->GadgetWithId(id)))
        button->SetButtonState(down ? TButtonGadget::Down : TButtonGadget::Up);
}

// The test repeats the one in CeHasDocument because the Cm methods are public and can be called
// without passing the enabler.
void TZentorFrame::ForwardToDocument(void (TDocumentHub::*command)()) {
    if (TDocumentHub* document = CurrentDocument())
        (document->*command)();
}

void TZentorFrame::CeHasDocument(TCommandEnabler& enabler) {
    enabler.Enable(CurrentDocument() != nullptr);
}

// In "C:\Work\a.txt" the last separator is at 7, so the name starts at 8 and reads "a.txt". A name
// without a separator is returned whole, and one that ends in a separator gives an empty entry.
std::string TZentorFrame::ListName(const std::string& name) {
    std::size_t last = name.find_last_of(":\\/");
    return last == std::string::npos ? name : name.substr(last + 1);
}

void TZentorFrame::AddWindowToComboBox(const std::string& name) {
    ToolBar->GetDocumentList()->AddString(ListName(name).c_str());
}

// Documents with the same file name in different folders have equal entries, so only the index
// form can tell them apart. A name that is not in the list leaves the selection alone.
void TZentorFrame::SetWindowInComboBox(const std::string& name) {
    TComboBox* list = ToolBar->GetDocumentList();
    int index = list->FindExactString(ListName(name).c_str());
    if (index >= 0)
        list->SetSelIndex(index);
}

void TZentorFrame::SetWindowInComboBox(int index) {
    if (index >= 0)
        ToolBar->GetDocumentList()->SetSelIndex(index);
}

// The entries behind the deleted one move up, so indexes kept elsewhere shift: after deleting 1,
// the old entry 2 is at 1.
void TZentorFrame::DelWindowInComboBox(int index) {
    if (index < 0)
        return;
    TComboBox* list = ToolBar->GetDocumentList();
    list->DeleteString(index);
    list->Invalidate();
}

// A combo box cannot change the text of an entry, so it is deleted and inserted again at the same
// index, which leaves the other indexes as they were. Deleting the selected entry loses the
// selection, so it is noted beforehand and set again afterwards.
void TZentorFrame::ReplaceWindowInComboBox(int index, const std::string& name) {
    TComboBox* list = ToolBar->GetDocumentList();
    if (index < 0 || index >= list->GetCount())
        return;
    bool selected = list->GetSelIndex() == index;
    list->DeleteString(index);
    list->InsertString(ListName(name).c_str(), index);
    if (selected)
        list->SetSelIndex(index);
}

// Unlike ReplaceWindowInComboBox, this selects the entry whether or not it was selected before.
void TZentorFrame::ShowWindowInComboBox(int index, const std::string& entry) {
    TComboBox* list = ToolBar->GetDocumentList();
    if (index < 0 || index >= list->GetCount())
        return;
    list->DeleteString(index);
    list->InsertString(entry.c_str(), index);
    list->SetSelIndex(index);
}

bool TZentorFrame::IdleAction(long idleCount) {
    bool more = TDecoratedMDIFrame::IdleAction(idleCount);
    TDocumentHub* document = CurrentDocument();
    int line = document ? document->GetCurrentLine() : 0;
    std::string text = line > 0 ? "Line: " + std::to_string(line) : std::string();
    if (text != LineGadget->GetText())
        LineGadget->SetText(text.c_str());
    // Nothing on a 3-D graph shows that the mouse turns it: the message area says how.
    const bool threeD = document && document->IsGraph3DShown();
    // The message area is touched only when the 3-D state changes; writing at each pass would wipe
    // out whatever else is shown there.
    if (threeD != ShowingGraph3DKeys) {
        ShowingGraph3DKeys = threeD;
        StatusBar->SetText(threeD ? graph3DKeys : "");
    }
    return more;
}

// Drops arrive because SetupWindow turned them on with DragAcceptFiles; the application does all
// the handling.
void TZentorFrame::EvDropFiles(TDropInfo dropInfo) {
    TZentorApp::GetZentorApp()->EvDropFiles(dropInfo);
}
