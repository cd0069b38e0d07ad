// The example documents that ship with the program: each opens without a word, draws
// every graph it holds, and is exactly what the program writes when it saves it again.
#include "platform/owl/commondialogs.h"
#include "resources/commandids.h"
#include "tests/graphs/graphfixture.h"

#include <filesystem>

namespace {

using Examples = GraphTest;

TEST_F(Examples, EveryExampleOpensDrawsEachOfItsGraphsAndSavesAsItShipped) {
    const std::filesystem::path folder = stageFolder() + "Examples";
    std::vector<std::filesystem::path> examples;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".qvd")
            examples.push_back(entry.path());
    std::sort(examples.begin(), examples.end());
    ASSERT_GE(examples.size(), 8u);
    int graphs2D = 0, graphs3D = 0;
    for (const std::filesystem::path& example : examples) {
        SCOPED_TRACE(example.filename().string());
        ASSERT_TRUE(client().OpenFile(example.c_str()));
        QApplication::processEvents();
        // A notice would have been a modal step that the script does not expect.
        for (GraphData* graph = document().GetGraphList().gethead(); graph; graph = graph->next) {
            SCOPED_TRACE(graph->Name);
            errors.Lines.clear();
            show(*graph);
            EXPECT_EQ(errors.Lines, std::vector<std::string>());
            if (graph->GetGraphType() == 2) {
                ++graphs3D;
                Xrt3dGridInfo info{};
                ASSERT_EQ(Xrt3dGetGridInfo(window().Get3DData(), &info), 1);
                EXPECT_GT(info.rows * info.columns, 1);
            } else {
                ++graphs2D;
                XrtHandle data = window().Get2DData();
                ASSERT_GT(XrtDataGetNSets(data), 0);
                for (int set = 0; set < XrtDataGetNSets(data); ++set)
                    EXPECT_GT(XrtDataGetNPoints(data, set), 1) << set;
            }
            document().CmShowMathWindow();
        }
        // Saved again by the program, the document is what shipped.
        const std::string copy = scratch.path(example.filename().string());
        script.then([&](TModalRequest& request) {
            dynamic_cast<TFileDialogRequest&>(request).Data.FileName = copy;
            return IDOK;
        });
        command(qv::cmd::FileSaveAs);
        EXPECT_EQ(scratch.read(copy), scratch.read(example.string()));
    }
    EXPECT_GE(graphs2D, 5);
    EXPECT_GE(graphs3D, 2);
}

} // namespace
