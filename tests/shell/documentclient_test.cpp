// The MDI client: new and opened documents with their captions and limit, the current
// document when one closes, files already open, and the width of the list panes.
#include "resources/commandids.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/encodedfiles.h"

#include "platform/owl/menu.h"
#include "platform/win/profile/textdecoding.h"
#include "shell/documentframe.h"

#include <QMdiArea>
#include <QMenu>

#include <fstream>
#include <sys/stat.h>

namespace {

namespace cmd = qv::cmd;

TEST_F(ShellTest, NewDocumentsAreNumberedAndThe51stIsRefused) {
    startAgain();
    ASSERT_EQ(documents(), 1);
    for (int i = 2; i <= 50; ++i)
        command(cmd::FileNew);
    ASSERT_EQ(documents(), 50);
    EXPECT_EQ(caption(0), "1 - MATH EDITOR");
    EXPECT_EQ(caption(49), "50 - MATH EDITOR");
    EXPECT_EQ(current()->GetTitleString(), "50 - MATH EDITOR");
    EXPECT_EQ(frame().GetToolBar()->GetDocumentList()->GetCount(), 50);

    script.then([](TModalRequest& request) {
        auto& box = dynamic_cast<TMessageBoxRequest&>(request);
        EXPECT_EQ(box.Text, "You have reached the Math Editor window limit!");
        EXPECT_EQ(box.Caption, "Quarvel Client Window Manager");
        EXPECT_EQ(box.Flags, 0x2030u);
        return IDOK;
    });
    command(cmd::FileNew);
    EXPECT_EQ(documents(), 50);
    EXPECT_EQ(client().GetUntitledCounter(), 50);
}

// A key typed ahead of the program's close reaches the client after its window went: no
// document is made outside the main window, and the close deletes the client cleanly (a
// document left behind would leave the client's list after the client had gone).
TEST_F(ShellTest, NoDocumentIsMadeOnceTheClientsWindowIsGone) {
    startAgain();
    client().Destroy();
    command(cmd::FileNew);
    EXPECT_EQ(documents(), 0);
}

// The client's window went with the close while a document's window lived on outside it:
// the document goes at the end, while the client and the frame it reports to are whole.
TEST_F(ShellTest, ADocumentThatOutlivesTheClientsWindowGoesCleanlyAtTheEnd) {
    startAgain();
    ASSERT_EQ(documents(), 1);
    client().GetComLineChild(0)->GetHandle()->setParent(nullptr);
    delete client().GetHandle();
    EXPECT_EQ(documents(), 1);
}

TEST_F(ShellTest, ClosingADocumentMakesItsNeighbourCurrent) {
    startAgain();
    command(cmd::FileNew);
    command(cmd::FileNew);
    auto hub = [this](int index) { return client().GetComLineChild(index)->GetComLineWindow(); };
    TDocumentHub* second = hub(1);
    TDocumentHub* third = hub(2);

    // The middle one of three: the one after it.
    client().setComLineWindowFocus(1);
    QApplication::processEvents();
    ASSERT_EQ(current(), second);
    command(cmd::FileClose);
    QApplication::processEvents();
    ASSERT_EQ(documents(), 2);
    EXPECT_EQ(current(), third);
    EXPECT_EQ(caption(1), "3 - MATH EDITOR");
    EXPECT_EQ(frame().GetToolBar()->GetDocumentList()->GetString(1), "3 - MATH EDITOR");

    // The last one: the one before it.
    TDocumentHub* first = hub(0);
    command(cmd::FileClose);
    QApplication::processEvents();
    ASSERT_EQ(documents(), 1);
    EXPECT_EQ(current(), first);

    // The only one: none.
    command(cmd::FileClose);
    QApplication::processEvents();
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(frame().IsFullToolBar());

    // Numbers are not used again.
    command(cmd::FileNew);
    EXPECT_EQ(caption(0), "4 - MATH EDITOR");
    EXPECT_TRUE(frame().IsFullToolBar());
}

TEST_F(ShellTest, NewDocumentsFollowTheCurrentOnesStateAndCascadedOnesUseTheRoom) {
    startAgain();
    auto sub = [this](int index) { return client().GetComLineChild(index)->GetHandle(); };
    ASSERT_TRUE(sub(0)->isMaximized());
    command(cmd::FileNew);
    EXPECT_TRUE(sub(1)->isMaximized()) << "a maximized document stays maximized";

    sub(1)->showNormal();
    QApplication::processEvents();
    command(cmd::FileNew);
    QApplication::processEvents();
    EXPECT_FALSE(sub(2)->isMaximized());
    const QPoint step = sub(2)->pos() - sub(1)->pos();
    EXPECT_GT(step.x(), 0) << "not over the one before";
    EXPECT_EQ(step.x(), step.y());

    const QSize room = client().GetMdiArea()->viewport()->size();
    command(cmd::CascadeChildren);
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(sub(i)->isMaximized());
        EXPECT_GE(sub(i)->width(), room.width() * 2 / 3) << i;
        EXPECT_GE(sub(i)->height(), room.height() * 2 / 3) << i;
        EXPECT_LE(sub(i)->geometry().right(), room.width()) << i;
        EXPECT_LE(sub(i)->geometry().bottom(), room.height()) << i;
    }
    EXPECT_NE(sub(0)->pos(), sub(1)->pos());
    EXPECT_NE(sub(1)->pos(), sub(2)->pos());
    EXPECT_EQ(current(), client().GetComLineChild(2)->GetComLineWindow());
}

