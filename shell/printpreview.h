// TPrintPreviewWin: the modal print preview of a printout, over the main window's place.
// Its tool bar steps through the pages, shows one page or two side by side (two only for an
// upright page), names the pages shown ("Page 1" or "Page 1 - 2"), prints, and closes
// with Done.
#pragma once

#include "platform/owl/modalhook.h"
#include "platform/owl/modalwidget.h"

#include <QRect>

#include <functional>
#include <string>

class QAction;
class QDialog;
class QLabel;
class QPrinter;
class QWidget;
class TLinePrintout;
class TPreviewArea;

class TPrintPreviewWin {
public:
    // `print` prints the document (the tool bar's Print).
    TPrintPreviewWin(QWidget* mainWindow, TLinePrintout& printout, QPrinter& printer,
                     const std::string& caption, std::function<void()> print);
    ~TPrintPreviewWin();

    // Runs the preview through the modal hook until it is closed.
    int Execute();

    void Previous();
    void Next();
    void OnePage();
    void TwoPages();
    void Print();
    void Done();

    bool CanPrevious() const { return FromPage > 1; }
    bool CanNext() const;
    bool CanTwoPages() const;
    int GetFromPage() const { return FromPage; }
    // The second page's number: 0 while it shows an empty page or no second page shows.
    int GetSecondPage() const { return SecondPage; }
    bool ShowsTwoPages() const { return TwoShown; }
    int GetPageCount() const;
    std::string GetPageText() const;
    std::string GetCaption() const;
    QDialog* GetWindow() const { return Window.get(); }
    const TLinePrintout& GetPrintout() const { return Printout; }
    // The sheet of paper in device pixels, and where on it the printout's page stands
    // (inside the page set-up's margins).
    const QRect& GetPaper() const { return Paper; }
    const QRect& GetPrintArea() const { return PrintArea; }

private:
    void Refresh();

    TLinePrintout& Printout;
    std::function<void()> PrintDocument;
    TModalWidget<QDialog> Window;
    TPreviewArea* Area = nullptr;
    QLabel* PageLabel = nullptr;
    QAction* PreviousAction = nullptr;
    QAction* NextAction = nullptr;
    QAction* TwoPagesAction = nullptr;
    QAction* OnePageAction = nullptr;
    int FromPage = 1;
    int SecondPage = 0;
    bool TwoShown = false;
    bool Landscape = false;
    QRect Paper;
    QRect PrintArea;
};

// The modal step of a preview: a test may drive the preview and answer.
class TPrintPreviewRequest : public TModalRequest {
public:
    TPrintPreviewRequest(QWidget* owner, TPrintPreviewWin& preview)
        : TModalRequest(Kind::Dialog, owner), Preview(preview) {}
    int RunDefault() override;

    TPrintPreviewWin& Preview;
};
