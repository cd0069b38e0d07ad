// The edit windows count a line break as CR LF and positions in bytes of UTF-8, as the
// program's strings do, while Qt holds one-character breaks.
#include "platform/owl/application.h"
#include "platform/owl/editfile.h"
#include "platform/owl/editpositions.h"
#include "platform/owl/plaintextcontrol.h"
#include "platform/owl/windowguard.h"
#include "resources/commandids.h"
#include "tests/support/modalscript.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

TEST(EditPositions, ConvertBetweenCrLfBytesAndQtCharacters) {
    QTextDocument document(QString::fromUtf8("ab\n\xC3\xA9z\n\nend"));
    // CR LF text: "ab\r\n" (0..3), "\xC3\xA9z\r\n" (4..8), "\r\n" (9..10), "end" (11..13)
    struct Case {
        int crlf, qt;
    } cases[] = {{0, 0}, {2, 2}, {4, 3}, {6, 4}, {7, 5}, {9, 6}, {11, 7}, {14, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(QtFromCrLfPosition(document, c.crlf), c.qt) << c.crlf;
        EXPECT_EQ(CrLfFromQtPosition(document, c.qt), c.crlf) << c.qt;
    }
    EXPECT_EQ(QtFromCrLfPosition(document, 3), 2);   // between CR and LF: the line's end
    EXPECT_EQ(QtFromCrLfPosition(document, 99), 10); // past the end: the end
    EXPECT_EQ(CrLfLength(document), 14);
}

// The control converts positions of an ASCII text by counting lines; every position,
// inside a line, in a CR LF and past the end, gives what reading the lines gives.
TEST(EditPositions, TheControlConvertsAsTheLinesReadDo) {
    TApplication app{"Quarvel"};
    for (const char* text : {"", "ab\n\nlast line\n", "\n\nx", "ab\n\xC3\xA9z\n\nend"}) {
        TPlainTextControl control(nullptr);
        control.setPlainText(QString::fromUtf8(text));
        const QTextDocument& document = *control.document();
        const int length = CrLfLength(document);
        EXPECT_EQ(control.CrLfTextLength(), length) << text;
        for (int crlf = -1; crlf <= length + 2; ++crlf)
            EXPECT_EQ(control.QtFromCrLf(crlf), QtFromCrLfPosition(document, crlf))
                << text << " at " << crlf;
        for (int qt = -1; qt <= document.characterCount() + 1; ++qt)
            EXPECT_EQ(control.CrLfFromQt(qt), CrLfFromQtPosition(document, qt))
                << text << " at " << qt;
    }
}

struct Edit : ::testing::Test {
    TApplication app{"Quarvel"};
    TWindow* parent = new TWindow(nullptr);
    Edit() { parent->Create(); }
    ~Edit() override { delete parent; }
};

TEST_F(Edit, LinesSelectionAndInsertionUseCrLfPositions) {
    TEdit* edit = new TEdit(parent, 1, nullptr, 0, 0, 200, 100, 0, true);
    edit->Create();
    edit->SetText("2+3\r\nx = 5\r\nlast");
    EXPECT_EQ(edit->GetNumLines(), 3);
    EXPECT_EQ(edit->GetLineIndex(1), 5);
    EXPECT_EQ(edit->GetLineIndex(2), 12);
    EXPECT_EQ(edit->GetLineIndex(3), -1);
    EXPECT_EQ(edit->GetLineLength(1), 5);
    EXPECT_EQ(edit->GetLine(1), "x = 5");
    EXPECT_EQ(edit->GetLineFromPos(11), 1);
    EXPECT_EQ(edit->GetTextLen(), 16);

    // Put the caret at the end of the first line and insert an answer there.
    edit->SetSelection(3, 3);
    edit->Insert(" = 5");
    EXPECT_EQ(edit->GetText(), "2+3 = 5\r\nx = 5\r\nlast");
    int start, end;
    edit->GetSelection(start, end);
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 7);
    EXPECT_TRUE(edit->IsModified());

    // A line break inserted as CR LF is one break in the text.
    edit->SetSelection(7, 7);
    edit->Insert("\r\n");
    EXPECT_EQ(edit->GetNumLines(), 4);
    EXPECT_EQ(edit->GetLineIndex(1), 9);
    EXPECT_EQ(edit->Search(0, "X = 5", false), 11);
    EXPECT_EQ(edit->Search(0, "X = 5", true), -1);
    EXPECT_TRUE(edit->DeleteLine(1));
    EXPECT_EQ(edit->GetText(), "2+3 = 5\r\nx = 5\r\nlast");
}

