/*
 * Gives a file dialog an icon provider that finds a file's icon and type from its extension in the
 * MIME database. Anything that is not a regular file, such as a folder, goes to Qt's own provider.
 */
#include "platform/owl/filedialogkinds.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

class TKindsByName : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::icon(info);
        const QIcon themed = QIcon::fromTheme(mimeType(info).iconName());
        // A theme may have no icon for the type; Qt's generic file icon is then asked for by kind,
        // without the file.
        return themed.isNull() ? QFileIconProvider::icon(File) : themed;
    }
    QString type(const QFileInfo& info) const override {
        return info.isFile() ? mimeType(info).comment() : QFileIconProvider::type(info);
    }

private:
    static QMimeType mimeType(const QFileInfo& info) {
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }
};

} // namespace

void LetFileDialogTellKindsByName(QFileDialog& dialog) {
    // One for every dialog, kept to the end: a dialog does not own its provider.
    static auto* provider = new TKindsByName;
    dialog.setIconProvider(provider);
}
