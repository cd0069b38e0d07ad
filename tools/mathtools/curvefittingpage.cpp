/*
 * Fits a polynomial to the page's points and keeps the answer in step with the document's tool
 * parameters. BNClickedCompute feeds the points to the bound library; CreatePolynomial reads the
 * coefficients back and writes them as rounded text, InsertPolyValues evaluates the unrounded ones
 * at the points, and ComputeCoeffOfDeter sums the residuals that leaves. Set-up loads the stored
 * points and answer and fits again when the values are missing, while Apply stores them. Busy and
 * PageStop are shared by these steps, because messages are handled while the values are computed.
 */
#include "tools/mathtools/curvefittingpage.h"

#include "resources/stringids.h"
#include "tools/mathtools/fitdigits.h"

#include "engine/parser.h"
#include "platform/com/systemstring.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listwindow.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "resources/commonids.h"
#include "resources/datatoolsids.h"
#include "resources/shellids.h"
#include "resources/stringtable.h"
#include "shell/mainapplication.h"
#include "tools/computationvariable.h"
#include "tools/mathtools/datapointsdialog.h"
#include "tools/mathtools/fitdigits.h"
#include "tools/mathtools/fittedvalue.h"
#include "tools/mathtools/selectsigmadialog.h"
#include "tools/supporteddigits.h"
#include "worksheet/document/datapointfile.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheethub.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The numbers of coefficients the coefficients control offers.
constexpr int kFewestCoefficients = 2;
// Both bounds serve the up-down's range, the clamp of the stored number and the check in
// CreatePolynomial, so a change here reaches all of them.
constexpr int kMostCoefficients = 99;

// The constructor ties each control object to the dialog's control by these numbers, so they have
// to agree with the dialog resource.
enum : int {
    IdNumCoeffEdit = qv::ctl::curvefitter::CoefficientCount,
    IdNumCoeffUpDown = qv::ctl::curvefitter::CoefficientCountUpDown,
    IdLinear = qv::ctl::curvefitter::LinearRegression,
    IdPolynomialLabel = qv::ctl::curvefitter::PolynomialLabel,
    IdPolynomial = qv::ctl::curvefitter::Polynomial,
    IdDefineFunction = qv::ctl::curvefitter::DefineFunction,
    IdRemoveOutliers = qv::ctl::curvefitter::RemoveOutliers,
    IdSmoothGraph = qv::ctl::curvefitter::SmoothGraph,
    IdCorrCoeff = qv::ctl::curvefitter::CorrelationCoefficient,
    IdCoeffOfDeter = qv::ctl::curvefitter::CoefficientOfDetermination,
    IdCompute = qv::ctl::Compute,
    IdInsertAns = qv::ctl::InsertAnswer,
    IdGraphAns = qv::ctl::GraphAnswer,
    IdResults = 104,
};

constexpr int FitCaption = qv::str::CurveFittingUtility;
// The longest polynomial text a document file keeps.
constexpr std::size_t MaxStoredPolynomial = 1024;

void CopyList(const std::vector<long double>& from, DynArray<long double, 10>& to) {
    to.flush();
    for (long double value : from)
        to.add(new long double(value));
}

// Empty slots are skipped and the list closes up: slots 0 and 2 filled come out as two
// neighbouring values.
void CopyList(DynArray<long double, 10>& from, std::vector<long double>& to) {
    to.clear();
    for (int i = 0, last = from.maxfullindex(); i <= last; ++i)
        if (long double* value = from[i])
            to.push_back(*value);
}

} // namespace

// Messages that are not listed here go on to the table of TDataToolPage.
DEFINE_RESPONSE_TABLE1(TDeridUzitingPage, TDataToolPage)
EV_BN_CLICKED(IdSmoothGraph, BNClickedSmoothGraph), EV_BN_CLICKED(IdCompute, BNClickedCompute),
    EV_BN_CLICKED(IdInsertAns, BNClickedCopyAnswer),
    EV_BN_CLICKED(IdGraphAns, BNClickedGraphAnswer),
    EV_BN_CLICKED(IdDefineFunction, BNClickedDefineFunction),
    EV_BN_CLICKED(IdRemoveOutliers, BNClickedRemoveOutliers),
    EV_BN_CLICKED(IdLinear, BNClickedLinearRegression),
    EV_UDN_DELTAPOS(IdNumCoeffUpDown, UDNNumCoefficientsUpDown),
    EV_EN_CHANGE(IdPolynomial, ENPolynomialChange), END_RESPONSE_TABLE;

