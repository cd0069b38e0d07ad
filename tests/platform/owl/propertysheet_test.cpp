// The property sheet sends its page notifications in the order and to the pages the
// standard control does: only created pages hear Apply, a refusing page keeps the sheet.
#include "platform/owl/application.h"
#include "platform/owl/propertysheet.h"
#include "resources/dialogtemplate.h"
#include "tests/platform/owl/loggingpage.h"
#include "tests/support/modalscript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pages write their notifications here as "name notification". The tests compare the whole
// vector, so an extra, absent or reordered entry fails them.
std::vector<std::string> log;

struct PropertySheet : ::testing::Test {
    TApplication app{"Test"};
    TPropertySheet* sheet = new TPropertySheet(nullptr, "Sheet");
    TLoggingPage* first = new TLoggingPage(sheet, "first", log);
    TLoggingPage* second = new TLoggingPage(sheet, "second", log);
    TLoggingPage* third = new TLoggingPage(sheet, "third", log);
    // Runs after the pages are built, so entries left by an earlier test are dropped before this
    // one starts.
    PropertySheet() { log.clear(); }
    // The body runs before the members are destroyed, so the sheet goes while the application
    // still exists.
    ~PropertySheet() override { delete sheet; }
};

TEST_F(PropertySheet, OnlyTheShownPagesAreCreatedAndHearApply) {
    sheet->Create();
    EXPECT_TRUE(first->IsWindow());
    EXPECT_FALSE(second->IsWindow());
    EXPECT_TRUE(sheet->SelectPage(*third));
    EXPECT_FALSE(second->IsWindow());
    log.clear();

    EXPECT_TRUE(sheet->Apply());
    // The current page is asked first, then the created pages apply in sheet order, and the
    // current page is activated again. The second was never shown, so it has no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"third KillActive", "first Apply", "third Apply",
                                             "third SetActive"}));
}

TEST_F(PropertySheet, ApplyButtonFollowsPageChangedAndASuccessfulApply) {
    sheet->Create();
    sheet->SelectPage(1);
    EXPECT_FALSE(sheet->IsApplyEnabled());
    sheet->PageChanged(*first);
    sheet->PageChanged(*second);
    // Changes are kept per page: the first page taking back its own must not clear the second's.
    sheet->PageUnchanged(*first);
    EXPECT_TRUE(sheet->IsApplyEnabled()); // the second page still has changes
    sheet->PageUnchanged(*second);
    EXPECT_FALSE(sheet->IsApplyEnabled());
    sheet->PageChanged(*second);
    sheet->PressButton(PSBTN_APPLYNOW);
    EXPECT_FALSE(sheet->IsApplyEnabled());
}

TEST_F(PropertySheet, APageThatRefusesKeepsTheSheetWhereItIs) {
    sheet->Create();
    sheet->SelectPage(1);

    second->Keep = true; // KillActive refuses: no page change, no apply
    EXPECT_FALSE(sheet->SelectPage(0));
    EXPECT_EQ(sheet->GetCurrentPage(), second);
    log.clear();
    EXPECT_FALSE(sheet->Apply());
    // The refusal comes before any Apply, so even the first page, already created, hears nothing.
    EXPECT_EQ(log, std::vector<std::string>{"second KillActive"});
    second->Keep = false;

    first->Answer = PSNRET_INVALID; // an invalid page stops the apply and is selected
    log.clear();
    sheet->PressButton(PSBTN_OK);
    EXPECT_TRUE(sheet->IsWindow());
    EXPECT_EQ(sheet->GetCurrentPage(), first);
    // The first KillActive belongs to the apply, the other to leaving the second page for the
    // invalid one. The second page never hears Apply, since the first stopped the round.
    EXPECT_EQ(log, (std::vector<std::string>{"second KillActive", "first Apply",
                                             "second KillActive", "first SetActive"}));

    first->Answer = PSNRET_NOERROR;
    sheet->PressButton(PSBTN_OK);
    EXPECT_FALSE(sheet->IsWindow());
    EXPECT_EQ(sheet->GetModalResult(), IDOK);
}

TEST_F(PropertySheet, AModalSheetRunsThroughTheHookAndClosesWithItsButton) {
    ModalScript script;
    script.then([&](TModalRequest& request) {
        auto& dialog = dynamic_cast<TDialogRequest&>(request).Dialog;
        EXPECT_EQ(&dialog, sheet);
        sheet->PageChanged(*first);
        sheet->PressButton(PSBTN_OK);
        // The OK button has already ended the sheet, so Execute gives IDOK and not this 0.
        return 0;
    });
    EXPECT_EQ(sheet->Execute(), IDOK);
    // The log is not cleared after opening, hence the leading SetActive. No SetActive follows
    // Apply here, because OK closes the sheet.
    EXPECT_EQ(log,
              (std::vector<std::string>{"first SetActive", "first KillActive", "first Apply"}));
}

} // namespace
