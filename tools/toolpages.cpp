#include "toolpages.h"

#include "dffrnttp.h"
#include "intgrtnp.h"
#include "toolpagemakers.h"

namespace {

// The maker of a page class built with its dialog and page id.
template <class TPage> TToolPageMaker maker(int dialogId, int pageId) {
    return [dialogId, pageId](TPropertySheet* sheet, TZentorComLineWindow* hub,
                              const char* function) -> TToolPage* {
        return new TPage(sheet, hub, dialogId, nullptr, pageId, nullptr, function);
    };
}

} // namespace

void InstallToolPages() {
    SetToolPageMaker(qv::page::Integration, maker<TIntegrationPage>(25131, qv::page::Integration));
    SetToolPageMaker(qv::page::Differentiation,
                     maker<TDifferentiationPage>(25160, qv::page::Differentiation));
}