// The control objects get the page as their parent, which under OWL's rules deletes its children;
// that is why the destructor does not name them.
TDeridUzitingPage::TDeridUzitingPage(TPropertySheet* sheet, TWorksheetHub* hub)
    : TDataToolPage(sheet, hub, DialogId, PageId, FitCaption, 19506, "DeridUzitingPrecision",
                    "2d Data Set"),
      NumCoeffEdit(new TEdit(this, TResId(IdNumCoeffEdit))),
      NumCoeffUpDown(new TUpDown(this, TResId(IdNumCoeffUpDown))),
      Linear(new TCheckBox(this, TResId(IdLinear))),
      PolynomialLabel(new TStatic(this, TResId(IdPolynomialLabel))),
      Polynomial(new TEdit(this, TResId(IdPolynomial))),
      DefineFunction(new TButton(this, TResId(IdDefineFunction))),
      RemoveOutliers(new TButton(this, TResId(IdRemoveOutliers))),
      SmoothGraphBox(new TCheckBox(this, TResId(IdSmoothGraph))),
      CorrCoeff(new TEdit(this, TResId(IdCorrCoeff))),
      CoeffOfDeter(new TEdit(this, TResId(IdCoeffOfDeter))),
      Results(new TListWindow(this, TResId(IdResults))) {}

// CanClose refuses while SelectSigma is set, so this serves a page that is destroyed without being
// asked. Deleting null does nothing.
TDeridUzitingPage::~TDeridUzitingPage() {
    delete SelectSigma;
}

// ---- Set-up ----

void TDeridUzitingPage::SetupPage() {
    NumCoeffUpDown->SetRange(kFewestCoefficients, kMostCoefficients);
    NumCoeffUpDown->SetBuddy(NumCoeffEdit);
    // The order is relied on elsewhere: WriteData puts y in column 1, and InsertAnswer is called
    // with 2 for F(x) and 3 for F(x)-y.
    for (const char* column : {"x", "y", "F(x)", "F(x)-y"})
        Results->InsertColumn(Results->GetColumnCount(), TListWindColumn(column, 125));
    SmoothGraphBox->EnableWindow(false);
    SmoothGraphBox->Show(SW_HIDE);
    // Comes before SetLastSolution, which may fit at once and then needs the document's precision
    // and number of coefficients.
    SetComputationData();
    SetLastSolution();
    LoadDeridUziDll();
}

void TDeridUzitingPage::SetComputationData() {
    TZentorMathEditorWindow* editor = GetEditor();
    if (editor == nullptr)
        return;
    const ToolParameters& parameters = editor->GetToolParameters();
    ShowPrecision(parameters.DeridUzitingPrecision);
    // The number comes from the document and is brought into the control's range: 1 becomes 2, and
    // 150 becomes 99.
    NumCoefficients =
        std::clamp(parameters.DeridUzitingNumCoefficients, kFewestCoefficients, kMostCoefficients);
    NumCoeffEdit->SetText(std::to_string(NumCoefficients));
    NumCoeffUpDown->SetPos(NumCoefficients);
    Linear->SetCheck(NumCoefficients == 2 ? BF_CHECKED : BF_UNCHECKED);
}

