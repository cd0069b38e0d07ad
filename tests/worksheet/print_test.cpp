// Printing and the print preview of a document's panes: a long worksheet prints every
// line to PDF (its text read back with Ghostscript), the preview shows as many pages, and
// Print Variables and Print Functions print their list panes.
#include "platform/owl/commondialogs.h"
#include "resources/commandids.h"
#include "shell/lineprintout.h"
#include "shell/printpreview.h"
#include "tests/support/typeatfocus.h"
#include "tests/worksheet/worksheetfixture.h"

#include <QAction>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

class Printing : public WorksheetTest {
protected:
    // Answers the print dialog with a PDF file, remembering the pages it offered.
    void printToPdf() {
        script.then([this](TModalRequest& request) {
            auto& dialog = dynamic_cast<TPrintDialogRequest&>(request);
            EXPECT_FALSE(dialog.PageSetup);
            offeredPages = dialog.MaxPage;
            dialog.Printer.setOutputFormat(QPrinter::PdfFormat);
            dialog.Printer.setOutputFileName(QString::fromStdString(pdf));
            return IDOK;
        });
    }
    // The PDF's text as Ghostscript reads it, without any blank.
    std::string pdfText() const {
        std::string command =
            "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- '" + pdf + "'";
        FILE* pipe = popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        std::string text;
        char buffer[4096];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        if (pipe)
            pclose(pipe);
        return withoutBlanks(text);
    }
    int pdfPages() const {
        std::ifstream file(pdf, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        std::string content = bytes.str();
        std::regex page(R"(/Type\s*/Page[^s])");
        return static_cast<int>(
            std::distance(std::sregex_iterator(content.begin(), content.end(), page), {}));
    }
    static std::string withoutBlanks(const std::string& text) {
        std::string result;
        for (char c : text)
            if (!std::isspace(static_cast<unsigned char>(c)))
                result += c;
        return result;
    }

    std::string pdf = scratch.path("printout.pdf");
    int offeredPages = 0;
};

TEST_F(Printing, ALongWorksheetPrintsEveryWrappedLineAndThePreviewShowsAsManyPages) {
    ASSERT_EQ(system("command -v gs >/dev/null"), 0) << "Ghostscript reads the PDF back";
    startWithDocument();
    std::string text;
    std::vector<std::string> lines;
    for (int i = 1; i <= 300; ++i) {
        char start[32];
        std::snprintf(start, sizeof start, "//L%03d", i);
        // Wide enough to wrap on any page.
        std::string line = std::string(start) + std::string(140, 'w') + "E" + std::to_string(i);
        lines.push_back(line);
        text += line + "\r\n";
    }
    editor().SetWindowText(text.c_str());
    editor().SetFocus();

    printToPdf();
    command(qv::cmd::FilePrint);
    ASSERT_GT(offeredPages, 0);
    const std::string printed = pdfText();
    std::size_t from = 0;
    for (const std::string& line : lines) {
        std::size_t at = printed.find(line, from);
        ASSERT_NE(at, std::string::npos) << line;
        from = at + line.size();
    }
    EXPECT_EQ(pdfPages(), offeredPages);
    EXPECT_EQ(app->GetPrintingCounter(), 0);

    int previewPages = 0;
    script.then([&](TModalRequest& request) {
        auto& preview = dynamic_cast<TPrintPreviewRequest&>(request).Preview;
        previewPages = preview.GetPageCount();
        EXPECT_EQ(app->GetPrintingCounter(), 1);
        EXPECT_EQ(preview.GetCaption(), "QUARVEL (PREVIEW MATH EDITOR)");
        EXPECT_EQ(preview.GetPageText(), "Page 1");
        // The page stands inside the page set-up's margins, never at the paper's edge.
        const QRect paper = preview.GetPaper();
        const QRect area = preview.GetPrintArea();
        EXPECT_TRUE(paper.contains(area));
        EXPECT_GT(area.left(), paper.left());
        EXPECT_GT(area.top(), paper.top());
        EXPECT_LT(area.right(), paper.right());
        EXPECT_LT(area.bottom(), paper.bottom());
        EXPECT_EQ(preview.GetPrintout().GetPageWidth(), area.width());
        // The tool bar's buttons show pictures, named by their tool tips.
        const auto buttons = preview.GetWindow()->findChildren<QToolButton*>();
        int pictured = 0;
        for (QToolButton* button : buttons) {
            if (!button->defaultAction() || button->defaultAction()->isSeparator())
                continue;
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
            EXPECT_FALSE(button->toolTip().isEmpty());
            ++pictured;
        }
        EXPECT_EQ(pictured, 6); // previous, next, one page, two pages, print, done
        preview.Next();
        preview.TwoPages();
        EXPECT_EQ(preview.GetPageText(), "Page 2 - 3");
        preview.Done();
        return IDCANCEL;
    });
    command(qv::cmd::FilePrintPreview);
    EXPECT_EQ(previewPages, offeredPages);
    EXPECT_EQ(app->GetPrintingCounter(), 0);
}

TEST(LinePrintout, PagesKeepTheirBlankLinesHeaderAndFormFeeds) {
    TApplication::EnsureQtApplication();
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(10);
    // 11 lines a page (5 for text); the text "a" "" "b" form feed "c".
    QvdPrintOut printout("title", font, "a\r\n\r\nb\fc", "HEADER");
    // The screen's resolution keeps the font's size; the first layout gives the line height.
    const int dpi =
        static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    printout.SetPrintParams(1000, 1000, dpi);
    const int lineHeight = printout.GetLineHeight();
    printout.SetPrintParams(1000, 11 * lineHeight, dpi);
    ASSERT_EQ(printout.GetPageCount(), 2);
    using Lines = std::vector<std::pair<int, QString>>;
    EXPECT_EQ(printout.GetPage(1).Lines, (Lines{{2, "HEADER"}, {4, "a"}, {6, "b"}}));
    EXPECT_EQ(printout.GetPage(2).Lines, (Lines{{4, "c"}}));

    // Text that starts with a form feed leaves the first page empty; the header follows.
    QvdPrintOut fed("title", font, "\fx", "HEADER");
    fed.SetPrintParams(1000, 11 * lineHeight, dpi);
    ASSERT_EQ(fed.GetPageCount(), 2);
    EXPECT_TRUE(fed.GetPage(1).Lines.empty());
    EXPECT_EQ(fed.GetPage(2).Lines, (Lines{{2, "HEADER"}, {4, "x"}}));

    // A page too small for 7 lines still holds one text line; a character wider than the
    // page stands alone on its line.
    QvdPrintOut narrow("title", font, "WW", "");
    narrow.SetPrintParams(2, 3 * lineHeight, dpi);
    ASSERT_EQ(narrow.GetPageCount(), 2);
    EXPECT_EQ(narrow.GetPage(1).Lines, (Lines{{2, ""}, {4, "W"}}));
    EXPECT_EQ(narrow.GetPage(2).Lines, (Lines{{4, "W"}}));
}

TEST(LinePrintout, LongLinesWrapAtTheLastWholeCharacterThatFits) {
    TApplication::EnsureQtApplication();
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    const int dpi =
        static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    using Lines = std::vector<QString>;
    auto textLines = [](const TLinePrintout& printout) {
        Lines lines;
        for (int page = 1; page <= printout.GetPageCount(); ++page)
            for (const auto& [slot, text] : printout.GetPage(page).Lines)
                if (slot != 2)
                    lines.push_back(text);
        return lines;
    };

    // Ordinary text in a proportional font wraps where adding one more character would
    // pass the page width, measured character by character from the line's start.
    const QString prose = "The quick brown fox jumps over the lazy dog; WWW mmm iii 0123456789.";
    QvdPrintOut ordinary("title", font, (prose + prose + "\r\n" + prose).toStdString(), "");
    ordinary.SetPrintParams(1000, 1000, dpi);
    const QFontMetrics metrics(ordinary.GetPrinterFont());
    auto characterByCharacter = [&](const QString& line, int width) {
        Lines lines;
        QString current;
        for (QChar c : line) {
            if (!current.isEmpty() && metrics.horizontalAdvance(current + c) > width) {
                lines.push_back(current);
                current.clear();
            }
            current += c;
        }
        lines.push_back(current);
        return lines;
    };
    for (int width :
         {metrics.horizontalAdvance(prose.left(1)), metrics.horizontalAdvance("The"),
          metrics.horizontalAdvance(prose.left(23)) + 1, metrics.horizontalAdvance(prose)}) {
        SCOPED_TRACE(width);
        ordinary.SetPrintParams(width, 1000 * ordinary.GetLineHeight(), dpi);
        Lines expected = characterByCharacter(prose + prose, width);
        for (const QString& line : characterByCharacter(prose, width))
            expected.push_back(line);
        EXPECT_EQ(textLines(ordinary), expected);
    }

    // A letter with its accents, or a character outside the basic plane, is one character:
    // a page narrower than any character prints each alone on its line, never a lone accent
    // or half a surrogate pair.
    const QString accented = QString("x") + QChar(0x301) + QChar(0x323);
    const QString bold = QString::fromUcs4(U"\U0001D400");
    QvdPrintOut narrow("title", font, (accented + "y" + bold + "z").toStdString(), "");
    narrow.SetPrintParams(2, 1000 * ordinary.GetLineHeight(), dpi);
    EXPECT_EQ(textLines(narrow), (Lines{accented, "y", bold, "z"}));

    // x followed by 3000 combining accents, five times on one line: two of them fit a line.
    const QString heavy = "x" + QString(3000, QChar(0x301));
    QvdPrintOut marks("title", font, heavy.repeated(5).toStdString(), "");
    marks.SetPrintParams(1000, 1000, dpi);
    const int twoWide = QFontMetrics(marks.GetPrinterFont()).horizontalAdvance(heavy + heavy);
    // 11 lines a page: 5 text lines.
    marks.SetPrintParams(twoWide, 11 * marks.GetLineHeight(), dpi);
    ASSERT_EQ(marks.GetPageCount(), 1);
    EXPECT_EQ(textLines(marks), (Lines{heavy + heavy, heavy + heavy, heavy}));
}

TEST_F(Printing, PrintVariablesAndPrintFunctionsPrintTheirPanes) {
    ASSERT_EQ(system("command -v gs >/dev/null"), 0) << "Ghostscript reads the PDF back";
    startWithDocument();
    ASSERT_TRUE(document().AddEditVariable("alpha", "3"));
    ASSERT_TRUE(document().AddEditVariable("beta", "4"));
    ASSERT_TRUE(document().AddEditFunction("square[x]", "x^2"));
    document().UpdateVarListWindow();
    document().UpdateFunListWindow();

    struct Case {
        TZentorListPane* pane;
        int command;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {document().GetVarListWindow(), qv::cmd::PrintVariables,
         rows(document().GetVarListWindow())},
        {document().GetFunListWindow(), qv::cmd::PrintFunctions,
         rows(document().GetFunListWindow())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(c.expected.size(), c.command == qv::cmd::PrintVariables ? 2u : 1u);
        printToPdf();
        c.pane->RouteCommand(c.command);
        const std::string printed = pdfText();
        for (const std::string& row : c.expected)
            EXPECT_NE(printed.find(withoutBlanks(row)), std::string::npos) << row;
        EXPECT_EQ(offeredPages, 1);
    }

    // The variables list in focus is what Print Preview shows.
    document().GetVarListWindow()->EvSetFocus(nullptr);
    script.then([&](TModalRequest& request) {
        auto& preview = dynamic_cast<TPrintPreviewRequest&>(request).Preview;
        EXPECT_EQ(preview.GetCaption(), "Quarvel (Preview Variables List)");
        EXPECT_EQ(preview.GetPageCount(), 1);
        return IDCANCEL;
    });
    command(qv::cmd::FilePrintPreview);
}

// The keys typed after Print Preview and after Print go to the pane that had the focus
// before: the main window comes back with it there, not in the first list that takes it.
// Also when no widget has the focus as the command runs, as when it was chosen in a menu
// and the keyboard is still on its way back from the menu to the window.
TEST_F(Printing, TheKeysAfterPreviewAndPrintGoToThePaneThatHadTheFocus) {
    startWithDocument();
    frame().GetHandle()->activateWindow();
    for (const bool focusOnItsWay : {false, true}) {
        SCOPED_TRACE(focusOnItsWay ? "no widget has the focus" : "the editor has the focus");
        editor().SetWindowText("");
        editor().SetFocus();
        QApplication::processEvents();
        TypeAtFocus("7+7\n");
        ASSERT_EQ(QApplication::focusWidget(), editorWidget());
        auto loseFocus = [&] {
            if (!focusOnItsWay)
                return;
            editorWidget()->clearFocus();
            ASSERT_EQ(QApplication::focusWidget(), nullptr);
        };

        loseFocus();
        script.then([&](TModalRequest& request) {
            auto& preview = dynamic_cast<TPrintPreviewRequest&>(request).Preview;
            preview.GetWindow()->show();
            preview.GetWindow()->activateWindow();
            preview.GetWindow()->setFocus();
            QApplication::processEvents();
            preview.Done();
            return IDCANCEL;
        });
        command(qv::cmd::FilePrintPreview);
        QApplication::processEvents();
        TypeAtFocus("8+8\n");

        loseFocus();
        printToPdf();
        command(qv::cmd::FilePrint);
        QApplication::processEvents();
        TypeAtFocus("9+9\n");
        EXPECT_EQ(text(), "7+7 = 14\r\n8+8 = 16\r\n9+9 = 18\r\n");
    }
}

} // namespace
