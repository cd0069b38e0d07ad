// A report-view list that grows in a burst, as a computation grows it: every row reads back
// at once through the list, whether it has reached the view yet or not, and every change
// made meanwhile lands on the right row once the rows reach the view.
#include "platform/owl/application.h"
#include "platform/owl/dialog.h"
#include "platform/owl/listwindow.h"
#include "resources/dialogtemplate.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const qv::res::DialogTemplate listForm{1, "Form", 300, 200, {}};

class GrowingList : public ::testing::Test {
protected:
    GrowingList()
        : app("Test"), dialog(nullptr, listForm),
          list(new TListWindow(&dialog, 101, 5, 5, 280, 180)) {
        dialog.Create();
        dialog.GetHandle()->show();
        list->InsertColumn(0, TListWindColumn("x", 100));
        list->InsertColumn(1, TListWindColumn("f", 100));
    }
    QTreeWidget& view() const { return *qobject_cast<QTreeWidget*>(list->GetHandle()); }
    // Rows "0" ... "count-1" appended one by one, with no event between them.
    void append(int count) {
        for (int row = 0; row < count; ++row)
            list->InsertItem(TListWindItem(std::to_string(row).c_str()));
    }
    // The texts of a column, through the list and as the view holds them once every row
    // reached it.
    std::vector<std::string> column(int subItem) const {
        std::vector<std::string> texts;
        for (int row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, subItem));
        return texts;
    }
    std::vector<std::string> shownColumn(int subItem) const {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return view().topLevelItemCount() == list->GetItemCount(); }, 10000));
        std::vector<std::string> texts;
        for (int row = 0; row < view().topLevelItemCount(); ++row)
            texts.push_back(view().topLevelItem(row)->text(subItem).toStdString());
        return texts;
    }
    static std::vector<std::string> numbers(std::initializer_list<int> rows) {
        std::vector<std::string> texts;
        for (int row : rows)
            texts.push_back(std::to_string(row));
        return texts;
    }

    TApplication app;
    TDialog dialog;
    TListWindow* list;
};

TEST_F(GrowingList, RowsOfABurstReadBackAtOnceAndReachTheViewInOrder) {
    constexpr int count = 2000;
    for (int row = 0; row < count; ++row) {
        list->InsertItem(TListWindItem(std::to_string(row).c_str()));
        ASSERT_EQ(list->GetItemCount(), row + 1);
        ASSERT_EQ(list->GetItemText(row, 0), std::to_string(row));
        // The second column filled a row behind, as Quick Calc fills it, on rows that may
        // or may not have reached the view.
        if (row > 0) {
            ASSERT_TRUE(list->SetItemText(row - 1, 1, ("f" + std::to_string(row - 1)).c_str()));
        }
        ASSERT_TRUE(list->SetItemData(row, row * 10));
        if (row % 97 == 0)
            QApplication::processEvents();
    }
    EXPECT_FALSE(list->SetItemText(count, 1, "past the end"));
    std::vector<std::string> expected;
    for (int row = 0; row < count; ++row)
        expected.push_back(std::to_string(row));
    EXPECT_EQ(shownColumn(0), expected);
    const std::vector<std::string> second = shownColumn(1);
    for (int row = 0; row + 1 < count; ++row)
        ASSERT_EQ(second[static_cast<std::size_t>(row)], "f" + std::to_string(row)) << row;
    for (int row = 0; row < count; ++row)
        ASSERT_EQ(list->GetItemData(row), row * 10) << row;
}

// Each change made while the rows of a burst wait: through the list at once, and in the
// view once the rows reached it.
TEST_F(GrowingList, ChangesWhileRowsWaitLandOnTheirRows) {
    struct Case {
        const char* name;
        std::function<void(TListWindow&)> change;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"insert in the middle",
         [](TListWindow& l) { l.InsertItem(TListWindItem("new"), 2); },
         {"0", "1", "new", "2", "3", "4"}},
        {"insert at the top",
         [](TListWindow& l) { l.InsertItem(TListWindItem("new"), 0); },
         {"new", "0", "1", "2", "3", "4"}},
        {"delete a waiting row", [](TListWindow& l) { l.DeleteAnItem(3); }, {"0", "1", "2", "4"}},
        {"empty the list", [](TListWindow& l) { l.DeleteAllItems(); }, {}},
        {"empty it and add again",
         [](TListWindow& l) {
             l.DeleteAllItems();
             l.InsertItem(TListWindItem("again"));
         },
         {"again"}},
        {"select the last", [](TListWindow& l) { l.SetSel(4, true); }, {"0", "1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->DeleteAllItems();
        append(5);
        c.change(*list);
        EXPECT_EQ(column(0), c.expected);
        EXPECT_EQ(shownColumn(0), c.expected);
        // Rows deleted while waiting do not come back later.
        QTest::qWait(250);
        EXPECT_EQ(column(0), c.expected);
    }
    // The selection made while the rows waited is on the row chosen.
    EXPECT_EQ(list->GetSelIndexes(), std::vector<int>{4});
}

// A column inserted while rows wait moves the texts of every row.
TEST_F(GrowingList, AColumnInsertedWhileRowsWaitMovesEveryRow) {
    append(3);
    list->SetItemText(2, 1, "f2");
    list->InsertColumn(0, TListWindColumn("n", 50));
    EXPECT_EQ(column(0), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(column(1), numbers({0, 1, 2}));
    EXPECT_EQ(column(2), (std::vector<std::string>{"", "", "f2"}));
}

} // namespace