TEST_F(Edit, FindNextGoesOnFromTheOtherEndAndSaysSoOnlyWhenNothingMatches) {
    TEditSearch* edit = new TEditSearch(parent, 1);
    edit->Create();
    edit->SetText("x = 5\r\ny = x\r\nz");
    edit->SearchData.FindWhat = "x";
    // (flags, caret, the match selected)
    const std::tuple<unsigned long, int, int> cases[] = {
        {FR_DOWN, 0, 0},  // the first match
        {FR_DOWN, 7, 11}, // the next one after the caret
        {FR_DOWN, 15, 0}, // from the end: round to the start
        {FR_DOWN, 12, 0}, // after the last match
        {0, 15, 11},      // searching up from the end
        {0, 0, 11},       // up from the start: round to the end
    };
    for (auto [flags, caret, match] : cases) {
        edit->SearchData.Flags = flags;
        edit->SetSelection(caret, caret);
        EXPECT_TRUE(edit->DoSearch()) << flags << " " << caret;
        int start, end;
        edit->GetSelection(start, end);
        EXPECT_EQ(start, match) << flags << " " << caret;
        EXPECT_EQ(end, match + 1) << flags << " " << caret;
    }
    ModalScript script;
    script.answer(IDOK);
    edit->SearchData.FindWhat = "w";
    edit->SearchData.Flags = FR_DOWN;
    EXPECT_FALSE(edit->DoSearch());
    EXPECT_EQ(script.messages.size(), 1u);
}

// Find Next that finds nothing says so in a box, in whose loop a command queued before it
// may open the other search dialog: the find dialog goes then, and its own code, which
// goes on when the box ends, still has it; it is deleted once the program is back in its
// own loop.
TEST_F(Edit, AFindDialogReplacedWhileItsSearchSaysNothingMatchesStaysUntilTheBoxEnds) {
    TEditSearch* edit = new TEditSearch(parent, 1);
    edit->Create();
    edit->SetText("x = 5");
    edit->SearchData.FindWhat = "w";
    edit->CmEditFind();
    ASSERT_EQ(edit->GetChildren().size(), 1u);
    TWindowGuard find(edit->GetChildren().front());
    ModalScript script;
    bool keptInTheBox = false;
    script.then([&](TModalRequest&) {
        edit->CmEditReplace();
        keptInTheBox = find.Get() && !find.Get()->IsWindow();
        return IDOK;
    });
    QPushButton* findNext = nullptr;
    for (auto* button : find.Get()->GetHandle()->findChildren<QPushButton*>())
        if (button->text() == "&Find Next")
            findNext = button;
    ASSERT_TRUE(findNext);
    QTest::mouseClick(findNext, Qt::LeftButton);
    EXPECT_EQ(script.messages.size(), 1u);
    EXPECT_TRUE(keptInTheBox);
    EXPECT_TRUE(QTest::qWaitFor([&] { return find.Get() == nullptr; }, 10000));
    // Only the replace dialog is the edit's now.
    ASSERT_EQ(edit->GetChildren().size(), 1u);
    EXPECT_TRUE(edit->GetChildren().front()->IsWindow());
}

// Find and Replace open with the last search text selected in the field that has the
// focus, so that a new text typed there replaces it instead of adding to it.
TEST_F(Edit, TheSearchDialogsOpenWithTheLastSearchTextSelected) {
    TEditSearch* edit = new TEditSearch(parent, 1);
    edit->Create();
    edit->SetText("abc xyz abcxyz");
    for (auto open : {&TEditSearch::CmEditFind, &TEditSearch::CmEditReplace}) {
        edit->SearchData.FindWhat = "abc";
        (edit->*open)();
        ASSERT_EQ(edit->GetChildren().size(), 1u);
        QWidget* dialog = edit->GetChildren().front()->GetHandle();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QWidget* focus = QApplication::focusWidget();
                return focus && focus->window() == dialog && qobject_cast<QLineEdit*>(focus);
            },
            10000));
        auto* field = static_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_EQ(field->text().toStdString(), "abc");
        QTest::keyClicks(field, "xyz");
        EXPECT_EQ(field->text().toStdString(), "xyz");
        QTest::keyClick(field, Qt::Key_Return); // Find Next with the new text
        EXPECT_EQ(edit->SearchData.FindWhat, "xyz");
    }
}

