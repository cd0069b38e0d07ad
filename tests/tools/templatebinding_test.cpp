// Every control id that a page or dialog binds is a control of the template it is made
// from: a wrong number leaves its handler silent and its control dead without a word, so
// the response tables of all pages and dialogs are checked against their templates, and
// the tool pages are built to check the controls they make from their templates.
#include "graphs/setup/graphcolorspage.h"
#include "graphs/setup/graphdatapage.h"
#include "graphs/setup/graphfunctionspage.h"
#include "graphs/setup/graphlabelspage.h"
#include "graphs/setup/graphspage.h"
#include "graphs/setup/graphstylespage.h"
#include "graphs/setup/graphtypespage.h"
#include "graphs/setup/graphvariablespage.h"
#include "platform/owl/propertysheet.h"
#include "resources/calculusids.h"
#include "resources/commonids.h"
#include "resources/datatoolsids.h"
#include "resources/dialogtemplate.h"
#include "resources/graphsetupids.h"
#include "resources/quickids.h"
#include "resources/shellids.h"
#include "resources/shellpageids.h"
#include "resources/worksheetids.h"
#include "shell/aboutdialog.h"
#include "shell/mathoptionspage.h"
#include "shell/mediaplayerpage.h"
#include "shell/precisionformatpage.h"
#include "shell/progressdialog.h"
#include "shell/tipofday.h"
#include "shell/tryquickgraph.h"
#include "shell/updatespage.h"
#include "shell/versioncheckdialog.h"
#include "tests/tools/toolsfixture.h"
#include "tools/calculus/differentiationpage.h"
#include "tools/calculus/integrationpage.h"
#include "tools/mathtools/curvefittingpage.h"
#include "tools/mathtools/datapointsdialog.h"
#include "tools/mathtools/editmatrixnamedialog.h"
#include "tools/mathtools/matricespage.h"
#include "tools/mathtools/matrixprecisiondialog.h"
#include "tools/mathtools/quickcalcpage.h"
#include "tools/mathtools/rootfinderpage.h"
#include "tools/mathtools/selectsigmadialog.h"
#include "tools/mathtools/statplottingpage.h"
#include "tools/quickgraphs/quickgraph2dpage.h"
#include "tools/quickgraphs/quickgraph3dpage.h"
#include "worksheet/functionlibrary.h"
#include "worksheet/functionmanager.h"
#include "worksheet/functionsolver.h"
#include "worksheet/selectdatacolumndialog.h"
#include "worksheet/variablemanager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A class with a response table and the templates it is made from.
struct Binding {
    const char* name;
    TResponseTable::TGetter table;
    std::vector<int> dialogs;
};

template <class T> Binding bind(const char* name, std::vector<int> dialogs) {
    return {name, &T::StaticResponseTable, std::move(dialogs)};
}

