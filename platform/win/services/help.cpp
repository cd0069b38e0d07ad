#include "platform/win/services/help.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace qv::win {

namespace {

QPointer<QTextBrowser> window;
QPointer<QWidget> owner;
bool nextWithoutActivating = false;

// The window is titled after the page it shows, also after a link was followed.
void showTitle(QTextBrowser& browser) {
    browser.setWindowTitle(browser.documentTitle().isEmpty() ? QStringLiteral("Quarvel Help")
                                                             : browser.documentTitle());
}

bool showPage(const std::string& helpFolder, const QString& page) {
    QDir folder(QString::fromStdString(helpFolder));
    QString path = folder.filePath(page);
    if (!QFileInfo(path).isFile())
        return false;
    if (!window) {
        // A window of the program's main window stays in front of it.
        window = new QTextBrowser(owner);
        if (owner) // a dialog of the main window: the desktop keeps it in front of it
            window->setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint |
                                   Qt::WindowCloseButtonHint);
        window->setAttribute(Qt::WA_DeleteOnClose);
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
    window->show();
    window->raise();
    if (activate)
        window->activateWindow();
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
    delete window.data();
}

QTextBrowser* GetHelpWindow() {
    return window;
}

} // namespace qv::win
