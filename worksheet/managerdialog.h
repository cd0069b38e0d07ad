// TManagerDialog: what the variables manager and the functions manager share: a name box
// listing the document's names in the parser's order, a value box, a toggled instructions
// text whose state the settings file keeps, and the name to show when the dialog opens
// (the opener's choice, or the row double-clicked in the document's list pane).
#pragma once

#include "worksheet/companiondialog.h"

#include <optional>
#include <string>
#include <vector>

class TComboBox;
class TEdit;
class TStatic;
class TZentorListPane;

class TManagerDialog : public TCompanionDialog {
public:
    struct TTraits {
        int NameBox, ValueBox;
        int InstructionsText;
        const char* InstructionsKey; // in section OPTIONS
        int CaptionId;
        int ListFailedId; // a name could not be listed
    };

    TManagerDialog(TWindow* opener, TWorksheetHub* hub, TResId resId, const char* startSelection,
                   const TTraits& traits);
    ~TManagerDialog() override;

    virtual void SetStartSelection(const char* name);
    // Shows the name when the name box lists it exactly (a tool page's expression changed).
    void SetNameSelection(const char* name);
    TComboBox* GetNameBox() const { return NameBox; }
    TEdit* GetValueBox() const { return ValueBox; }
    bool IsInstructionsShown() const { return InstructionsShown; }

    void BNClickedShowDescription();
    void SetInstuctions(bool show);

protected:
    void SetupWindow() override;

    // The names in the parser's order, the value text of one (nullopt when it has none),
    // and the document's list pane of these names.
    virtual std::vector<std::string> Names() const = 0;
    virtual std::optional<std::string> ValueOf(const std::string& name) const = 0;
    virtual TZentorListPane* ListPane() const = 0;

    // The name box's text without its leading white space.
    std::string NameText() const;
    std::string ValueText() const;
    // Shows the name (and its value) with no item of the name box matching it when the
    // box lists it only as a prefix of another name.
    void ShowUnlistedName(const std::string& name);
    void ShowValueOf(const std::string& name);
    void ClearBoxes();
    // Fills the name box from the parser.
    void FillNames();

    TComboBox* NameBox;
    TEdit* ValueBox;
    TStatic* Instructions;
    bool InstructionsShown = true;
    std::optional<std::string> StartSelection;
    const TTraits& Traits;
};