void TDeridUzitingPage::SetLastSolution() {
    TZentorMathEditorWindow* editor = GetEditor();
    TWaitCursor wait;
    // Comes before the editor check, so a page without an editor starts out empty too.
    ClearAnswer(true);
    if (editor == nullptr)
        return;
    ToolParameters& parameters = editor->GetToolParameters();
    // A stored polynomial alone is no answer yet: Insert Ans. waits for its values, stored
    // or computed anew below.
    if (parameters.DeridUzitingPolynomial)
        Polynomial->SetText(*parameters.DeridUzitingPolynomial);
    if (parameters.DeridUzitingCorrCoeff)
        CorrCoeff->SetText(*parameters.DeridUzitingCorrCoeff);
    LastFuncName = parameters.DeridUzitingFuncName;
    SmoothGraph = true;
    StrDataPnts& stored = parameters.DeridUzitingData;
    if (stored.GetNumXYZPoints() > 0) {
        Data.name = stored.name;
        // Points are copied under their own index, so a gap in the stored set stays a gap here.
        for (int i = 0, last = stored.GetMaxXYZPoint(); i <= last; ++i) {
            if (const std::string* x = stored.GetXDataPoint(i))
                Data.PutXDataPoint(x->c_str(), i);
            if (const std::string* y = stored.GetYDataPoint(i))
                Data.PutYDataPoint(y->c_str(), i);
        }
        WriteData();
    }
    CopyList(parameters.DeridUzitingSolution[0], FxValues);
    CopyList(parameters.DeridUzitingSolution[1], Residuals);
    // Follows WriteData, because the answers are written into rows that the points have made.
    WriteFunctionData();
    WriteDifferenceData();
    // Either list being empty is enough for a new fit, since the table needs both columns. With
    // fewer than two points nothing is fitted, and no message appears.
    if ((FxValues.filled == 0 || Residuals.filled == 0) && CheckData()) {
        // The lists live only while the document is open: after opening the file again,
        // the fit is made anew.
        if (App != nullptr) {
            App->OpenProgressDialog(true, true, false, qv::dlg::Progress);
            App->SetProgressDialogCaption(qv::res::LoadString(FitCaption));
            App->SetProgressDialogText(
                qv::res::LoadString(qv::str::ComputingPolynomialCoefficientsWait));
        }
        BNClickedCompute();
        if (App != nullptr)
            App->CloseProgressDialog();
    }
}

// ---- The library ----

bool TDeridUzitingPage::LoadDeridUziDll() {
    const std::string bin = App ? App->GetBinDir() : std::string();
    switch (Fitmod.Load(bin)) {
    case TFitmodBinding::TLoad::Bound:
        return true;
    case TFitmodBinding::TLoad::Missing:
        Message(qv::str::DeridUziDllCouldNotLocated, 0x2030);
        return false;
    case TFitmodBinding::TLoad::NotLoaded:
        Message(qv::str::DeridUziDllCouldNotLoaded, 0x2030);
        return false;
    case TFitmodBinding::TLoad::ExportMissing:
        Message(qv::str::OneMoreFunctionsCould, 0x2030);
        return false;
    // The one failure that is passed on to the caller without a message.
    case TFitmodBinding::TLoad::StillUnbound:
        return false;
    }
    return false;
}

// ---- Compute ----

bool TDeridUzitingPage::CheckData() {
    // Looks at the number of points alone; an x or y that is missing shows up when
    // BNClickedCompute walks through them.
    return Data.GetNumXYZPoints() >= 2;
}

