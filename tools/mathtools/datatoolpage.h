// TDataToolPage: what the curve-fitting and statistical plotting pages share. Both take a
// set of points typed in the data points dialog or loaded from a data point file, keep the
// coordinates as the texts the user gave and evaluate them through the document's parser;
// both report under their own caption, show a gauge while they work, pump waiting messages
// between points and refuse to close while busy. The controls both templates share (the data
// buttons, Edit Func./Var., Compute, Stop, the precision, Advanced, the answer buttons) and
// their handlers live here; a page adds its own controls and answers.
#pragma once

#include "engine/datapoints.h"
#include "numerics/complex.h"
#include "numerics/dynamicarray.h"
#include "numerics/textpoint.h"
#include "platform/owl/waitcursor.h"
#include "tools/progresscounter.h"
#include "worksheet/toolpage.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

class GraphData;
class Parser;
class TButton;
class TCheckBox;
class TDataPointsDialog;
class TEdit;
class TGauge;
class TGroupBox;
class TStatic;
class TUpDown;
class TZentorApp;
class TWorksheetHub;
class TZentorMathEditorWindow;
struct TNmUpDown;

class TDataToolPage : public TToolPage {
public:
    // `precisionKey` is the settings key of the page's precision (section OPTIONS);
    // `defaultSetName` names a set that has no name of its own.
    TDataToolPage(TPropertySheet* sheet, TWorksheetHub* hub, int dialogId, int pageId,
                  int captionId, int helpTopic, const char* precisionKey,
                  const char* defaultSetName);
    ~TDataToolPage() override;

    // The data points dialog's OK hands over its set; the result is the new number of points.
    int SetDataPoints(StrDataPnts* points);
    // True when the page's points are single values (the dialog hides the y column).
    virtual bool TakesSingleValues() const = 0;
    // The Advanced flag that the math tools pages share, and showing its controls: the
    // precision and Edit Func./Var. with the page's own advanced controls.
    void SetAdvancedFlag(bool on) override;
    void HideAdvancedControls(bool hide) override;
    // Destroys the page's data points dialog (nothing while busy).
    void DestroyAllDialogs() override;
    bool IsComputing() const override { return Busy; }
    // Becoming current closes the error dialog and the dialogs of the sheet's matrices and
    // data pages; leaving the page closes its data points dialog (unless busy).
    int SetActive(TNotify& notify) override;
    bool KillActive(TNotify& notify) override;

    StrDataPnts& GetData() { return Data; }
    int GetPrecision() const { return Precision; }

    TZentorApp* GetApp() const { return App; }
    int GetCaptionId() const { return CaptionId; }
    bool IsBusy() const { return Busy; }
    TDataPointsDialog* GetDataPointsDialog() const { return DataPointsDialog; }
    TWindow* GetPointGridWindow() const override;
    TPointGridKeys* GetPointGrid() const override;

    bool CanClose() override;

    // Handlers of the shared controls (the response table's).
    void BNClickedAdvanced();
    void BNClickedClear();
    void BNClickedAddEditData();
    void BNClickedLoadDataFile();
    void BNClickedSaveDataFile();
    void BNClickedEditFunctions();
    void BNClickedEditVariables();
    void BNClickedStop();
    void BNClickedHelp() { ShowHelp(); }
    // The precision steps within 1..14 (not while busy); the answers are written again.
    bool UDNPrecisionUpDown(TNmUpDown& notify);

