/*
 * Passes open requests and clipboard work on to Qt. An installed opener takes over every open
 * request before the path or address is even looked at; clipboard calls have no such replacement
 * and need the running QGuiApplication.
 */
#include "platform/win/services/desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace qv::win {

namespace {

DesktopOpener& installedOpener() {
    static DesktopOpener opener;
    return opener;
}

} // namespace

DesktopOpener SetDesktopOpener(DesktopOpener opener) {
    // Moving from a std::function leaves its content unspecified, so the slot counts as set again
    // only after the next assignment.
    DesktopOpener previous = std::move(installedOpener());
    installedOpener() = std::move(opener);
    return previous;
}

bool OpenWithDesktop(const std::string& pathOrAddress) {
    if (installedOpener())
        return installedOpener()(pathOrAddress);
    QString target = QString::fromStdString(pathOrAddress);
    // An existing file wins over reading the text as an address, and a relative path is made
    // absolute first.
    QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath())
                                         : QUrl(target, QUrl::StrictMode);
    return url.isValid() && !url.isEmpty() && QDesktopServices::openUrl(url);
}

void SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string GetClipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

bool ClipboardHasText() {
    // The clipboard may have no data object to offer, hence the null check.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

void SetClipboardImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

} // namespace qv::win