void TDeridUzitingPage::BNClickedCompute() {
    // A stop left over from an earlier run would make InsertPolyValues skip its work.
    PageStop = false;
    TWaitCursor wait;
    // The Pump calls in InsertPolyValues handle messages in the middle of a run, so this handler
    // could be entered again.
    if (Busy)
        return;
    if (!CheckData()) {
        // Compute stays enabled with fewer points; a silent button would look broken.
        Message(qv::str::PolynomialNeedsLeastTwo, 0x2030);
        return;
    }
    if (!LoadDeridUziDll())
        return;
    if (Fitmod.QNInit(App) != 0) {
        Message(qv::str::DeridUziDllCouldNotInitialized, 0x2030);
        return;
    }
    // From here to the end there is no return: QNExit and the release of Busy stand after the last
    // block, so a missing point just leaves the loop. A new failure path has to reach them as
    // well.
    Busy = true;
    Fitmod.QNSetDataSize(Data.GetNumXYZPoints());
    Fitmod.QNSetNumCoeff(NumCoefficients);
    bool missing = false;
    // These have to belong to the points of this fit, because CoefficientDigits and
    // FitUncertainties take them as its scale.
    LargestX = LargestY = 0;
    for (int i = 0; i <= LastDataPoint(); ++i) {
        const std::string* x = Data.GetXDataPoint(i);
        const std::string* y = Data.GetYDataPoint(i);
        if (x == nullptr || y == nullptr) {
            // Points are numbered from 1 for the user: index 0 is reported as point 1.
            MessageNumber(!x && !y ? qv::str::PointNoXYValues
                                   : (!x ? qv::str::PointNoXValue : qv::str::PointNoYValue),
                          i + 1, 0x2030);
            PageStop = true;
            missing = true;
            break;
        }
        long double xv = 0, yv = 0;
        if (ComputeValue(x, xv) && ComputeValue(y, yv)) {
            // The library receives doubles although the texts are evaluated in long double.
            // FitUncertainties reckons with this rounding and narrows x in the same way.
            Fitmod.QNSetDataPoint(static_cast<double>(xv), static_cast<double>(yv));
            LargestX = std::max(LargestX, std::fabs(static_cast<double>(xv)));
            LargestY = std::max(LargestY, std::fabs(static_cast<double>(yv)));
        }
    }
    if (!missing) {
        if (Fitmod.QNCompute() != 0) {
            BSTR text = nullptr;
            if (Fitmod.QNGetErrorMsg(&text) == 0 && text != nullptr) {
                // SetLastSolution may have opened the progress dialog; it is closed before the
                // error is shown.
                if (App != nullptr)
                    App->CloseProgressDialog();
                std::string message = Utf8FromSysString(text);
                // The string is the caller's to free, which is done after its text has been copied
                // into message.
                SysFreeString(text);
                if (message.size() > 512)
                    message.resize(512);
                MessageText(message.c_str(), 0x2010);
            }
        } else {
            double r = 0;
            Fitmod.QNGetCorrCoeff(&r);
            CorrCoeff->SetText(AnswerText({r, 0}, Precision));
            // The order matters: CreatePolynomial fills FitCoefficients, InsertPolyValues
            // evaluates them, and ComputeCoeffOfDeter needs the residuals from that. The
            // coefficients are read from the library, so this also has to happen before QNExit.
            CreatePolynomial();
            InsertPolyValues();
            const long double determination = ComputeCoeffOfDeter();
            CoeffOfDeter->SetText(AnswerText({static_cast<double>(determination), 0}, Precision));
            // WriteData clears OutliersRemoved, so newly written points make the button available
            // again after their fit.
            RemoveOutliers->EnableWindow(!OutliersRemoved);
            CoefficientsChanged = false;
        }
    }
    Fitmod.QNExit();
    Busy = false;
}

bool TDeridUzitingPage::CreatePolynomial() {
    if (NumCoefficients < kFewestCoefficients || NumCoefficients > kMostCoefficients ||
        !Fitmod.IsBound())
        return false;
    // Sized before the loop, because the library writes straight into the elements. Element i is
    // the factor of x^i.
    FitCoefficients.assign(static_cast<std::size_t>(NumCoefficients), 0.0);
    for (int i = 0; i < NumCoefficients; ++i)
        Fitmod.QNGetCoefValue(i, &FitCoefficients[static_cast<std::size_t>(i)]);
    const std::vector<long double> uncertainty = FitUncertainties();
    std::string text;
    for (int i = 0; i < NumCoefficients; ++i) {
        const double coefficient = FitCoefficients[static_cast<std::size_t>(i)];
        if (coefficient == 0)
            continue;
        int digits = CoefficientDigits(coefficient, i, Precision, LargestX, LargestY);
        // No digit of this coefficient stands out from the noise, so its term is left out of the
        // text. FitCoefficients still holds it for the values in the table.
        if (digits == 0)
            continue;
        // No digit below what the data's own rounding leaves certain.
        if (!uncertainty.empty())
            digits = SupportedDigits(coefficient, uncertainty[i], digits);
        const std::string term = AnswerText({coefficient, 0}, digits, true);
        if (term.empty() || term == "0")
            continue;
        // A negative term brings its own sign, so a plus is added for positive ones alone.
        // Coefficients 1.5, -2 and 3 give 1.5-2x+3x^2.
        if (i > 0 && coefficient > 0)
            text += "+";
        text += term;
        if (i >= 1)
            text += "x";
        if (i >= 2)
            text += "^" + std::to_string(i);
    }
    if (text.empty())
        return false;
    Polynomial->SetText(text);
    InsertAns->EnableWindow(true);
    return true;
}

