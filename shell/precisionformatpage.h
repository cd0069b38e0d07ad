// TPrecisionFormatPage: the Precision/Format page of the Options sheet. It edits copies of
// the answer format ("Math Editor") and the variable format ("Variables") of the active
// document's parser, one set shown at a time, and writes both into the active document or
// into every open document when applied.
#pragma once

#include "resources/shellpageids.h"
#include "shell/documenthub.h"
#include "shell/optionspage.h"

#include <array>

struct TNmUpDown;

class TPrecisionFormatPage : public TOptionsPage {
public:
    static constexpr int DialogId = qv::dlg::PrecisionFormat;
    enum TSet { AnswerSet = 0, VariableSet = 1 };

    TPrecisionFormatPage(TPropertySheet* sheet, TZentorApp& app, TZentorClient& client,
                         TDocumentHub& active);

    int Apply(TNotify& notify) override;

    void CmHigher();
    void CmLower();
    void CmDecimal();
    void CmScientific();
    void CmDecPoint();
    void CmLeadSign();
    void CmMathEditor();
    void CmVariables();
    void CmApplyToFocus();
    void CmApplyToAll();
    // Steps the zero threshold by a power of ten; never refuses the step.
    bool UdnZeroPrecision(TNmUpDown& notify);

    const TParserOptions::TFormat& GetFormat(TSet set) const { return Formats[set]; }
    TSet GetShownSet() const { return Shown; }
    bool HasChanges() const { return Changed; }

protected:
    void SetupWindow() override;

private:
    TParserOptions::TFormat& ShownFormat() { return Formats[Shown]; }
    void ShowSet(TSet set);
    void SwitchSet(TSet set);
    void MarkChanged();
    // Writes both formats into the active document, and with `all` into every open one.
    void WriteFormats(bool all);
    // What every apply ends with: the document is marked modified and shows its variables
    // in the new format, and the options are saved.
    void FinishApply();

    std::array<TParserOptions::TFormat, 2> Formats;
    TSet Shown = AnswerSet;
    bool Changed = false;

    DECLARE_RESPONSE_TABLE(TPrecisionFormatPage);
};
