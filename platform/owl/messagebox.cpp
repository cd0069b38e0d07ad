#include "platform/owl/messagebox.h"

#include "platform/owl/modalwidget.h"
#include "platform/owl/owldefinitions.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>

namespace {

QMessageBox::Icon iconFor(unsigned flags) {
    switch (flags & 0xF0u) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons buttonsFor(unsigned flags) {
    switch (flags & 0x0Fu) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

// The button after the first, the default one under MB_DEFBUTTON2.
QMessageBox::StandardButton secondButtonFor(unsigned flags) {
    switch (flags & 0x0Fu) {
    case MB_OKCANCEL:
        return QMessageBox::Cancel;
    case MB_YESNOCANCEL:
    case MB_YESNO:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

int answerFor(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

// A text taller than half the screen (the list of what a damaged file lost, say) would
// make a box whose buttons lie off the screen, and laying out tens of thousands of lines
// in a label takes many seconds. Such a text is shown in a scrolling view of at most half
// the screen in the label's place; the label keeps the text, so the box still answers it.
// A text that wraps does so at a width the box keeps (about 80 average characters, at
// most half the screen), and its height is measured as the label lays it out in that
// width: lines without a blank break anywhere, and wide letters make more lines.
void FitTextToScreen(QMessageBox& box, const QString& text) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (grid == nullptr || label == nullptr || screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    const QFontMetrics metrics(label->font());
    const int tallest = available.height() / 2;
    const int width = std::min(metrics.averageCharWidth() * 80, available.width() / 2);
    // Beyond this many characters the text cannot fit in half a screen, however it wraps:
    // it is not laid out at all.
    const qsizetype mostCharacters =
        static_cast<qsizetype>(tallest / std::max(1, metrics.lineSpacing()) + 1) *
        (width / std::max(1, metrics.horizontalAdvance(QLatin1Char('.'))) + 1);
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    bool fits = text.size() <= mostCharacters && lines * metrics.lineSpacing() <= tallest;
    if (fits) {
        label->setWordWrap(true);
        bool wraps = false;
        for (const QString& line : text.split(QLatin1Char('\n')))
            wraps = wraps || metrics.horizontalAdvance(line) > width;
        if (wraps)
            label->setFixedWidth(width);
        // The label breaks lines between words only: a word wider than the box (a long path,
        // a run of digits) would be cut off, where the scrolling view breaks it anywhere.
        const QRect laidOut =
            metrics.boundingRect(QRect(0, 0, width, tallest), Qt::TextWordWrap, text);
        fits = laidOut.width() <= width && label->heightForWidth(width) <= tallest;
    }
    if (fits)
        return;
    auto* view = new QPlainTextEdit(&box);
    view->setObjectName(QStringLiteral("messageText"));
    view->setReadOnly(true);
    view->setPlainText(text);
    view->setMinimumSize(width, tallest);
    delete grid->replaceWidget(label, view);
    label->hide();
}

} // namespace

void PrepareMessageBox(QMessageBox& box) {
    // A fixed-size dialog with a title and a close box: window managers then offer
    // neither minimise nor maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setSizeGripEnabled(false);
}

int TMessageBoxRequest::RunDefault() {
    TModalWidget<QMessageBox> box(iconFor(Flags), QString::fromStdString(Caption),
                                  QString::fromStdString(Text), buttonsFor(Flags), GetOwner());
    // A message is text: a file name or a server's reply that looks like markup stays as
    // it is written.
    box->setTextFormat(Qt::PlainText);
    // Closing a box that has a Cancel button answers Cancel; one without answers its
    // only or last button, as the desktop's own boxes do.
    if ((Flags & 0x0Fu) == MB_YESNO)
        box->setEscapeButton(QMessageBox::No);
    // A question whose Yes loses something (a file replaced) makes No its default button:
    // an Enter typed ahead then keeps what is there.
    if (Flags & MB_DEFBUTTON2)
        if (const QMessageBox::StandardButton second = secondButtonFor(Flags);
            second != QMessageBox::NoButton)
            box->setDefaultButton(second);
    PrepareMessageBox(*box);
    FitTextToScreen(*box, QString::fromStdString(Text));
    const int button = box->exec();
    // A box whose owner went away while it was shown was not answered.
    return box ? answerFor(button) : IDCANCEL;
}

int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                   unsigned flags) {
    TMessageBoxRequest request(owner, text, caption, flags);
    return RunModal(request);
}