// Needs FitCoefficients, LargestX and LargestY of the current fit, so CreatePolynomial calls it
// after reading the coefficients. CreatePolynomial takes an empty result as no further limit on
// the digits.
std::vector<long double> TDeridUzitingPage::FitUncertainties() {
    std::vector<long double> x;
    for (int i = 0; i <= LastDataPoint(); ++i) {
        long double xv = 0, yv = 0;
        if (ComputeValue(Data.GetXDataPoint(i), xv) && ComputeValue(Data.GetYDataPoint(i), yv))
            x.push_back(static_cast<double>(xv)); // as the library was given it
    }
    // The library takes x and y as doubles: each y is off by up to a unit of the double's
    // last bit, and each x by as much, moving the fitted value by the slope times that.
    long double slope = 0;
    // Bounds the polynomial's steepness over the points by taking every term at LargestX without
    // its sign; the constant has no slope, so the sum starts at 1. Coefficients 1, 2 and 3 with
    // LargestX 10 give 2 + 2*3*10 = 62.
    for (std::size_t i = 1; i < FitCoefficients.size(); ++i)
        slope += i * std::fabs(FitCoefficients[i]) * std::pow(LargestX, i - 1.0);
    // Continuing with slope 62, LargestX 10 and a LargestY of 321, the noise is (321 + 620) times
    // the double's epsilon, about 2.1e-13.
    const long double noise =
        (LargestY + LargestX * slope) * std::numeric_limits<double>::epsilon();
    return CoefficientUncertainties(x, NumCoefficients, noise);
}

// The edit box is the one place that holds the text, so a change made there is seen by the
// callers, while FitCoefficients stays as the fit gave it.
std::string TDeridUzitingPage::GetPolynomialText() const {
    return Polynomial->GetText();
}

int TDeridUzitingPage::RecordPolynomial(unsigned flags) {
    Parser* parser = GetParser();
    const std::string polynomial = GetPolynomialText();
    if (parser == nullptr || polynomial.empty())
        return 0;
    // Function indexes begin at 0, unlike equation numbers, where 0 stands for failure.
    if (int k = parser->find_function(polynomial); k >= 0)
        parser->reset_func_modvalue(k);
    const int index = parser->record_equation(polynomial, true, true);
    if (parser->IsAnError()) {
        Play("Error.wav");
        const std::string error = parser->GetLastError();
        // Cleared once its text has been copied, so that a later IsAnError does not report this
        // error again.
        parser->ClearLastError();
        MessageText(error.c_str(), flags);
        // The failed equation is taken out here, so a caller that gets 0 has nothing to delete.
        DeleteRecording(index);
        return 0;
    }
    return index;
}

void TDeridUzitingPage::DeleteRecording(int index) {
    Parser* parser = GetParser();
    // Equation numbers run from 1 to count() inclusive. Anything else is ignored, so the 0 of a
    // failed RecordPolynomial can be passed in.
    if (parser == nullptr || index <= 0 || index > parser->equations.count())
        return;
    parser->delete_equation(index);
    // Keeps the parser from pointing on at the equation just deleted.
    parser->equation = nullptr;
}

