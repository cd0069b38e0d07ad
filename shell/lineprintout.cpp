#include "shell/lineprintout.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

constexpr int minimumLinesPerPage = 7;
// The lines of a worksheet page that hold no text: two above the header, the header, one
// below it, and two at the foot.
constexpr int textLineOffset = 4;
constexpr int reservedLines = 6;
constexpr int headerSlot = 2;

int screenDpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

} // namespace

TLinePrintout::TLinePrintout(std::string title, const QFont& screenFont)
    : Title(std::move(title)), ScreenFont(screenFont) {}

void TLinePrintout::SetPrintParams(int width, int height, int dpi) {
    // The font keeps its size on paper: its pixels on the screen become printer pixels.
    double pixels = ScreenFont.pixelSize() > 0 ? ScreenFont.pixelSize()
                                               : ScreenFont.pointSizeF() * screenDpi() / 72.0;
    PrinterFont = ScreenFont;
    PrinterFont.setPixelSize(std::max(1, static_cast<int>(pixels * dpi / screenDpi())));
    QFontMetrics metrics(PrinterFont);
    LineHeight = std::max(1, metrics.lineSpacing());
    Ascent = metrics.ascent();
    PageWidth = width;
    PageHeight = height;
    Pages = Paginate();
    if (Pages.empty())
        Pages.emplace_back();
}

int TLinePrintout::LinesPerPage() const {
    return PageHeight / LineHeight;
}

void TLinePrintout::PrintPage(QPainter& painter, int page) const {
    if (!HasPage(page))
        return;
    painter.save();
    painter.setFont(PrinterFont);
    for (const auto& [slot, text] : GetPage(page).Lines)
        painter.drawText(QPointF(0, slot * LineHeight + Ascent), text);
    painter.restore();
}

bool TLinePrintout::Print(QPrinter& printer) {
    printer.setDocName(QString::fromStdString(Title));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QRect page = painter.viewport();
    SetPrintParams(page.width(), page.height(), printer.resolution());
    int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int last = printer.toPage() > 0 ? std::min(printer.toPage(), GetPageCount()) : GetPageCount();
    for (int n = first; n <= last; ++n) {
        if (n > first)
            printer.newPage();
        PrintPage(painter, n);
    }
    return painter.end();
}

QvdPrintOut::QvdPrintOut(std::string title, const QFont& screenFont, const std::string& text,
                         std::string header)
    : TLinePrintout(std::move(title), screenFont), Text(QString::fromStdString(text)),
      Header(QString::fromStdString(header)) {}

int QvdPrintOut::GetNextLine(int& pos, int& lineEnd) const {
    QFontMetrics metrics(GetPrinterFont());
    const int start = pos;
    int count = 0;
    int at = pos;
    while (true) {
        if (at >= Text.size()) {
            lineEnd = at;
            return count > 0 ? count : -1;
        }
        QChar c = Text[at];
        if (c == '\f') {
            if (count > 0) {
                lineEnd = at;
                return count;
            }
            lineEnd = at + 1;
            return -2;
        }
        if (c == '\r' || c == '\n') {
            ++at;
            if (c == '\r' && at < Text.size() && Text[at] == '\n')
                ++at;
            lineEnd = at;
            return count;
        }
        // A character that does not fit starts the next line; a line takes at least one.
        if (metrics.horizontalAdvance(Text.mid(start, count + 1)) > GetPageWidth()) {
            lineEnd = count > 0 ? at : at + 1;
            return count > 0 ? count : 1;
        }
        ++count;
        ++at;
    }
}

std::vector<TLinePrintout::TPage> QvdPrintOut::Paginate() const {
    const int linesPerPage = std::max(minimumLinesPerPage, LinesPerPage());
    std::vector<TPage> pages;
    int pos = 0;
    bool firstPage = true;
    bool done = false;
    while (!done) {
        TPage& page = pages.emplace_back();
        if (firstPage) {
            if (pos < Text.size() && Text[pos] == '\f') {
                ++pos; // an empty first page; the header comes on the next
                continue;
            }
            page.Lines.emplace_back(headerSlot, Header);
            firstPage = false;
        }
        for (int slot = textLineOffset; slot <= linesPerPage - 3; ++slot) {
            int lineEnd = pos;
            int count = GetNextLine(pos, lineEnd);
            if (count == -1) {
                done = true;
                break;
            }
            if (count == -2) {
                pos = lineEnd;
                done = pos >= Text.size();
                break;
            }
            if (count > 0)
                page.Lines.emplace_back(slot, Text.mid(pos, count));
            pos = lineEnd;
            if (slot == linesPerPage - 3) {
                if (pos < Text.size() && Text[pos] == '\f')
                    ++pos;
                done = pos >= Text.size();
            }
        }
    }
    return pages;
}

TApxPrintout::TApxPrintout(std::string title, const QFont& screenFont,
                           std::vector<std::string> rows)
    : TLinePrintout(std::move(title), screenFont), Rows(std::move(rows)) {}

std::vector<TLinePrintout::TPage> TApxPrintout::Paginate() const {
    const int rowsPerPage = std::max(1, LinesPerPage());
    std::vector<TPage> pages;
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        int slot = static_cast<int>(row % rowsPerPage);
        if (slot == 0)
            pages.emplace_back();
        pages.back().Lines.emplace_back(slot, QString::fromStdString(Rows[row]));
    }
    return pages;
}