// Closing the active maximized document: the one that comes to the front stays maximized,
// is the current one, is selected in the tool bar's list and named in the main title; the
// next new document opens maximized too.
TEST_F(ShellTest, ClosingTheMaximizedDocumentLeavesTheNextOneMaximizedAndCurrent) {
    // (documents open, the one made active before the close)
    const std::pair<int, int> cases[] = {{2, 1}, {3, 1}, {3, 0}, {3, 2}};
    for (auto [count, closed] : cases) {
        SCOPED_TRACE(std::to_string(count) + " documents, closing " + std::to_string(closed));
        startAgain();
        for (int i = 1; i < count; ++i)
            command(cmd::FileNew);
        client().setComLineWindowFocus(closed);
        QApplication::processEvents();
        ASSERT_TRUE(client().GetComLineChild(closed)->IsZoomed());
        ASSERT_EQ(current(), client().GetComLineChild(closed)->GetComLineWindow());

        command(cmd::FileClose);
        QApplication::processEvents();
        ASSERT_EQ(documents(), count - 1);
        auto* front = dynamic_cast<TDocumentFrame*>(client().GetActiveMDIChild());
        ASSERT_NE(front, nullptr);
        EXPECT_TRUE(front->IsZoomed());
        EXPECT_EQ(current(), front->GetComLineWindow());
        TComboBox* list = frame().GetToolBar()->GetDocumentList();
        EXPECT_EQ(list->GetSelIndex(), client().getComLineWindowIdx(front->GetComLineWindow()));
        EXPECT_EQ(list->GetString(list->GetSelIndex()), front->GetCaption());
        EXPECT_TRUE(frame().GetHandle()->windowTitle().contains(
            QString::fromStdString(front->GetCaption())))
            << frame().GetHandle()->windowTitle().toStdString();

        command(cmd::FileNew);
        QApplication::processEvents();
        EXPECT_TRUE(client().GetComLineChild(count - 1)->IsZoomed());
    }
}

