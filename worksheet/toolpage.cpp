/*
 * Connects a page with its sheet: the page reports its id when activated and passes its Advanced
 * state to the other tool pages. ChooseAdvanced keeps the state in the settings, applies it to its
 * own controls and then shares it.
 */
#include "worksheet/toolpage.h"

#include "shell/mainapplication.h"
#include "worksheet/utilitysheet.h"

TToolPage::TToolPage(TPropertySheet* sheet, TWorksheetHub* hub, TResId dialogId, const char* title,
                     TResId pageId, TModule* module)
    : TPropertyPage(sheet, dialogId, title, pageId, module), Hub(hub), PageId(pageId) {}

int TToolPage::SetActive(TNotify& notify) {
    int result = TPropertyPage::SetActive(notify);
    if (auto* sheet = dynamic_cast<TUtilitySheet*>(GetSheet()))
        sheet->SetCurPageNumber(PageId);
    return result;
}

void TToolPage::ShareAdvancedFlag(bool on) {
    TPropertySheet* sheet = GetSheet();
    // Without a sheet the loop does not run.
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i) {
        auto* page = dynamic_cast<TToolPage*>(sheet->GetPage(i));
        if (page == nullptr || page == this)
            continue;
        page->SetAdvancedFlag(on);
        // A page without a window yet takes only the flag, as it has no controls to hide or show.
        if (page->IsWindow())
            page->HideAdvancedControls(!on);
    }
}

bool TToolPage::StoredAdvanced(const char* key) {
    TZentorApp* app = TZentorApp::GetZentorApp();
    return app != nullptr && app->GetSettings().GetInt("OPTIONS", key, 0) != 0;
}

void TToolPage::ChooseAdvanced(bool on, const char* key) {
    if (TZentorApp* app = TZentorApp::GetZentorApp())
        app->GetSettings().WriteInt("OPTIONS", key, on ? 1 : 0);
    HideAdvancedControls(!on);
    ShareAdvancedFlag(on);
}
