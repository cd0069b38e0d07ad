// Replace All of the edits' Find and Replace: which matches it replaces, where it leaves the
// caret, and that the whole of it is one step of Undo.
#include "platform/owl/application.h"
#include "platform/owl/editfile.h"
#include "tests/support/modalscript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct ReplaceAll : ::testing::Test {
    TApplication app{"Quarvel"};
    TWindow* parent = new TWindow(nullptr);
    TEditSearch* edit = new TEditSearch(parent, 1);
    ReplaceAll() {
        parent->Create();
        edit->Create();
    }
    ~ReplaceAll() override { delete parent; }

    void Run(const std::string& find, const std::string& replacement, unsigned long flags) {
        edit->SearchData.FindWhat = find;
        edit->SearchData.ReplaceWith = replacement;
        edit->SearchData.Flags = flags;
        edit->DoReplace(true);
    }
    int Caret() const {
        int start, end;
        edit->GetSelection(start, end);
        return start == end ? start : -1;
    }
};

// Each search goes on after the replacement before it, from the start of the text whatever
// the caret and the direction, and a whole word is judged by the text as the replacements
// before it left it. Positions count bytes of UTF-8 and a line break as CR LF.
TEST_F(ReplaceAll, ReplacesEveryMatchAfterTheReplacementBeforeIt) {
    struct Case {
        const char *text, *find, *replacement;
        unsigned long flags;
        const char* result;
        int caret; // after the last replacement; the start when there was none
    } cases[] = {
        {"f (x)\r\nf (x)\r\ng", "f (x)", "F", FR_DOWN, "F\r\nF\r\ng", 4},
        {"aaaa a", "aa", "b", FR_DOWN, "bb a", 2},           // overlapping matches
        {"aaa", "aa", "b", FR_DOWN, "ba", 1},                // overlapping matches
        {"x yx", "x", "xx", FR_DOWN, "xx yxx", 6},           // the replacement holds the text
        {"abab", "ab", "", FR_DOWN, "", 0},                  // nothing left
        {"Ab aB ab", "ab", "c", FR_DOWN, "c c c", 5},        // any case
        {"Ab aB ab", "ab", "c", FR_MATCHCASE, "Ab aB c", 7}, // searching up changes nothing
        {"Ab aB ab", "aB", "c", FR_MATCHCASE | FR_DOWN, "Ab c ab", 4},
        {"ab abc cab ab_ ab", "ab", "X", FR_WHOLEWORD | FR_DOWN, "X abc cab ab_ X", 15},
        {"AB ab", "ab", "X", FR_WHOLEWORD | FR_MATCHCASE | FR_DOWN, "AB X", 4},
        // The "+" after the first replacement follows an "x" now: no whole word any more.
        {"++ +", "+", "x", FR_WHOLEWORD | FR_DOWN, "x+ x", 4},
        // With the first "+a" gone, the second starts the text: a whole word now.
        {"+a+a", "+a", "", FR_WHOLEWORD | FR_DOWN, "", 0},
        {"x\r\n\r\nx", "x", "y", FR_DOWN, "y\r\n\r\ny", 6}, // at the ends of lines
        {"a\r\nb", "a\r\nb", "c", FR_DOWN, "a\r\nb", 0},    // no match spans a line break
        {"a b", "a", "1\r\n2", FR_DOWN, "1\r\n2 b", 4},     // a replacement of two lines
        {"\xC3\xA9 x \xC3\xA9", "\xC3\x89", "e", FR_DOWN, "e x e", 5},
        {"x = 1", "y", "z", FR_DOWN, "x = 1", 0},
        {"x = 1", "", "z", FR_DOWN, "x = 1", 0},
    };
    for (const Case& c : cases) {
        edit->SetText(c.text);
        edit->SetSelection(2, 3);
        Run(c.find, c.replacement, c.flags);
        EXPECT_EQ(edit->GetText(), c.result) << c.text << " / " << c.find;
        EXPECT_EQ(Caret(), c.caret) << c.text << " / " << c.find;
    }
}

TEST_F(ReplaceAll, UndoTakesBackTheWholeReplaceAll) {
    std::string text;
    for (int line = 0; line < 3000; ++line)
        text += "f (x) + f (x)\r\n";
    edit->SetText(text.c_str());
    edit->Insert("typed ");
    Run("f (x)", "F", FR_DOWN);
    std::string replaced;
    for (int line = 0; line < 3000; ++line)
        replaced += "F + F\r\n";
    // (Compared whole, without printing texts of thousands of lines.)
    EXPECT_TRUE(edit->GetText() == "typed " + replaced);
    EXPECT_TRUE(edit->IsModified());
    edit->Undo();
    EXPECT_TRUE(edit->GetText() == "typed " + text);
    edit->Undo();
    EXPECT_TRUE(edit->GetText() == text);
}

