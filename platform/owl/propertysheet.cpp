/*
 * Runs a tabbed dialog whose pages get their windows only on first activation. CreateHandle builds
 * one empty host per page, ActivatePage creates the page's window, and the page's own CreateHandle
 * puts its widget into that host. User tab changes go through TabChanged, the buttons through
 * PressButton to CmOk, Apply or CmCancel. An index means the same page in Pages and in the tab
 * widget, and Current is the active one or -1. Page notifications can run commands that close the
 * sheet, so several steps hold a TWindowGuard and test it before touching members again.
 */
#include "platform/owl/propertysheet.h"

#include "platform/owl/templatescale.h"
#include "platform/owl/windowguard.h"
#include "resources/dialogtemplate.h"
#include "resources/icons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Every tab holds the largest page's size from the start, so that the sheet keeps one size
// whichever page is shown (pages are made when first shown).
void SizeTabsForLargestPage(QTabWidget* tabs, const std::vector<TPropertyPage*>& pages) {
    if (!tabs)
        return;
    const TTemplateScale scale = TemplateScaleFor(tabs->font());
    QSize largest(0, 0);
    // Width and height grow independently: pages of 200 by 100 and 150 by 180 give 200 by 180.
    // Pages without a template add nothing.
    for (const TPropertyPage* page : pages)
        if (const qv::res::DialogTemplate* pageTemplate = page->GetTemplate())
            largest = largest.expandedTo(scale.Map(pageTemplate->width, pageTemplate->height));
    for (int index = 0; index < tabs->count(); ++index)
        tabs->widget(index)->setMinimumSize(largest);
}

} // namespace

TPropertyPage::TPropertyPage(TPropertySheet* sheet, TResId resId, const char* title, TResId iconRes,
                             TModule* module)
    : TDialog(sheet, resId, module), IconId(iconRes) {
    Attr.Style = WS_CHILD | WS_VISIBLE;
    // An empty but non-null title is taken as given; only a null one falls back to the caption.
    TabTitle =
        title ? title : (GetTemplate() && GetTemplate()->caption ? GetTemplate()->caption : "");
    // Comes last because AddPage reads the title and icon at once when the sheet already has its
    // tabs.
    if (sheet)
        sheet->AddPage(*this);
}

TPropertySheet* TPropertyPage::GetSheet() const {
    return dynamic_cast<TPropertySheet*>(GetParentO());
}

int TPropertyPage::SetActive(TNotify&) {
    return 0;
}

bool TPropertyPage::KillActive(TNotify&) {
    return false;
}

int TPropertyPage::Apply(TNotify&) {
    return PSNRET_NOERROR;
}

// Calls the TWindow version by name, so an override of Create in TDialog does not run for a page.
bool TPropertyPage::Create() {
    return TWindow::Create();
}

QWidget* TPropertyPage::CreateHandle(QWidget* parentWidget) {
    TPropertySheet* sheet = GetSheet();
    // With a sheet the page goes into its tab's host and the parent passed in is ignored. The host
    // is null while the sheet has no tabs or does not list the page.
    QWidget* host = sheet ? sheet->GetPageHost(*this) : parentWidget;
    auto* page = new QWidget(host);
    if (host && host->layout())
        host->layout()->addWidget(page);
    if (const qv::res::DialogTemplate* pageTemplate = GetTemplate())
        page->setMinimumSize(
            TemplateScaleFor(page->font()).Map(pageTemplate->width, pageTemplate->height));
    BuildControls(page);
    return page;
}

TPropertySheet::TPropertySheet(TWindow* parent, const char* title, unsigned startPage, bool,
                               unsigned flags, TModule* module)
    : TDialog(parent, TResId(0), module), StartPage(startPage), Flags(flags) {
    Title = title ? title : "";
}

// Destroys the window while the sheet's own members still exist, passing on the result already
// recorded.
TPropertySheet::~TPropertySheet() {
    Destroy(ModalResult);
}

void TPropertySheet::AddPage(TPropertyPage& page) {
    // A page built with a sheet has already added itself, so adding it again changes nothing.
    if (std::find(Pages.begin(), Pages.end(), &page) != Pages.end())
        return;
    page.SetParent(this);
    // The page is listed before its tab exists: the first tab put into an empty QTabWidget becomes
    // current at once, and TabChanged then looks the page up by index.
    Pages.push_back(&page);
    if (QTabWidget* tabs = Tabs()) {
        auto* host = new QWidget;
        host->setLayout(new QVBoxLayout);
        host->layout()->setContentsMargins(0, 0, 0, 0);
        tabs->addTab(host, qv::res::LoadIcon(page.GetIconId()),
                     QString::fromStdString(page.GetTabTitle()));
        SizeTabsForLargestPage(tabs, Pages);
    }
}

