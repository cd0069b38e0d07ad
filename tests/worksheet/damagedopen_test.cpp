// Damaged documents opened in the running program: the document window, its lists and
// tool pages take what the reader let in, the current graph is drawn, and the document
// closes again without saving. Every box is answered No (OK where that is all it has).
#include "commandids.h"
#include "filemutations.h"
#include "worksheetfixture.h"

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

} // namespace