// Every open document can be reached from the tool bar's list and the Window menu, also
// a minimized one; the one chosen comes to the front and the others keep their state.
TEST_F(ShellTest, TheListAndTheWindowMenuReachEveryDocumentAndMinimizeNone) {
    startAgain();
    command(cmd::FileNew);
    command(cmd::FileNew);
    for (int i = 0; i < 3; ++i)
        client().GetComLineChild(i)->Show(SW_SHOWNORMAL);
    client().GetComLineChild(0)->Show(SW_MINIMIZE);
    QApplication::processEvents();

    QMenu* windowMenu = nullptr;
    for (QMenu* menu : frame().GetHandle()->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (CommandIdOf(action) == cmd::CascadeChildren)
                windowMenu = menu;
    ASSERT_NE(windowMenu, nullptr);
    auto entries = [&] {
        emit windowMenu->aboutToShow();
        QList<QAction*> listed;
        for (QAction* action : windowMenu->actions())
            if (action->isCheckable() && action->text().contains(QStringLiteral("MATH EDITOR")))
                listed << action;
        return listed;
    };
    // (the document chosen, through the menu or the list)
    const std::pair<int, bool> cases[] = {{0, true}, {1, false}, {2, true}, {0, false}};
    for (auto [chosen, throughMenu] : cases) {
        SCOPED_TRACE(std::to_string(chosen) + (throughMenu ? " menu" : " list"));
        const QList<QAction*> listed = entries();
        ASSERT_EQ(listed.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(listed[i]->text().endsWith(QString::fromStdString(caption(i))));
        if (throughMenu)
            listed[chosen]->trigger();
        else
            client().setComLineWindowFocus(chosen);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(current(), client().GetComLineChild(chosen)->GetComLineWindow());
        EXPECT_FALSE(client().GetComLineChild(chosen)->IsIconic());
        EXPECT_EQ(frame().GetToolBar()->GetDocumentList()->GetSelIndex(), chosen);
        for (int i = 1; i < 3; ++i) {
            if (i != chosen) {
                EXPECT_FALSE(client().GetComLineChild(i)->IsIconic()) << i;
            }
        }
        EXPECT_TRUE(entries()[chosen]->isChecked());
    }
}

TEST_F(ShellTest, CancelToTheSaveQuestionKeepsTheDocumentOpen) {
    startAgain();
    current()->GetMathEditor()->Insert("2+3");
    script.answer(IDCANCEL);
    command(cmd::FileClose);
    QApplication::processEvents();
    EXPECT_EQ(documents(), 1);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("Do you want to save the changes?"), std::string::npos);

    script.answer(IDNO);
    command(cmd::FileClose);
    QApplication::processEvents();
    EXPECT_EQ(documents(), 0);
}

TEST_F(ShellTest, AFileIsOpenedOnceWhateverPathNamesIt) {
    startAgain();
    scratch.write("work/orbit.qvd", "r = 2\r\n");
    std::filesystem::create_directory_symlink(scratch.path("work"), scratch.path("link"));
    ASSERT_TRUE(client().OpenFile(scratch.path("work/orbit.qvd").c_str()));
    EXPECT_EQ(documents(), 2);
    EXPECT_EQ(caption(1), scratch.path("work/orbit.qvd"));
    EXPECT_EQ(frame().GetToolBar()->GetDocumentList()->GetString(1), "orbit.qvd");
    EXPECT_EQ(app->GetFiles().front(), scratch.path("work/orbit.qvd")); // the recent files

    script.answer(IDOK).answer(IDOK).answer(IDOK);
    for (const char* other : {"link/orbit.qvd", "work/../work/orbit.qvd"})
        EXPECT_FALSE(client().OpenFile(scratch.path(other).c_str())) << other;
    EXPECT_FALSE(client().OpenFile(scratch.path("work/none.qvd").c_str()));
    EXPECT_EQ(documents(), 2);
    ASSERT_EQ(script.messages.size(), 3u);
    EXPECT_EQ(script.messages[0], "\"" + scratch.path("link/orbit.qvd") +
                                      "\"\nThis file is already open. A file can not be opened "
                                      "more than once inside the Math Editor.");
    EXPECT_EQ(script.messages[2].substr(0, script.messages[2].find('\n')),
              "\"" + scratch.path("work/none.qvd") + "\"");
}

TEST_F(ShellTest, AFolderAPipeOrADeviceIsRefusedWithoutAWindow) {
    startAgain();
    showMessagesInBoxes();
    std::filesystem::create_directory(scratch.path("folder.qvd"));
    ASSERT_EQ(mkfifo(scratch.path("pipe.qvd").c_str(), 0600), 0);
    const std::string paths[] = {scratch.path("folder.qvd"), scratch.path("pipe.qvd"), "/dev/zero"};
    for (const std::string& path : paths) {
        script.answer(IDOK);
        EXPECT_FALSE(client().OpenFile(path.c_str())) << path;
    }
    EXPECT_EQ(documents(), 1);
    ASSERT_EQ(script.messages.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(script.messages[i], "File \" " + paths[i] +
                                          " \" Could Not Be Opened! It is not a regular file "
                                          "(it is a folder, a device or a pipe).");
    EXPECT_TRUE(app->GetFiles().empty() ||
                app->GetFiles().front() != scratch.path("pipe.qvd")); // not a recent file
}

TEST_F(ShellTest, AShippedExampleOpensAsAnUntitledCopyThatSaveAsksANameFor) {
    startAgain();
    // The stage folder's Examples is a link into the source tree: both paths are shipped.
    const std::string shipped = stageFolder() + "Examples/Getting Started.qvd";
    const std::string source = std::string(QV_SOURCE_DIR) + "/data/Examples/Getting Started.qvd";
    const std::string original = scratch.read(shipped);
    int index = 1;
    for (const std::string& example : {shipped, source}) {
        ASSERT_TRUE(client().OpenFile(example.c_str())) << example;
        EXPECT_EQ(current()->GetFileName(), "") << example;
        EXPECT_EQ(caption(index), std::to_string(index + 1) + " - MATH EDITOR") << example;
        EXPECT_NE(current()->GetMathEditor()->GetWindowText().find("Getting Started"),
                  std::string::npos);
        ++index;
    }

    TEditFile* editor = current()->GetMathEditor();
    editor->SetSelection(0, 0);
    editor->Insert("mine = 1\r\n");
    const std::string copy = scratch.path("Getting Started.qvd");
    script.then([&](TModalRequest& request) {
        auto& dialog = dynamic_cast<TFileDialogRequest&>(request);
        EXPECT_TRUE(dialog.Save);
        EXPECT_EQ(dialog.Data.FileName, "");
        dialog.Data.FileName = copy;
        return IDOK;
    });
    command(cmd::FileSave);
    EXPECT_EQ(current()->GetFileName(), copy);
    EXPECT_EQ(scratch.read(copy).substr(0, 10), "mine = 1\r\n");
    EXPECT_EQ(scratch.read(shipped), original);
}

TEST_F(ShellTest, AnOpenedDocumentIsSavedWithItsSections) {
    const std::string file = "x = 5\r\n[SETUP]\r\nAngleType=1\r\n";
    scratch.write("angles.qvd", file);
    startAgain({scratch.path("angles.qvd")});
    TEditFile* editor = current()->GetMathEditor();
    editor->SetSelection(-1, -1);
    editor->SetSelection(7, 7);
    editor->Insert("y = 6\r\n");
    command(cmd::FileSave);
    EXPECT_EQ(scratch.read("angles.qvd"), "x = 5\r\ny = 6\r\n[SETUP]\r\nAngleType=1\r\n");
}

// A document that another editor saved, in any encoding and with any line ends, shows its
// worksheet text and is saved with its sections in UTF-8 with CR LF: over its file when it
// was read in a form it declares (UTF-8, UTF-16 with its mark, the Western set), under a
// name the user gives when the reading guessed (UTF-16 without its mark).
TEST_F(ShellTest, ADocumentInEveryEncodingAndLineEndOpensAsItsText) {
    const std::string worksheet = "x = 25\xc2\xb0 \xe2\x82\xac\ny = 6\n";
    const std::string sections = "[SETUP]\nAngleType=1\n";
    auto withCrLf = [](const std::string& text) { return qv::win::withCrLfLineBreaks(text); };
    startAgain();
    int round = 0;
    for (const encodedfiles::Form& form : encodedfiles::AllForms()) {
        SCOPED_TRACE(form.name);
        const std::string name = "form" + std::to_string(++round) + ".qvd";
        scratch.write(name, encodedfiles::Encoded(worksheet + sections, form));
        ASSERT_TRUE(client().OpenFile(scratch.path(name).c_str()));
        TEditFile* editor = current()->GetMathEditor();
        EXPECT_EQ(editor->GetWindowText(), withCrLf(worksheet));
        editor->SetSelection(0, 0);
        editor->Insert("z = 1\r\n");
        const std::string bytes = scratch.read(name);
        const bool guessed = form.encoding == encodedfiles::Encoding::utf16Le ||
                             form.encoding == encodedfiles::Encoding::utf16Be;
        const std::string saved = guessed ? "named" + name : name;
        if (guessed)
            script.then([&](TModalRequest& request) {
                auto& dialog = dynamic_cast<TFileDialogRequest&>(request);
                EXPECT_TRUE(dialog.Save);
                dialog.Data.FileName = scratch.path(saved);
                return IDOK;
            });
        command(cmd::FileSave);
        EXPECT_EQ(scratch.read(saved), "z = 1\r\n" + withCrLf(worksheet + sections));
        if (guessed) {
            EXPECT_EQ(scratch.read(name), bytes);
        }
    }
}

TEST_F(ShellTest, TheListPaneWidthIsKeptWithinItsLimits) {
    const std::pair<int, int> cases[] = {{500, 450}, {100, 120}, {200, 200}};
    for (auto [stored, used] : cases) {
        IniFile(settingsPath()).WriteInt("WINDOW ATTRIBUTES", "Window Width", stored);
        startAgain();
        EXPECT_EQ(client().GetListPaneWidth(), used) << stored;
        app.reset();
        EXPECT_EQ(setting("WINDOW ATTRIBUTES", "Window Width"), std::to_string(used));
    }
}

TEST_F(ShellTest, RecentFilesAreKeptAndOpenFromTheirCommands) {
    scratch.write("a.qvd", "1\r\n");
    scratch.write("b.qvd", "2\r\n");
    startAgain();
    client().OpenFile(scratch.path("a.qvd").c_str());
    client().OpenFile(scratch.path("b.qvd").c_str());
    app.reset();
    EXPECT_EQ(setting("Recent Files", "File3"), "(missing)");

    start();
    EXPECT_EQ(app->GetFiles(),
              (std::vector<std::string>{scratch.path("b.qvd"), scratch.path("a.qvd")}));
    command(cmd::RecentFile0 + 1);
    ASSERT_EQ(documents(), 2);
    EXPECT_EQ(current()->GetFileName(), scratch.path("a.qvd"));
}

TEST_F(ShellTest, DroppedFilesOpenInTheirOrder) {
    startAgain();
    scratch.write("a.qvd", "1\r\n");
    scratch.write("b.qvd", "2\r\n");
    frame().EvDropFiles(TDropInfo({scratch.path("a.qvd"), scratch.path("b.qvd")}));
    ASSERT_EQ(documents(), 3);
    EXPECT_EQ(caption(1), scratch.path("a.qvd"));
    EXPECT_EQ(caption(2), scratch.path("b.qvd"));
}

} // namespace
