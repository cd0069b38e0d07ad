/*
 * Shows the pages of a printout on screen, one or two at a time, with a tool bar to move through
 * them. The constructor takes the paper and its printable area from the printer and gives the
 * printout its size before any page count is asked for. The page buttons change FromPage,
 * SecondPage and TwoShown, then call Refresh, which brings label, buttons and drawing into line
 * with them. The drawing area holds no page state: it asks the preview each time it paints. A
 * SecondPage of 0 means there is no second page.
 */
#include "shell/printpreview.h"

#include "platform/owl/owldefinitions.h"
#include "resources/icons.h"
#include "resources/pictureids.h"
#include "shell/lineprintout.h"

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

// The pages of the preview, drawn to scale within the window.
class TPreviewArea : public QWidget {
public:
    TPreviewArea(TPrintPreviewWin& preview, QWidget* parent) : QWidget(parent), Preview(preview) {
        setAutoFillBackground(true);
        QPalette colours = palette();
        // The dark background sets the white sheets off from the window.
        colours.setColor(QPalette::Window, colours.color(QPalette::Dark));
        setPalette(colours);
        setMinimumSize(200, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TLinePrintout& printout = Preview.GetPrintout();
        // The whole sheet, with the printout inside its margins.
        const QRect& area = Preview.GetPrintArea();
        // At least 1, because both sizes are divisors in the scale below.
        const int pageWidth = std::max(1, Preview.GetPaper().width());
        const int pageHeight = std::max(1, Preview.GetPaper().height());
        constexpr int margin = 15;
        // The page fills the height, or the width when the window is too narrow for that.
        const int spaces = Preview.ShowsTwoPages() ? 2 : 1;
        // The smaller ratio wins. For a page of 1000 by 1400 in an area of 630 by 730, the height
        // allows 700 / 1400 = 0.5 and the width 600 / 1000 = 0.6, so the scale is 0.5.
        double scale = std::min((height() - 2.0 * margin) / pageHeight,
                                (width() - margin * (spaces + 1.0)) / (spaces * pageWidth));
        // In a very small window the margins could make the scale zero or negative.
        scale = std::max(scale, 0.01);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const int pages[2] = {Preview.GetFromPage(), Preview.GetSecondPage()};
        for (int i = 0; i < spaces; ++i) {
            QRectF sheet(margin + i * (pageWidth * scale + 2 * margin), margin, pageWidth * scale,
                         pageHeight * scale);
            painter.fillRect(sheet, Qt::white);
            painter.setPen(Qt::black);
            painter.drawRect(sheet);
            // The blank sheet is already drawn, so a missing second page shows as empty paper.
            if (pages[i] < 1)
                continue;
            // The second sheet must start again from window coordinates and without the first
            // one's clipping.
            painter.save();
            painter.translate(sheet.topLeft());
            painter.scale(scale, scale);
            // This shift comes after the scaling, so the margins are counted in printer pixels.
            // The printout then draws as on the printer, with its origin at the corner of the
            // printable area.
            painter.translate(area.topLeft());
            painter.setClipRect(QRect(QPoint(0, 0), area.size()));
            printout.PrintPage(painter, pages[i]);
            painter.restore();
        }
    }

private:
    TPrintPreviewWin& Preview;
};

TPrintPreviewWin::TPrintPreviewWin(QWidget* mainWindow, TLinePrintout& printout, QPrinter& printer,
                                   const std::string& caption, std::function<void()> print)
    : Printout(printout), PrintDocument(std::move(print)) {
    // Both rectangles are in pixels at the printer's resolution, the unit the printout lays its
    // lines out in.
    Paper = printer.pageLayout().fullRectPixels(printer.resolution());
    PrintArea = printer.pageLayout().paintRectPixels(printer.resolution());
    Printout.SetPrintParams(PrintArea.width(), PrintArea.height(), printer.resolution());
    Landscape = Paper.width() > Paper.height();

    Window->setWindowTitle(QString::fromStdString(caption));
    Window->setWindowIcon(qv::res::LoadIcon(qv::pic::ProgramIcon));
    auto* layout = new QVBoxLayout(Window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(Window.get());
    QFont barFont = bar->font();
    barFont.setPointSize(10);
    bar->setFont(barFont);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Each button shows its picture; its name is the tool tip.
    auto addButton = [bar](int bitmap, const char* name, auto handler) {
        QAction* action = bar->addAction(qv::res::LoadIcon(bitmap), name, handler);
        action->setToolTip(name);
        return action;
    };
    PreviousAction = addButton(24500, "Previous Page", [this] { Previous(); });
    NextAction = addButton(24501, "Next Page", [this] { Next(); });
    bar->addSeparator();
    // An action group is exclusive by default, so one of the two view buttons is checked at a
    // time.
    auto* group = new QActionGroup(bar);
    OnePageAction = addButton(24502, "One Page", [this] { OnePage(); });
    TwoPagesAction = addButton(24503, "Two Pages", [this] { TwoPages(); });
    for (QAction* action : {OnePageAction, TwoPagesAction}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    OnePageAction->setChecked(true);
    bar->addSeparator();
    PageLabel = new QLabel(bar);
    PageLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Room for four-digit page numbers, so the buttons after the label keep their place as the
    // text changes.
    PageLabel->setMinimumWidth(QFontMetrics(barFont).horizontalAdvance("Page 0000 - 0000"));
    bar->addWidget(PageLabel);
    bar->addSeparator();
    addButton(24337, "Print", [this] { Print(); });
    bar->addSeparator();
    addButton(24505, "Done", [this] { Done(); });
    layout->addWidget(bar);
    Area = new TPreviewArea(*this, Window.get());
    layout->addWidget(Area, 1);
    if (mainWindow)
        Window->setGeometry(mainWindow->geometry());
    else
        Window->resize(800, 600);
    // Has to come last, as it uses the actions, the label and the area made above.
    Refresh();
}

TPrintPreviewWin::~TPrintPreviewWin() = default;

int TPrintPreviewWin::GetPageCount() const {
    return Printout.GetPageCount();
}

bool TPrintPreviewWin::CanNext() const {
    // The last page on view decides: with pages 3 - 4 of 4 shown there is no next, though FromPage
    // is only 3.
    int last = TwoShown && SecondPage > 0 ? SecondPage : FromPage;
    return last < GetPageCount();
}

bool TPrintPreviewWin::CanTwoPages() const {
    return !Landscape;
}

void TPrintPreviewWin::Previous() {
    if (!CanPrevious())
        return;
    // The view moves by one page even when two are shown, so 3 - 4 becomes 2 - 3.
    --FromPage;
    if (TwoShown)
        SecondPage = FromPage + 1;
    Refresh();
}

void TPrintPreviewWin::Next() {
    if (!CanNext())
        return;
    ++FromPage;
    // Zero marks the second place as empty when the document ends at FromPage.
    if (TwoShown)
        SecondPage = FromPage + 1 <= GetPageCount() ? FromPage + 1 : 0;
    Refresh();
}

void TPrintPreviewWin::OnePage() {
    TwoShown = false;
    SecondPage = 0;
    Refresh();
}

void TPrintPreviewWin::TwoPages() {
    if (!CanTwoPages() || TwoShown) {
        // Nothing changes, but the click may have altered a button's check mark; Refresh sets it
        // back to the state.
        Refresh();
        return;
    }
    TwoShown = true;
    // On the last page the view steps back to fill both places: from page 5 of 5 it shows 4 - 5.
    if (FromPage < GetPageCount()) {
        SecondPage = FromPage + 1;
    } else if (FromPage >= 2) {
        SecondPage = FromPage;
        --FromPage;
    } else {
        SecondPage = 0; // a one-page document: the second page stays empty
    }
    Refresh();
}

void TPrintPreviewWin::Print() {
    if (PrintDocument)
        PrintDocument();
}

void TPrintPreviewWin::Done() {
    // The same result that RunDefault returns.
    Window->done(IDCANCEL);
}

std::string TPrintPreviewWin::GetPageText() const {
    if (TwoShown && SecondPage > 0)
        return "Page " + std::to_string(FromPage) + " - " + std::to_string(SecondPage);
    return "Page " + std::to_string(FromPage);
}

std::string TPrintPreviewWin::GetCaption() const {
    return Window->windowTitle().toStdString();
}

void TPrintPreviewWin::Refresh() {
    PageLabel->setText(QString::fromStdString(GetPageText()));
    PreviousAction->setEnabled(CanPrevious());
    NextAction->setEnabled(CanNext());
    TwoPagesAction->setEnabled(CanTwoPages());
    // Setting the check marks does not emit the triggered signal the buttons are connected to, so
    // OnePage and TwoPages are not called again from here.
    OnePageAction->setChecked(!TwoShown);
    TwoPagesAction->setChecked(TwoShown);
    Area->update();
}

int TPrintPreviewWin::Execute() {
    // The request refers to this preview and lives only for the length of the modal call.
    TPrintPreviewRequest request(Window->parentWidget(), *this);
    return RunModal(request);
}

int TPrintPreviewRequest::RunDefault() {
    QDialog* window = Preview.GetWindow();
    window->setModal(true);
    window->exec();
    // The result of exec is not used: however the window was closed, the caller gets IDCANCEL.
    // Printing happens through the callback while the preview is open.
    return IDCANCEL;
}
