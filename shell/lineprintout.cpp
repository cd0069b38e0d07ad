#include "shell/lineprintout.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

constexpr int minimumLinesPerPage = 7;
// The lines of a worksheet page that hold no text: two above the header, the header, one
// below it, and two at the foot.
constexpr int textLineOffset = 4;
constexpr int reservedLines = 6;
constexpr int headerSlot = 2;

bool endsLine(QChar c) {
    return c == '\f' || c == '\r' || c == '\n';
}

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
      Header(QString::fromStdString(header)), CharacterStart(Text.size() + 1, false) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, Text);
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary())
        CharacterStart[at] = true;
}

int QvdPrintOut::NextCharacterEnd(int at) const {
    // Line ends always stand alone as characters, so a character never reaches past one.
    if (at >= Text.size() || endsLine(Text[at]))
        return at;
    do
        ++at;
    while (at < Text.size() && !CharacterStart[at]);
    return at;
}

int QvdPrintOut::GetNextLine(int& pos, int& lineEnd) const {
    const int start = pos;
    // The ends of the line's characters, found only as far as the search needs them: a
    // line of the text can be far longer than a printed line.
    std::vector<int> ends;
    auto reach = [&](int count) {
        while (static_cast<int>(ends.size()) < count) {
            int from = ends.empty() ? start : ends.back();
            int end = NextCharacterEnd(from);
            if (end == from)
                break;
            ends.push_back(end);
        }
    };
    QFontMetrics metrics(GetPrinterFont());
    auto fits = [&](int count) {
        return metrics.horizontalAdvance(Text.mid(start, ends[count - 1] - start)) <=
               GetPageWidth();
    };
    // A longer beginning of a line is never narrower, so the most characters that fit are
    // found by doubling the count until it is too many, then halving the gap. Measuring
    // every beginning in turn costs the square of the line's length, which a line of
    // thousands of combining accents makes minutes.
    int fitting = 0;
    int tooMany = 0;
    for (int probe = 1; tooMany == 0; probe *= 2) {
        reach(probe);
        int count = std::min(probe, static_cast<int>(ends.size()));
        if (count == fitting)
            break; // the whole line fits
        (fits(count) ? fitting : tooMany) = count;
    }
    if (tooMany > 0) {
        while (tooMany - fitting > 1) {
            int middle = (fitting + tooMany) / 2;
            (fits(middle) ? fitting : tooMany) = middle;
        }
        // A character that does not fit starts the next line; a line takes at least one.
        lineEnd = ends[std::max(fitting, 1) - 1];
        return lineEnd - start;
    }
    int at = ends.empty() ? start : ends.back();
    const int count = at - start;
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
    ++at;
    if (c == '\r' && at < Text.size() && Text[at] == '\n')
        ++at;
    lineEnd = at;
    return count;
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
