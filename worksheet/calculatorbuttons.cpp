/*
 * Builds a floating window of calculator buttons and turns each click into an action on the
 * application or the current worksheet. CreateHandle makes one button per command id, and each of
 * them reports its id to CalcBarButtonHandler. The handler serves application commands first, then
 * the worksheet's dialogs, and last the math editor, mostly through three tables searched by id.
 * The window's position outlives the window itself: CleanupWindow stores it and SetupWindow
 * applies it at the next opening.
 */
#include "worksheet/calculatorbuttons.h"

#include "platform/owl/modalhook.h"
#include "resources/commandids.h"
#include "resources/icons.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "worksheet/documentwindow.h"
#include "worksheet/matheditor.h"

#include <QGridLayout>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace {

constexpr int columns = 10;

// Name, argument count and list flag go unchanged to the editor's ExecuteFunction.
struct TFunctionButton {
    int id;
    const char* name;
    int arguments;
    bool list;
};

// Rows may stand in any order, since they are found by id. An id belongs in one table only: this
// one is searched first and would hide a second entry.
constexpr TFunctionButton functionButtons[] = {
    {24130, "ASIN", 1, false},    {24150, "ACOS", 1, false},    {24170, "ATAN", 1, false},
    {24131, "SIN", 1, false},     {24151, "COS", 1, false},     {24171, "TAN", 1, false},
    {24140, "ASINH", 1, false},   {24160, "ACOSH", 1, false},   {24180, "ATANH", 1, false},
    {24141, "SINH", 1, false},    {24161, "COSH", 1, false},    {24181, "TANH", 1, false},
    {24189, "COT", 1, false},     {24191, "SEC", 1, false},     {24190, "CSC", 1, false},
    {24115, "EXP", 1, false},     {24125, "CUBERT", 1, false},  {24124, "SQRT", 1, false},
    {24123, "LN", 1, false},      {24133, "LOG10", 1, false},   {24138, "ABS", 1, false},
    {24112, "REAL", 1, false},    {24122, "IMAG", 1, false},    {24120, "DEG", 1, false},
    {24121, "RAD", 1, false},     {24136, "POW", 2, false},     {24132, "LOG", 2, false},
    {24128, "PCHANGE", 2, false}, {24118, "PERCENT", 2, false}, {24109, "MEAN", 2, true},
    {24119, "MEDIAN", 2, true},   {24129, "SSTDEV", 2, true},   {24149, "PSTDEV", 2, true},
    {24159, "PVAR", 2, true},     {24139, "SVAR", 2, true},     {24169, "SUMX", 2, true},
    {24179, "SUMXSQ", 2, true},
};

struct TTextButton {
    int id;
    const char* text;
};

constexpr TTextButton textButtons[] = {
    {24194, "0"},  {24184, "1"}, {24185, "2"},  {24186, "3"},  {24174, "4"},  {24175, "5"},
    {24176, "6"},  {24164, "7"}, {24165, "8"},  {24166, "9"},  {24195, "."},  {24196, ","},
    {24187, "+"},  {24177, "-"}, {24188, "*"},  {24178, "/"},  {24154, "("},  {24155, ")"},
    {24163, "<"},  {24173, ">"}, {24143, "<="}, {24153, ">="}, {24183, "!="}, {24193, "=="},
    {24116, "PI"}, {24114, "e"}, {24113, "i"},
};

// Holds editor methods that take no arguments. Commands that need some are called directly at the
// end of CalcBarButtonHandler.
struct TKeyButton {
    int id;
    void (TZentorMathEditorWindow::*key)();
};

constexpr TKeyButton keyButtons[] = {
    {24152, &TZentorMathEditorWindow::ExecuteMEMCLEAR},
    {24182, &TZentorMathEditorWindow::ExecuteMEMPLUS},
    {24192, &TZentorMathEditorWindow::ExecuteMEMMINUS},
    {24162, &TZentorMathEditorWindow::ExecuteMEMRECALL},
    {24142, &TZentorMathEditorWindow::ExecuteMEMLAST},
    {24110, &TZentorMathEditorWindow::ExecuteRAD},
    {24111, &TZentorMathEditorWindow::ExecuteDEG},
    {24135, &TZentorMathEditorWindow::ExecuteCUBE},
    {24134, &TZentorMathEditorWindow::ExecuteSQR},
    {24137, &TZentorMathEditorWindow::Execute10X},
    {24127, &TZentorMathEditorWindow::ExecuteRECIP},
    {24145, &TZentorMathEditorWindow::ExecuteSPACELT},
    {24146, &TZentorMathEditorWindow::ExecuteSPACERT},
    {24156, &TZentorMathEditorWindow::ExecutePAREN},
    {24197, &TZentorMathEditorWindow::ExecuteSIGN},
    {24167, &TZentorMathEditorWindow::ExecuteBACK},
    {24157, &TZentorMathEditorWindow::ExecuteDELETE},
    {24144, &TZentorMathEditorWindow::ExecuteBEGIN},
    {24147, &TZentorMathEditorWindow::ExecuteEND},
    {24148, &TZentorMathEditorWindow::ExecuteUP},
    {24158, &TZentorMathEditorWindow::ExecuteDOWN},
    {24126, &TZentorMathEditorWindow::ExecuteINVPOW},
    {24117, &TZentorMathEditorWindow::ExecuteFACT},
    {24101, &TZentorMathEditorWindow::CmEditFind},
    {24102, &TZentorMathEditorWindow::CmEditReplace},
    {24168, &TZentorMathEditorWindow::DeleteCurrentLine},
};

// Answers a pointer into the table itself, or null for an unknown id. The tables are constants of
// this file, so the pointer stays valid.
template <typename Table> auto find(const Table& table, int id) {
    auto at = std::find_if(std::begin(table), std::end(table),
                           [id](const auto& entry) { return entry.id == id; });
    return at == std::end(table) ? nullptr : &*at;
}

} // namespace

