// The program started inside a test with the worksheet documents installed: the parser's
// messages go through the test's modal script, and every sound asked for is recorded.
#pragma once

#include "engine/parser.h"
#include "graphs/graphwindows.h"
#include "platform/win/services/desktopmessages.h"
#include "platform/win/services/sound.h"
#include "tests/shell/shellfixture.h"
#include "worksheet/documentgraphs.h"
#include "worksheet/documentwindow.h"
#include "worksheet/listpanes.h"
#include "worksheet/matheditor.h"
#include "worksheet/worksheetdocuments.h"
#include "worksheet/worksheetframe.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class WorksheetTest : public ShellTest {
protected:
    WorksheetTest() {
        InstallWorksheetDocuments();
        InstallGraphWindows();
        previousSink = qv::setMessageSink(&sink);
        previousObserver = qv::win::SetWaveObserver([this](const std::string& path) {
            sounds.push_back(std::filesystem::path(path).filename().string());
        });
    }
    ~WorksheetTest() override {
        app.reset();
        SetWorksheetFactory(nullptr);
        SetDocumentGraphFactory(nullptr);
        qv::setMessageSink(previousSink);
        qv::win::SetWaveObserver(std::move(previousObserver));
    }

    // The program of a returning user, with its first document (a new one) current.
    TZentorMathEditorWindow& startWithDocument() {
        startAgain();
        return editor();
    }
    TZentorComLineWindow& document() const {
        return dynamic_cast<TZentorComLineWindow&>(*current());
    }
    TZentorMathEditorWindow& editor() const { return *document().GetMathEditorWindow(); }
    Parser& parser() const { return editor().GetParser(); }
    QWidget* editorWidget() const { return editor().GetHandle(); }
    std::string text() const { return editor().GetWindowText(); }
    int caret() const {
        int start = 0, end = 0;
        editor().GetSelection(start, end);
        return start;
    }

    // Keys typed into the math editor. The command of one of the program's own keys ("=",
    // F9 ...) runs on the next turn of the loop, and the keys after it wait for it.
    void type(const std::string& keys) const {
        QTest::keyClicks(editorWidget(), QString::fromStdString(keys));
        QApplication::processEvents();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(editorWidget(), key, modifiers);
        QApplication::processEvents();
    }
    void enterLine(const std::string& line) const {
        type(line);
        press(Qt::Key_Return);
    }
    // Chooses the first document in the Window menu's list.
    void chooseFirstInWindowMenu() const {
        QMenu menu;
        client().ListChildrenIn(menu);
        for (QAction* action : menu.actions())
            if (action->text().startsWith(QStringLiteral("&1 ")))
                action->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    static std::vector<std::string> rows(const TListWindow* list) {
        std::vector<std::string> texts;
        for (int i = 0; list && i < list->GetItemCount(); ++i)
            texts.push_back(list->GetItemText(i, 0));
        return texts;
    }
    bool played(const std::string& wave) const {
        return std::find(sounds.begin(), sounds.end(), wave) != sounds.end();
    }

    std::vector<std::string> sounds;

private:
    qv::win::DesktopMessageSink sink;
    qv::MessageSink* previousSink = nullptr;
    qv::win::WaveObserver previousObserver;
};
