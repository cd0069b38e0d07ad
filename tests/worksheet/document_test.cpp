// Worksheet documents saved, closed and opened again, the questions before a document
// closes, and the text of an editor pane that was closed and opened again.
#include "resources/commandids.h"
#include "tests/worksheet/worksheetfixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <filesystem>
#include <string>

namespace {

namespace cmd = qv::cmd;

using Document = WorksheetTest;

bool saveEnabled(TZentorMathEditorWindow& editor) {
    TCommandEnabler enabler(cmd::FileSave);
    editor.CeFileSave(enabler);
    return enabler.Enabled;
}

TEST_F(Document, SaveCloseAndOpenGiveTheDocumentBack) {
    startWithDocument();
    enterLine("a = 2");
    enterLine("f[x] = x^2+a");
    enterLine("f[3]");
    const std::string worksheet = "a = 2\r\nf[x] = x^2+a\r\nf[3] = 11\r\n";
    ASSERT_EQ(text(), worksheet);
    EXPECT_TRUE(saveEnabled(editor()));

    const std::string path = scratch.path("work.qvd");
    script.then([&](TModalRequest& request) {
        auto& dialog = dynamic_cast<TFileDialogRequest&>(request);
        EXPECT_TRUE(dialog.Save);
        dialog.Data.FileName = path;
        return IDOK;
    });
    command(cmd::FileSave);
    ASSERT_TRUE(scratch.exists("work.qvd"));
    EXPECT_EQ(scratch.read("work.qvd").substr(0, worksheet.size()), worksheet);
    EXPECT_FALSE(saveEnabled(editor()));
    // The path as it is: in capitals it would name another file.
    EXPECT_EQ(caption(0), "MATH EDITOR - " + path);
    EXPECT_EQ(current()->GetFileName(), path);

    command(cmd::FileClose);
    QApplication::processEvents();
    ASSERT_EQ(documents(), 0);

    ASSERT_TRUE(client().OpenFile(path.c_str()));
    EXPECT_EQ(text(), worksheet);
    EXPECT_FALSE(saveEnabled(editor()));
    EXPECT_EQ(parser().get_var_value("a").re, 2);
    EXPECT_TRUE(parser().is_function("f"));
    EXPECT_EQ(rows(document().GetVarListWindow()), std::vector<std::string>{"a = 2"});
    EXPECT_EQ(rows(document().GetFunListWindow()), std::vector<std::string>{"f[x] = x^2+a"});
    editor().SetSelection(-1, -1);
    editor().SetSelection(static_cast<int>(worksheet.size()), -1);
    enterLine("f[a]");
    EXPECT_EQ(text(), worksheet + "f[a] = 6\r\n");
}

// A document that shows its graph window (with its Graph Setup) is still open under its
// file's name: opening the file again is refused, so the file never has two documents,
// each with a Graph Setup of its own whose Build Graph draws graphs the other deleted.
TEST_F(Document, AFileWhoseGraphWindowIsShownIsNotOpenedAgain) {
    startWithDocument();
    const std::string path = scratch.path("graphs.qvd");
    std::filesystem::copy_file(stageFolder() + "Examples/2-D Graphs.qvd", path);
    ASSERT_TRUE(client().OpenFile(path.c_str()));
    script.answer(IDCANCEL); // the quick graph offer declined
    document().CmShowGraphWindow();
    ASSERT_TRUE(document().IsGraphWindowOpen());
    ASSERT_NE(document().GetGraphSetupPropertySheet(), nullptr);
    EXPECT_EQ(current()->GetFileName(), path);

    script.answer(IDOK);
    EXPECT_FALSE(client().OpenFile(path.c_str()));
    EXPECT_EQ(documents(), 2);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages.back().find("This file is already open."), std::string::npos);
    int sheets = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        sheets += window->isVisible() && window->windowTitle().startsWith("GRAPH SETUP");
    EXPECT_EQ(sheets, 1);
}

