// The companions of a document: the variables and functions managers, the function
// library and the function solver with its data list files, opened and driven as the user
// would, with every message answered through the modal script.
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/win/profile/inidocument.h"
#include "qvcommon/functionfiles.h"
#include "resources/stringtable.h"
#include "resources/worksheetids.h"
#include "tests/support/encodedfiles.h"
#include "tests/support/scratchfolder.h"
#include "tests/worksheet/solverentry.h"
#include "tests/worksheet/worksheetfixture.h"
#include "worksheet/functionlibrary.h"
#include "worksheet/functionmanager.h"
#include "worksheet/functionsolver.h"
#include "worksheet/mathtoolssheet.h"
#include "worksheet/selectdatacolumndialog.h"
#include "worksheet/variablemanager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>

namespace {

// Activates the window through its handle and through QApplication, then runs the pending events,
// so that the activation and the focus changes it causes have been delivered before the next
// statement looks at the focus.
void makeActive(TWindow& window) {
    window.GetHandle()->activateWindow();
    QApplication::setActiveWindow(window.GetHandle());
    QApplication::processEvents();
}

// The helpers that open a dialog do so through the document's own command and return a reference
// to the object the document holds, so a reference must not be used once that dialog is closed. A
// message is answered while the call that shows it is still running, so each test queues its
// answer in the script before that call.
class Companions : public WorksheetTest {
protected:
    void typeName(TManagerDialog& dialog, const std::string& name) {
        dialog.GetNameBox()->SetText(name);
    }
    void typeValue(TManagerDialog& dialog, const std::string& value) {
        dialog.GetValueBox()->SetText(value);
    }
    // Also right for a manager that is already open: the command then brings it forward and the
    // getter returns the same object, so tests may call this as often as they like.
    TVariableManagerDialog& variables() {
        document().CmOpenVariableManager();
        return *document().GetVariableManager();
    }
    TFunctionManagerDialog& functions() {
        document().CmOpenFunctionManager();
        return *document().GetFunctionManager();
    }
    TFunctionLibraryDialog& library() {
        document().CmOpenFunctionLibrary();
        return *document().GetFunctionLibrary();
    }
    // The last message shown, forgetting it.
    std::string lastMessage() {
        // An empty list gives "(none)" instead of reading back() of an empty vector, so a missing
        // message shows up as a failed comparison.
        if (script.messages.empty())
            return "(none)";
        // The text is copied before the list is cleared. Clearing drops the earlier messages too,
        // so a later check sees only what was shown after this call.
        std::string text = script.messages.back();
        script.messages.clear();
        return text;
    }
    // A solver for the prototype, opened from the functions list's place.
    TFunctionSolverDialog& solver(const char* prototype) {
        document().OpenFunctionSolver(prototype, "");
        TFunctionSolverDialog& dialog = *document().GetFunctionSolver();
        // Configures the dialog for the prototype with empty values, whether or not the document
        // already had a solver, and activates it so that the boxes filled next belong to the
        // active window.
        dialog.ConfigureDialog(prototype, "");
        makeActive(dialog);
        return dialog;
    }
    static void enter(TFunctionSolverDialog& dialog, int box, const std::string& text) {
        EnterInSolverBox(dialog, box, text);
    }
};

TEST_F(Companions, EveryNameOfTheLibrarysCategoriesIsABuiltInWithAText) {
    int named = 0;
    // Each number is the first string id of a run of names. The inner loop goes up one id at a
    // time and ends at the first id without a string, so a gap inside a run would cut it short and
    // the total below would be too small.
    for (int first :
         {11100, 11200, 11300, 11400, 11500, 11600, 11610, 11700, 11730, 12200, 12300, 12700})
        for (int id = first; const char* name = qv::res::LoadString(id); ++id, ++named) {
            const int function = Parser::internal_function(name);
            const int constant = Parser::constant_index(name);
            // A negative index means the parser does not know the name. One of the two lookups
            // must succeed, and the description is then checked for constants alone.
            ASSERT_TRUE(function >= 0 || constant >= 0) << name;
            if (constant >= 0) {
                EXPECT_NE(std::string(Parser::get_constant_description(constant)), "") << name;
            }
        }
    // The terms add up to 179. The count goes over ids, not over distinct names, so a name that
    // stands in two runs counts twice. A name added to or taken from a run needs its term changed
    // here.
    EXPECT_EQ(named, 11 + 19 + 15 + 37 + 7 + 4 + 9 + 13 + 42 + 2 + 4 + 16);
}

TEST_F(Companions, TheKeysOpenOneOfEachAndTheDocumentClosesThem) {
    startWithDocument();
    // The address is kept so that the second call can be compared with it: equal addresses prove
    // that no second manager was made.
    TVariableManagerDialog* manager = &variables();
    EXPECT_TRUE(manager->IsWindow());
    // rfind with start position 0 can match only at the very beginning, so the result is 0 for a
    // caption with this prefix and npos for any other. The rest of the caption is left open.
    EXPECT_EQ(manager->GetCaption().rfind("VARIABLE MANAGER : ", 0), 0u);
    EXPECT_EQ(&variables(), manager) << "an open manager only comes to the front";
    EXPECT_TRUE(functions().IsWindow());
    EXPECT_TRUE(library().IsWindow());
    EXPECT_EQ(library().GetCaption().rfind("MATH LIBRARY : ", 0), 0u);

    document().CloseManagerDialogs();
    EXPECT_EQ(document().GetVariableManager(), nullptr);
    EXPECT_EQ(document().GetFunctionManager(), nullptr);
    EXPECT_NE(document().GetFunctionLibrary(), nullptr) << "switching documents keeps the library";
}

// A manager or tool sheet that its key brings forward again, after the user went back to the
// worksheet, has the focus where the user left it in it: a letter typed then goes there.
TEST_F(Companions, AnOpenManagerOrSheetBroughtForwardKeepsItsFocusWhereTheUserLeftIt) {
    startWithDocument();
    struct Way {
        const char* name;
        std::function<TWindow&()> open;
    };
    // The return type TWindow& has to be written out: a lambda without it would deduce a return by
    // value and not hand on the reference to the open window.
    const Way ways[] = {
        {"F6, the variables manager", [&]() -> TWindow& { return variables(); }},
        {"F7, the functions manager", [&]() -> TWindow& { return functions(); }},
        {"Math Tools",
         [&]() -> TWindow& {
             document().CmOpenMathToolsUtility();
             return *document().GetMathToolsPropertySheet();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        TWindow& window = way.open();
        makeActive(window);
        QWidget* handle = window.GetHandle();
        // The user's choice: the last widget of the window that takes the focus, which is
        // none that the window gives the focus to by itself.
        QWidget* chosen = nullptr;
        // The focus chain is a ring, so the walk ends when it comes back to the window itself.
        // Each match overwrites the one before, which leaves the last. The bit test accepts click
        // and strong focus, but not a widget reached by Tab alone: StrongFocus is 11 and holds the
        // ClickFocus bit 2, TabFocus is 1 and does not.
        for (QWidget* widget = handle->nextInFocusChain(); widget != handle;
             widget = widget->nextInFocusChain())
            if (widget->window() == handle && widget->isVisible() && widget->isEnabled() &&
                (widget->focusPolicy() & Qt::ClickFocus))
                chosen = widget;
        ASSERT_NE(chosen, nullptr);
        chosen->setFocus(Qt::MouseFocusReason);
        // Activating the frame and focusing the editor takes the focus out of the window under
        // test. Without this step the window would simply still have its focus, and the check
        // below would prove nothing.
        makeActive(frame());
        editorWidget()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();

        EXPECT_EQ(&way.open(), &window) << "it only comes forward";
        QApplication::processEvents();
        // The focus widget of the window itself is what the window remembers, and it can be
        // checked even where the platform does not activate the window. The focus of the
        // application is compared only if the activation did take place.
        EXPECT_EQ(handle->focusWidget(), chosen);
        if (handle->isActiveWindow()) {
            EXPECT_EQ(QApplication::focusWidget(), chosen);
        }
    }
}

TEST_F(Companions, TheVariablesManagerRefusesBadNamesAndValuesWithTheirMessages) {
    startWithDocument();
    TVariableManagerDialog& dialog = variables();
    // Each row has one fault, in the name or in the value, so the message shows which check
    // refused it. The name "a" is good by itself, so its two rows reach the checks of the value.
    const struct {
        const char* name;
        const char* value;
        const char* message;
    } cases[] = {
        {"1a", "2", "The first character of a variable can not be a number!"},
        {"a b", "2", "No spaces are allowed in the variables name!"},
        {"a+b", "2", "'+' is not a legitimate character for a variable's name!"},
        {"a", "1;2", "';' is not a legitimate character for mathematical expression or value!"},
        {"a", "", "You have not entered a value for the variable!"},
        {"", "2", "You must enter a valid variable name!"},
    };
    for (const auto& c : cases) {
        // One OK for each row, queued before the click because the message is shown and answered
        // inside BNClickedAddVariable.
        script.answer(IDOK);
        typeName(dialog, c.name);
        typeValue(dialog, c.value);
        dialog.BNClickedAddVariable();
        EXPECT_EQ(lastMessage(), c.message) << c.name << " = " << c.value;
    }
    // Asks by index: if there is no variable at index 0, none of the rows above was stored.
    EXPECT_FALSE(parser().is_variable(0)) << "a refusal defines nothing";
}

TEST_F(Companions, TheVariablesManagerAddsEditsDeletesAndInserts) {
    startWithDocument();
    // Defined through the worksheet before the manager opens, so the name box has one entry from
    // the start.
    enterLine("x = 2");
    TVariableManagerDialog& dialog = variables();
    ASSERT_EQ(dialog.GetNameBox()->GetCount(), 1);

    // Only a plain number equal to the value is no change; an expression redefines.
    for (const char* same : {"2", "2.0"}) {
        // The value is compared as a number and not as text, which is why "2.0" counts as the same
        // as 2.
        script.answer(IDOK);
        typeName(dialog, "x");
        typeValue(dialog, same);
        dialog.BNClickedAddVariable();
        EXPECT_EQ(lastMessage(), "You have not changed the value of 'x'!");
    }
    // The name box still holds "x" from the loop, so only the value is typed. The expression is
    // evaluated when it is added, which stores 5.
    typeValue(dialog, "2+3");
    dialog.BNClickedAddVariable();
    EXPECT_EQ(parser().get_var_value(std::string_view("x")).re, 5);

    // A new variable joins the name box (the list pane is open: no confirmation).
    typeName(dialog, "y");
    typeValue(dialog, "7");
    dialog.BNClickedAddVariable();
    EXPECT_TRUE(parser().is_variable(std::string_view("y")));
    EXPECT_EQ(dialog.GetNameBox()->GetCount(), 2);
    EXPECT_TRUE(played("Add.wav"));

    // Deleting the first item leaves no item selected and the value box empty.
    script.answer(IDYES);
    typeName(dialog, "x");
    dialog.BNClickedDeleteVariable();
    EXPECT_EQ(lastMessage(), "Are you sure that you want to delete 'x'?");
    EXPECT_FALSE(parser().is_variable(std::string_view("x")));
    // Only "y" is left. Selection index -1 means that no item is selected, so "y" does not move
    // into the place of the deleted name.
    EXPECT_EQ(dialog.GetNameBox()->GetCount(), 1);
    EXPECT_EQ(dialog.GetNameBox()->GetSelIndex(), -1);
    EXPECT_EQ(dialog.GetValueBox()->GetText(), "");
    // The second attempt finds no "x" any more, so the message is a plain refusal with OK and not
    // the question answered with Yes before.
    script.answer(IDOK);
    typeName(dialog, "x");
    dialog.BNClickedDeleteVariable();
    EXPECT_EQ(lastMessage(), "'x' is not a defined variable and therefore can not be deleted!");

    // Insert puts the name at the editor's caret; an unknown name is asked about first.
    typeName(dialog, "y");
    // No answer is queued here because "y" is defined and is inserted without a question.
    dialog.BNClickedCopyVariable();
    script.answer(IDYES);
    typeName(dialog, "zz");
    dialog.BNClickedCopyVariable();
    EXPECT_EQ(lastMessage(), "'zz' is not a defined variable, do you still want to copy it to "
                             "the Math Editor?");
    // Both inserts go in at the caret, the second straight after the first, so "y" and "zz" stand
    // together as "yzz".
    EXPECT_NE(text().find("yzz"), std::string::npos) << text();
}

TEST_F(Companions, AStartNameThatBeginsAnotherGetsABlankSoNoOtherIsTaken) {
    startWithDocument();
    enterLine("xy = 1");
    // "x" is not defined but is the beginning of the defined "xy". The box must show the start
    // name without selecting "xy", or the value typed next would go to the wrong variable.
    document().OpenVariableManager("x");
    TVariableManagerDialog& dialog = *document().GetVariableManager();
    EXPECT_EQ(dialog.GetNameBox()->GetText(), " x");
    EXPECT_EQ(dialog.GetNameBox()->GetSelIndex(), -1);
    typeValue(dialog, "4");
    dialog.BNClickedAddVariable();
    // The leading blank does not become part of the name: adding " x" defines "x". A blank inside
    // a name, as in "a b", is refused.
    EXPECT_EQ(parser().get_var_value(std::string_view("x")).re, 4);
}

TEST_F(Companions, TheFunctionsManagerChecksNamesAndBrackets) {
    startWithDocument();
    TFunctionManagerDialog& dialog = functions();
    // The spelling of the brackets matters: SIN[x] is stopped by the check against the function
    // library, while SIN(x), tried further down, gets past it. In "f]x[" both brackets are there
    // but in the wrong order, which gives a different message from a missing one.
    const struct {
        const char* name;
        const char* message;
    } refused[] = {
        {"SIN[x]", "The function name is already defined in the function library, please use a "
                   "different function name."},
        {"f]x[", "The function name is invalid!"},
        {"2f(x)", "The first character of a function can not be a number!"},
        {"fx", "Brackets of type [ and ] or ( or ) are used to define a function but could not "
               "be found! These brackets must contain the parameter list."},
        {"f(x", "A bracket of type [ or ] or ( or ) could not be found! These brackets must "
                "contain the parameter list."},
        {"f+g(x)", "'+' is not a legitimate character for a function's name!"},
        {"", "You must enter a valid function Name!"},
    };
    for (const auto& c : refused) {
        script.answer(IDOK);
        typeName(dialog, c.name);
        typeValue(dialog, "x+1");
        dialog.BNClickedAddFunction();
        EXPECT_EQ(lastMessage(), c.message) << c.name;
    }
    // Asks by index, so it shows that none of the refused rows left a function behind.
    EXPECT_FALSE(parser().is_function(0));

    // Blanks vanish from the name and the body; SIN(x) passes the name checks.
    typeName(dialog, "g (x)");
    typeValue(dialog, "x + 1");
    dialog.BNClickedAddFunction();
    // An assertion that ends the test, because the next line dereferences the result of looking up
    // "g".
    ASSERT_TRUE(parser().is_function(std::string_view("g")));
    EXPECT_EQ(*parser().get_func_value(std::string_view("g")), "x+1");
    EXPECT_EQ(dialog.GetNameBox()->GetCount(), 1);
    // SIN(x) passes the name checks; the engine itself refuses it.
    script.answer(IDOK);
    typeName(dialog, "SIN(x)");
    typeValue(dialog, "x");
    dialog.BNClickedAddFunction();
    EXPECT_EQ(lastMessage(), "The 'SIN' function can not be redefined!");
}

TEST_F(Companions, TheFunctionsManagerRedefinesDeletesAndOpensTheSolver) {
    startWithDocument();
    TFunctionManagerDialog& dialog = functions();
    script.answer(IDOK);
    dialog.BNClickedFunctionSolver();
    EXPECT_EQ(lastMessage(), "There are no defined functions, you must first define a function "
                             "before it can be solved!");
    enterLine("f(x) = x^2");
    enterLine("h(t) = t+1");
    // The manager is closed and opened again so that its list is built with both functions in it.
    // The earlier reference belongs to the closed dialog, so the test goes on with the new one.
    document().CloseFunctionManager();
    TFunctionManagerDialog& manager = functions();
    ASSERT_EQ(manager.GetNameBox()->GetCount(), 2);
    // The list now has two functions but none is selected after opening, so the solver still
    // refuses, this time with the message about the selection.
    script.answer(IDOK);
    manager.BNClickedFunctionSolver();
    EXPECT_EQ(lastMessage(), "There are no functions selected, you must first select a "
                             "function before it can be solved!");

    // A changed parameter list renames the entry in place.
    typeName(manager, "f(x,y)");
    // The name typed differs from the entry f(x) only in its parameters, so it is taken as the
    // same function. The count stays at 2 and f(x,y) stands at index 0, where f(x) was.
    typeValue(manager, "x*y");
    manager.BNClickedAddFunction();
    ASSERT_EQ(manager.GetNameBox()->GetCount(), 2);
    EXPECT_EQ(manager.GetNameBox()->GetString(0), "f(x,y)");
    script.answer(IDOK);
    // The same body for the same prototype is no change, so the click is refused instead of
    // defining the function again.
    typeValue(manager, "x*y");
    manager.BNClickedAddFunction();
    EXPECT_EQ(lastMessage(), "You have not changed the value of 'f(x,y)'!");

    // The solver follows the chosen function; deleting the last selects the new last.
    manager.GetNameBox()->SetSelIndex(1);
    manager.BNClickedFunctionSolver();
    ASSERT_NE(manager.GetFunctionSolver(), nullptr);
    // The solver gives the prototype in square brackets, although the function was entered as
    // h(t).
    EXPECT_EQ(manager.GetFunctionSolver()->GetPrototype(), "h[t]");
    script.answer(IDYES);
    typeName(manager, "h(t)");
    manager.BNClickedDeleteFunction();
    // Deleting index 1 of two leaves f(x,y) at index 0. It becomes the selected item and its body
    // fills the value box.
    EXPECT_EQ(manager.GetNameBox()->GetCount(), 1);
    EXPECT_EQ(manager.GetNameBox()->GetSelIndex(), 0);
    EXPECT_EQ(manager.GetValueBox()->GetText(), "x*y");
    script.answer(IDYES);
    typeName(manager, "f(x,y)");
    manager.BNClickedDeleteFunction();
    EXPECT_EQ(manager.GetNameBox()->GetCount(), 0);
    EXPECT_EQ(manager.GetValueBox()->GetText(), "");
    // The solver opened for h is still there after the last function is deleted, so the getter can
    // be dereferenced. What changes is its prototype, which becomes empty.
    EXPECT_EQ(manager.GetFunctionSolver()->GetPrototype(), "") << "the solver clears itself";
}

TEST_F(Companions, TheLibraryListsTheBuiltInCategoriesAndFindsByPrefix) {
    startWithDocument();
    // Both library files are taken away before the dialog opens, so the lists below hold built-in
    // names alone. With no user library there is also nothing for the edit command to open, which
    // brings up the message tested further down.
    parser().lib_file.reset();
    parser().user_lib_file.reset();
    TFunctionLibraryDialog& dialog = library();
    std::vector<std::string> categories;
    for (int i = 0; i < dialog.GetCategoryList()->GetCount(); ++i)
        categories.push_back(dialog.GetCategoryList()->GetString(i));
    EXPECT_EQ(categories, (std::vector<std::string>{
                              "ALL", "COMMON", "COMPLEX", "CONSTANTS", "CONT. DISTRIBUTIONS",
                              "ELECTRICAL", "GENERAL MATH", "LOGICAL", "RANDOM DEVIATES",
                              "STATISTICAL", "TRIGONOMETRIC", "TRUNC&ROUND"}));
    EXPECT_EQ(dialog.GetNameList()->GetCount(), 147 + 16);

    script.answer(IDOK);
    dialog.CmEditUserLibrary();
    EXPECT_EQ(lastMessage(), "The Quarvel Function Library file \" QuarvelUser.lib \" could not "
                             "be opened! If the file exist's, check your system level access "
                             "privilages.");

    // COMPLEX is chosen first so that the search has a category to leave: typing in the search box
    // must switch back to ALL before it looks for the prefix.
    dialog.GetCategoryList()->SetSelIndex(dialog.GetCategoryList()->FindExactString("COMPLEX"));
    dialog.NotifyTypeSelection();
    // Setting the text is enough to start the search. "SQ" selects SQRT, and the prototype and
    // description follow without a separate notification.
    dialog.GetSearchBox()->SetText("SQ");
    EXPECT_EQ(dialog.GetCategoryList()->GetSelString(), "ALL");
    EXPECT_EQ(dialog.GetNameList()->GetSelString(), "SQRT");
    EXPECT_EQ(dialog.GetPrototypeText(), "SQRT[number]");
    EXPECT_EQ(dialog.GetDescriptionText(),
              "Returns the square root of the number. The number may be real or complex.");

    // A constant: no help, no solver.
    dialog.GetNameList()->SetSelIndex(dialog.GetNameList()->FindExactString("PI"));
    dialog.NotifyNameSelection();
    EXPECT_EQ(dialog.GetPrototypeText(), "PI");
    // isVisibleTo asks whether the button would be shown if the dialog were, so the result depends
    // on the button's own state and not on whether the dialog is on the screen. The help button is
    // hidden for a constant, while the solver button is only disabled.
    EXPECT_FALSE(
        dialog.GetDlgItem(qv::ctl::functionlibrary::HelpFunction)->isVisibleTo(dialog.GetHandle()));
    EXPECT_FALSE(dialog.GetDlgItem(qv::ctl::functionlibrary::SolveFunction)->isEnabled());
}

// A user library saved in UTF-16 lists its functions; a description holding "[", "]" and
// "=" is no second function, and a function without a description shows none, whatever a
// later category holds under its name.
TEST_F(Companions, TheLibraryShowsAUserLibraryInUtf16WithEachFunctionsOwnDescription) {
    startWithDocument();
    ScratchFolder folder;
    // The content holds two traps. The description of PERUNIT contains "[x] =", which looks like
    // the start of a function. The text for SQUARE stands under [AREAS], not under [MINE] where
    // the function is defined, so it must not be shown for it.
    folder.write("QuarvelUser.lib",
                 encodedfiles::Encoded(
                     "[MINE]\n"
                     "SQUARE[S]=(S)^2\n"
                     "PERUNIT[D,U]=(D)/(U)\n"
                     "PERUNIT=Returns P[x] = D/U.\n"
                     "[AREAS]\n"
                     "SQUARE=Area of a square.\n",
                     {encodedfiles::Encoding::utf16Le, encodedfiles::LineEnd::crLf, "UTF-16 LE"}));
    parser().user_lib_file = std::make_unique<VarFunIniFile>(folder.path("QuarvelUser.lib"));
    TFunctionLibraryDialog& dialog = library();
    const int mine = dialog.GetCategoryList()->FindExactString("MINE");
    // A negative index means the category was not found. The test ends here, before that index is
    // used to select a row.
    ASSERT_GE(mine, 0);
    dialog.GetCategoryList()->SetSelIndex(mine);
    dialog.NotifyTypeSelection();
    std::vector<std::string> names;
    for (int i = 0; i < dialog.GetNameList()->GetCount(); ++i)
        names.push_back(dialog.GetNameList()->GetString(i));
    // The list is sorted: PERUNIT comes first although the file defines SQUARE before it.
    EXPECT_EQ(names, (std::vector<std::string>{"PERUNIT", "SQUARE"}));

    struct Case {
        const char* name;
        const char* prototype;
        const char* description;
    };
    for (const Case& c : {Case{"SQUARE", "SQUARE[S]=(S)^2", ""},
                          Case{"PERUNIT", "PERUNIT[D,U]=(D)/(U)", "Returns P[x] = D/U."}}) {
        dialog.GetNameList()->SetSelIndex(dialog.GetNameList()->FindExactString(c.name));
        dialog.NotifyNameSelection();
        EXPECT_EQ(dialog.GetPrototypeText(), c.prototype) << c.name;
        EXPECT_EQ(dialog.GetDescriptionText(), c.description) << c.name;
    }
    EXPECT_TRUE(script.messages.empty());
}

// A category written twice in either file is listed once with the functions and the
// descriptions of all its headers. A library category of a built-in category's name (case and
// blanks aside) is that category; one whose name begins with a built-in category's lists that
// category's built-in names beside its own functions.
TEST_F(Companions, TheLibraryListsEachCategoryOnceAndExtendsTheBuiltInOneItsNameBeginsWith) {
    startWithDocument();
    ScratchFolder folder;
    // CaseCat comes twice, differing in case and in blanks, with one function under each header.
    // "[ common ]" is the built-in COMMON written differently, and the two names after it begin
    // with COMMON. TRIG is the reverse case: it is only the beginning of the built-in
    // TRIGONOMETRIC.
    folder.write("QuarvelUser.lib", "[CaseCat]\r\n"
                                    "QA[x]=x*2\r\n"
                                    "QA=Twice x.\r\n"
                                    "[ casecat ]\r\n"
                                    "QC[x]=x*3\r\n"
                                    "QC=Three times x.\r\n"
                                    "[ common ]\r\n"
                                    "QM[x]=x\r\n"
                                    "[COMMONS]\r\n"
                                    "QS[x]=x\r\n"
                                    "[COMMON FUNCTIONS]\r\n"
                                    "QF[x]=x\r\n"
                                    "[TRIG]\r\n"
                                    "QT[x]=x\r\n");
    parser().user_lib_file = std::make_unique<VarFunIniFile>(folder.path("QuarvelUser.lib"));
    TFunctionLibraryDialog& dialog = library();
    TListBox& categories = *dialog.GetCategoryList();
    // Goes through all the rows and counts the matches instead of stopping at the first, so a
    // category listed twice gives 2 and fails the check.
    auto listed = [&categories](std::string_view name) {
        int count = 0;
        for (int i = 0; i < categories.GetCount(); ++i)
            count += qv::win::sameName(categories.GetString(i), name) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(listed("CaseCat"), 1);
    EXPECT_EQ(listed("COMMON"), 1) << "a library category of a built-in name is the built-in one";
    using Names = std::vector<std::string>;
    auto names = [&dialog] {
        Names shown;
        for (int i = 0; i < dialog.GetNameList()->GetCount(); ++i)
            shown.push_back(dialog.GetNameList()->GetString(i));
        return shown;
    };
    // Setting the selection from code is followed by the notification that a user's click would
    // bring, and it is this that refills the names list.
    auto select = [&categories, &dialog](const char* category) {
        categories.SetSelIndex(categories.FindExactString(category));
        dialog.NotifyTypeSelection();
    };
    // Builds the expected list from the eleven built-in names of COMMON and one library function.
    // It is sorted because the dialog lists names in order: "QM", for example, belongs between
    // "POW" and "REM".
    auto builtInCommonAnd = [](const char* own) {
        Names names{"ABS", "CUBERT", "EXP",   "LN",   "LOG10", "MEAN",
                    "POW", "REM",    "ROUND", "SQRT", "TRUNC", own};
        std::sort(names.begin(), names.end());
        return names;
    };
    // COMMONS and COMMON FUNCTIONS show the built-in names of COMMON and their own function, but
    // not the functions of each other. TRIG shows only QT, since its name does not begin with the
    // whole of TRIGONOMETRIC.
    for (auto [category, expected] : {std::pair<const char*, Names>{"CaseCat", {"QA", "QC"}},
                                      {"COMMON", builtInCommonAnd("QM")},
                                      {"COMMONS", builtInCommonAnd("QS")},
                                      {"COMMON FUNCTIONS", builtInCommonAnd("QF")},
                                      {"TRIG", {"QT"}}}) {
        select(category);
        EXPECT_EQ(names(), expected) << category;
    }
    // Under ALL, QC must be found with the description that stands below the second header of its
    // category, and QA with the one below the first.
    select("ALL");
    for (auto [name, prototype, description] :
         {std::tuple{"QC", "QC[x]=x*3", "Three times x."}, {"QA", "QA[x]=x*2", "Twice x."}}) {
        dialog.GetNameList()->SetSelIndex(dialog.GetNameList()->FindExactString(name));
        dialog.NotifyNameSelection();
        EXPECT_EQ(dialog.GetPrototypeText(), prototype) << name;
        EXPECT_EQ(dialog.GetDescriptionText(), description) << name;
    }
    EXPECT_TRUE(script.messages.empty()) << script.messages.front();
}

// Functions and categories added to the user library while the dialog is open, as the
// editor that Edit F[x] opens saves them, are listed when the user chooses a category
// again; the category chosen stays chosen.
TEST_F(Companions, TheLibraryListsWhatWasAddedToTheUserLibraryWhileItWasOpen) {
    startWithDocument();
    ScratchFolder folder;
    const std::string path = folder.path("QuarvelUser.lib");
    folder.write("QuarvelUser.lib", "[MINE]\r\nQA[x]=x*2\r\n");
    parser().user_lib_file = std::make_unique<VarFunIniFile>(path);
    TFunctionLibraryDialog& dialog = library();
    TListBox& categories = *dialog.GetCategoryList();
    auto select = [&categories, &dialog](const char* category) {
        categories.SetSelIndex(categories.FindExactString(category));
        dialog.NotifyTypeSelection();
    };
    select("MINE");
    EXPECT_EQ(dialog.GetNameList()->GetCount(), 1);
    // A negative index shows that the category is not listed yet, so finding it later is due to
    // the lines appended below.
    EXPECT_LT(categories.FindExactString("MORE"), 0);

    // The stream is a temporary that is closed at the end of this statement, so the text is in the
    // file before the next selection. The appended QB lines come before the new header and so
    // still belong to [MINE], the last section of the file so far.
    std::ofstream(path, std::ios::binary | std::ios::app)
        << "QB[x]=x*3\r\nQB=Three times x.\r\n[MORE]\r\nQD[x]=x*4\r\n";
    // Choosing the category that is already selected must be enough to read the file again.
    select("MINE");
    EXPECT_EQ(categories.GetSelString(), "MINE");
    ASSERT_EQ(dialog.GetNameList()->GetCount(), 2);
    EXPECT_EQ(dialog.GetNameList()->GetString(1), "QB");
    dialog.GetNameList()->SetSelIndex(1);
    dialog.NotifyNameSelection();
    EXPECT_EQ(dialog.GetPrototypeText(), "QB[x]=x*3");
    EXPECT_EQ(dialog.GetDescriptionText(), "Three times x.");
    // The helper looks up the row at the moment it is called, so this works only if the category
    // list was refilled by the selection before.
    select("MORE");
    EXPECT_EQ(dialog.GetNameList()->GetString(0), "QD");
    EXPECT_TRUE(script.messages.empty()) << script.messages.front();
}

TEST_F(Companions, InsertPutsThePrototypeIntoTheEditorWithItsParametersSelected) {
    startWithDocument();
    type("a = ");
    TFunctionLibraryDialog& dialog = library();
    // The search selects SQRT, and that selection is what CmCopyFunction inserts.
    dialog.GetSearchBox()->SetText("SQ");
    dialog.CmCopyFunction();
    EXPECT_EQ(text(), "a = SQRT[number]");
    int start = 0, end = 0;
    editor().GetSelection(start, end);
    // In "a = SQRT[number]" the parameter begins at 9, after four characters of "a = " and five of
    // "SQRT[", and ends at 15. The selection leaves the brackets out, so typing replaces the
    // parameter alone.
    EXPECT_EQ(text().substr(start, end - start), "number");

    // A library function inserts its call form, without its body.
    dialog.GetSearchBox()->SetText("");
    dialog.GetSearchBox()->SetText("COT");
    ASSERT_EQ(dialog.GetNameList()->GetSelString(), "COT");
    // Unlike that of SQRT, this prototype carries the function's body after the equals sign.
    EXPECT_EQ(dialog.GetPrototypeText(), "COT[X]=1/TAN[X]");
    EXPECT_NE(dialog.GetDescriptionText().find("cotangent"), std::string::npos);
}

TEST_F(Companions, TheSolverBuildsTheCallFromItsBoxesAndSolves) {
    startWithDocument();
    TFunctionSolverDialog& log = solver("LOG[number,base]");
    EXPECT_EQ(log.GetSlotCount(), 2);
    EXPECT_EQ(log.GetLabel(1), "base");
    enter(log, 0, "100");
    enter(log, 1, "10");
    EXPECT_TRUE(log.SolveFunction());
    EXPECT_EQ(log.GetCallText(), "LOG[100,10]");
    // The answer text begins with a blank where a minus sign could stand, so the comparison has to
    // include it.
    EXPECT_EQ(log.GetAnswerText(), " 2");
    EXPECT_TRUE(played("Command.wav"));

    // Both roots of a real number, the positive first.
    log.ConfigureDialog("SQRT[number]", "");
    enter(log, 0, "4");
    ASSERT_TRUE(log.SolveFunction());
    EXPECT_EQ(log.GetAnswerText(), " 2 : -2");

    // A list: braces around the values; a logical list has none.
    log.ConfigureDialog("MEAN[{number1,number2,...numberN}]", "");
    // The braces and the dots in the prototype turn on the list mode, in which the boxes are
    // labelled by number instead of by parameter name.
    EXPECT_TRUE(log.IsListMode());
    EXPECT_EQ(log.GetLabel(0), "Number 1");
    // Enters 1, 2 and 3 in boxes 0 to 2. Only these filled boxes go into the call, and their mean
    // is 2.
    for (int box = 0; box < 3; ++box)
        enter(log, box, std::to_string(box + 1));
    ASSERT_TRUE(log.SolveFunction());
    EXPECT_EQ(log.GetCallText(), "MEAN[{1,2,3}]");
    EXPECT_EQ(log.GetAnswerText(), " 2");
    script.answer(IDNO); // the changed list is not saved
    // Changing the prototype drops the list entered for MEAN, so this call asks whether to save
    // it. That is why the No is queued before it.
    log.ConfigureDialog("AND[logicalExp1,logicalExp2,...logicalExpN]", "");
    enter(log, 0, "1");
    enter(log, 1, "0");
    ASSERT_TRUE(log.SolveFunction());
    EXPECT_EQ(log.GetCallText(), "AND[1,0]");
    // Marks the list as saved, so that no question about it is left for the moment the dialog
    // closes.
    log.SetDataSaved(true);
}

TEST_F(Companions, TheSolverReportsAFailedEvaluationAsAFailure) {
    startWithDocument();
    TFunctionSolverDialog& dialog = solver("LOG[number,base]");
    script.answer(IDOK);
    // With nothing entered the solver refuses before it evaluates anything. With one of the two
    // parameters, further down, it gives a different message.
    EXPECT_FALSE(dialog.SolveFunction());
    EXPECT_EQ(lastMessage(), "There are no parameters provided.  The function can not be "
                             "evaluated without any parameters.");
    enter(dialog, 0, "100");
    script.answer(IDOK);
    EXPECT_FALSE(dialog.SolveFunction());
    EXPECT_EQ(lastMessage(), "A required parameter is missing.  The function can not be "
                             "evaluated without an entry for all the parameters.");
    enter(dialog, 1, "1");
    script.answer(IDOK);
    EXPECT_FALSE(dialog.SolveFunction()) << "the base 1 is refused by the engine";
    // Only checks that some message was shown, without fixing its wording. A logarithm to base 1
    // has no value, since it would divide by the logarithm of 1, which is 0.
    EXPECT_NE(lastMessage(), "(none)");
    const std::string before = text();
    script.answer(IDOK);
    // Inserting evaluates the call first, so it brings up the same kind of message and needs its
    // own OK.
    dialog.BNClickedCopyFunction();
    EXPECT_EQ(text(), before) << "a call that fails is not inserted";
}

TEST_F(Companions, TheListScrollsAndRelabelsItsBoxes) {
    startWithDocument();
    TFunctionSolverDialog& dialog = solver("RANK[{number1,number2,...numberN},value]");
    // The slots are the five boxes of the list. The box for "value" comes after them at index 5
    // and is not counted.
    EXPECT_EQ(dialog.GetSlotCount(), 5);
    EXPECT_EQ(dialog.GetLabel(5), "value");
    EXPECT_EQ(dialog.GetLabel(4), "Number 5");
    // The second number is the delta. A step of 1 moves the view by one value, so box 0 goes from
    // Number 1 to Number 2 and box 4 from Number 5 to Number 6.
    TNmUpDown change{0, 1};
    dialog.UDNDeltapos(change);
    EXPECT_EQ(dialog.GetLabel(0), "Number 2");
    EXPECT_EQ(dialog.GetLabel(4), "Number 6");

    // An imaginary value is refused in a list.
    change.iDelta = -1;
    // Scrolls back by one so that box 0 is the first value of the list again before something is
    // entered in it.
    dialog.UDNDeltapos(change);
    script.answer(IDOK);
    // The value is checked as it is entered, without solving, so the OK must be queued before this
    // line.
    enter(dialog, 0, "2*i");
    EXPECT_EQ(lastMessage(), "Imaginary numbers or expressions that evaluate to imaginary "
                             "numbers are not allowed.");
    dialog.SetDataSaved(true);
}

class SolverFiles : public Companions {
protected:
    std::string write(const std::string& name, const std::string& content) {
        const std::string path = scratch.path(name);
        // Binary mode keeps the line ends exactly as the caller wrote them. The temporary stream
        // is closed at the end of the statement, so the file is complete when its path is
        // returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // Answers the next file dialog with `path`.
    void chooseFile(const std::string& path) {
        // The path is captured by value because the answer runs later, after this function has
        // returned. The cast to a reference throws if the next request is not a file dialog, so
        // this must be queued in the same order in which the dialogs appear.
        script.then([path](TModalRequest& request) {
            dynamic_cast<TFileDialogRequest&>(request).Data.FileName = path;
            return int(IDOK);
        });
    }
};

TEST_F(SolverFiles, SavedListsAreOneValueALineIndentedInPrnFiles) {
    startWithDocument();
    TFunctionSolverDialog& dialog = solver("MEAN[{number1,number2,...numberN}]");
    for (int box = 0; box < 3; ++box)
        enter(dialog, box, std::vector<std::string>{"1", "2*PI", "3"}[box]);
    // Entering values is enough to mark the list as unsaved. The expression 2*PI is kept as it was
    // typed and is also written that way, not as its value.
    EXPECT_TRUE(dialog.MustSave());
    // SaveDataFile returns the text of the error, so an empty string means that the file was
    // written.
    EXPECT_EQ(dialog.SaveDataFile(scratch.path("data.prn")), "");
    EXPECT_EQ(scratch.read("data.prn"), "      1\r\n      2*PI\r\n      3\r\n");
    EXPECT_EQ(dialog.SaveDataFile(scratch.path("data.csv")), "");
    EXPECT_EQ(scratch.read("data.csv"), "1\r\n2*PI\r\n3\r\n");
    // The kind is the extension, not a folder name that holds ".prn".
    std::filesystem::create_directories(scratch.path("old.prn"));
    EXPECT_EQ(dialog.SaveDataFile(scratch.path("old.prn/values")), "");
    EXPECT_EQ(scratch.read("old.prn/values"), "1\r\n2*PI\r\n3\r\n");

    // Loading a ".prn" file of indented values replaces the list when asked.
    chooseFile(scratch.path("data.prn"));
    // The file dialog is answered first and this question second. Adding instead of replacing
    // would leave six values in the list.
    script.answer(IDNO); // no, do not add: replace
    dialog.BNClickedLoadDataFile();
    // The six blanks before each value in the file are not part of the values read back.
    EXPECT_EQ(dialog.GetValues(), (std::vector<std::string>{"1", "2*PI", "3"}));
    EXPECT_EQ(dialog.GetScrollPosition(), 0);
    dialog.SetDataSaved(true);
}

TEST_F(SolverFiles, ATwoColumnFileLoadsTheChosenColumn) {
    startWithDocument();
    const std::string path = write("pairs.txt", "1 10\r\n2 20\r\n3 30\r\n");
    TFunctionSolverDialog& dialog = solver("MEAN[{number1,number2,...numberN}]");
    script.then([](TModalRequest& request) {
        auto& choice =
            dynamic_cast<TSelDataColDialog&>(dynamic_cast<TDialogRequest&>(request).Dialog);
        EXPECT_EQ(choice.GetColumnBox()->GetCount(), 3); // 0, 1 and 2
        choice.GetColumnBox()->SetSelIndex(2);
        // Selecting in the box from code is followed by the handler that a user's choice would
        // call, so that the dialog takes over the new column before OK ends it.
        choice.CBNSelchange();
        return int(IDOK);
    });
    // The flag says whether the list is replaced. With true the three values of column 2 are the
    // whole list; with false, below, the values are appended to them.
    dialog.LoadDataFile(path, true);
    EXPECT_EQ(dialog.GetValues(), (std::vector<std::string>{"10", "20", "30"}));

    // Column 0 appends every value in file order after the last one.
    script.answer(IDOK);
    dialog.LoadDataFile(path, false);
    // Three values were there and the file adds six, 1, 10, 2, 20, 3 and 30, which makes nine. The
    // first new one has index 3, the list scrolls to it, and box 0 is therefore labelled Number 4.
    EXPECT_EQ(dialog.GetValues().size(), 9u);
    EXPECT_EQ(dialog.GetValues()[3], "1");
    EXPECT_EQ(dialog.GetScrollPosition(), 3);
    EXPECT_EQ(dialog.GetLabel(0), "Number 4");
    dialog.SetDataSaved(true);
}

TEST_F(SolverFiles, AFailedSaveKeepsTheDialogAndItsList) {
    startWithDocument();
    TFunctionSolverDialog& dialog = solver("MEAN[{number1,number2,...numberN}]");
    enter(dialog, 0, "5");
    // Three answers in the order in which closing asks for them: Yes to saving, the file name, and
    // OK to the message that the save failed.
    script.answer(IDYES); // save the list
    chooseFile(scratch.path("missing/folder/data.txt"));
    script.answer(IDOK);
    dialog.CloseWindow(IDCANCEL);
    EXPECT_EQ(lastMessage(), "File " + scratch.path("missing/folder/data.txt") +
                                 " was not saved. The folder does not exist.");
    // The failed save stops the closing, and the list still counts as unsaved, so the next attempt
    // to close asks again.
    EXPECT_TRUE(dialog.IsWindow());
    EXPECT_TRUE(dialog.MustSave());

    // Cancel in the save question keeps the dialog open. No, below, gives up the list and lets it
    // close.
    script.answer(IDCANCEL);
    dialog.CloseWindow(IDCANCEL);
    EXPECT_TRUE(dialog.IsWindow());
    script.answer(IDNO);
    dialog.CloseWindow(IDCANCEL);
    EXPECT_FALSE(dialog.IsWindow());
}

} // namespace
