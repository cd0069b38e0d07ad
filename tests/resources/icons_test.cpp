// The tool bar's icons: the desktop theme's for the standard actions, the program's own
// drawn ones for the rest and wherever the theme lacks a name, sharp at a screen scale of 2.
#include "resources/commandids.h"
#include "resources/dialogtemplate.h"
#include "resources/graphsetupids.h"
#include "resources/icons.h"
#include "resources/quickids.h"
#include "tests/support/scratchfolder.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

namespace cmd = qv::cmd;

const int toolBarCommands[] = {
    cmd::FileNew,
    cmd::FileOpen,
    cmd::FileSave,
    cmd::EditCut,
    cmd::EditCopy,
    cmd::EditPaste,
    cmd::EditUndo,
    cmd::EditFind,
    cmd::EditFindNext,
    cmd::Calculator,
    cmd::VariablesList,
    cmd::FunctionsList,
    cmd::FunctionLibrary,
    cmd::CalculusUtility,
    cmd::MathToolsUtility,
    cmd::GraphSetup,
    cmd::ShowGraphWindow,
    cmd::QuickGraphUtility,
    cmd::ShowMathWindow,
    cmd::ListsToTheRight,
    cmd::ListsToTheTop,
    cmd::Fractions,
    cmd::RecallLastValue,
    cmd::FilePrint,
    cmd::FilePrintPreview,
    cmd::ContextHelp,
    cmd::Tutorials,
    cmd::HelpContents,
    // The print preview's bar: previous and next page, one and two pages, done.
    24500,
    24501,
    24502,
    24503,
    24505,
};

int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

struct ToolBarIcons : ::testing::Test {
    int argc = 1;
    char name[8] = "quarvel";
    char* argv[2] = {name, nullptr};
    QGuiApplication app{argc, argv};
    ScratchFolder scratch;

    // A theme of one icon, so the test does not depend on the machine's themes.
    void useThemeWithDocumentNew() {
        std::filesystem::create_directories(scratch.path("icons/mini/22x22/actions"));
        scratch.write("icons/mini/index.theme",
                      "[Icon Theme]\nName=mini\nDirectories=22x22/actions\n\n"
                      "[22x22/actions]\nSize=22\nContext=Actions\nType=Fixed\n");
        QImage image(22, 22, QImage::Format_ARGB32);
        image.fill(Qt::red);
        image.save(
            QString::fromStdString(scratch.path("icons/mini/22x22/actions/document-new.png")));
        QIcon::setThemeSearchPaths({QString::fromStdString(scratch.path("icons"))});
        QIcon::setThemeName(QStringLiteral("mini"));
    }
};

TEST_F(ToolBarIcons, EveryCommandHasADrawnIconSharpAtScaleTwo) {
    QIcon::setThemeSearchPaths({});
    for (int id : toolBarCommands) {
        const QIcon icon = qv::res::LoadIcon(id);
        ASSERT_FALSE(icon.isNull()) << id;
        const QPixmap single = icon.pixmap(QSize(22, 22), 1.0);
        const QPixmap twice = icon.pixmap(QSize(22, 22), 2.0);
        EXPECT_EQ(single.size(), QSize(22, 22)) << id;
        // Drawn anew for the larger screen: twice the pixels, not the small image blown up.
        EXPECT_EQ(twice.size(), QSize(44, 44)) << id;
        EXPECT_EQ(twice.devicePixelRatio(), 2.0) << id;
        EXPECT_GT(opaquePixels(twice.toImage()), 2 * opaquePixels(single.toImage())) << id;
        // The menus take the same image as a bitmap.
        EXPECT_FALSE(qv::res::LoadBitmap(id).isNull()) << id;
    }
}

TEST_F(ToolBarIcons, StandardActionsComeFromTheThemeWhereItHasThem) {
    useThemeWithDocumentNew();
    const QIcon fromTheme = qv::res::LoadIcon(cmd::FileNew);
    EXPECT_EQ(fromTheme.name(), QStringLiteral("document-new"));
    EXPECT_EQ(fromTheme.pixmap(22, 22).toImage().pixel(11, 11), qRgb(255, 0, 0));
    // The theme lacks edit-find: the program's own icon stands in.
    const QIcon find = qv::res::LoadIcon(cmd::EditFind);
    EXPECT_TRUE(find.name().isEmpty());
    EXPECT_FALSE(find.isNull());
    EXPECT_NE(find.pixmap(22, 22).toImage().pixel(11, 11), qRgb(255, 0, 0));
}

// A picture of a dialog shows its image: none is left blank. (A glyph button without its
// image shows its text alone.)
TEST_F(ToolBarIcons, EveryImageThatADialogNamesExists) {
    using Tables = std::span<const qv::res::DialogTemplate> (*)();
    for (Tables table : {qv::res::shellDialogs, qv::res::calculusDialogs, qv::res::dataToolsDialogs,
                         qv::res::graphSetupDialogs, qv::res::shellPageDialogs,
                         qv::res::worksheetDialogs, qv::res::quickDialogs})
        for (const qv::res::DialogTemplate& dialog : table())
            for (const qv::res::ControlTemplate& control : dialog.controls) {
                if (control.kind == qv::res::ControlKind::Picture) {
                    EXPECT_FALSE(qv::res::LoadBitmap(control.image).isNull())
                        << "dialog " << dialog.id << ", control " << control.id << ", image "
                        << control.image;
                }
            }
}

// Where a graph's type is chosen (the Graph Setup sheet's Types page and the quick 2-D and
// 3-D graph pages), every chart type shows a picture of its own beside it.
TEST_F(ToolBarIcons, EveryChartTypeChoiceShowsAPictureOfItsOwn) {
    const std::set<int> chartTypes = {24726, 24747, 24727, 24728, 24746, 24729, 24731, 24732,
                                      24733, 24734, 24735, 24736, 24730, 24743, 24742};
    std::map<int, std::set<int>> shown; // dialog: its chart types with a picture
    std::map<int, QImage> pictures;     // by bitmap id
    for (int dialogId : {qv::dlg::SetupTypes, qv::dlg::QuickGraph2D, qv::dlg::QuickGraph3D}) {
        const qv::res::DialogTemplate* dialog = qv::res::FindDialogTemplate(dialogId);
        ASSERT_NE(dialog, nullptr);
        for (const qv::res::ControlTemplate& control : dialog->controls) {
            if (control.kind != qv::res::ControlKind::RadioButton ||
                !chartTypes.contains(control.id))
                continue;
            const QImage image = qv::res::LoadBitmap(control.image).toImage();
            ASSERT_FALSE(image.isNull()) << dialogId << ": " << control.text;
            // A drawing, not an empty frame: several colours besides the white paper.
            std::set<QRgb> colours;
            for (int y = 2; y < image.height() - 2; ++y)
                for (int x = 2; x < image.width() - 2; ++x)
                    colours.insert(image.pixel(x, y));
            EXPECT_GE(colours.size(), 3u) << control.text;
            shown[dialogId].insert(control.id);
            pictures[control.image] = image;
        }
    }
    EXPECT_EQ(shown[24720], chartTypes);
    EXPECT_EQ(shown[25193].size(), 12u); // all but Pie and the two 3-D kinds
    EXPECT_EQ(shown[25194], (std::set<int>{24743, 24742}));
    EXPECT_EQ(pictures.size(), 15u);
    for (auto a = pictures.begin(); a != pictures.end(); ++a)
        for (auto b = std::next(a); b != pictures.end(); ++b)
            EXPECT_NE(a->second, b->second) << a->first << " and " << b->first << " look alike";
}

} // namespace
