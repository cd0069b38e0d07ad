// The root finder's polynomial mode: the window of six coefficient edits over the hundred
// coefficient slots that the document keeps, and all roots of the polynomial, by Laguerre's
// method for complex coefficients and by Jenkins-Traub for real ones, each root polished on
// the whole polynomial.
#include "tools/mathtools/rootfinderpage.h"

#include "engine/parser.h"
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listwindow.h"
#include "platform/owl/rangecontrols.h"
#include "platform/owl/static.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "tools/expressiontext.h"
#include "tools/supporteddigits.h"
#include "worksheet/matheditor.h"

#include <array>

// The coefficient window.

void TRootFinderPage::SetPolyPos(int position) {
    // A position outside 0 to HighestPosition is pulled to the nearer end, so callers may pass one
    // they have not checked. The exponent labels and the texts both follow from PolyPos, which is
    // why it is set first.
    PolyPos = std::clamp(position, 0, HighestPosition);
    for (int i = 0; i < Visible; ++i)
        Exponents[i]->SetText(std::to_string(PolyPos + i));
    SetPolyValues();
}

// A slot without a stored text gives an empty edit, and without a document all the edits are
// emptied. Whatever was typed is overwritten, so it must have been stored by GetPolyValues before.
void TRootFinderPage::SetPolyValues() {
    ToolParameters* parameters = GetParameters();
    for (int i = 0; i < Visible; ++i) {
        const std::string* text = parameters ? parameters->GetRootFinderXp(PolyPos + i) : nullptr;
        Coefficients[i]->SetText(text ? *text : std::string());
    }
}

// The edits are stored under the present PolyPos, so this has to run before the window moves: with
// PolyPos 4 the third edit goes to slot 6. A blank edit is stored as null, which ComputeCompRoots
// takes as no coefficient, not as a text to evaluate.
void TRootFinderPage::GetPolyValues() {
    ToolParameters* parameters = GetParameters();
    if (!parameters)
        return;
    for (int i = 0; i < Visible; ++i) {
        std::string text = qv::tools::Trim(Coefficients[i]->GetText());
        parameters->SetRootFinderXp(text.empty() ? nullptr : text.c_str(), PolyPos + i);
    }
}

void TRootFinderPage::MovePolyWindow(int position) {
    Ready = false; // the edits' change handlers leave the texts being set alone
    // The typed texts go to the slots of the old position first; SetPolyPos then replaces both
    // PolyPos and the texts.
    GetPolyValues();
    SetPolyPos(position);
    Ready = true;
}

void TRootFinderPage::BNClickedClearPoly() {
    MarkChanged();
    if (ToolParameters* parameters = GetParameters())
        parameters->ClearRootFinderXp();
    // The edits must be emptied too, or the next GetPolyValues would write their old texts back
    // into the cleared slots.
    for (TEdit* edit : Coefficients)
        edit->SetText("");
}

// Brings the slot into the window and selects its text. A slot near either end shows the first or
// last window; another one outside the window lands in the fourth edit: slot 50 seen from position
// 0 gives position 47, and 50 - 47 is edit 3.
void TRootFinderPage::SelectErrorCell(int slot) {
    int position = PolyPos;
    if (slot >= HighestPosition)
        position = HighestPosition;
    else if (slot < Visible)
        position = 0;
    else if (slot < PolyPos || slot >= PolyPos + Visible)
        position = slot - 3;
    // The window moves here without storing the edits, because ComputeCompRoots has already called
    // GetPolyValues. Ready gets back the value it had, whatever that was.
    if (position != PolyPos) {
        bool ready = Ready;
        Ready = false;
        SetPolyPos(position);
        Ready = ready;
    }
    TEdit* edit = Coefficients[slot - PolyPos];
    edit->SetFocus();
    edit->SetSelection(0, -1);
}

// The roots.

