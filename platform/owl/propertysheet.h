// Property sheets: TPropertySheet is a dialog of tabs with OK, Cancel and Apply buttons;
// each TPropertyPage is a dialog template shown in a tab. The sheet keeps the order of
// notifications of the standard property sheet:
// - a page's window is made when the page is first shown (only those pages exist);
// - changing pages asks the old page's KillActive (true keeps it) and then the new
//   page's SetActive;
// - OK and Apply ask the current page's KillActive, then send Apply to every page whose
//   window exists, in tab order; a page answering PSNRET_INVALID stops it there (and is
//   selected), PSNRET_INVALID_NOCHANGEPAGE stops it without a page change. After Apply the
//   current page gets SetActive again; after OK the sheet closes;
// - PageChanged enables the Apply button, PageUnchanged of the last changed page disables
//   it, and a successful apply disables it.
// Cancel asks QueryCancel of every created page, sends them Reset and closes.
#pragma once

#include "platform/owl/dialog.h"

#include <set>
#include <vector>

class QTabWidget;
class TPropertySheet;

enum : int { PSNRET_NOERROR = 0, PSNRET_INVALID = 1, PSNRET_INVALID_NOCHANGEPAGE = 2 };
enum : int { PSBTN_BACK = 0, PSBTN_NEXT, PSBTN_FINISH, PSBTN_OK, PSBTN_APPLYNOW, PSBTN_CANCEL };
enum : unsigned { PSH_DEFAULT = 0, PSH_NOAPPLYNOW = 0x80 };

// What a page notification carries: the sheet that sends it.
struct TNotify {
    TPropertySheet* Sheet;
};

class TPropertyPage : public TDialog {
public:
    // The page adds itself to `sheet`, which owns it. The tab shows `title`, or the
    // template's caption when none is given, with the icon `iconRes` when there is one.
    TPropertyPage(TPropertySheet* sheet, TResId resId, const char* title = nullptr,
                  TResId iconRes = 0, TModule* module = nullptr);

    TPropertySheet* GetSheet() const;
    const std::string& GetTabTitle() const { return TabTitle; }
    TResId GetIconId() const { return IconId; }

    // 0 accepts the activation.
    virtual int SetActive(TNotify& notify);
    // true keeps the page (refuses to leave it).
    virtual bool KillActive(TNotify& notify);
    // PSNRET_NOERROR, PSNRET_INVALID or PSNRET_INVALID_NOCHANGEPAGE.
    virtual int Apply(TNotify& notify);
    virtual void Reset(TNotify& notify) {}
    // true lets the sheet be cancelled.
    virtual bool QueryCancel(TNotify& notify) { return true; }

    bool Create() override;

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;

private:
    std::string TabTitle;
    TResId IconId;
};

class TPropertySheet : public TDialog {
public:
    TPropertySheet(TWindow* parent, const char* title, unsigned startPage = 0,
                   bool isWizard = false, unsigned flags = PSH_DEFAULT, TModule* module = nullptr);
    ~TPropertySheet() override;

    void AddPage(TPropertyPage& page);
    void RemovePage(TPropertyPage& page); // the page's window goes; the object is the caller's
    int GetPageCount() const { return static_cast<int>(Pages.size()); }
    TPropertyPage* GetPage(int index) const;
    int IndexOfPage(const TPropertyPage* page) const;
    TPropertyPage* GetCurrentPage() const { return GetPage(Current); }
    // The page shown first when the sheet's window is made.
    void SetStartPage(unsigned index) { StartPage = index; }
    int GetCurrentPageIndex() const { return Current; }

    // Changes the current page (the old page may refuse); true when it changed.
    bool SelectPage(int index);
    bool SelectPage(TPropertyPage& page) { return SelectPage(IndexOfPage(&page)); }

    void PageChanged(const TPropertyPage& page);
    void PageUnchanged(const TPropertyPage& page);
    bool IsApplyEnabled() const;

    // Applies the pages as the Apply button does; true when every page accepted.
    bool Apply();
    void PressButton(int button);

    void CmOk() override;
    void CmCancel() override;

    // The tab container that a page's widget lives in.
    QWidget* GetPageHost(const TPropertyPage& page) const;

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;
    void SetupWindow() override;

private:
    bool ApplyPages(bool closing);
    void TabChanged(int index);
    bool ActivatePage(int index);
    QTabWidget* Tabs() const;
    void SetApplyEnabled(bool enabled);

    std::vector<TPropertyPage*> Pages;
    std::set<const TPropertyPage*> Changed;
    int Current = -1;
    unsigned StartPage;
    unsigned Flags;
    bool Switching = false;
};
