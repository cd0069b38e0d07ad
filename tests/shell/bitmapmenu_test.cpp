// The bitmap menus: images for commands that have bitmaps, one record per entry however
// often a menu is remapped, tool tips from the menu texts, the lower of two entries with
// the same mnemonic, and the drawing pieces.
#include "platform/owl/application.h"
#include "platform/owl/menu.h"
#include "platform/owl/recentfiles.h"
#include "resources/commandids.h"
#include "resources/menutemplate.h"
#include "shell/bitmapmenu.h"
#include "shell/menudraw.h"

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace {

using qv::res::MenuItemTemplate;
using qv::res::MenuSeparator;

// Tests rely on the positions in the File menu: Open 0, Alpha 1, Another 2, the separator 3 and
// More 4. Alpha and Another share the key A on purpose, and their ids 101 and 102 have no bitmap.
const qv::res::MenuTemplate fileMenu{0,
                                     {{"&File",
                                       {{"&Open...\tCtrl+O", 24332},
                                        {"&Alpha", 101},
                                        {"&Another", 102},
                                        MenuSeparator(),
                                        {"&More", {{"Save &As...", 24334}, {"&Print", 24337}}}}},
                                      {"&Help", {{"&Contents", 24386}}}}};

// Fills a pop-up from the File part of the template and excludes the bitmap of 24334 before any
// remapping, but leaves RemapMenu to each test.
struct BmpMenuTest : ::testing::Test {
    BmpMenuTest() {
        TMenu(fileMenu).GetSubMenu(0)->Realize(
            &popup, [] { return nullptr; }, false);
        bmpMenu.ExcludeBitmap(24334);
    }
    // Looks at the menu's own entries and not into its submenus, so a command under More is found
    // only when that menu is passed. The result is null for an id that is not there.
    QAction* actionFor(const QMenu& menu, int id) const {
        for (QAction* action : menu.actions())
            if (CommandIdOf(action) == id)
                return action;
        return nullptr;
    }
    // Declared before the pop-up because members are built in that order, and a QMenu can only be
    // created once the Qt application exists.
    struct QtReady {
        QtReady() { TApplication::EnsureQtApplication(); }
    } qt;
    QMenu popup;
    TBmpMenu bmpMenu;
};

TEST_F(BmpMenuTest, CommandsWithABitmapGetItsImage) {
    bmpMenu.RemapMenu(&popup, true);
    EXPECT_FALSE(actionFor(popup, 24332)->icon().isNull()); // Open has a bitmap
    EXPECT_TRUE(actionFor(popup, 101)->icon().isNull());    // no bitmap of that id
    QMenu* more = popup.actions().at(4)->menu();
    EXPECT_TRUE(actionFor(*more, 24334)->icon().isNull()); // excluded
    EXPECT_FALSE(actionFor(*more, 24337)->icon().isNull());
    EXPECT_GE(bmpMenu.FindImageItem(24332), 0);
    EXPECT_EQ(bmpMenu.FindImageItem(24334), -1);
    // Remapping also hands the pop-up the bitmap menu's style, through which Qt draws the entries.
    EXPECT_EQ(popup.style(), bmpMenu.GetStyle());
}

TEST_F(BmpMenuTest, RemappingAgainAddsNoRecordsAndAGoneMenuLeavesNone) {
    bmpMenu.RemapMenu(&popup, true);
    // Five entries of the pop-up (the separator and the opener of "More" among them) and
    // the two of "More".
    ASSERT_EQ(bmpMenu.GetMenuItems().size(), 7u);
    // A multiset keeps duplicates, so an entry recorded twice would show. The separator and the
    // opener of More have no command id and are recorded under codes of their own.
    std::multiset<int> codes;
    for (const auto& item : bmpMenu.GetMenuItems())
        codes.insert(item.Code);
    EXPECT_EQ(codes, (std::multiset<int>{24332, 101, 102, TBmpMenu::CodeSeparator,
                                         TBmpMenu::CodePopup, 24334, 24337}));
    bmpMenu.RemapMenu(&popup, true);
    EXPECT_EQ(bmpMenu.GetMenuItems().size(), 7u);

    {
        // The bar and its Edit menu are destroyed at the end of this block. The remapping after it
        // must drop their records, which brings the count back to 7; records left behind would
        // refer to menus that are gone.
        QMenuBar bar;
        TMenu(fileMenu).Realize(
            bar.addMenu("&Edit"), [] { return nullptr; }, false);
        bmpMenu.RemapMenu(&bar, false);
        // The bar has the single entry Edit, so one record carries the menu bar's code, whatever
        // the menus below it add.
        auto barEntries =
            std::count_if(bmpMenu.GetMenuItems().begin(), bmpMenu.GetMenuItems().end(),
                          [&](const auto& item) { return item.Code == TBmpMenu::CodeMenuBar; });
        EXPECT_EQ(barEntries, 1);
        EXPECT_GT(bmpMenu.GetMenuItems().size(), 7u);
    }
    bmpMenu.RemapMenu(&popup, true);
    EXPECT_EQ(bmpMenu.GetMenuItems().size(), 7u);
}

// The tip drops the "&" and the closing dots and puts what follows the tab in brackets:
// "&Open...\tCtrl+O" becomes "Open (Ctrl+O)". An id without an entry gives an empty text.
TEST_F(BmpMenuTest, ToolTipsAreTheMenuTextsWithTheirShortcuts) {
    bmpMenu.RemapMenu(&popup, true);
    EXPECT_EQ(bmpMenu.PreGetHintText(24332), "Open (Ctrl+O)");
    EXPECT_EQ(bmpMenu.PreGetHintText(24334), "Save As");
    EXPECT_EQ(bmpMenu.PreGetHintText(101), "Alpha");
    EXPECT_EQ(bmpMenu.PreGetHintText(999), "");
}

TEST_F(BmpMenuTest, OfTwoEntriesWithOneMnemonicTheLowerIsChosen) {
    bmpMenu.RemapMenu(&popup, true);
    int position = -1;
    ASSERT_TRUE(bmpMenu.FindKeyboardShortcut(QChar('A'), &popup, position));
    EXPECT_EQ(position, 2); // "&Another", below "&Alpha"
    // The entry is "&Open...", so a small letter finds a capital mnemonic.
    EXPECT_TRUE(bmpMenu.FindKeyboardShortcut(QChar('o'), &popup, position));
    EXPECT_EQ(position, 0);
    EXPECT_FALSE(bmpMenu.FindKeyboardShortcut(QChar('z'), &popup, position));

    int chosen = 0;
    QObject::connect(&popup, &QMenu::triggered,
                     [&](QAction* action) { chosen = CommandIdOf(action); });
    // The key goes through the real menu here. When two entries share a mnemonic, Qt by itself
    // only moves the selection between them, so a triggered 102 shows that the bitmap menu made
    // the choice.
    popup.popup(QPoint(0, 0));
    QTest::keyClick(&popup, Qt::Key_A);
    EXPECT_EQ(chosen, 102);
}

// With ten recent files in the File menu, each digit opens its own entry: the tenth has
// the key 0, and 1 still opens the first.
TEST_F(BmpMenuTest, EachOfTenRecentFilesHasAKeyOfItsOwn) {
    std::vector<std::string> files;
    for (int i = 1; i <= 10; ++i)
        files.push_back("/docs/file" + std::to_string(i) + ".qvd");
    // The first function gives the list and captures it by reference, so the list has to outlive
    // this object. The second ignores what it is given.
    TRecentFiles recent(10, {[&] { return files; }, [](const auto&) {}});
    int chosen = 0;
    recent.FillMenu(&popup, 0, [&](int id) { chosen = id; });
    bmpMenu.RemapMenu(&popup, true);

    std::set<QString> keys;
    for (QAction* action : popup.actions())
        if (recent.IsRecentFileCommand(CommandIdOf(action)))
            keys.insert(QKeySequence::mnemonic(action->text()).toString());
    EXPECT_EQ(keys.size(), 10u);
    // An entry without a mnemonic gives an empty text, which would count as one of the ten keys
    // above, so it is ruled out separately.
    EXPECT_FALSE(keys.contains(QString()));

    // Entries count from 0: key 1 opens entry 0, key 9 entry 8, and key 0 the tenth file, entry 9.
    const std::pair<Qt::Key, int> typed[] = {{Qt::Key_1, 0}, {Qt::Key_9, 8}, {Qt::Key_0, 9}};
    for (auto [key, entry] : typed) {
        // Cleared for each key, so that a key press without effect cannot pass with the previous
        // command.
        chosen = 0;
        popup.popup(QPoint(0, 0));
        QTest::keyClick(&popup, key);
        EXPECT_EQ(chosen, qv::cmd::RecentFile0 + entry) << entry;
        popup.hide();
    }
}

TEST(MenuColors, TheSelectionTintIsTheHighlightLighterAndPaler) {
    using qv::menu::SelectionColor;
    // Both colours start at about half lightness and end at the same one: the grey at 216, the red
    // at (233 + 199) / 2 = 216. The red also loses more than half of its saturation, and a grey
    // stays grey.
    EXPECT_EQ(SelectionColor(QColor(128, 128, 128)), QColor(216, 216, 216));
    QColor red = SelectionColor(QColor(255, 0, 0));
    EXPECT_NEAR(red.red(), 233, 1);
    EXPECT_NEAR(red.green(), 199, 1);
    EXPECT_NEAR(red.blue(), 199, 1);
    // A shift of zero must return the colour itself, but for a rounding step per channel. White
    // and black are included because they have no hue to convert.
    for (QColor color : {QColor(10, 120, 215), QColor(255, 255, 255), QColor(0, 0, 0)}) {
        QColor same = qv::menu::HLS_TRANSFORM(color, 0, 0);
        EXPECT_NEAR(same.red(), color.red(), 1);
        EXPECT_NEAR(same.green(), color.green(), 1);
        EXPECT_NEAR(same.blue(), color.blue(), 1);
    }
}

TEST(MenuDrawing, TheCheckMarkIsAVThreePixelsThick) {
    TApplication::EnsureQtApplication();
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter's block ends before the pixels are read, since painting is finished only
        // when the painter is destroyed.
        QPainter painter(&image);
        qv::menu::DrawCheckmark(painter, 5, 4, Qt::black);
    }
    std::set<std::pair<int, int>> drawn, expected;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                drawn.insert({x, y});
    // Each number is the distance of a column's topmost pixel below y = 4. Column 0 covers x = 5,
    // y = 6 to 8, the lowest column 2 covers x = 7, y = 8 to 10, and column 6 ends at x = 11, y =
    // 4 to 6. Comparing whole sets catches stray pixels as well as missing ones, and a smoothed
    // grey edge would count as missing.
    const int top[] = {2, 3, 4, 3, 2, 1, 0};
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 3; ++row)
            expected.insert({5 + column, 4 + top[column] + row});
    EXPECT_EQ(drawn, expected);
}

TEST(MenuDrawing, EntriesMeasureByTheirKind) {
    TApplication::EnsureQtApplication();
    using qv::menu::EntryKind;
    QFontMetrics metrics(QApplication::font());
    EXPECT_EQ(qv::menu::MeasureMenuItem(EntryKind::Separator, "--", metrics, 19), QSize(10, 6));
    // Even an empty command takes a width of 100. Its height is 22 when 19 is passed, while 30
    // further down gives 30, so the passed height counts once it is large enough.
    EXPECT_EQ(qv::menu::MeasureMenuItem(EntryKind::Command, "", metrics, 19), QSize(100, 22));
    QSize plain = qv::menu::MeasureMenuItem(EntryKind::Command, "&Open", metrics, 19);
    QSize withKey = qv::menu::MeasureMenuItem(EntryKind::Command, "&Open\tCtrl+O", metrics, 19);
    EXPECT_EQ(plain.height(), 22);
    EXPECT_EQ(qv::menu::MeasureMenuItem(EntryKind::Command, "&Open", metrics, 30).height(), 30);
    // Text widths depend on the machine's font, so the two are only compared: the shortcut after
    // the tab needs room of its own.
    EXPECT_GT(withKey.width(), plain.width());
}

} // namespace
