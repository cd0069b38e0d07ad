/*
 * Keeps a newest-first list of file names and turns it into menu entries. The constructor loads
 * and trims the list and registers the object as the one GetInstance returns; each later change to
 * the list is written back through Store. FillMenu builds one action per file from GetMenuLabels
 * and gives it a command id that encodes its position. IsRecentFileCommand and GetMenuText turn
 * such an id back into a file, so a menu has to be filled again after the list changes, or its ids
 * point at other files.
 */
#include "platform/owl/recentfiles.h"

#include "platform/owl/menu.h"
#include "resources/commandids.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace {
TRecentFiles* instance = nullptr;
constexpr const char* recentProperty = "qvRecentFile";

// The number in front of an entry, with its key: 1 to 9, then 0 for the tenth ("10" with
// the 0 as key), so that no two entries share a key.
QString entryNumber(std::size_t index) {
    // Index 0 gives "&1" and index 8 gives "&9"; index 10 gives "11" with no key.
    if (index < 9)
        return QStringLiteral("&%1").arg(index + 1);
    if (index == 9)
        return QStringLiteral("1&0");
    return QString::number(index + 1);
}
} // namespace

// The size is held between 1 and RecentFileCount, so that every position has a command id of its
// own. A stored list that is too long loses its oldest entries, at the end.
TRecentFiles::TRecentFiles(int maxFiles, TStore store)
    : MaxFiles(std::clamp(maxFiles, 1, qv::cmd::RecentFileCount)),
      StoreFunctions(std::move(store)) {
    if (StoreFunctions.Load)
        Files = StoreFunctions.Load();
    if (static_cast<int>(Files.size()) > MaxFiles)
        Files.resize(MaxFiles);
    instance = this;
}

// A list made later may have taken over the registration; it then stays in place.
TRecentFiles::~TRecentFiles() {
    if (instance == this)
        instance = nullptr;
}

TRecentFiles* TRecentFiles::GetInstance() {
    return instance;
}

// With four places, A B C D becomes C A B D when C is saved, and E A B C when E is saved. Names
// are compared as exact strings, so two spellings of one path are two entries.
void TRecentFiles::SaveMenuChoice(const char* fileName) {
    if (!fileName || !*fileName)
        return;
    std::erase(Files, std::string(fileName));
    Files.insert(Files.begin(), fileName);
    if (static_cast<int>(Files.size()) > MaxFiles)
        Files.resize(MaxFiles);
    Store();
}

// The store is written only when an entry was really removed.
void TRecentFiles::RemoveMenuChoice(const char* fileName) {
    if (fileName && std::erase(Files, std::string(fileName)))
        Store();
}

void TRecentFiles::Store() const {
    if (StoreFunctions.Save)
        StoreFunctions.Save(Files);
}

bool TRecentFiles::IsRecentFileCommand(int commandId) const {
    int index = commandId - qv::cmd::RecentFile0;
    return index >= 0 && index < static_cast<int>(Files.size());
}

std::string TRecentFiles::GetMenuText(int commandId) const {
    return IsRecentFileCommand(commandId) ? Files[commandId - qv::cmd::RecentFile0] : std::string();
}

std::vector<std::string> TRecentFiles::GetMenuLabels() const {
    std::vector<QString> names;
    for (const std::string& file : Files)
        names.push_back(QFileInfo(QString::fromStdString(file)).fileName());
    const QString home = QDir::homePath();
    std::vector<std::string> labels;
    for (size_t i = 0; i < Files.size(); ++i) {
        QString label = names[i];
        if (std::count(names.begin(), names.end(), names[i]) > 1) {
            QString folder = QFileInfo(QString::fromStdString(Files[i])).absolutePath();
            // The slash keeps a sibling out: with the home /home/u, /home/u/doc becomes ~/doc but
            // /home/u2 stays whole.
            if (folder == home || folder.startsWith(home + '/'))
                folder = '~' + folder.mid(home.size());
            label += QStringLiteral(" (%1)").arg(folder);
        }
        labels.push_back(label.toStdString());
    }
    return labels;
}

void TRecentFiles::FillMenu(QMenu* menu, int beforeCommand, std::function<void(int)> choose) const {
    // actions() returns a copy of the list, so removing entries does not disturb the loop.
    // deleteLater keeps an action alive when the refill runs from its own triggered signal.
    for (QAction* action : menu->actions())
        if (action->property(recentProperty).toBool()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    QAction* before = nullptr;
    for (QAction* action : menu->actions())
        if (CommandIdOf(action) == beforeCommand)
            before = action;
    QList<QAction*> added;
    const std::vector<std::string> labels = GetMenuLabels();
    for (size_t i = 0; i < Files.size(); ++i) {
        QString label = QString::fromStdString(labels[i]);
        label.replace('&', QStringLiteral("&&")); // a name's "&" is no shortcut
        auto* action = new QAction(QStringLiteral("%1 %2").arg(entryNumber(i), label), menu);
        action->setProperty("qvCommand", qv::cmd::RecentFile0 + static_cast<int>(i));
        action->setToolTip(QString::fromStdString(Files[i]));
        QObject::connect(action, &QAction::triggered,
                         [choose, id = qv::cmd::RecentFile0 + static_cast<int>(i)] {
                             if (choose)
                                 choose(id);
                         });
        added << action;
    }
    if (!added.isEmpty()) {
        auto* separator = new QAction(menu);
        separator->setSeparator(true);
        added << separator;
    }
    for (QAction* action : added) {
        // The separator is marked too, so the next fill removes it with the entries. Inserting
        // each before the same action keeps their order; a null one appends.
        action->setProperty(recentProperty, true);
        menu->insertAction(before, action);
    }
}