void TDeridUzitingPage::InsertPolyValues() {
    // Emptied before any check, so a return below leaves no values of an earlier fit behind.
    FxValues.flush();
    Residuals.flush();
    HasFxValues = false;
    SolutionReady = false;
    if (Hub == nullptr || FitCoefficients.empty() || GetPolynomialText().empty())
        return;
    // BNClickedCompute calls this with Busy already set and still needs it afterwards, so the old
    // state is put back rather than cleared.
    const bool wasBusy = Busy;
    Busy = true;
    if (!PageStop) {
        HideControls(true);
        StartGauge("Computing polynomial and evaluating at data points...");
        const int n = Data.GetNumXYZPoints();
        bool first = true;
        for (int i = 0; i <= LastDataPoint(); ++i) {
            long double xv = 0, yv = 0;
            if (ComputeValue(Data.GetXDataPoint(i), xv) &&
                ComputeValue(Data.GetYDataPoint(i), yv)) {
                // From the fit's own coefficients: the polynomial's text is rounded.
                const FittedValue fitted = EvaluateFit(FitCoefficients, xv, yv);
                HasFxValues = true;
                FxValues.add(new long double(fitted.value));
                // The row is the point's index, and the list shows the value at the page's
                // precision while FxValues keeps it in full.
                InsertAnswer(i, 2, fitted.value);
                Residuals.add(new long double(fitted.residual));
                InsertAnswer(i, 3, fitted.residual);
            }
            AdvanceGauge(n, first);
            first = false;
            Pump();
            // Pump handles waiting messages, so PageStop can change between two points. The values
            // computed up to then stay in the lists.
            if (PageStop)
                break;
        }
        if (!PageStop) {
            EndGauge(false);
            GraphAns->EnableWindow(HasFxValues);
            Play("QClick.wav");
            // Set after a complete run alone: one stopped after 3 of 10 points leaves three values
            // and HasFxValues true, but SolutionReady false.
            SolutionReady = true;
        } else {
            Play("Delete.wav");
        }
    }
    // Has to follow the loop, because it enables the graph button according to HasFxValues.
    HideControls(false);
    Busy = wasBusy;
    Pump();
}

long double TDeridUzitingPage::ComputeCoeffOfDeter() {
    Parser* parser = GetParser();
    if (parser == nullptr)
        return 0;
    Statistics::DataList yValues;
    for (int i = 0; i <= LastDataPoint(); ++i) {
        long double y = 0;
        if (ComputeValue(Data.GetYDataPoint(i), y))
            yValues.add(new long double(y));
    }
    // Without residuals or y values there is nothing to compare, and the answer is 0.
    if (Residuals.filled == 0 || yValues.filled == 0)
        return 0;
    const long double sst = parser->Statistics::sumdevsq(yValues);
    long double sse = 0;
    for (int i = 0, last = Residuals.maxfullindex(); i <= last; ++i)
        if (long double* residual = Residuals[i])
            sse += *residual * *residual;
    // Equal y values leave nothing to explain: a fit that meets them all explains it fully.
    if (sst == 0)
        return sse == 0 ? 1 : 0;
    // The share of the y values' spread that the fit accounts for: with sst 2 and sse 0.06 it is
    // 0.97. A fit worse than the plain mean gives a negative number.
    return 1 - sse / sst;
}

void TDeridUzitingPage::HideControls(bool computing) {
    const int normal = computing ? SW_HIDE : SW_SHOW;
    PolynomialLabel->Show(normal);
    Polynomial->Show(normal);
    AdvancedBox->Show(normal);
    DefineFunction->Show(normal);
    if (computing) {
        // Not shown again in the other branch, in keeping with SetupPage, which hides and disables
        // this box.
        SmoothGraphBox->Show(SW_HIDE);
        PrecisionLabel->Show(SW_HIDE);
        PrecisionEdit->Show(SW_HIDE);
        PrecisionUpDown->Show(SW_HIDE);
        RemoveOutliers->Show(SW_HIDE);
        Gauge->Show(SW_SHOW);
        StatusText->Show(SW_SHOW);
    } else {
        // After a run the precision controls and the outlier button come back only if the advanced
        // controls were showing.
        const int advanced = Advanced ? SW_SHOW : SW_HIDE;
        PrecisionLabel->Show(advanced);
        PrecisionEdit->Show(advanced);
        PrecisionUpDown->Show(advanced);
        RemoveOutliers->Show(advanced);
        Gauge->Show(SW_HIDE);
        StatusText->Show(SW_HIDE);
    }
    Compute->EnableWindow(!computing);
    GraphAns->EnableWindow(!computing && HasFxValues);
    Stop->EnableWindow(computing);
    if (!InSetup)
        TellSheet(!computing);
}

