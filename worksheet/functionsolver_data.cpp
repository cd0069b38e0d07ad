// The function solver's data list files: loading a list (with the choice of a column for
// files of several columns), appending to or replacing the values, and saving the values
// one a line, indented by six blanks in a ".prn" file.
#include "worksheet/functionsolver.h"

#include "engine/parser.h"
#include "numerics/dynamicarray.h"
#include "platform/owl/commondialogs.h"
#include "platform/win/profile/filestore.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "worksheet/documentwindow.h"
#include "worksheet/selectdatacolumndialog.h"
#include "worksheet/solveredit.h"

#include <cerrno>
#include <filesystem>

namespace {

// One set of flags serves both file dialogs: the must-exist flags matter when a file is opened,
// the overwrite prompt when one is saved.
constexpr unsigned long kFileFlags =
    OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// Clears a flag when it goes out of scope.
class TRunningMark {
public:
    // The flag is held by reference, so it must outlive the mark. The destructor sets it to false
    // rather than to its earlier value, so two marks on one flag must not be nested.
    explicit TRunningMark(bool& flag) : Flag(flag) { Flag = true; }
    ~TRunningMark() { Flag = false; }
    TRunningMark(const TRunningMark&) = delete;
    TRunningMark& operator=(const TRunningMark&) = delete;

private:
    bool& Flag;
};

} // namespace

void TFunctionSolverDialog::BNClickedLoadDataFile() {
    TOpenSaveDialog::TData data(
        kFileFlags,
        "Text Files (MS-DOS) (*.txt)|*.txt|Text (Tab Delimited) (*.txt)|*.txt|CSV (MS-DOS) "
        "(*.csv)|*.csv|CSV (Comma Delimited) (*.csv)|*.csv|Formatted Text (Space Delimited) "
        "(*.prn)|*.prn|All Files (*.*)|*.*|",
        nullptr, "txt");
    int result;
    {
        // The inner block ends the mark as soon as the dialog returns, so FileDialogRunning is
        // already false when the question below is asked.
        TRunningMark running(FileDialogRunning);
        result = TFileOpenDialog(this, data, 0, "Load Data File").Execute();
    }
    // The file dialog and the question may let in a command that closes the solver.
    if (result != IDOK || !IsWindow())
        return;
    bool replace = false;
    // An empty list needs no question: replace stays false, and appending to nothing gives the
    // same values. Any answer but Yes replaces the list.
    if (CountValues() > 0)
        replace = Say(qv::str::WouldLikeAddNewDataValues, qv::str::FunctionSolver,
                      MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO) != IDYES;
    if (IsWindow())
        LoadDataFile(data.FileName, replace);
}

void TFunctionSolverDialog::LoadDataFile(const std::string& path, bool replace) {
    Parser* parser = GetParser();
    if (!parser)
        return;
    DynArray<std::string, 10> items;
    const int columns = parser->get_file_data(items, path, -1);
    std::vector<std::string> loaded;
    for (int slot = 0; slot < items.capacity; ++slot)
        if (items.items[static_cast<std::size_t>(slot)])
            loaded.push_back(*items.items[static_cast<std::size_t>(slot)]);
    // Values has not been touched yet, so a file that yields nothing leaves the present list as it
    // was.
    if (columns < 1 || loaded.empty())
        return;
    if (columns > 1) {
        TSelDataColDialog dialog(this, columns);
        // The dialog lives on the stack, so the pointer that GetColumnDialog hands out is cleared
        // as soon as Execute returns.
        ColumnDialog = &dialog;
        const int result = dialog.Execute();
        ColumnDialog = nullptr;
        if (result != IDOK || !IsWindow())
            return;
        // The values arrive row by row, so value i belongs to column i % columns + 1. With 3
        // columns and column 2 chosen, the values at 1, 4 and 7 are kept. A column of 0 or less
        // keeps the values of every column.
        if (const int column = dialog.GetSelectColumn(); column > 0) {
            std::vector<std::string> chosen;
            for (std::size_t i = 0; i < loaded.size(); ++i)
                if (static_cast<int>(i % static_cast<std::size_t>(columns)) + 1 == column)
                    chosen.push_back(loaded[i]);
            loaded = std::move(chosen);
        }
    }
    if (replace) {
        ScrollPos = 0;
        Values.clear();
        Boxes[0]->SetFocus();
    }
    // Empty positions at the end are dropped so that the loaded values follow the last filled one;
    // gaps further up stay. For "3", "", "5", "", "" the first loaded value goes to position 3,
    // and the view moves there.
    while (!Values.empty() && Values.back().empty())
        Values.pop_back();
    const int first = static_cast<int>(Values.size());
    Values.insert(Values.end(), loaded.begin(), loaded.end());
    DataSaved = false;
    InsertFunctionParameters(replace ? 0 : first);
}

void TFunctionSolverDialog::InsertFunctionParameters(int position) {
    ScrollPos = position;
    MoveListTypeParameterControls(position);
}

// False stands for an empty list, a cancelled dialog and a failed write alike. DataSaved is set
// only after the write succeeded, so after any of these the list still counts as unsaved.
bool TFunctionSolverDialog::BNClickedSaveDataFile() {
    if (CountValues() == 0 || !Hub)
        return false;
    TOpenSaveDialog::TData data(kFileFlags,
                                "Text (Tab Delimited) (*.txt)|*.txt|CSV (Comma Delimited) "
                                "(*.csv)|*.csv|Formatted Text (Space Delimited) (*.prn)|*.prn|",
                                nullptr, "txt");
    int result;
    {
        TRunningMark running(FileDialogRunning);
        result = TFileSaveDialog(this, data, 0, "Save Data File").Execute();
    }
    if (result != IDOK)
        return false;
    if (const std::string failure = SaveDataFile(data.FileName); !failure.empty()) {
        if (App)
            App->DispMessageBox(this, failure.c_str(), qv::str::FunctionSolver,
                                MB_TASKMODAL | MB_ICONEXCLAMATION);
        return false;
    }
    DataSaved = true;
    return true;
}

// Writes the file without touching DataSaved, which is left to the caller. An empty path gives the
// notice for EINVAL before any file is tried.
std::string TFunctionSolverDialog::SaveDataFile(const std::string& path) const {
    if (path.empty())
        return qv::win::notWrittenText(path, EINVAL);
    // The kind of file is its extension, whatever the folders of its path hold.
    const bool indented = std::filesystem::path(path).extension() == ".prn";
    std::string text;
    // Empty positions are skipped, so gaps close up: "3", "", "5" is written as two lines.
    for (const std::string& value : Values)
        if (!value.empty())
            text += (indented ? "      " : "") + value + "\r\n";
    const int error = qv::win::replaceUserFile(path, {text});
    return error == 0 ? std::string() : qv::win::notWrittenText(path, error);
}
