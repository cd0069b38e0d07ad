// TToolPage: what a document window and its utility sheets know of a tool page (the
// integration, differentiation, root finder, quick calculation, curve fitting, matrices,
// statistical plotting and quick graph pages). A page is made by the maker installed for
// its page id (toolpagemakers.h) when the document opens its sheet; the sheet owns it.
// The page id is also the icon on the page's tab and the number the page reports to its
// sheet when it becomes the current page.
#pragma once

#include "platform/owl/propertysheet.h"

class TPointGridKeys;
class TWorksheetHub;

namespace qv::page {
// The page ids, by sheet and tab.
inline constexpr int Integration = 1019;
inline constexpr int Differentiation = 1020;
inline constexpr int QuickCalc = 1025;
inline constexpr int RootFinder = 1024;
inline constexpr int CurveFitting = 1031;
inline constexpr int Matrices = 1034;
inline constexpr int StatPlotting = 1036;
inline constexpr int QuickGraph2D = 1027;
inline constexpr int QuickGraph3D = 1033;
} // namespace qv::page

class TToolPage : public TPropertyPage {
public:
    TToolPage(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId, const char* title,
              TResId pageId, TModule* module);

    int GetPageId() const { return PageId; }
    TWorksheetHub* GetHub() const { return Hub; }

    // True while the page computes (an integral, a table, a root search) or builds its
    // graph: its sheet and its document may not close meanwhile.
    virtual bool IsComputing() const { return false; }
    // Refills the page's function list from the document's parser.
    virtual void ReloadFunctionList() {}
    // Appends a name that a manager or the function library copies into the page's
    // expression.
    virtual void AppendToFunction(const char* text) {}
    // Destroys the function manager, variable manager and function library that the page
    // opened.
    virtual void DestroyAllDialogs() {}
    // The page's data points dialog, whose grid Enter and Tab move through while it is
    // active; null when the page has none open.
    virtual TWindow* GetPointGridWindow() const { return nullptr; }
    virtual TPointGridKeys* GetPointGrid() const { return nullptr; }
    // The page's Variables Manager edited or deleted a variable: a page whose graph
    // depends on the variables builds it anew at its next Graph or Apply.
    virtual void SetGraphChanged() {}
    // The quick graph sheet's OK: the page's Apply is not to build its graph again.
    virtual void SetCloseFlag() {}
    // The Advanced state that the math tools pages share: the flag with its check box, and
    // hiding (or showing) the page's advanced controls.
    virtual void SetAdvancedFlag(bool on) {}
    virtual void HideAdvancedControls(bool hide) {}
    // The settings key of the Advanced state that the math tools pages share.
    static constexpr const char* MathToolsAdvancedKey = "MathToolsAdvanced";
    // The Advanced state kept in the settings under `key`; off when none is kept.
    static bool StoredAdvanced(const char* key);
    // The page's Advanced box was clicked and the page took the state `on`: the state is kept
    // in the settings under `key`, the page's advanced controls are shown or hidden, and the
    // other pages of the sheet take it.
    void ChooseAdvanced(bool on, const char* key);
    // The other pages of the sheet take the Advanced state `on`.
    void ShareAdvancedFlag(bool on);

    // Reports the page to its sheet, which reopens on it.
    int SetActive(TNotify& notify) override;

private:
    TWorksheetHub* Hub;
    int PageId;
};
