// Damaged documents opened in the running program: the document window, its lists and
// tool pages take what the reader let in, the current graph is drawn, and the document
// closes again without saving. Every box is answered No (OK where that is all it has).
#include "resources/commandids.h"
#include "tests/support/badentriesdocument.h"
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

// A file of which nothing could be read opens with a notice that says so, and no plain
// save writes over it: Save, and Yes to the question before the document closes, ask for a
// name as Save As does. Once the user has named a file, Save writes there without asking.
TEST_F(DamagedOpen, AFileOfWhichNothingCouldBeReadIsWrittenOnlyUnderANameTheUserGives) {
    startWithDocument();
    std::string integers;
    for (int k = 1; k <= 400; ++k)
        integers += std::string{static_cast<char>(k & 0xff), static_cast<char>(k >> 8), '\0', '\0'};
    scratch.write("unread.qvd", integers);
    const std::string path = scratch.path("unread.qvd");
    script.answer(IDOK);
    ASSERT_TRUE(client().OpenFile(path.c_str()));
    QApplication::processEvents();
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("Nothing is written back to it: Save asks for a name"),
              std::string::npos)
        << script.messages[0];
    EXPECT_EQ(text(), "");
    enterLine("y = 2");

    auto dialogAnswering = [](int answer, const std::string& name = {}) {
        return [answer, name](TModalRequest& request) {
            auto& dialog = dynamic_cast<TFileDialogRequest&>(request);
            EXPECT_TRUE(dialog.Save);
            if (!name.empty())
                dialog.Data.FileName = name;
            return answer;
        };
    };
    script.then(dialogAnswering(IDCANCEL));
    command(qv::cmd::FileSave);
    script.answer(IDYES).then(dialogAnswering(IDCANCEL));
    command(qv::cmd::FileClose);
    QApplication::processEvents();
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_NE(script.messages[1].find("has changed"), std::string::npos) << script.messages[1];
    EXPECT_EQ(scratch.read("unread.qvd"), integers);
    EXPECT_EQ(current()->GetFileName(), path);

    const std::string named = scratch.path("named.qvd");
    script.then(dialogAnswering(IDOK, named));
    command(qv::cmd::FileSave);
    EXPECT_EQ(current()->GetFileName(), named);
    enterLine("z = 3");
    command(qv::cmd::FileSave);
    EXPECT_EQ(scratch.read("named.qvd").substr(0, 18), "y = 2\r\nz = 3\r\n\r\n[D");
    EXPECT_EQ(scratch.read("unread.qvd"), integers);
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