// The removed page is not asked through KillActive. Its window is destroyed before its host, while
// its index still matches the tab.
void TPropertySheet::RemovePage(TPropertyPage& page) {
    int index = IndexOfPage(&page);
    if (index < 0)
        return;
    page.Destroy();
    Changed.erase(&page);
    Pages.erase(Pages.begin() + index);
    page.SetParent(nullptr);
    if (QTabWidget* tabs = Tabs()) {
        // removeTab can emit currentChanged while Current still counts the removed page, so
        // TabChanged is kept out until the indexes agree again.
        Switching = true;
        QWidget* host = tabs->widget(index);
        tabs->removeTab(index);
        // removeTab only takes the widget out of the tabs; the host has to be deleted separately.
        delete host;
        Switching = false;
    }
    // With Current at 2, removing page 0 makes it 1, so it still names the same page. Removing the
    // current page leaves none.
    if (Current == index)
        Current = -1;
    else if (Current > index)
        --Current;
    // The page that moved into the gap is activated, or the new last one: after removing index 2
    // of three pages this is min(2, 1) = 1.
    if (Current < 0 && !Pages.empty() && IsWindow())
        ActivatePage(std::min(index, GetPageCount() - 1));
}

TPropertyPage* TPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? Pages[index] : nullptr;
}

int TPropertySheet::IndexOfPage(const TPropertyPage* page) const {
    auto it = std::find(Pages.begin(), Pages.end(), page);
    return it == Pages.end() ? -1 : static_cast<int>(it - Pages.begin());
}

// Looked up at each call instead of being stored, so there is no pointer to go stale when the
// window is destroyed.
QTabWidget* TPropertySheet::Tabs() const {
    return GetHandle() ? GetHandle()->findChild<QTabWidget*>() : nullptr;
}

QWidget* TPropertySheet::GetPageHost(const TPropertyPage& page) const {
    QTabWidget* tabs = Tabs();
    int index = IndexOfPage(&page);
    return tabs && index >= 0 ? tabs->widget(index) : nullptr;
}

QWidget* TPropertySheet::CreateHandle(QWidget* parentWidget) {
    QWidget* dialog = TDialog::CreateHandle(parentWidget);
    auto* layout = new QVBoxLayout(dialog);
    auto* tabs = new QTabWidget(dialog);
    layout->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    QPushButton* apply = buttons->addButton(QDialogButtonBox::Apply);
    // SetApplyEnabled and IsApplyEnabled find the button by this name.
    apply->setObjectName("apply");
    apply->setEnabled(false);
    apply->setVisible(!(Flags & PSH_NOAPPLYNOW));
    ok->setDefault(true);
    layout->addWidget(buttons);
    QObject* context = GetSignalContext();
    QObject::connect(ok, &QPushButton::clicked, context, [this] { PressButton(PSBTN_OK); });
    QObject::connect(cancel, &QPushButton::clicked, context, [this] { PressButton(PSBTN_CANCEL); });
    QObject::connect(apply, &QPushButton::clicked, context,
                     [this] { PressButton(PSBTN_APPLYNOW); });
    for (TPropertyPage* page : Pages) {
        auto* host = new QWidget;
        host->setLayout(new QVBoxLayout);
        host->layout()->setContentsMargins(0, 0, 0, 0);
        tabs->addTab(host, qv::res::LoadIcon(page->GetIconId()),
                     QString::fromStdString(page->GetTabTitle()));
    }
    // Connected after the tabs are added, so that the first tab becoming current does not activate
    // a page before SetupWindow chooses the start page.
    QObject::connect(tabs, &QTabWidget::currentChanged, context,
                     [this](int index) { TabChanged(index); });
    SizeTabsForLargestPage(tabs, Pages);
    return dialog;
}

void TPropertySheet::SetupWindow() {
    // The pages are not created with the sheet: each is made when first shown. Making a
    // child may run a step that lets a command in, which closes the sheet or some children.
    TWindowGuard self(this);
    for (const TWindowGuard& guard : GuardAll(GetChildren())) {
        if (!self.Get() || !IsWindow())
            return;
        if (TWindow* child = StillChild(guard);
            child && !dynamic_cast<TPropertyPage*>(child) && !child->GetHandle())
            child->Create();
    }
    if (!self.Get() || !IsWindow())
        return;
    Current = -1;
    if (!Pages.empty()) {
        // A start index past the end means the last page: 7 with three pages gives 2.
        int start = std::min<int>(static_cast<int>(StartPage), GetPageCount() - 1);
        // The tab is set silently and the page activated directly, because setCurrentIndex emits
        // nothing when the start tab is already current, as tab 0 is by default.
        Switching = true;
        Tabs()->setCurrentIndex(start);
        Switching = false;
        ActivatePage(start);
    }
}

bool TPropertySheet::ActivatePage(int index) {
    TPropertyPage* page = GetPage(index);
    if (!page)
        return false;
    // Making the page may run a step (a build that reports errors) whose loop lets a
    // command in that closes the sheet: then nothing is activated.
    TWindowGuard self(this);
    // The guard is tested before IsWindow, which would otherwise be called on a sheet that no
    // longer exists.
    if (!page->IsWindow() && (!page->Create() || !self.Get() || !IsWindow()))
        return false;
    // Set before SetActive, so that a page asking for the current page there finds itself.
    Current = index;
    TNotify notify{this};
    page->SetActive(notify);
    return true;
}