    // Asks for a data point file to open ("Open Data Point File") and reads it: false when
    // the user cancels or the reader refuses it (with its own message), or after 25264 for
    // a file with z values.
    bool LoadPointFile(bool singleValues, DynArray<StrPoint, 10>& rows, std::string& path);
    // Asks where to save the set ("Save Data Point File", proposing `name`) and writes it;
    // the chosen path, or empty when nothing was written.
    std::string SavePointFile(StrDataPnts& set, const std::string& name, bool withY);

protected:
    // Sets up the shared controls around the page's own SetupPage.
    void SetupWindow() override;
    // The page's own controls and stored inputs, while InSetup.
    virtual void SetupPage() = 0;
    // The page's controls that only Advanced shows.
    virtual std::vector<TWindow*> OwnAdvancedControls() const = 0;
    // Empties the answers (and the set, `withData`).
    virtual void ClearAnswer(bool withData) = 0;
    // Lists the set's values after it changed.
    virtual void WriteData() = 0;
    // Writes the answers again after the precision changed.
    virtual void RewriteAtPrecision() = 0;
    // Busy and the close refused with its message once; otherwise what TToolPage says.
    bool MayClose();
    // The precision the page starts with, shown in its edit.
    void ShowPrecision(int precision);
    // "Solution - Based on n points [from name]".
    void UpdateSolutionText();
    // The set's name, or the page's name for a set without one.
    std::string DataName() const;
    // The highest point number of the set (Data.GetMaxXYZPoint()), found again only after the
    // set changed. Finding it passes every empty slot above the last point, so a loop over a
    // large set that asked the set on every turn would take time growing with the square of
    // its length; a loop that lets messages run may still ask on every turn and so ends where
    // the set ends now, should a command from the pump have changed it.
    int LastDataPoint() const;
    // The document's graph named `title` (`found`), else a new one of 2-D data points; null
    // without a document.
    GraphData* TakeAnswerGraph(const std::string& title, bool& found);

    // Messages under the page's caption; the button pressed.
    int Message(int textId, unsigned flags) const;
    int Message(int textId, const char* text, unsigned flags) const;
    int MessageText(const char* text, unsigned flags) const;
    int MessageNumber(int textId, int number, unsigned flags) const;
    void Play(const char* wave) const;
    void Pump() const;

    Parser* GetParser() const;
    TZentorMathEditorWindow* GetEditor() const;
    // The sheet hears that the page changed (Apply enabled) or not.
    void TellSheet(bool changed);
    // Marks the document modified and tells the sheet that the page changed.
    void MarkChanged();

    // Evaluates a coordinate text through the document's parser, silently: false after the
    // engine's error or message 25265 for an imaginary value (both after "Error.wav"); a
    // null text gives false without a message.
    bool ComputeValue(const std::string* text, long double& value);
    // The value's answer text at `precision` (the format's own for 0 or less); with
    // `noThreshold` small parts are written as they are instead of as 0.
    std::string AnswerText(Complex value, int precision, bool noThreshold = false) const;

    // Opens the page's data points dialog beside the sheet with a copy of `points`.
    void OpenDataPointsDialog(StrDataPnts& points);
    // The context help of the page.
    void ShowHelp();

    // The gauge of a computation: shown at 0 with the status text, advanced per point,
    // hidden again at 100.
    void StartGauge(const char* status);
    void AdvanceGauge(int points, bool first);
    void EndGauge(bool hide);

    void SetupAdvancedBox();
    void ToggleAdvanced();

    TZentorApp* App;
    TWorksheetHub* Hub;
    int CaptionId;
    int HelpTopic;
    int PageId;
    TGauge* Gauge;
    TStatic* StatusText;
    bool InSetup = true;
    bool Busy = false;
    bool PageStop = false;
    bool CloseMessageShown = false;
    bool Advanced = false;
    TDataPointsDialog* DataPointsDialog = nullptr;
    StrDataPnts Data;
    int Precision = 14;

    TStatic* PrecisionLabel;
    TEdit* PrecisionEdit;
    TUpDown* PrecisionUpDown;
    TCheckBox* AdvancedBox;
    TGroupBox* SolutionBox;
    TButton* ClearButton;
    TButton* EditFunction;
    TButton* EditVariable;
    TButton* Compute;
    TButton* Stop;
    TButton* InsertAns;
    TButton* GraphAns;

private:
    const char* PrecisionKey;
    const char* DefaultSetName;
    qv::tools::ProgressCounter Progress;
    // What LastDataPoint found, and the state of the set it found it in: the changes of the
    // x and y lists and whether the set had a z text.
    using SetState = std::tuple<unsigned long long, unsigned long long, bool>;
    mutable std::optional<SetState> LastPointState;
    mutable int LastPoint = -1;

    DECLARE_RESPONSE_TABLE(TDataToolPage);
};
