// Damaged documents opened in the running program: the document window, its lists and
// tool pages take what the reader let in, the current graph is drawn, and the document
// closes again without saving. Every box is answered No (OK where that is all it has).
#include "resources/commandids.h"
#include "tests/support/badentriesdocument.h"
#include "tests/support/encodedfiles.h"
#include "tests/support/filemutations.h"
#include "tests/worksheet/worksheetfixture.h"

#include <sys/stat.h>

namespace {

using DamagedOpen = WorksheetTest;

TEST_F(DamagedOpen, DamagedDocumentsOpenDrawTheirGraphAndCloseOrAreRefused) {
    startWithDocument();
    const std::string original =
        scratch.read(std::string(QV_TEST_DATA_DIR) + "/worksheet-complete.qvd");
    ASSERT_FALSE(original.empty());
    const TModalHook previous = SetModalHook([](TModalRequest& request) {
        return dynamic_cast<TMessageBoxRequest*>(&request) ? IDNO : IDCANCEL;
    });
    const int before = documents();
    int count = 0;
    FileMutations(original, 2027).forEach(60, [&](const FileMutations::Variant& variant) {
        // A sample: the windows make each opening cost far more than a plain reading.
        if (++count % 37 != 0)
            return;
        SCOPED_TRACE(variant.kind);
        scratch.write("damaged.qvd", variant.bytes);
        if (!client().OpenFile(scratch.path("damaged.qvd").c_str()))
            return;
        QApplication::processEvents();
        if (GraphData* graph = document().GetCurrentGraph())
            document().GraphFunctions(graph, false);
        QApplication::processEvents();
        command(qv::cmd::FileClose);
        QApplication::processEvents();
        EXPECT_EQ(documents(), before);
        EXPECT_EQ(scratch.read("damaged.qvd"), variant.bytes);
    });
    SetModalHook(previous);
}

TEST_F(DamagedOpen, EntriesThatCannotBeLoadedGiveOneBoxAndASaveKeepsThemAll) {
    startWithDocument();
    constexpr int count = 100;
    const std::string file = badEntriesDocument(
        "x = 1",
        {.variables = count, .functions = count, .graphs = count, .variableValue = "g[3]"});
    scratch.write("bad.qvd", file);

    script.answer(IDOK);
    ASSERT_TRUE(client().OpenFile(scratch.path("bad.qvd").c_str()));
    QApplication::processEvents();
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_TRUE(script.messages[0].ends_with("\nand " + std::to_string(3 * count - 20) + " more."));

    command(qv::cmd::FileSave);
    const std::string saved = scratch.read("bad.qvd");
    for (const char* entry : {"=g[3]\r\n", "[x]=\r\n", "XAxisVariable=x(0,q+,5)\r\n"}) {
        std::size_t found = 0;
        for (std::size_t at = saved.find(entry); at != std::string::npos;
             at = saved.find(entry, at + 1))
            ++found;
        EXPECT_EQ(found, std::size_t(count)) << entry;
    }
}

// What a plain save does after a reading. A file of which nothing could be read, or of
// whose bytes the reading left out or replaced any (binary data, null and control
// characters, UTF-16 units that stand for no character), or which was read in a form it
// does not declare (UTF-16 found by a guess, UTF-8 mixed with Western bytes, two forms),
// is written over by no plain save: Save, and Yes to the question before the document
// closes, ask for a name as Save As does, and the dialog's title says why; the opening's
// notice says so too where there is one (a clean UTF-16 file without a mark has none).
// Once the user has named a file, Save writes there without asking. A file read whole in
// UTF-8, in UTF-16 with its mark or in the Western set is saved over as before.
TEST_F(DamagedOpen, APlainSaveWritesOverOnlyAFileThatWasReadWhole) {
    using namespace std::string_literals;
    startWithDocument();
    const std::string integers = encodedfiles::AppendedIntegers();
    // "けいさん", an ideographic space (whose unit holds a null byte) and 50 kana before
    // "x = 1", in UTF-16 without a mark.
    std::string japanese = "\x51\x30\x44\x30\x55\x30\x93\x30\x00\x30"s;
    for (int k = 0; k < 50; ++k)
        japanese += std::string{static_cast<char>(0x41 + k), '\x30'};
    japanese += "\r\0\n\0x\0 \0=\0 \0"
                "1\0\r\0\n\0[\0S\0E\0T\0U\0P\0]\0\r\0\n\0"s;
    const std::string notWhole = "was not read whole: it is written only under a name you give";
    const std::string guessed = "was read as UTF-16 by a guess (it has no byte-order mark) and "
                                "is written in UTF-8";
    const struct Case {
        const char* what;
        std::string bytes;
        bool notice;       // the file opens with a notice
        bool saveAsksName; // and a plain save asks for a name
        std::string title; // what the title of its dialog says
    } cases[] = {
        {"binary data alone", integers, true, true, notWhole},
        {"a document with binary data behind it", "x = 1\r\n[SETUP]\r\n" + integers, true, true,
         notWhole},
        {"UTF-16 with a surrogate without its pair",
         "\xff\xfe\x3d\xd8x\0\r\0\n\0[\0S\0E\0T\0U\0P\0]\0\r\0\n\0"s, true, true, notWhole},
        {"a null among 8-bit text", "x = 1\0\r\n[SETUP]\r\n"s, true, true, notWhole},
        {"UTF-16 without a mark, a Japanese title", japanese, false, true, guessed},
        // A worksheet with a line appended in UTF-16 LE without a mark.
        {"a worksheet with a line appended in UTF-16",
         "// my worksheet\na = 3\nb = a*4\nc = a+b\nd\0 \0=\0 \0c\0*\0"
         "2\0\r\0\n\0"s,
         true, true, "was read in two encodings and is written in UTF-8"},
        // "ﾃｽﾄ" in Shift-JIS: C3 BD reads as UTF-8, C4 in the Western set.
        {"Shift-JIS bytes", "// \xc3\xbd\xc4\r\nx = 1\r\n[SETUP]\r\n", true, true,
         "mixes UTF-8 with Western bytes and is written in UTF-8"},
        {"a file in the Western set",
         "Fl\xe4"
         "che\r\nx = 1\r\n[SETUP]\r\n",
         true, false, ""},
        {"UTF-16 with its mark", "\xff\xfex\0\r\0\n\0[\0S\0E\0T\0U\0P\0]\0\r\0\n\0"s, false, false,
         ""},
        {"UTF-8", "x = \xcf\x80\r\n[SETUP]\r\n", false, false, ""},
    };
    std::string title; // the title the next dialog is to have
    auto dialogAnswering = [&title](int answer, const std::string& name = {}) {
        return [answer, name, &title](TModalRequest& request) {
            auto& dialog = dynamic_cast<TFileDialogRequest&>(request);
            EXPECT_TRUE(dialog.Save);
            EXPECT_EQ(dialog.Title, title);
            if (!name.empty())
                dialog.Data.FileName = name;
            return answer;
        };
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scratch.write("read.qvd", c.bytes);
        const std::string path = scratch.path("read.qvd");
        script.messages.clear();
        if (c.notice)
            script.answer(IDOK);
        ASSERT_TRUE(client().OpenFile(path.c_str()));
        QApplication::processEvents();
        ASSERT_EQ(script.messages.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(script.messages[0].find("Nothing is written back to it: Save asks for a "
                                              "name, as Save As does.") != std::string::npos,
                      c.saveAsksName)
                << script.messages[0];
        }
        editor().SetSelection(0, -1);
        enterLine("y = 2");
        if (!c.saveAsksName) {
            command(qv::cmd::FileSave);
            EXPECT_EQ(scratch.read("read.qvd").substr(0, 11), "y = 2\r\n\r\n[D");
            command(qv::cmd::FileClose);
            QApplication::processEvents();
            continue;
        }
        title = "Save As - \"read.qvd\" " + c.title;
        script.then(dialogAnswering(IDCANCEL));
        command(qv::cmd::FileSave);
        script.answer(IDYES).then(dialogAnswering(IDCANCEL));
        command(qv::cmd::FileClose);
        QApplication::processEvents();
        ASSERT_EQ(script.messages.size(), c.notice ? 2u : 1u);
        EXPECT_NE(script.messages.back().find("has changed"), std::string::npos)
            << script.messages.back();
        EXPECT_EQ(scratch.read("read.qvd"), c.bytes);
        EXPECT_EQ(current()->GetFileName(), path);

        const std::string name = "named" + std::to_string(&c - cases) + ".qvd";
        const std::string named = scratch.path(name);
        script.then(dialogAnswering(IDOK, named));
        command(qv::cmd::FileSave);
        EXPECT_EQ(current()->GetFileName(), named);
        title = "Save As";
        enterLine("z = 3");
        command(qv::cmd::FileSave);
        EXPECT_EQ(scratch.read(name).substr(0, 18), "y = 2\r\nz = 3\r\n\r\n[D");
        EXPECT_EQ(scratch.read("read.qvd"), c.bytes);
        command(qv::cmd::FileClose);
        QApplication::processEvents();
    }
}

TEST_F(DamagedOpen, AGraphFileThatIsNoRegularFileIsRefusedBeforeTheGraphWindowOpens) {
    startWithDocument();
    ASSERT_EQ(mkfifo(scratch.path("pipe.g2d").c_str(), 0600), 0);
    std::vector<std::string> messages;
    const TModalHook previous = SetModalHook([&](TModalRequest& request) {
        if (auto* box = dynamic_cast<TMessageBoxRequest*>(&request))
            messages.push_back(box->Text);
        return IDOK;
    });
    for (const std::string& path : {scratch.path("pipe.g2d"), std::string("/dev/zero")})
        document().GraphFunctions(path.c_str(), false);
    SetModalHook(previous);
    EXPECT_FALSE(document().IsGraphWindowOpen());
    const std::string reason = " It is not a regular file (it is a folder, a device or a pipe).";
    EXPECT_EQ(messages,
              (std::vector<std::string>{"File \" " + scratch.path("pipe.g2d") +
                                            " \" Could Not Be Opened!" + reason,
                                        "File \" /dev/zero \" Could Not Be Opened!" + reason}));
}

} // namespace
