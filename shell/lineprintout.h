// TLinePrintout: a printout whose pages are lines of text at fixed line slots, in the
// printer's font. The whole text is laid out into pages before anything prints, so the
// page count is exact and a print or a preview of page n always shows the same lines.
// Its kinds: the worksheet text (QvdPrintOut) and the rows of a list pane (TApxPrintout).
#pragma once

#include <QFont>
#include <QString>

#include <string>
#include <vector>

class QPainter;
class QPrinter;

class TLinePrintout {
public:
    struct TPage {
        // Each line with its slot: it is drawn at y = slot x line height.
        std::vector<std::pair<int, QString>> Lines;
    };

    // `screenFont` is the font as the window shows it; it is scaled for the page.
    TLinePrintout(std::string title, const QFont& screenFont);
    virtual ~TLinePrintout() = default;

    const std::string& GetTitle() const { return Title; }

    // Lays the pages out for a page of `width` by `height` device pixels at `dpi` dots per
    // inch.
    void SetPrintParams(int width, int height, int dpi);
    int GetPageCount() const { return static_cast<int>(Pages.size()); }
    bool HasPage(int page) const { return page >= 1 && page <= GetPageCount(); }
    const TPage& GetPage(int page) const { return Pages.at(page - 1); }
    // Draws page `page` (from 1) with the painter's coordinates in device pixels.
    void PrintPage(QPainter& painter, int page) const;
    // Prints the printer's page range (all pages when it names none); false when the
    // printer could not start.
    bool Print(QPrinter& printer);

    const QFont& GetPrinterFont() const { return PrinterFont; }
    int GetLineHeight() const { return LineHeight; }
    int GetPageWidth() const { return PageWidth; }
    int GetPageHeight() const { return PageHeight; }

protected:
    // Builds the pages; the font, the line height and the page size are set.
    virtual std::vector<TPage> Paginate() const = 0;
    // The lines a page of the current height holds.
    int LinesPerPage() const;

private:
    std::string Title;
    QFont ScreenFont;
    QFont PrinterFont;
    int LineHeight = 1;
    int Ascent = 0;
    int PageWidth = 0;
    int PageHeight = 0;
    std::vector<TPage> Pages;
};

// The worksheet text under its header line: a page holds (lines per page - 6) text lines,
// from slot 4; the header stands in slot 2 of the first page. Long lines wrap at the
// character that no longer fits the page width; a form feed starts a new page. A character
// here is what the user sees as one: a letter with its combining accents, or a surrogate
// pair, is never split over two lines.
class QvdPrintOut : public TLinePrintout {
public:
    QvdPrintOut(std::string title, const QFont& screenFont, const std::string& text,
                std::string header);

    // The characters of the next line from `pos` (the line end consumed): the count of
    // characters to print, -1 at the end of the text, -2 for a form feed at the line's start.
    int GetNextLine(int& pos, int& lineEnd) const;

protected:
    std::vector<TPage> Paginate() const override;

private:
    // Where the character after `at` ends; `at` itself at a line end or the text's end.
    int NextCharacterEnd(int at) const;

    QString Text;
    QString Header;
    // For each position of the text: whether a character starts there.
    std::vector<bool> CharacterStart;
};

// The rows of a list pane, one per line from the top of the page.
class TApxPrintout : public TLinePrintout {
public:
    TApxPrintout(std::string title, const QFont& screenFont, std::vector<std::string> rows);

protected:
    std::vector<TPage> Paginate() const override;

private:
    std::vector<std::string> Rows;
};
