/*
 * Keeps one table from page id to the function that builds the page; SetToolPageMaker changes it
 * and MakeToolPage looks a page up and calls its maker.
 */
#include "worksheet/toolpagemakers.h"

#include <map>

namespace {

// Built on first use, so makers can be installed during static initialisation.
std::map<int, TToolPageMaker>& makers() {
    static std::map<int, TToolPageMaker> installed;
    return installed;
}

} // namespace

void SetToolPageMaker(int pageId, TToolPageMaker maker) {
    if (maker)
        makers()[pageId] = std::move(maker);
    else
        makers().erase(pageId);
}

TToolPage* MakeToolPage(int pageId, TPropertySheet* sheet, TWorksheetHub* hub,
                        const char* function) {
    auto it = makers().find(pageId);
    return it == makers().end() ? nullptr : it->second(sheet, hub, function);
}