void TRootFinderPage::ComputeCompRoots() {
    Parser* parser = GetParser();
    ToolParameters* parameters = GetParameters();
    if (!parser || !parameters)
        return;
    BeginComputation(PolynomialSets);

    // The loop below reads only the stored slots, so texts still in the edits have to be stored
    // first.
    GetPolyValues();
    // The coefficients from the highest power down. Leading coefficients that are exactly
    // zero are dropped: the degree is that of the first non-zero one, so that the solvers
    // never divide by a zero leading coefficient.
    std::vector<Complex> coefficients;
    // Tells a polynomial without any text, which gets a message, from one whose texts all come to
    // zero, which leaves the list empty without that message.
    bool anyText = false;
    bool failed = false;
    // Slots 3, 2 and 0 holding 0, 1 and -4 give the list 1, 0, -4 and degree 2: the leading 0 is
    // dropped and the empty slot 1 becomes a zero.
    for (int slot = Slots - 1; slot >= 0 && !failed; --slot) {
        const std::string* text = parameters->GetRootFinderXp(slot);
        if (!text) {
            // Below the leading coefficient an empty slot must still take its place, since entry k
            // of the list stands for the power degree - k.
            if (!coefficients.empty())
                coefficients.push_back({});
            continue;
        }
        anyText = true;
        Complex value;
        parser->SetSilentMode(true);
        parser->eval_exp(qv::tools::Trim(*text), value, true, false, false);
        parser->SetSilentMode(false);
        if (parser->IsAnError()) {
            SelectErrorCell(slot);
            Play("Error.wav");
            if (App)
                App->DispMessageBox(this, parser->GetLastError().c_str(), qv::str::ParserError,
                                    0x2030);
            parser->ClearLastError();
            // Ends the loop and skips the solver, but EndComputation is still reached.
            failed = true;
        } else if (!coefficients.empty() || value.re != 0 || value.im != 0) {
            coefficients.push_back(value);
        }
    }
    const int degree = static_cast<int>(coefficients.size()) - 1;

    if (!failed && !anyText) {
        Say(qv::str::ThereNoPolynomialCoefficients);
    } else if (!failed && !PageStop) {
        HideControls(true);
        Gauge->SetValue(0);
        Status->SetText("Searching for root values");
        std::array<long double, Slots> re{}, im{};
        // A constant or an empty list has no roots to seek, and a negative result of the solver
        // counts as none found.
        int found = degree > 0 ? std::max(0, RootSolver.AllRoots(coefficients.data(), degree,
                                                                 re.data(), im.data()))
                               : 0;
        // Each root keeps only the digits that its distance from the true root supports.
        std::array<long double, Slots> radius{};
        Roots::RootRadii(coefficients.data(), degree, re.data(), im.data(), found, radius.data());
        const double step = degree > 0 ? 100.0 / degree : 100.0;
        for (int i = 0; i < found; ++i) {
            Complex root{
                static_cast<double>(RoundWithinBounds(re[i] - radius[i], re[i] + radius[i])),
                static_cast<double>(RoundWithinBounds(im[i] - radius[i], im[i] + radius[i]))};
            AppendRow(AnswerText(root));
            PolyRoots.push_back(root);
            Complex value;
            // A root whose value cannot be evaluated keeps its row and its place in PolyRoots but
            // adds nothing to PolyValues, so the two lists can differ in length.
            if (EvaluateExpression(coefficients, root, value)) {
                InsertAnswer(AnswerText(value), i, 1);
                PolyValues.push_back(value);
            }
            Status->SetText(std::string("Searching for root values - ") + std::to_string(i + 1) +
                            " roots found");
            SetGroupText(i + 1);
            SetProgressBar(degree, step, i == 0);
            PumpWaitingMessages();
        }
        Play(PageStop ? "Delete.wav" : "QClick.wav");
        if (found < degree)
            Say(qv::str::OnlyRootsPolynomialCould, 0x2030, std::to_string(found).c_str(),
                std::to_string(degree).c_str());
        HideControls(false);
        PumpWaitingMessages();
    }
    EndComputation();
}

bool TRootFinderPage::EvaluateExpression(const std::vector<Complex>& coefficients, Complex root,
                                         Complex& value) {
    Parser* parser = GetParser();
    if (!parser)
        return false;
    const int degree = static_cast<int>(coefficients.size()) - 1;
    // The root goes in as the text that is listed, so the value shown belongs to the rounded root.
    // With the list 1, 0, -4 and root 2 the expression reads (1)*POW[2,2]+(-4)*POW[2,0]; the zero
    // term is left out.
    const std::string at = AnswerText(root);
    std::string polynomial;
    for (int k = 0; k <= degree; ++k) {
        const Complex& c = coefficients[k];
        if (c.re == 0 && c.im == 0)
            continue;
        if (!polynomial.empty())
            polynomial += "+";
        polynomial += "(" + AnswerText(c) + ")*POW[" + at + "," + std::to_string(degree - k) + "]";
    }
    if (polynomial.empty())
        polynomial = "0";
    parser->SetSilentMode(true);
    parser->eval_exp(polynomial, value, true, true, false);
    parser->SetSilentMode(false);
    if (!parser->IsAnError())
        return true;
    Play("Error.wav");
    SayEngineError();
    return false;
}