void TPropertySheet::TabChanged(int index) {
    if (Switching)
        return;
    // The tab widget has already moved when this runs, while Current still names the page being
    // left.
    if (TPropertyPage* old = GetCurrentPage()) {
        TNotify notify{this};
        if (old->KillActive(notify)) {
            // Putting the tab back emits currentChanged again; without the flag the refusing page
            // would be asked a second time.
            Switching = true;
            Tabs()->setCurrentIndex(Current);
            Switching = false;
            return;
        }
    }
    ActivatePage(index);
}

bool TPropertySheet::SelectPage(int index) {
    QTabWidget* tabs = Tabs();
    if (!GetPage(index) || !tabs)
        return false;
    if (index == Current)
        return true;
    tabs->setCurrentIndex(index); // runs TabChanged
    // Current moves only when the old page let go and the new page's window was made, so comparing
    // it tells success from refusal.
    return Current == index;
}

void TPropertySheet::SetApplyEnabled(bool enabled) {
    if (GetHandle())
        if (auto* apply = GetHandle()->findChild<QPushButton*>("apply"))
            apply->setEnabled(enabled);
}

bool TPropertySheet::IsApplyEnabled() const {
    if (!GetHandle())
        return false;
    auto* apply = GetHandle()->findChild<QPushButton*>("apply");
    return apply && apply->isEnabled();
}

// Changed is a set, so a page reporting several changes needs only one PageUnchanged. With two
// changed pages, taking one back leaves Apply enabled.
void TPropertySheet::PageChanged(const TPropertyPage& page) {
    Changed.insert(&page);
    SetApplyEnabled(true);
}

void TPropertySheet::PageUnchanged(const TPropertyPage& page) {
    Changed.erase(&page);
    if (Changed.empty())
        SetApplyEnabled(false);
}

// Pages are applied one by one with no undo: when the third refuses, the first two stay applied.
// Changed is then not cleared.
bool TPropertySheet::ApplyPages(bool closing) {
    // A page's step (a question, a build that reports errors) may let a command in that
    // closes the sheet: each is asked again after every page.
    TWindowGuard self(this);
    TNotify notify{this};
    if (TPropertyPage* current = GetCurrentPage(); current && current->KillActive(notify))
        return false;
    if (!self.Get() || !IsWindow())
        return false;
    // The count is read anew each round, since a page's Apply can remove pages.
    for (int index = 0; index < GetPageCount(); ++index) {
        TPropertyPage* page = Pages[index];
        if (!page->IsWindow())
            continue;
        int result = page->Apply(notify);
        if (!self.Get() || !IsWindow())
            return false; // a page closed the sheet while applying
        if (result == PSNRET_INVALID) {
            // SelectPage asks the current page's KillActive once more. If the invalid page is
            // already current, or cannot be selected, the answer is treated as a stop without a
            // page change.
            if (index != Current && SelectPage(index))
                return false;
            result = PSNRET_INVALID_NOCHANGEPAGE;
        }
        if (result == PSNRET_INVALID_NOCHANGEPAGE)
            return false;
    }
    Changed.clear();
    SetApplyEnabled(false);
    // When closing, the window is about to go, so the current page is not activated again.
    if (!closing)
        if (TPropertyPage* current = GetCurrentPage())
            current->SetActive(notify);
    return true;
}

bool TPropertySheet::Apply() {
    return IsWindow() && ApplyPages(false);
}

void TPropertySheet::PressButton(int button) {
    switch (button) {
    case PSBTN_OK:
        CmOk();
        break;
    case PSBTN_APPLYNOW:
        Apply();
        break;
    case PSBTN_CANCEL:
        CmCancel();
        break;
    default:
        break;
    }
}

void TPropertySheet::CmOk() {
    TWindowGuard self(this);
    // The order of the tests matters: the guard must confirm that the sheet still exists before
    // IsWindow and Destroy are called on it.
    if (IsWindow() && ApplyPages(true) && self.Get() && IsWindow())
        Destroy(IDOK);
}

// A page's question may let a command in that closes the sheet or removes pages: the
// sheet and each page are asked again after every step.
void TPropertySheet::CmCancel() {
    TWindowGuard self(this);
    TNotify notify{this};
    const std::vector<TWindowGuard> pages = GuardAll(Pages);
    const auto stillShown = [this, &self](const TWindowGuard& guard) -> TPropertyPage* {
        if (!self.Get() || !IsWindow())
            return nullptr;
        // The cast holds because every guard in the list was made from an entry of Pages. A page
        // that is alive but no longer listed is skipped, as is one never shown.
        auto* page = static_cast<TPropertyPage*>(StillChild(guard));
        return page && IndexOfPage(page) >= 0 && page->IsWindow() ? page : nullptr;
    };
    // All pages are asked before the first Reset, so a refusal leaves every page untouched.
    for (const TWindowGuard& guard : pages)
        if (TPropertyPage* page = stillShown(guard); page && !page->QueryCancel(notify))
            return;
    for (const TWindowGuard& guard : pages)
        if (TPropertyPage* page = stillShown(guard))
            page->Reset(notify);
    if (self.Get() && IsWindow())
        Destroy(IDCANCEL);
}