// A text larger than the pieces the edit takes at a time: breaks of every kind and
// characters of several bytes on both sides of the pieces' ends come back as given.
TEST_F(Edit, ALargeTextGoesInPiecesAndComesBackWhole) {
    TEdit* edit = new TEdit(parent, 1, nullptr, 0, 0, 200, 100, 0, true);
    edit->Create();
    std::string text;
    for (int line = 0; text.size() < (std::size_t{5} << 19); ++line)
        text += "x" + std::to_string(line) + " = \xC3\xA9\xF0\x9D\x9B\x91" +
                std::string(static_cast<std::size_t>(60 + line % 50), ' ') +
                (line % 7 == 3   ? "\n"
                 : line % 7 == 5 ? "\r"
                                 : "\r\n");
    text += "end";
    std::string expected;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            expected += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            expected += text[i];
        }
    }
    std::vector<int> told;
    EXPECT_TRUE(edit->FillText(text, [&](int percent) {
        told.push_back(percent);
        return true;
    }));
    EXPECT_EQ(edit->GetText(), expected);
    EXPECT_EQ(edit->GetTextLen(), static_cast<int>(expected.size()));
    ASSERT_GE(told.size(), 3u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), 100);
    EXPECT_FALSE(edit->IsModified());
    EXPECT_FALSE(edit->CanUndo());
    EXPECT_FALSE(edit->IsReadOnly());

    // Stopped after its first piece, the fill says so and leaves the edit typable.
    EXPECT_FALSE(edit->FillText(text, [](int percent) { return percent == 0; }));
    const std::string part = edit->GetText();
    EXPECT_LT(part.size(), expected.size());
    EXPECT_EQ(expected.substr(0, part.size()), part);
    EXPECT_FALSE(edit->IsReadOnly());
}

// A large text is collected as GetWindowText reads it, converted in pieces: a surrogate
// pair, a no-break space and a line separator where a piece ends stay whole; progress is
// told between the pieces, and a progress that answers false stops the collecting.
TEST_F(Edit, ALargeTextIsCollectedInPiecesAsItIsRead) {
    const std::size_t piece = std::size_t{1} << 18; // characters
    for (const std::string& across : {std::string("\xF0\x9D\x9B\x91"), std::string("\xc2\xa0"),
                                      std::string("\xe2\x80\xa8"), std::string("\r\n")}) {
        TEdit* edit = new TEdit(parent, 1, nullptr, 0, 0, 200, 100, 0, true);
        edit->Create();
        // Lines of a hundred characters with their break, then what comes across at the
        // last character of the first piece.
        std::string text;
        for (std::size_t k = 0; k < (piece - 1) / 100; ++k)
            text += std::string(99, 'a') + "\r\n";
        text += std::string((piece - 1) % 100, 'a') + across;
        for (int line = 0; text.size() < piece + 16384; ++line)
            text += "\r\nx" + std::to_string(line) + " = \xC3\xA9\xF0\x9D\x9B\x91";
        ASSERT_TRUE(edit->FillText(text));
        std::vector<int> told;
        const std::optional<std::string> collected = edit->CollectText([&](int percent) {
            told.push_back(percent);
            return true;
        });
        ASSERT_TRUE(collected.has_value());
        EXPECT_TRUE(*collected == text) << "across the first piece's end: " << across;
        EXPECT_GE(told.size(), 2u);
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        EXPECT_FALSE(edit->CollectText([](int percent) { return percent == 0; }));
        edit->Destroy();
    }
}

// The length in the edit's count, which an ASCII text gives without reading the text,
// follows every change into and out of characters of several bytes.
TEST_F(Edit, TheTextLengthFollowsEveryChange) {
    TEdit* edit = new TEdit(parent, 1, nullptr, 0, 0, 200, 100, 0, true);
    edit->Create();
    auto lengthIsRight = [&] {
        const std::string text = edit->GetText();
        EXPECT_EQ(edit->GetTextLen(), static_cast<int>(text.size())) << text;
    };
    edit->SetText("");
    lengthIsRight();
    edit->SetText("ab\r\ncd");
    lengthIsRight();
    edit->SetSelection(1, 1);
    edit->Insert("\xC3\xA9\r\n");
    lengthIsRight();
    edit->SetSelection(1, 3);
    edit->DeleteSelection();
    lengthIsRight();
    edit->SetText("plain\r\n\r\n");
    lengthIsRight();
    edit->SetSelection(-1, -1);
    edit->SetSelection(0, -1);
    edit->Insert("\xE2\x82\xAC");
    lengthIsRight();
    edit->Undo();
    lengthIsRight();
}

