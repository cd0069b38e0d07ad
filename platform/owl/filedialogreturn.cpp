#include "platform/owl/filedialogreturn.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class TReturnOpensTypedName : public QObject {
public:
    TReturnOpensTypedName(QFileDialog& dialog, QLineEdit& name)
        : QObject(&dialog), Dialog(dialog), Name(name) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        QAbstractItemView* candidates = Name.completer() ? Name.completer()->popup() : nullptr;
        const bool listOpen = candidates && candidates->isVisible();
        // A candidate chosen in the list: Return takes it, as the list has it.
        if (listOpen && candidates->currentIndex().isValid())
            return false;
        const QString typed = Name.text().trimmed();
        if (typed.isEmpty() || !QFileInfo::exists(Dialog.directory().filePath(typed)))
            return false;
        if (listOpen)
            candidates->hide();
        // The dialog's own acceptance (reached through its base, where it is public)
        // opens a file, or a folder's list, and checks the name against the folder.
        static_cast<QDialog&>(Dialog).accept();
        return true;
    }

private:
    QFileDialog& Dialog;
    QLineEdit& Name;
};

} // namespace

void LetReturnOpenTypedNames(QFileDialog& dialog) {
    // The dialog drawn by Qt names its file name field; a desktop's own dialog has none.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name)
        return;
    auto* filter = new TReturnOpensTypedName(dialog, *name);
    name->installEventFilter(filter);
    // The list of candidates takes the keys while it is open; the completer watches it
    // too, and a filter installed later sees a key first.
    if (QCompleter* completer = name->completer())
        completer->popup()->installEventFilter(filter);
}