// HideControls shows and hides this button by itself as well, so a control added here needs a line
// there.
std::vector<TWindow*> TDeridUzitingPage::OwnAdvancedControls() const {
    return {RemoveOutliers};
}

// ---- Precision and number of coefficients ----

void TDeridUzitingPage::RewriteSolution() {
    // Writes the answer anew at the current Precision without another fit: the table is filled
    // from the FxValues and Residuals already kept.
    CreatePolynomial();
    WriteFunctionData();
    WriteDifferenceData();
}

bool TDeridUzitingPage::UDNNumCoefficientsUpDown(TNmUpDown& notify) {
    const int number = NumCoefficients + notify.iDelta;
    // Returning true refuses the step, so the control's position and NumCoefficients stay equal:
    // at 99 a step of +1 changes nothing.
    if (number < kFewestCoefficients || number > kMostCoefficients)
        return true;
    NumCoefficients = number;
    NumCoeffEdit->SetText(std::to_string(NumCoefficients));
    TellSheet(true);
    // The program's settings get the number at once; the document's parameters get it in
    // GetComputationData.
    if (App != nullptr)
        App->GetSettings().WriteInt("OPTIONS", "DeridUzitingNumCoefficients", NumCoefficients);
    // The shown answer still belongs to the old number; the next successful Compute clears the
    // flag.
    CoefficientsChanged = true;
    Linear->SetCheck(NumCoefficients == 2 ? BF_CHECKED : BF_UNCHECKED);
    return false;
}

void TDeridUzitingPage::BNClickedLinearRegression() {
    // Two coefficients already make a straight line. The click may have taken the mark off, so it
    // is set again.
    if (NumCoefficients == 2) {
        Linear->SetCheck(BF_CHECKED);
        return;
    }
    NumCoefficients = 2;
    NumCoeffEdit->SetText("2");
    // Setting the position sends no UDN_DELTAPOS, so the steps of UDNNumCoefficientsUpDown are
    // repeated here.
    NumCoeffUpDown->SetPos(2);
    Linear->SetCheck(BF_CHECKED);
    TellSheet(true);
    if (App != nullptr)
        App->GetSettings().WriteInt("OPTIONS", "DeridUzitingNumCoefficients", NumCoefficients);
    CoefficientsChanged = true;
}

// ---- Data ----

void TDeridUzitingPage::WriteData() {
    // Inserting the x text makes the row, and the y text then goes into its second column.
    for (int i = 0; i <= LastDataPoint(); ++i) {
        if (const std::string* x = Data.GetXDataPoint(i))
            Results->InsertItem(TListWindItem(x->c_str()));
        if (const std::string* y = Data.GetYDataPoint(i))
            Results->SetItemText(i, 1, y->c_str());
        Pump();
    }
    UpdateSolutionText();
    OutliersRemoved = false;
    // ClearAnswer disables Compute, and written points make it usable again.
    Compute->EnableWindow(true);
    Play("QClick.wav");
}

void TDeridUzitingPage::InsertAnswer(int row, int column, long double value) {
    Results->SetItemText(row, column,
                         AnswerText({static_cast<double>(value), 0}, Precision).c_str());
}

void TDeridUzitingPage::WriteFunctionData() {
    // The place in the list is taken as the row, so value i lands beside point i.
    for (int i = 0, last = FxValues.maxfullindex(); i <= last; ++i)
        if (long double* value = FxValues[i])
            InsertAnswer(i, 2, *value);
    if (FxValues.filled > 0) {
        HasFxValues = true;
        GraphAns->EnableWindow(true);
        // Values may be there without a polynomial text, and then there is no answer to insert.
        InsertAns->EnableWindow(!GetPolynomialText().empty());
    }
}

void TDeridUzitingPage::WriteDifferenceData() {
    for (int i = 0, last = Residuals.maxfullindex(); i <= last; ++i)
        if (long double* value = Residuals[i])
            InsertAnswer(i, 3, *value);
}

