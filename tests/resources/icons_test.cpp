// The tool bar's icons: the desktop theme's for the standard actions, the program's own
// drawn ones for the rest and wherever the theme lacks a name, sharp at a screen scale of 2.
#include "commandids.h"
#include "dialogtemplate.h"
#include "icons.h"
#include "scratchfolder.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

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

} // namespace