TEST_F(Document, TheShippedExampleOpensAsACopyAndTheProgramsFoldersAreNeverWritten) {
    startWithDocument();
    const std::string examples = stageFolder() + "Examples/";
    const std::string original = scratch.read(examples + "Getting Started.qvd");
    ASSERT_TRUE(client().OpenFile((examples + "Getting Started.qvd").c_str()));
    EXPECT_EQ(caption(1), "2 - MATH EDITOR");
    EXPECT_EQ(current()->GetFileName(), "");
    enterLine("mine = 1");

    // Saving asks for a name; one in the program's folders is refused before any question
    // about replacing it, and the dialog opens again for another.
    const std::string refused = examples + "Getting Started.qvd";
    const std::string mine = scratch.path("Getting Started.qvd");
    auto choose = [](const std::string& name) {
        return [name](TModalRequest& request) {
            dynamic_cast<TFileDialogRequest&>(request).Data.FileName = name;
            return IDOK;
        };
    };
    script.then(choose(refused)).answer(IDOK).then(choose(mine));
    command(cmd::FileSave);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].substr(0, refused.size() + 2), "\"" + refused + "\"");
    EXPECT_EQ(current()->GetFileName(), mine);
    EXPECT_NE(scratch.read(mine).find("mine = 1"), std::string::npos);
    EXPECT_EQ(scratch.read(examples + "Getting Started.qvd"), original);
}

// Save As never replaces a file unasked: an existing file is replaced after Yes to the
// desktop's question, and the file of another open document is refused, so no two
// documents ever stand on one file; No and the refusal open the dialog again.
TEST_F(Document, SaveAsAsksBeforeReplacingAndRefusesAnotherOpenDocumentsFile) {
    startWithDocument();
    const std::string roots = scratch.path("Roots.qvd");
    const std::string other = scratch.path("Other.qvd");
    scratch.write("Other.qvd", "kept\r\n");
    auto choose = [](const std::string& name) {
        return [name](TModalRequest& request) {
            auto& dialog = dynamic_cast<TFileDialogRequest&>(request);
            EXPECT_TRUE(dialog.Save);
            dialog.Data.FileName = name;
            return IDOK;
        };
    };
    enterLine("r = 1");
    script.then(choose(roots));
    command(cmd::FileSave);
    ASSERT_EQ(current()->GetFileName(), roots);
    const std::string saved = scratch.read("Roots.qvd");

    command(cmd::FileNew);
    enterLine("s = 2");
    // Another document's file: refused, and the dialog opens again (Cancel).
    script.then(choose(roots)).answer(IDOK).answer(IDCANCEL);
    command(cmd::FileSaveAs);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0], "\"" + roots +
                                      "\"\nThis file is open in the Math Editor. Close it "
                                      "there first, or choose another name.");
    EXPECT_EQ(current()->GetFileName(), "");
    EXPECT_EQ(scratch.read("Roots.qvd"), saved);

    // An existing file: No leaves it (Cancel then), Yes replaces it.
    script.then(choose(other)).answer(IDNO).answer(IDCANCEL);
    command(cmd::FileSaveAs);
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_EQ(script.messages[1], other + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(scratch.read("Other.qvd"), "kept\r\n");
    EXPECT_EQ(current()->GetFileName(), "");
    script.then(choose(other)).answer(IDYES);
    command(cmd::FileSaveAs);
    EXPECT_EQ(current()->GetFileName(), other);
    EXPECT_EQ(scratch.read("Other.qvd").substr(0, 7), "s = 2\r\n");

    // A document saved again under its own name is asked about, not refused.
    script.then(choose(other)).answer(IDYES);
    command(cmd::FileSaveAs);
    EXPECT_EQ(script.messages.back(), other + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(current()->GetFileName(), other);
    EXPECT_EQ(client().GetComLineHub(0)->GetFileName(), roots);
    EXPECT_EQ(scratch.read("Roots.qvd"), saved);
}

TEST_F(Document, UnsavedTextIsAskedAboutAndCancelKeepsTheDocument) {
    startWithDocument();
    type("1+1");
    script.answer(IDCANCEL);
    command(cmd::FileClose);
    QApplication::processEvents();
    EXPECT_EQ(documents(), 1);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0], "The text in the 1 - MATH EDITOR file has changed.\n\nDo you "
                                  "want to save the changes?");

    // Agreeing and then typing more asks again.
    type("+1");
    script.answer(IDNO);
    command(cmd::FileClose);
    QApplication::processEvents();
    EXPECT_EQ(documents(), 0);
}

