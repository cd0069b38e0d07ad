// The document's side of the Options sheet: its parser's display formats, angle unit and
// square brackets, and whether a tool or the graph window is busy with the angle unit.
#include "engine/parser.h"
#include "resources/stringids.h"
#include "worksheet/documentwindow.h"
#include "worksheet/listpanes.h"
#include "worksheet/matheditor.h"
#include "worksheet/toolpage.h"

namespace {

// The flags DecPoint and LeadSign become true for any nonzero value, and ZeroPrecision is narrowed
// to float; Precision and Format pass through unchanged.
PrecformType parserFormat(const TParserOptions::TFormat& from) {
    PrecformType to;
    to.ZeroPrecision = static_cast<float>(from.ZeroPrecision);
    to.Precision = from.Precision;
    to.Format = from.Format;
    to.DecPoint = from.DecPoint != 0;
    to.LeadSign = from.LeadSign != 0;
    return to;
}

// A null page counts as idle, so the page getters, which return null when their sheet isn't open,
// can be passed in directly.
bool computing(const TToolPage* page) {
    return page && page->IsComputing();
}

} // namespace

// Both formats are set together, each converted separately; without a parser the call does
// nothing.
void TZentorComLineWindow::SetParserFormats(const TParserOptions::TFormat& answer,
                                            const TParserOptions::TFormat& variable) {
    if (Parser* parser = GetParser()) {
        parser->set_answer_format(parserFormat(answer));
        parser->set_variable_format(parserFormat(variable));
    }
}

// Without a parser nothing changes at all: the graphs are not marked either, because the check
// comes first.
void TZentorComLineWindow::SetAngleMode(int mode) {
    Parser* parser = GetParser();
    if (!parser)
        return;
    // A shown graph computes its functions again, in the new unit, at its next update.
    if (IsGraphWindowOpen()) {
        if (CurrentGraph)
            CurrentGraph->FuncsChanged = true;
        if (TempGraph)
            TempGraph->FuncsChanged = true;
    }
    parser->angle_mode = mode;
}

void TZentorComLineWindow::SetSquareBrackets(bool on) {
    if (Parser* parser = GetParser())
        parser->square_brackets = on;
}

// Gathers string ids, not texts; an empty result means that nothing checked here is busy. At most
// two ids come back, one from each if/else chain. If differentiation, quick calc and the root
// finder are all computing, the result is the differential message followed by the quick calc
// message, and the root finder is not named. Passing true to the getters finds pages on hidden
// tabs too.
std::vector<int> TZentorComLineWindow::AngleChangeRefusals() const {
    std::vector<int> messages;
    if (computing(GetDifferentiationPage(true)))
        messages.push_back(qv::str::TrigonometryBusyDifferential);
    else if (computing(GetIntegrationPage(true)))
        messages.push_back(qv::str::TrigonometryBusyIntegral);
    // This chain starts afresh, so its message can be added to a calculus one.
    if (computing(GetQuickCalcPage(true)))
        messages.push_back(qv::str::TrigonometryBusyQuickCalc);
    else if (computing(GetRootFinderPage(true)))
        messages.push_back(qv::str::TrigonometryBusyRoots);
    else if (computing(GetQuickGraphFunctionPage(true)))
        messages.push_back(qv::str::TrigonometryBusyQuickGraph);
    else if (IsGraphBuilding())
        messages.push_back(qv::str::TrigonometryBusyGraph);
    return messages;
}

// True only when the math editor's window exists but is disabled while the variable list's window
// exists and is enabled. A missing editor gives false.
bool TZentorComLineWindow::PrefersVariableFormat() const {
    auto enabled = [](const TWindow* pane) {
        return pane && pane->IsWindow() && pane->GetHandle()->isEnabled();
    };
    return MathEditorWindow && MathEditorWindow->IsWindow() && !enabled(MathEditorWindow) &&
           enabled(VarListWindow);
}