TEST_F(Edit, FileReadsEitherLineEndAndWritesCrLfThroughATemporaryFile) {
    QTemporaryDir dir;
    std::string path = dir.filePath("sheet.txt").toStdString();
    std::ofstream(path, std::ios::binary) << "one\ntwo\r\nthree";
    TEditFile* edit = new TEditFile(parent, 1, nullptr, 0, 0, 200, 100, path.c_str());
    edit->Create();
    EXPECT_EQ(edit->GetNumLines(), 3);
    EXPECT_FALSE(edit->IsModified());
    edit->SetSelection(-1, -1);
    edit->SetSelection(0, 0);
    edit->Insert("zero\r\n");
    EXPECT_TRUE(edit->Save());
    std::ifstream in(path, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), "zero\r\none\r\ntwo\r\nthree");
    EXPECT_FALSE(edit->IsModified());
}

TEST_F(Edit, AChangedTextAsksBeforeItIsDroppedAndCancelKeepsIt) {
    QTemporaryDir dir;
    TEditFile* edit = new TEditFile(parent, 1);
    edit->Create();
    edit->Insert("1+1");
    std::string target = dir.filePath("saved.qvd").toStdString();
    {
        ModalScript script;
        script.answer(IDCANCEL);
        EXPECT_FALSE(edit->CanClose());
        EXPECT_EQ(
            script.messages.at(0),
            "The text in the Math Editor file has changed.\n\nDo you want to save the changes?");
    }
    {
        ModalScript script;
        script.answer(IDYES).then([&](TModalRequest& request) {
            auto& file = dynamic_cast<TFileDialogRequest&>(request);
            EXPECT_TRUE(file.Save);
            file.Data.FileName = target;
            return IDOK;
        });
        EXPECT_TRUE(edit->CanClose());
        EXPECT_STREQ(edit->GetFileName(), target.c_str());
    }
}

// The Edit menu and tool bar ask the focused edit window: a command greys out when it
// would do nothing.
TEST_F(Edit, EditCommandsAreEnabledOnlyWhenTheyWouldDoSomething) {
    TEditFile* edit = new TEditFile(parent, 1);
    edit->Create();
    auto enabled = [edit](int id) {
        TCommandEnabler enabler(id);
        edit->RouteCommandEnable(enabler);
        return enabler.Enabled;
    };
    namespace cmd = qv::cmd;
    QGuiApplication::clipboard()->clear();
    for (int id : {cmd::EditCut, cmd::EditCopy, cmd::EditDelete, cmd::EditUndo, cmd::EditPaste,
                   cmd::EditClear})
        EXPECT_FALSE(enabled(id)) << id << " in an empty, unchanged edit";
    EXPECT_TRUE(enabled(cmd::EditFind));
    EXPECT_TRUE(enabled(cmd::EditFindNext)); // without a search it opens Find

    edit->Insert("x = 3");
    EXPECT_TRUE(enabled(cmd::EditUndo));
    EXPECT_TRUE(enabled(cmd::EditClear));
    EXPECT_FALSE(enabled(cmd::EditCut)); // the caret alone selects nothing
    edit->SetSelection(0, 1);
    for (int id : {cmd::EditCut, cmd::EditCopy, cmd::EditDelete})
        EXPECT_TRUE(enabled(id)) << id;
    edit->Copy();
    EXPECT_TRUE(enabled(cmd::EditPaste));

    // A read-only edit may still be copied from, and nothing else.
    edit->SetReadOnly(true);
    EXPECT_TRUE(enabled(cmd::EditCopy));
    for (int id : {cmd::EditCut, cmd::EditDelete, cmd::EditUndo, cmd::EditPaste, cmd::EditClear})
        EXPECT_FALSE(enabled(id)) << id << " read-only";
}

// The paste key and the Paste command take the clipboard's text, and do nothing when the
// clipboard holds none: nothing copied yet, or only a picture.
TEST_F(Edit, PasteTakesTheClipboardsTextAndNothingElse) {
    TEdit* edit = new TEdit(parent, 1, nullptr, 0, 0, 200, 100, 0, true);
    edit->Create();
    QWidget* control = edit->GetHandle();
    const std::function<void()> pastes[] = {
        [control] { QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier); },
        [edit] { edit->Paste(); },
    };
    const std::function<void()> clipboardsWithoutText[] = {
        [] { QGuiApplication::clipboard()->clear(); },
        [] { QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32)); },
        [] { QGuiApplication::clipboard()->setMimeData(new QMimeData); },
    };
    for (const auto& paste : pastes) {
        for (const auto& put : clipboardsWithoutText) {
            edit->SetText("x = 5");
            edit->SetSelection(5, 5);
            put();
            paste();
            EXPECT_EQ(edit->GetWindowText(), "x = 5");
        }
        QGuiApplication::clipboard()->setText("\r\ny = 2");
        paste();
        EXPECT_EQ(edit->GetWindowText(), "x = 5\r\ny = 2");
        // A null character on the clipboard stays out of the text, whose lines all come.
        QGuiApplication::clipboard()->setText(QString::fromUtf16(u"\r\np=1\0q=2\r\nr=3", 15));
        paste();
        EXPECT_EQ(edit->GetWindowText(), "x = 5\r\ny = 2\r\np=1q=2\r\nr=3");
    }
}