const std::vector<Binding>& bindings() {
    static const std::vector<Binding> all = {
        bind<TIntegrationPage>("TIntegrationPage", {qv::dlg::Integration}),
        bind<TDifferentiationPage>("TDifferentiationPage", {qv::dlg::Differentiation}),
        bind<TRootFinderPage>("TRootFinderPage", {qv::dlg::RootFinder}),
        bind<TQuickCalcPage>("TQuickCalcPage", {qv::dlg::QuickCalc}),
        bind<TQuickGraphFunctionPage>("TQuickGraphFunctionPage", {qv::dlg::QuickGraph2D}),
        bind<TQuickGraph3DFunctionPage>("TQuickGraph3DFunctionPage", {qv::dlg::QuickGraph3D}),
        bind<TDeridUzitingPage>("TDeridUzitingPage", {qv::dlg::CurveFitter}),
        bind<TStatPlottingPage>("TStatPlottingPage", {qv::dlg::StatPlot}),
        bind<TMatricesPage>("TMatricesPage", {qv::dlg::Matrices}),
        bind<TDataPointsDialog>("TDataPointsDialog", {qv::dlg::DataPoints}),
        bind<TSelectSigmaDialog>("TSelectSigmaDialog", {qv::dlg::OutlierThreshold}),
        bind<TEditMatrixNameDialog>("TEditMatrixNameDialog", {qv::dlg::MatrixName}),
        bind<TMatrixPrecisionDialog>("TMatrixPrecisionDialog", {qv::dlg::MatrixPrecisionWarning}),
        bind<TGraphsPage>("TGraphsPage", {qv::dlg::GraphList}),
        bind<TGraphFunctionsPage>("TGraphFunctionsPage", {qv::dlg::SetupFunctions}),
        bind<TGraphVariablesPage>("TGraphVariablesPage", {qv::dlg::SetupVariables}),
        bind<TGraphLabelsPage>("TGraphLabelsPage", {qv::dlg::SetupLabels}),
        bind<TGraphTypesPage>("TGraphTypesPage", {qv::dlg::SetupTypes}),
        bind<TGraphStylesPage>("TGraphStylesPage", {qv::dlg::SetupStyles}),
        bind<TGraphDataPage>("TGraphDataPage", {qv::dlg::SetupPoints}),
        bind<TGraphColorsPage>("TGraphColorsPage", {qv::dlg::SetupColors}),
        bind<TFunctionLibraryDialog>("TFunctionLibraryDialog", {qv::dlg::FunctionLibrary}),
        bind<TFunctionSolverDialog>("TFunctionSolverDialog", {qv::dlg::FunctionSolver}),
        bind<TFunctionManagerDialog>("TFunctionManagerDialog", {qv::dlg::FunctionManager}),
        bind<TVariableManagerDialog>("TVariableManagerDialog", {qv::dlg::VariableManager}),
        bind<TSelDataColDialog>("TSelDataColDialog", {qv::dlg::SelectColumn}),
        bind<TPrecisionFormatPage>("TPrecisionFormatPage", {qv::dlg::PrecisionFormat}),
        bind<TMathOptionsPage>("TMathOptionsPage", {qv::dlg::MathOptions}),
        bind<TMediaPlayerPage>("TMediaPlayerPage", {qv::dlg::MediaPlayer}),
        bind<TUpdatesPage>("TUpdatesPage", {qv::dlg::Updates}),
        bind<TZentorAboutDlg>("TZentorAboutDlg", {qv::dlg::About}),
        bind<TTipOfTheDayDialog>("TTipOfTheDayDialog", {qv::dlg::TipOfDay}),
        bind<TVerCheckDialog>("TVerCheckDialog", {qv::dlg::Upgrade}),
        bind<TTryQuickCalcDialog>("TTryQuickCalcDialog", {qv::dlg::TryQuickGraph}),
        bind<TProgressDialog>("TProgressDialog",
                              {qv::dlg::Progress, qv::dlg::VersionCheckProgress,
                               qv::dlg::SyntaxCheckProgress, qv::dlg::LatestVersion}),
    };
    return all;
}

// Templates whose dialogs have no response table of their own (they are read and written
// through their controls alone, or shown as they are).
const std::set<int> unboundTemplates = {qv::dlg::HyperlinkProperties, qv::dlg::License,
                                        qv::dlg::TutorialDownload, qv::dlg::DataSetName};

// Controls that the pages make in code, with no place in their templates.
const std::set<int> codeMadeControls = {qv::ctl::PrecisionUpDown,
                                        qv::ctl::integration::AccuracySlider};

// Controls that a base page makes for all its pages and that some pages do without: the
// quick graphs show no precision, so the frame's precision edit finds no widget there.
const std::set<std::pair<int, int>> absentByDesign = {
    {qv::dlg::QuickGraph2D, qv::ctl::PrecisionEdit},
    {qv::dlg::QuickGraph3D, qv::ctl::PrecisionEdit}};

bool templateHolds(int dialog, int id) {
    const qv::res::DialogTemplate* found = qv::res::FindDialogTemplate(dialog);
    return found && std::any_of(found->controls.begin(), found->controls.end(),
                                [id](const qv::res::ControlTemplate& c) { return c.id == id; });
}

// Every table reached from `table` through its bases, itself first.
void collectTables(const TResponseTable& table, std::vector<const TResponseTable*>& out) {
    if (std::find(out.begin(), out.end(), &table) != out.end())
        return;
    out.push_back(&table);
    for (auto base : table.Bases)
        collectTables(base(), out);
}

TEST(TemplateBinding, EveryTemplateIsMadeByAClassThatTheCheckKnows) {
    std::set<int> known(unboundTemplates);
    for (const Binding& binding : bindings())
        known.insert(binding.dialogs.begin(), binding.dialogs.end());
    for (auto table : qv::res::allDialogTables())
        for (const qv::res::DialogTemplate& dialog : table)
            EXPECT_TRUE(known.count(dialog.id))
                << "dialog " << dialog.id << " \"" << dialog.caption
                << "\" is in no binding of this test: add its class (or say it binds nothing)";
}

