// TRecentFiles: the most-recently-used file list of the File menu. The newest file comes
// first; a file already listed moves to the top; the list keeps at most its size. The
// entries are shown before the File menu's Exit item as the commands RecentFile0 ...; a
// store given by the program keeps them between runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QMenu;

class TRecentFiles {
public:
    struct TStore {
        std::function<std::vector<std::string>()> Load;
        std::function<void(const std::vector<std::string>&)> Save;
    };

    explicit TRecentFiles(int maxFiles = 4, TStore store = {});
    virtual ~TRecentFiles();

    // The list that menus show (one per program; null when none exists).
    static TRecentFiles* GetInstance();

    void SaveMenuChoice(const char* fileName);
    void RemoveMenuChoice(const char* fileName);
    // The file of a recent-file command, or empty.
    std::string GetMenuText(int commandId) const;
    bool IsRecentFileCommand(int commandId) const;
    const std::vector<std::string>& GetFiles() const { return Files; }
    // What the menu shows of each file: its name, followed by its folder (the home folder
    // written "~") where another listed file has the same name.
    std::vector<std::string> GetMenuLabels() const;

    // Puts the entries into `menu` before the action of `beforeCommand` (the end when the
    // menu has none), replacing those put there before; choosing one calls `choose` with
    // its command id.
    void FillMenu(QMenu* menu, int beforeCommand, std::function<void(int)> choose) const;

private:
    void Store() const;
    int MaxFiles;
    TStore StoreFunctions;
    std::vector<std::string> Files;
};