TEST_F(Document, ClosingAllNamesEachChangedDocumentAndShowsItBeforeAsking) {
    startWithDocument();
    type("1+1");
    command(cmd::FileNew);
    type("2+2");
    command(cmd::FileNew); // unchanged: nothing to ask
    ASSERT_EQ(documents(), 3);
    std::vector<std::string> shown;
    // The document asking is the one in front (while it asks it is nobody's current one).
    auto answerNo = [&](TModalRequest&) {
        shown.push_back(
            TWindow::GetWindowPtr(client().GetMdiArea()->currentSubWindow())->GetCaption());
        return IDNO;
    };
    script.then(answerNo).then(answerNo);
    command(cmd::CloseChildren);
    QApplication::processEvents();
    EXPECT_EQ(documents(), 0);
    const std::string asked = " file has changed.\n\nDo you want to save the changes?";
    EXPECT_EQ(script.messages,
              (std::vector<std::string>{"The text in the 1 - MATH EDITOR" + asked,
                                        "The text in the 2 - MATH EDITOR" + asked}));
    EXPECT_EQ(shown, (std::vector<std::string>{"1 - MATH EDITOR", "2 - MATH EDITOR"}));
}

TEST_F(Document, ChangedDeclarationsAloneAskTheirOwnQuestion) {
    scratch.write("plain.qvd", "x = 1\r\n");
    startAgain({scratch.path("plain.qvd")});
    ASSERT_EQ(text(), "x = 1");
    ASSERT_TRUE(document().AddEditVariable("b", "3"));
    EXPECT_TRUE(played("Add.wav"));
    EXPECT_EQ(rows(document().GetVarListWindow()), std::vector<std::string>{"b = 3"});

    script.answer(IDCANCEL).answer(IDNO);
    command(cmd::FileClose);
    QApplication::processEvents();
    EXPECT_EQ(documents(), 1);
    command(cmd::FileClose);
    QApplication::processEvents();
    EXPECT_EQ(documents(), 0);
    std::string question = "Attributes in the ' " + scratch.path("plain.qvd") +
                           " ' file have changed!\n\n Do you wish to save the changes?";
    EXPECT_EQ(script.messages, (std::vector<std::string>{question, question}));
    EXPECT_EQ(scratch.read("plain.qvd"), "x = 1\r\n"); // No saves nothing
}

TEST_F(Document, AClosedEditorPaneKeepsItsText) {
    startWithDocument();
    type("1+2");
    document().CmCloseMathEditorWindow();
    EXPECT_EQ(document().GetMathEditor(), nullptr);
    EXPECT_FALSE(document().IsVarListWindowOpen());
    EXPECT_TRUE(saveEnabled(editor()));

    document().CmShowMathWindow();
    ASSERT_NE(document().GetMathEditor(), nullptr);
    EXPECT_EQ(text(), "1+2");
    EXPECT_TRUE(document().IsVarListWindowOpen());
    EXPECT_TRUE(document().IsFunListWindowOpen());
    EXPECT_TRUE(saveEnabled(editor())); // the text was not saved
    EXPECT_TRUE(document().GetTextChanged());
}

TEST_F(Document, AnUnreadableUserLibraryIsSaidWhileTheFirstDocumentIsMade) {
    // The box that says the user's library cannot be read runs its own loop, in which the
    // frame enables its commands (File Save among them) for the document being made.
    startWithDocument();
    const std::string library = app->GetUserLibDir() + "QuarvelUser.lib";
    app.reset();
    std::filesystem::remove(library);
    std::filesystem::create_directory(library);
    showMessagesInBoxes();
    std::vector<std::string> boxes;
    const TModalHook previous = SetModalHook([&](TModalRequest& request) {
        if (auto* box = dynamic_cast<TMessageBoxRequest*>(&request)) {
            boxes.push_back(box->Text);
            if (app)
                app->IdleAction(0);
        }
        return IDOK;
    });
    startAgain();
    SetModalHook(previous);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(library), std::string::npos) << boxes[0];
    ASSERT_EQ(documents(), 1);
    enterLine("1+1");
    EXPECT_NE(text().find("2"), std::string::npos);
}

} // namespace
