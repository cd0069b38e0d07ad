// The companion dialogs of a tool page: Edit Func., Edit Var. and Func Lib. open the
// page's own manager or library beside its sheet, and their Insert writes into the page's
// expression.
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "tests/tools/toolsfixture.h"
#include "tools/calculus/integrationpage.h"
#include "worksheet/functionlibrary.h"
#include "worksheet/functionmanager.h"
#include "worksheet/variablemanager.h"

namespace {

class PageCompanions : public ToolsTest {
protected:
    // Looks only at the page's direct children and returns the first whose runtime type matches,
    // or null if there is none. The tests use it as the check that a dialog belongs to the page
    // and not to the document.
    template <class TDialogClass> TDialogClass* companion(TWindow& page) {
        for (TWindow* child : page.GetChildren())
            if (auto* dialog = dynamic_cast<TDialogClass*>(child))
                return dialog;
        return nullptr;
    }
};

TEST_F(PageCompanions, EditFuncOpensTheFunctionsManagerOnThePagesFunction) {
    startWithDocument();
    enterLine("f[x] = x^2");
    enterLine("g[t] = t+1");
    // The document's own manager is opened first, so that the null check after the click shows it
    // being closed.
    document().OpenFunctionManager(nullptr);
    // Naming g puts its whole definition, "g[t] = t+1", into the page's expression, which the text
    // expected after the insert starts with.
    document().OpenCalculusUtility("g", 0);
    auto& integration = page<TIntegrationPage>(document().GetIntegrationPage(false));
    click(integration, 25138);
    EXPECT_EQ(document().GetFunctionManager(), nullptr) << "the document's own one closes";
    auto* manager = companion<TFunctionManagerDialog>(integration);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->IsWindow());
    EXPECT_EQ(manager->GetNameBox()->GetText(), "g(t)") << "in the document's bracket form";
    EXPECT_EQ(manager->GetValueBox()->GetText(), "t+1");
    // A second click with the manager still open must find the same object, not a second dialog.
    click(integration, 25138);
    EXPECT_EQ(companion<TFunctionManagerDialog>(integration), manager);

    // Insert appends the name to the page's expression instead of the editor.
    const std::string before = text();
    manager->GetNameBox()->SetText("f(x)");
    manager->BNClickedCopyFunction();
    // The name goes in exactly as the name box holds it, with no separator: "g[t] = t+1" followed
    // by "f(x)".
    EXPECT_EQ(textOf(integration, 25149), "g[t] = t+1f(x)");
    EXPECT_EQ(text(), before);
}

TEST_F(PageCompanions, EditVarAndFuncLibOpenTheirDialogsForThePage) {
    startWithDocument();
    enterLine("k = 3");
    document().OpenCalculusUtility(nullptr, 0);
    auto& integration = page<TIntegrationPage>(document().GetIntegrationPage(false));
    typeInto(integration, 25149, "x*");
    click(integration, 25158);
    auto* variables = companion<TVariableManagerDialog>(integration);
    ASSERT_NE(variables, nullptr);
    variables->GetNameBox()->SetText("k");
    variables->BNClickedCopyVariable();
    EXPECT_EQ(textOf(integration, 25149), "x*k");

    click(integration, 24627);
    auto* library = companion<TFunctionLibraryDialog>(integration);
    ASSERT_NE(library, nullptr);
    // Part of a name is enough: "SQ" leads to SQRT, inserted with its argument placeholder after
    // the "x*k" already there.
    library->GetSearchBox()->SetText("SQ");
    library->CmCopyFunction();
    EXPECT_EQ(textOf(integration, 25149), "x*kSQRT[number]");
}

} // namespace