// What no saved text holds never goes into an edit: a control character pasted into a
// field of one line or of many is left out, tab stays; a line break pasted into a field of
// one line becomes a blank. The caret stays behind what was pasted.
TEST_F(Edit, ControlCharactersArePastedIntoNoField) {
    struct Case {
        bool multiline;
        const char* pasted;
        std::string text; // "|" where the caret is after the paste
    };
    const Case cases[] = {
        {false, "Top\x01Title", "<TopTitle|>"},
        {false,
         "x^2+\x01\x1bx\t\x7f"
         "1",
         "<x^2+x\t1|>"},
        {false, "a\r\nb\nc", "<a  b c|>"},
        {true, "x^2+\x01\x1bx\r\n\x1b[1mbold\t2", "<x^2+x\r\n[1mbold\t2|>"},
    };
    for (const Case& c : cases) {
        TEdit* edit = new TEdit(parent, 1, nullptr, 0, 0, 200, 100, 0, c.multiline);
        edit->Create();
        edit->SetText("<>");
        edit->SetSelection(1, 1);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        edit->Paste();
        edit->Insert("|");
        EXPECT_EQ(edit->GetWindowText(), c.text) << c.text;
        edit->Destroy();
    }
}

// A no-break space and a line separator (U+2028) are characters of a line like any other:
// pasted, typed or read, they come back as they are, and a file keeps them.
TEST_F(Edit, ANoBreakSpaceAndALineSeparatorStayAsTheyAre) {
    const std::string line = "x\xc2\xa0=\xc2\xa0" // "x = " with no-break spaces
                             "1\xe2\x80\xa8"
                             "2";
    QTemporaryDir dir;
    const std::string path = dir.filePath("sheet.txt").toStdString();
    std::ofstream(path, std::ios::binary) << "a\r\n";
    TEditFile* edit = new TEditFile(parent, 1, nullptr, 0, 0, 200, 100, path.c_str());
    edit->Create();
    edit->SetSelection(3, 3);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(line.c_str()));
    edit->Paste();
    const std::string text = "a\r\n" + line;
    EXPECT_EQ(edit->GetWindowText(), text);
    EXPECT_EQ(edit->GetTextLen(), static_cast<int>(text.size()));
    EXPECT_EQ(edit->GetNumLines(), 2);
    EXPECT_EQ(edit->GetLine(1), line);
    EXPECT_TRUE(edit->Save());
    std::ifstream in(path, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), text);
    EXPECT_TRUE(edit->FillText(written.str()));
    EXPECT_EQ(edit->GetWindowText(), text);
}

// A null character of a text handed to an edit is left out; it never ends the text.
TEST_F(Edit, NullCharactersNeverGoIntoTheText) {
    TEdit* edit = new TEdit(parent, 1, nullptr, 0, 0, 200, 100, 0, true);
    edit->Create();
    static constexpr char bytes[] = "x=1\r\nab\0cd\r\n\0\0y=2\r\nz=3\0";
    const std::string text(bytes, sizeof bytes - 1);
    EXPECT_TRUE(edit->FillText(text));
    EXPECT_EQ(edit->GetWindowText(), "x=1\r\nabcd\r\ny=2\r\nz=3");
    EXPECT_EQ(edit->GetTextLen(), 19);
}

TEST_F(Edit, AFileInTheWesternSetReadsWithItsLetters) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("old.txt").toStdString();
    std::ofstream(path, std::ios::binary) << "caf\xe9 at 25 \xb0"
                                             "C, \xb5=3\r\n\x80 5";
    TEditFile* edit = new TEditFile(parent, 1, nullptr, 0, 0, 200, 100, path.c_str());
    edit->Create();
    EXPECT_EQ(edit->GetWindowText(), "caf\xc3\xa9 at 25 \xc2\xb0"
                                     "C, \xc2\xb5=3\r\n\xe2\x82\xac 5");
}

} // namespace
