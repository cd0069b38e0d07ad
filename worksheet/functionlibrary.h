// TFunctionLibraryDialog: browses the functions a document can call: the built-in
// functions and constants by category, and the functions of the shipped and the user's
// library files. It shows the chosen entry's prototype and description, inserts the
// prototype into the math editor, a tool page or the Graph Setup Functions page, opens
// the function solver for it, and opens the user's library file for editing.
#pragma once

#include "qvcommon/functionfiles.h"
#include "resources/worksheetids.h"
#include "worksheet/companiondialog.h"

#include <optional>
#include <string>
#include <vector>

class Parser;
class TButton;
class TEdit;
class TFunctionSolverDialog;
class TListBox;
class TStatic;

class TFunctionLibraryDialog : public TCompanionDialog {
public:
    TFunctionLibraryDialog(TWindow* opener, TWorksheetHub* hub,
                           TResId resId = qv::dlg::FunctionLibrary, TModule* module = nullptr);
    ~TFunctionLibraryDialog() override;

    // The document window already asked whether the solver's data list is to be saved.
    void SetSaveQuestionAsked(bool asked) { SaveQuestionAsked = asked; }
    TFunctionSolverDialog* GetFunctionSolver() const { return FunctionSolver; }
    TListBox* GetCategoryList() const { return TypeList; }
    TListBox* GetNameList() const { return NameList; }
    TEdit* GetSearchBox() const { return SearchBox; }
    std::string GetPrototypeText() const;
    std::string GetDescriptionText() const;

    void CmEditUserLibrary();
    void CmCopyFunction();
    void CmBackToFunction();
    void CmSolveFunction();
    void NotifySearchFunction();
    void NotifyTypeSelection();
    void NotifyNameSelection();
    void CmHelpFunction();
    void CmHelpKey();
    void Destroy(int retVal = IDCANCEL) override;

protected:
    void SetupWindow() override;

private:
    Parser* GetParser() const;
    VarFunIniFile* LibraryFile(bool user) const;
    void LoadInternalFunctionCatagories();
    void LoadLibraryFunctionCatagories();
    void LoadFunctionNames();
    void LoadFunctionInfo();
    // What the library file holds as the document's parser last read it (nothing without
    // one): listing a category's names and showing a function read no file.
    const VarFunIniFile::LibraryContents& Library(bool user) const;
    // Shows the library files as they are on disk when the user comes back to the dialog
    // (opening it, choosing a category, searching from another one): a file changed since
    // it was read, the user's library edited through Edit F[x] above all, is read again,
    // and the categories are listed anew when the files' categories changed. An unchanged
    // file is not read again.
    void RefreshLibraries();
    // Looks the function up in one library file: its prototype and its description, from
    // the selected category when it holds the function, else from the first that does.
    // True when found.
    bool LoadLibraryFunctionInfo(const VarFunIniFile::LibraryContents& library,
                                 const std::string& name, std::string& description);
    void InsertFunctionPrototype(const std::string& text, std::size_t width);
    void ShowHelpButton(bool show);
    void SelectParameterText(const std::string& inserted);
    void UpdateBackButton();
    bool IsGraphFunctionsPageShown() const;

    bool SaveQuestionAsked = false;
    TFunctionSolverDialog* FunctionSolver = nullptr;
    bool NameSelected = false;
    bool CategorySelected = false;
    std::string SelectedCategory;
    std::string Prototype;   // the entry's prototype as the tables hold it
    bool IsConstant = false; // the entry shown is a constant
    // The categories of both library files (the shipped one's first) that the category
    // list shows; none before the list is first filled.
    std::optional<std::vector<std::string>> ListedLibraryCategories;

    TEdit* SearchBox;
    TButton* BackButton;
    TListBox* TypeList;
    TListBox* NameList;
    TStatic* PrototypeStatic;
    TStatic* DescriptionStatic;
    TButton* HelpButton;
    TButton* SolveButton;

    DECLARE_RESPONSE_TABLE(TFunctionLibraryDialog);
};