// A control notification entry must name a control of the class's template. A table that
// several classes share (a base page) passes when each entry names a control of one of them:
// a base binds buttons that only some of its pages have.
TEST(TemplateBinding, EveryNotificationEntryNamesAControlOfItsTemplate) {
    struct Use {
        std::set<int> found;
        std::set<int> bound;
        std::vector<std::string> classes;
    };
    std::map<const TResponseTable*, Use> uses;
    for (const Binding& binding : bindings()) {
        std::vector<const TResponseTable*> tables;
        collectTables(binding.table(), tables);
        for (const TResponseTable* table : tables) {
            Use& use = uses[table];
            use.classes.push_back(binding.name);
            for (const TResponseTableEntry& entry : table->Entries) {
                if (entry.Kind != TEventKind::Notify)
                    continue;
                // A range (a grid of cells, a row of swatches) may have gaps: its two ends
                // are the numbers the code names.
                for (int id : {entry.FirstId, entry.LastId}) {
                    use.bound.insert(id);
                    bool held = codeMadeControls.count(id) > 0;
                    for (int dialog : binding.dialogs)
                        held = held || templateHolds(dialog, id);
                    if (held)
                        use.found.insert(id);
                }
            }
        }
    }
    for (const auto& [table, use] : uses)
        for (int id : use.bound)
            if (!use.found.count(id)) {
                std::ostringstream classes;
                for (const std::string& name : use.classes)
                    classes << ' ' << name;
                ADD_FAILURE() << "control " << id << " is bound in the table of" << classes.str()
                              << " but no template of theirs holds it";
            }
}

class TemplateBindingPages : public ToolsTest {};

// The tool pages bind each control they keep to a widget of their template: a control whose
// id the template lacks has no widget once the page is made.
TEST_F(TemplateBindingPages, EveryToolPageControlFindsItsWidget) {
    // The Matrices page's precision warning would ask first.
    IniFile(settingsPath()).WriteInt("OPTIONS", "ShowMatrixPrecisionDialog", 0);
    startWithDocument();
    // The 3-D page, shown with no function of two variables, offers to define one.
    script.answer(IDNO);
    auto& hub = document();
    // Each page as its sheet shows it: the sheet, the tab, the page.
    using TOpen = void (TZentorComLineWindow::*)(const char*, int);
    using TGet = TToolPage* (TZentorComLineWindow::*)(bool) const;
    struct Shown {
        TOpen open;
        TGet page;
    };
    const Shown shown[] = {
        {&TZentorComLineWindow::OpenCalculusUtility, &TZentorComLineWindow::GetIntegrationPage},
        {&TZentorComLineWindow::OpenCalculusUtility, &TZentorComLineWindow::GetDifferentiationPage},
        {&TZentorComLineWindow::OpenMathToolsUtility, &TZentorComLineWindow::GetQuickCalcPage},
        {&TZentorComLineWindow::OpenMathToolsUtility, &TZentorComLineWindow::GetRootFinderPage},
        {&TZentorComLineWindow::OpenMathToolsUtility, &TZentorComLineWindow::GetDeridUzitingPage},
        {&TZentorComLineWindow::OpenMathToolsUtility, &TZentorComLineWindow::GetMatricesPage},
        {&TZentorComLineWindow::OpenMathToolsUtility, &TZentorComLineWindow::GetStatPlottingPage},
        {&TZentorComLineWindow::OpenQuickGraphUtility,
         &TZentorComLineWindow::GetQuickGraphFunctionPage},
        {&TZentorComLineWindow::OpenQuickGraphUtility,
         &TZentorComLineWindow::GetQuickGraph3DFunctionPage},
    };
    for (const Shown& each : shown) {
        (hub.*each.open)(nullptr, 0);
        TToolPage* page = (hub.*each.page)(true);
        ASSERT_NE(page, nullptr);
        // A page is made when its tab is first shown.
        auto* sheet = dynamic_cast<TPropertySheet*>(page->GetParent());
        ASSERT_NE(sheet, nullptr);
        sheet->SelectPage(*page);
        ASSERT_NE(page->GetHandle(), nullptr);
        int bound = 0;
        for (TWindow* child : page->GetChildren()) {
            auto* control = dynamic_cast<TControl*>(child);
            if (!control || !control->IsBoundToTemplate() ||
                absentByDesign.count({page->GetResId().Id, control->GetId()}))
                continue;
            ++bound;
            EXPECT_NE(control->GetHandle(), nullptr)
                << "control " << control->GetId() << " of page " << page->GetResId().Id
                << " has no widget in its template";
        }
        EXPECT_GT(bound, 0) << page->GetResId().Id;
    }
}

} // namespace