void TDeridUzitingPage::ClearAnswer(bool withData) {
    if (withData) {
        // Without withData the points stay in Data, but the list below loses all its rows, x and y
        // included, so WriteData has to fill it again.
        Data.xlist.flush();
        Data.ylist.flush();
    }
    FxValues.flush();
    Residuals.flush();
    ExValues.flush();
    FitCoefficients.clear();
    HasFxValues = false;
    SolutionReady = false;
    Results->DeleteAllItems();
    // The old state is kept because the page may already be in set-up when this is called.
    const bool inSetup = InSetup;
    InSetup = true; // emptying the edits is no change of the user's
    Polynomial->SetText("");
    InSetup = inSetup;
    CorrCoeff->SetText("");
    CoeffOfDeter->SetText("");
    InsertAns->EnableWindow(false);
    Compute->EnableWindow(false);
    GraphAns->EnableWindow(false);
    // The edit's own change notice was held back above, so the change is marked here, once.
    if (!InSetup)
        MarkChanged();
}

void TDeridUzitingPage::ENPolynomialChange() {
    // ClearAnswer raises InSetup while it empties the box, so that notice ends here.
    if (InSetup)
        return;
    MarkChanged();
}

// ---- Per-document parameters ----

void TDeridUzitingPage::GetComputationData() {
    TZentorMathEditorWindow* editor = GetEditor();
    if (editor == nullptr)
        return;
    ToolParameters& parameters = editor->GetToolParameters();
    parameters.DeridUzitingPrecision = Precision;
    parameters.DeridUzitingNumCoefficients = NumCoefficients;
    GetLastSolution();
}

void TDeridUzitingPage::GetLastSolution() {
    TZentorMathEditorWindow* editor = GetEditor();
    if (editor == nullptr)
        return;
    ToolParameters& parameters = editor->GetToolParameters();
    // The stored lists are emptied first; otherwise points removed from the page would live on in
    // the document's parameters.
    parameters.DeridUzitingSolution[0].clear();
    parameters.DeridUzitingSolution[1].clear();
    parameters.DeridUzitingData.xlist.flush();
    parameters.DeridUzitingData.ylist.flush();
    const std::string polynomial = GetPolynomialText();
    // The message does not stop the copy: the whole text still goes into the parameters below.
    if (polynomial.size() > MaxStoredPolynomial)
        Message(qv::str::PolynomialTooLargeSave, 0x2040);
    const std::string correlation = CorrCoeff->GetText();
    parameters.DeridUzitingCorrCoeff =
        correlation.empty() ? std::nullopt : std::optional<std::string>(correlation);
    // An empty box is stored as no value, which SetLastSolution takes as nothing to show.
    parameters.DeridUzitingPolynomial =
        polynomial.empty() ? std::nullopt : std::optional<std::string>(polynomial);
    parameters.DeridUzitingFuncName = LastFuncName;
    parameters.DeridUzitingSmoothGraph = SmoothGraph;
    if (Data.GetNumXYZPoints() > 0) {
        parameters.DeridUzitingData.name = Data.name;
        for (int i = 0; i <= LastDataPoint(); ++i) {
            if (const std::string* x = Data.GetXDataPoint(i))
                parameters.DeridUzitingData.PutXDataPoint(x->c_str(), i);
            if (const std::string* y = Data.GetYDataPoint(i))
                parameters.DeridUzitingData.PutYDataPoint(y->c_str(), i);
        }
    }
    CopyList(FxValues, parameters.DeridUzitingSolution[0]);
    CopyList(Residuals, parameters.DeridUzitingSolution[1]);
}

int TDeridUzitingPage::Apply(TNotify& notify) {
    const int result = TToolPage::Apply(notify);
    // Does nothing without an editor, and Apply returns the base's result either way.
    GetComputationData();
    return result;
}

// ---- The sheet ----

bool TDeridUzitingPage::CanClose() {
    // Both refusals come before the library is unloaded, so a page that stays open can still
    // compute.
    if (!MayClose())
        return false;
    if (SelectSigma != nullptr) {
        Message(qv::str::MustFirstCloseOutlier, 0x2020);
        return false;
    }
    UnloadDeridUziDll();
    DestroyAllDialogs();
    return true;
}

void TDeridUzitingPage::SetLastFuncName(const char* name) {
    // Null means that no function is remembered, which differs from an empty name.
    LastFuncName = name ? std::optional<std::string>(name) : std::nullopt;
}
