// A tool page that only says whether it computes and remembers what its sheet asked of it;
// tests install it in place of the real pages (SetToolPageMaker).
#pragma once

#include "worksheet/toolpage.h"
#include "worksheet/worksheethub.h"

#include <string>

class TestPage : public TToolPage {
public:
    TestPage(TPropertySheet* sheet, TWorksheetHub* hub, int pageId, const char* function)
        : TToolPage(sheet, hub, 0, "page", pageId, nullptr), Function(function ? function : "") {}
    bool IsComputing() const override { return Computing; }
    void SetCloseFlag() override { Closed = true; }

    bool Computing = false;
    bool Closed = false;
    std::string Function;
};