// An edit whose long edits tell their progress to the test, which stops one after
// `goOnFor` pieces.
class TLongEdit : public TEditSearch {
public:
    using TEditSearch::TEditSearch;
    void RunLongEdit(const std::string& caption, const std::string& line, int,
                     const std::function<void(const TEditProgress&)>& edit) override {
        Caption = caption;
        Line = line;
        edit([this](int percent) {
            Told.push_back(percent);
            if (Told.size() == 2 && Meanwhile)
                Meanwhile();
            return static_cast<int>(Told.size()) <= GoOnFor;
        });
    }
    int GoOnFor = 1000;
    std::function<void()> Meanwhile; // done while the progress is told the second time
    std::string Caption, Line;
    std::vector<int> Told;
};

// Many replacements tell their progress as they go; stopped, they keep those made so far,
// say how many in a notice, and Undo takes them back.
TEST(LongReplaceAll, TellsItsProgressAndStopsWithTheReplacementsMadeSoFar) {
    TApplication app{"Quarvel"};
    TWindow parent(nullptr);
    parent.Create();
    auto* edit = new TLongEdit(&parent, 1);
    edit->Create();
    auto lines = [](int replaced, int all) {
        std::string text;
        for (int line = 0; line < all; ++line)
            text += line < replaced ? "F\r\n" : "f (x)\r\n";
        return text;
    };
    const int all = 30000;
    edit->SearchData = {FR_DOWN, "f (x)", "F"};

    edit->SetText(lines(0, all).c_str());
    edit->DoReplace(true);
    EXPECT_TRUE(edit->GetText() == lines(all, all));
    EXPECT_EQ(edit->Caption, "Replace All");
    EXPECT_EQ(edit->Line, "Replacing \"f (x)\" with \"F\".");
    ASSERT_GE(edit->Told.size(), 2u);
    EXPECT_EQ(edit->Told.front(), 0);
    EXPECT_TRUE(std::is_sorted(edit->Told.begin(), edit->Told.end()));
    EXPECT_LT(edit->Told.back(), 100);

    for (int goOnFor : {0, 2}) {
        SCOPED_TRACE(goOnFor);
        edit->SetText(lines(0, all).c_str());
        edit->GoOnFor = goOnFor;
        edit->Told.clear();
        ModalScript script;
        script.answer(IDOK);
        edit->DoReplace(true);
        const std::string text = edit->GetText();
        const auto made = static_cast<int>(std::count(text.begin(), text.end(), 'F'));
        EXPECT_EQ(goOnFor == 0, made == 0);
        EXPECT_LT(made, all);
        EXPECT_TRUE(text == lines(made, all));
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(script.messages[0],
                  made == 0 ? "Replace All was stopped before it made a replacement: the text "
                              "is as it was."
                            : "Replace All was stopped: " + std::to_string(made) +
                                  " of the 30000 replacements were made. Undo takes them back.");
        edit->Undo();
        EXPECT_TRUE(edit->GetText() == lines(0, all));
    }

    // A change of the text made meanwhile stops the replacements, which would no longer
    // find their matches where they were.
    edit->SetText(lines(0, all).c_str());
    edit->GoOnFor = 1000;
    edit->Told.clear();
    edit->Meanwhile = [edit] {
        edit->SetSelection(0, 0);
        edit->Insert("y = 1\r\n");
    };
    {
        ModalScript script;
        script.answer(IDOK);
        edit->DoReplace(true);
        EXPECT_EQ(script.messages.size(), 1u);
    }
    const std::string text = edit->GetText();
    const auto made = static_cast<int>(std::count(text.begin(), text.end(), 'F'));
    EXPECT_GT(made, 0);
    EXPECT_TRUE(text == "y = 1\r\n" + lines(made, all));
    edit->Meanwhile = {};

    // A few replacements are made at once, without a progress to tell.
    edit->Told.clear();
    edit->SetText(lines(0, 100).c_str());
    edit->DoReplace(true);
    EXPECT_TRUE(edit->GetText() == lines(100, 100));
    EXPECT_TRUE(edit->Told.empty());
}

} // namespace
