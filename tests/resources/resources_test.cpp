// The string table answers by id across all table files; dialog templates are found by id.
#include "resources/dialogtemplate.h"
#include "resources/stringtable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

// An unknown id gives a null pointer, not an empty text, so a caller must check before making a
// string of it.
TEST(StringTable, LooksUpTextsByIdAndAnswersNullForMissingOnes) {
    EXPECT_STREQ(qv::res::LoadString(24407), "Quarvel");
    EXPECT_STREQ(qv::res::LoadString(24401), "You have reached the Math Editor window limit!");
    EXPECT_EQ(qv::res::LoadString(1), nullptr);
}

// Of two table files that hold one id, only one text would ever be found: an id that
// appears twice carries the same text.
TEST(StringTable, EveryIdHasOneText) {
    std::map<int, std::string> seen;
    for (auto part :
         {qv::res::shellStrings(), qv::res::worksheetStrings(), qv::res::calculusStrings(),
          qv::res::dataToolsStrings(), qv::res::graphsStrings(), qv::res::graphSetupStrings(),
          qv::res::shellPageStrings(), qv::res::companionsStrings(), qv::res::quickStrings()})
        for (const auto& entry : part) {
            // For a repeated id emplace adds nothing and returns the entry already there, so the
            // new text is compared with the first one seen.
            auto [at, added] = seen.emplace(entry.id, entry.text);
            EXPECT_TRUE(added || at->second == entry.text) << entry.id;
        }
    EXPECT_STREQ(qv::res::LoadString(31748),
                 "The Relquery.dll could not be located, therefore, the latest version of Quarvel "
                 "obtained from the server. You may have a currupt installation. If the problem "
                 "persists, please contact Quarvel, LLC. using the contact page on our website.");
}

TEST(DialogTemplates, TheProgressDialogHasItsTextGaugeAndCancelButton) {
    const qv::res::DialogTemplate* dialog = qv::res::FindDialogTemplate(23410);
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->caption, "Progress");
    std::set<int> ids;
    for (const auto& control : dialog->controls)
        ids.insert(control.id);
    // Compared as a set, so the controls may stand in any order in the template.
    EXPECT_EQ(ids, (std::set<int>{23414, 23415, 23416}));
    EXPECT_EQ(qv::res::FindDialogTemplate(4), nullptr);
}

TEST(DialogTemplates, TheQuickGraphOffersChoicesEachTakeAKeyOfTheirOwn) {
    const qv::res::DialogTemplate* dialog = qv::res::FindDialogTemplate(13256);
    ASSERT_NE(dialog, nullptr);
    std::set<char> keys;
    int choices = 0;
    for (const auto& control : dialog->controls) {
        const std::string text = control.text;
        // Labels and pictures cannot be chosen, so they need no key and are not counted.
        if (control.kind == qv::res::ControlKind::Static ||
            control.kind == qv::res::ControlKind::Picture)
            continue;
        ++choices;
        const std::size_t amp = text.find('&');
        // This has to stop the test before the next line: npos + 1 wraps to 0, and the text's
        // first letter would pass for its key.
        ASSERT_NE(amp, std::string::npos) << text;
        // Keys work in either case, so they are compared in lower case: "&Graph" and "Lo&g" would
        // both take g, and the second insert would fail.
        EXPECT_TRUE(keys.insert(static_cast<char>(std::tolower(text[amp + 1]))).second) << text;
    }
    // Without the count the loop would also pass for a dialog in which it found nothing to check.
    EXPECT_EQ(choices, 3);
}
