// A later start hands a document over while a large document is being saved or loaded:
// the save and the load process waiting messages as their progress dialog moves on, but
// the handed-over document opens after them, and the saved file is complete.
#include "resources/commandids.h"
#include "tests/worksheet/worksheetfixture.h"

#include <QTimer>

namespace {

using BusyFile = WorksheetTest;

std::string largeWorksheet() {
    std::string text;
    for (int i = 0; i < 40000; ++i)
        text += "v" + std::to_string(i % 97) + " = " + std::to_string(i) + ".25 // line\r\n";
    return text;
}

// Hands `file` over as soon as waiting messages are processed, that is inside the work
// that the caller starts next; remembers whether the program said it was busy then.
void handOverInside(TZentorApp& app, const std::string& file, bool& busy) {
    QTimer::singleShot(0, [&app, file, &busy] {
        busy = app.IsBusy();
        app.OpenHandedOverFile(file);
    });
}

TEST_F(BusyFile, AFileHandedOverDuringASaveOpensAfterItAndTheSavedFileIsComplete) {
    startWithDocument();
    const std::string worksheet = largeWorksheet();
    editor().SetWindowText(worksheet.c_str());
    scratch.write("other.qvd", "w = 7\r\n");
    const std::string path = scratch.path("large.qvd");
    script.then([&](TModalRequest& request) {
        dynamic_cast<TFileDialogRequest&>(request).Data.FileName = path;
        return IDOK;
    });

    bool busy = false;
    handOverInside(*app, scratch.path("other.qvd"), busy);
    command(qv::cmd::FileSave);
    EXPECT_TRUE(busy);
    EXPECT_EQ(documents(), 1); // not yet: it waits for the save
    EXPECT_EQ(scratch.read("large.qvd").substr(0, worksheet.size()), worksheet);
    EXPECT_EQ(current()->GetFileName(), path);

    ASSERT_TRUE(QTest::qWaitFor([&] { return documents() == 2; }, 10000));
    EXPECT_EQ(current()->GetFileName(), scratch.path("other.qvd"));
    EXPECT_EQ(text().substr(0, 5), "w = 7");
    EXPECT_EQ(app->GetProgressDialog(), nullptr);

    // The saved document reads back whole.
    client().setComLineWindowFocus(0);
    command(qv::cmd::FileClose);
    QApplication::processEvents();
    ASSERT_EQ(documents(), 1);
    ASSERT_TRUE(client().OpenFile(path.c_str()));
    EXPECT_EQ(text(), worksheet);
}

TEST_F(BusyFile, AFileHandedOverDuringALoadOpensAfterIt) {
    startWithDocument();
    const std::string worksheet = largeWorksheet();
    editor().SetWindowText(worksheet.c_str());
    script.then([&](TModalRequest& request) {
        dynamic_cast<TFileDialogRequest&>(request).Data.FileName = scratch.path("large.qvd");
        return IDOK;
    });
    command(qv::cmd::FileSave);
    command(qv::cmd::FileClose);
    QApplication::processEvents();
    ASSERT_EQ(documents(), 0);
    scratch.write("other.qvd", "w = 7\r\n");

    bool busy = false;
    handOverInside(*app, scratch.path("other.qvd"), busy);
    ASSERT_TRUE(client().OpenFile(scratch.path("large.qvd").c_str()));
    EXPECT_TRUE(busy);
    EXPECT_EQ(documents(), 1);
    EXPECT_EQ(text(), worksheet);

    ASSERT_TRUE(QTest::qWaitFor([&] { return documents() == 2; }, 10000));
    EXPECT_EQ(current()->GetFileName(), scratch.path("other.qvd"));
    EXPECT_EQ(text().substr(0, 5), "w = 7");
    EXPECT_EQ(app->GetProgressDialog(), nullptr);
}

} // namespace