TCalcButtons::TCalcButtons(TWindow* client)
    : TWindow(client, "Calculator"), App(TZentorApp::GetZentorApp()) {
    // A window of its own, shown only when asked.
    Attr.Style = 0;
}

QWidget* TCalcButtons::CreateHandle(QWidget* parentWidget) {
    // A tool window of the main window stays above it, and below the dialogs it opens.
    QWidget* owner = parentWidget ? parentWidget->window() : nullptr;
    // The window refuses the focus, as do its buttons below, so that the caret stays in the editor
    // while the user clicks.
    auto* window = new QWidget(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus |
                                          Qt::MSWindowsFixedSizeDialogHint);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    AddToolWindowAside(window);
    auto* grid = new QGridLayout(window);
    grid->setSpacing(1);
    grid->setContentsMargins(2, 2, 2, 2);
    // The layout fixes the window at the size its buttons need, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // The range includes both ends and has no gaps: each id in it gets a button, whether or not
    // the handler knows the id.
    for (int id = qv::cmd::CalculatorFirst; id <= qv::cmd::CalculatorLast; ++id) {
        auto* button = new QToolButton(window);
        QPixmap face = qv::res::LoadBitmap(id);
        button->setIcon(QIcon(face));
        button->setIconSize(face.size());
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty("commandId", id);
        // The context object ends the connection when it is destroyed, so a click cannot reach a
        // handler that is gone.
        QObject::connect(button, &QToolButton::clicked, GetSignalContext(),
                         [this, id] { CalcBarButtonHandler(id); });
        int index = id - qv::cmd::CalculatorFirst;
        // Buttons fill the grid row by row: index 23 goes to row 2, column 3, both counted from 0.
        grid->addWidget(button, index / columns, index % columns);
    }
    return window;
}

void TCalcButtons::SetupWindow() {
    TWindow::SetupWindow();
    QWidget* window = GetHandle();
    if (LastPosition) {
        // Where its client area was: a frame position would shift it by the title bar.
        window->adjustSize();
        window->setGeometry(QRect(*LastPosition, window->size()));
    } else if (Parent && Parent->GetHandle()) {
        // The lower right corner of the documents' area, away from the worksheet's text.
        QWidget* area = Parent->GetHandle();
        // The size must be settled before the corner is worked out from it.
        window->adjustSize();
        QPoint corner(area->width() - window->frameGeometry().width() - 24,
                      area->height() - window->frameGeometry().height() - 24);
        // Negative offsets become 0, so a small area does not push the window out past its upper
        // left corner: width 300 with a window of 320 gives -44, hence 0. A top-level window is
        // moved in screen coordinates, hence the mapping.
        window->move(area->mapToGlobal(QPoint(std::max(corner.x(), 0), std::max(corner.y(), 0))));
    }
}

void TCalcButtons::CleanupWindow() {
    // Read before the base class cleans up, while the handle is still there. This is the client
    // area's corner, which is what SetupWindow sets again.
    if (GetHandle())
        LastPosition = GetHandle()->geometry().topLeft();
    TWindow::CleanupWindow();
}

void TCalcButtons::EvClose() {
    Destroy();
    TZentorClient* client = App ? App->GetClient() : nullptr;
    // The calculator is recorded as hidden only while the program keeps running with a document
    // open. Closing along with the program or the last document leaves the setting as it was, so
    // the calculator can come back.
    if (App && !App->IsClosing() && client && client->GetComLineCount() > 0)
        App->SetCalculatorShown(false);
}

// The order of the tests matters: help and options work without a worksheet, while everything
// after the hub test needs one.
void TCalcButtons::CalcBarButtonHandler(int id) {
    if (!App)
        return;
    App->CloseErrorDialog();
    if (id == 24099) {
        App->CallContextHelp(19490);
        return;
    }
    TZentorClient* client = App->GetClient();
    // The cast gives null when the current window is no worksheet.
    auto* hub = client ? dynamic_cast<TWorksheetHub*>(client->GetCurrentComLineWindow()) : nullptr;
    if (id == 24100) {
        if (TZentorFrame* frame = App->GetFrame())
            if (TWindow* target = frame->GetCommandTarget())
                target->RouteCommand(qv::cmd::Options);
        return;
    }
    if (id == 24103) {
        client->CmFileSave();
        return;
    }
    if (!hub)
        return;
    switch (id) {
    case 24104:
        hub->CmOpenVariableManager();
        return;
    case 24105:
        hub->CmOpenFunctionManager();
        return;
    case 24106:
        hub->CmOpenFunctionLibrary();
        return;
    case 24107:
    case 24108:
        // The ids are consecutive, so the difference gives 0 for 24107 and 1 for 24108.
        hub->OpenCalculusUtility(nullptr, id - 24107);
        return;
    default:
        break;
    }
    // The remaining buttons act on the editor, and without an open editor window the click is
    // ignored.
    TZentorMathEditorWindow* editor = hub->GetMathEditorWindow();
    if (!editor || !editor->IsWindow())
        return;
    // Tables are tried first, then the two commands that take arguments. An id found nowhere does
    // nothing.
    if (const TFunctionButton* function = find(functionButtons, id))
        editor->ExecuteFunction(function->name, function->arguments, function->list, false);
    else if (const TTextButton* text = find(textButtons, id))
        editor->Insert(text->text);
    else if (const TKeyButton* key = find(keyButtons, id))
        (editor->*key->key)();
    else if (id == 24172)
        editor->ExecuteMEMSAVE(false);
    else if (id == qv::cmd::CalculatorLast)
        editor->ProcessComLine(true, true, false);
}
