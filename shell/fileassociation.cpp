/*
 * Registers documents and their program with the desktop through four files in the user's data
 * home. WriteFileAssociation builds the wanted content of each in memory and hands it to
 * ensureFile, which leaves a file alone when its content already matches. FileAssociationFiles
 * names the same four paths, and RemoveFileAssociation deletes what it lists, so a file added to
 * one must be added to the other.
 */
#include "shell/fileassociation.h"

#include "platform/win/profile/filestore.h"
#include "platform/win/profile/userfolders.h"
#include "resources/icons.h"
#include "resources/pictureids.h"

#include <QBuffer>
#include <QByteArray>
#include <QPixmap>

#include <cstdio>

namespace {

std::string mimePackagePath() {
    return qv::win::userDataHome() + "/mime/packages/quarvel-document.xml";
}
std::string desktopEntryPath() {
    return qv::win::userDataHome() + "/applications/quarvel.desktop";
}
std::string programIconPath() {
    return qv::win::userDataHome() + "/icons/hicolor/32x32/apps/quarvel.png";
}
// The base name is the MIME type with its slash turned into a dash, and it must stay equal to the
// icon name in mimePackage.
std::string documentIconPath() {
    return qv::win::userDataHome() +
           "/icons/hicolor/32x32/mimetypes/application-x-quarvel-document.png";
}

std::string mimePackage() {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           DocumentMimeType +
           "\">\n"
           "    <comment>Quarvel Document</comment>\n"
           "    <icon name=\"application-x-quarvel-document\"/>\n"
           "    <glob pattern=\"*.qvd\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

// The program's path as one argument of the entry's Exec key: quoted, with the
// characters the key reserves escaped.
std::string quotedExec(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += "\\\\";
        quoted += c;
    }
    return quoted + "\"";
}

std::string desktopEntry(const std::string& programPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Quarvel\n"
           "Comment=Mathematics workbench\n"
           "Exec=" +
           quotedExec(programPath) +
           " %f\n"
           "Icon=quarvel\n"
           "Terminal=false\n"
           "Categories=Education;Science;Math;\n"
           "MimeType=" +
           DocumentMimeType + ";\n";
}

std::string iconBytes(int iconId) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding into memory gives ensureFile bytes it can compare with the file on disk.
    qv::res::LoadBitmap(iconId).save(&buffer, "PNG");
    return bytes.toStdString();
}

bool ensureFile(const std::string& path, const std::string& content) {
    std::optional<std::string> present = qv::win::readWholeFile(path);
    if (present && *present == content)
        return true;
    // The folder is made first, and without it no write is tried; a result of 0 counts as success.
    return qv::win::makeFolders(qv::win::folderOf(path)) &&
           qv::win::replaceFileContent(path, content) == 0;
}

} // namespace

std::vector<std::string> FileAssociationFiles() {
    return {mimePackagePath(), desktopEntryPath(), programIconPath(), documentIconPath()};
}

bool WriteFileAssociation(const std::string& programPath) {
    bool ok = ensureFile(mimePackagePath(), mimePackage());
    // The call stands before ok, so && cannot skip it: after one failure the remaining files are
    // still tried and the result stays false.
    ok = ensureFile(desktopEntryPath(), desktopEntry(programPath)) && ok;
    ok = ensureFile(programIconPath(), iconBytes(qv::pic::ProgramIcon)) && ok;
    return ensureFile(documentIconPath(), iconBytes(qv::pic::DocumentIcon)) && ok;
}

void RemoveFileAssociation() {
    // The result of a removal is ignored, so a file already gone does not stop the rest; the
    // folders stay.
    for (const std::string& path : FileAssociationFiles())
        std::remove(path.c_str());
}
