#include "help.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace qv::win {

namespace {

QPointer<QTextBrowser> window;

bool showPage(const std::string& helpFolder, const QString& page) {
    QDir folder(QString::fromStdString(helpFolder));
    QString path = folder.filePath(page);
    if (!QFileInfo(path).isFile())
        return false;
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setOpenExternalLinks(true);
        window->resize(640, 520);
    }
    window->setSearchPaths({folder.absolutePath()});
    window->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    window->setWindowTitle(window->documentTitle().isEmpty() ? QStringLiteral("Quarvel Help")
                                                             : window->documentTitle());
    window->show();
    window->raise();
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

void CloseHelpWindows() {
    delete window.data();
}

QTextBrowser* GetHelpWindow() {
    return window;
}

} // namespace qv::win
