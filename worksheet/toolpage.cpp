#include "toolpage.h"

#include "utilitysheet.h"

TToolPage::TToolPage(TPropertySheet* sheet, TZentorComLineWindow* hub, TResId dialogId,
                     const char* title, TResId pageId, TModule* module)
    : TPropertyPage(sheet, dialogId, title, pageId, module), Hub(hub), PageId(pageId) {}

int TToolPage::SetActive(TNotify& notify) {
    int result = TPropertyPage::SetActive(notify);
    if (auto* sheet = dynamic_cast<TUtilitySheet*>(GetSheet()))
        sheet->SetCurPageNumber(PageId);
    return result;
}
