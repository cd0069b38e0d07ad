#include "platform/win/services/help.h"

#include "platform/owl/inputdelivery.h"
#include "platform/owl/openingwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>

namespace qv::win {

namespace {

QPointer<QTextBrowser> window;
QPointer<QWidget> owner;
bool nextWithoutActivating = false;

// The shown window is let go at once (the next page opens a new one) and deleted later: a
// close may come in the middle of the delivery of a key or a click aimed at it.
void retire(QTextBrowser* going) {
    if (window == going)
        window = nullptr;
    if (going->isWindow())
        PassKeyboardOnFromClosingWindow(*going); // the keys typed after Esc go on there
    going->hide();
    DeleteWidgetLater(going);
}

// The help window, which goes when it is closed (also by the desktop).
class THelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    // Esc closes it, as it closes the program's other windows in front of the worksheet.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        QTextBrowser::closeEvent(event);
        if (event->isAccepted())
            retire(this);
    }
};

// The window is titled after the page it shows, also after a link was followed.
void showTitle(QTextBrowser& browser) {
    browser.setWindowTitle(browser.documentTitle().isEmpty() ? QStringLiteral("Quarvel Help")
                                                             : browser.documentTitle());
}

// The help window stays in front of the main window; while a dialog holds the program (a
// modal one, whose Help button or F1 asked for the page), it belongs to that dialog instead:
// the window is then shown in front of the dialog and takes the mouse and keys, where the
// dialog would otherwise keep it behind and deaf.
void keepInFront(QTextBrowser& browser) {
    QWidget* holder = QApplication::activeModalWidget();
    if (!holder)
        holder = owner;
    QWindow* front = holder ? holder->window()->windowHandle() : nullptr;
    browser.winId(); // makes the native window, whose owner is set here
    QWindow* handle = browser.windowHandle();
    if (!handle || !front || handle->transientParent() == front)
        return;
    // The desktop reads a window's owner when it is shown.
    if (browser.isVisible())
        browser.hide();
    handle->setTransientParent(front);
}

bool showPage(const std::string& helpFolder, const QString& page) {
    QDir folder(QString::fromStdString(helpFolder));
    QString path = folder.filePath(page);
    if (!QFileInfo(path).isFile())
        return false;
    if (!window) {
        // A window of the program's main window stays in front of it.
        window = new THelpBrowser(owner);
        MarkMadeNow(window);
        if (owner) // a dialog of the main window: the desktop keeps it in front of it
            window->setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint |
                                   Qt::WindowCloseButtonHint);
        window->setOpenExternalLinks(true);
        window->resize(640, 520);
        QTextBrowser* browser = window;
        QObject::connect(browser, &QTextBrowser::sourceChanged, browser,
                         [browser] { showTitle(*browser); });
    }
    window->setSearchPaths({folder.absolutePath()});
    window->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    showTitle(*window);
    const bool activate = !nextWithoutActivating;
    nextWithoutActivating = false;
    window->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    keepInFront(*window);
    window->show();
    window->raise();
    if (activate) {
        window->activateWindow();
        // Shown already, it is not a window that opens: the keys typed after the key that
        // asked for the page go into it all the same.
        NoteWindowComingForward(*window);
    }
    return true;
}

} // namespace

bool ShowHelpTopic(const std::string& helpFolder, int topic) {
    return showPage(helpFolder, QStringLiteral("%1.html").arg(topic));
}

bool ShowHelpContents(const std::string& helpFolder) {
    return showPage(helpFolder, QStringLiteral("index.html"));
}

void SetHelpWindowOwner(QWidget* mainWindow) {
    owner = mainWindow;
}

void ShowNextHelpWithoutActivating() {
    nextWithoutActivating = true;
}

void CloseHelpWindows() {
    if (window)
        retire(window);
}

QTextBrowser* GetHelpWindow() {
    return window;
}

} // namespace qv::win
