// Every writer of a file that the user named or opened says when it did not write, with the
// file and the reason, leaves the old file's bytes as they were, and keeps a file marked read
// only. The failures are ones that hold for root too: a path under /proc, a name that is a
// folder's, a file marked read only (the program's own rule), a missing folder; a folder that
// may not be written binds only a process without the right to write everywhere.
#include "platform/win/profile/filestore.h"
#include "tests/graphs/graphfixture.h"
#include "tests/support/encodedfiles.h"
#include "tests/worksheet/solverentry.h"
#include "worksheet/document/datapointfile.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n---\n") + line;
    return text;
}

} // namespace

class SaveFailures : public GraphTest {
protected:
    SaveFailures() {
        enterLine("f[x] = 3*x");
        GraphData& graph = addGraph("Line");
        addFunction(graph, "f[x]");
        setX(graph, "x", 0, 2, 3);
        show(graph);
        points.SetName("points");
        points.PutXDataPoint("1", 0);
        points.PutYDataPoint("2", 0);
    }

    // What the writer showed (or returned) while it saved to `path`: every notice, joined.
    using Writer = std::function<std::string(const std::string& path)>;

    // What a command that shows one box (answered OK) showed; steps queued before it (a
    // file dialog's answer) are taken first.
    std::string shown(const std::function<void()>& command) {
        script.messages.clear();
        script.answer(IDOK);
        command();
        return joined(script.messages);
    }
    // The same for a command whose file dialog is answered with `path` (and Yes to replacing
    // what stands there), without the dialog's question.
    std::string savedThroughDialog(const std::string& path, const std::function<void()>& command) {
        script.then(choose(path));
        const bool asked = std::filesystem::exists(path);
        if (asked)
            script.answer(IDYES);
        const std::string text = shown(command);
        const std::string question = path + " already exists.\nDo you want to replace it?\n---\n";
        return asked && text.starts_with(question) ? text.substr(question.size()) : text;
    }

    StrDataPnts points;
};

TEST_F(SaveFailures, EveryWriterSaysWhyItDidNotWriteAndKeepsTheOldFile) {
    document().OpenFunctionSolver("MEAN[{number1,number2,...numberN}]", "");
    TFunctionSolverDialog* solver = document().GetFunctionSolver();
    ASSERT_NE(solver, nullptr);
    solver->ConfigureDialog("MEAN[{number1,number2,...numberN}]", "");
    EnterInSolverBox(*solver, 0, "4");

    const std::string editorKept = " Nothing was written there, and the text stays in the editor.";
    const struct {
        const char* name;
        const char* extension;
        Writer save;
    } writers[] = {
        {"document", ".qvd",
         [&](const std::string& path) { return shown([&] { editor().Write(path.c_str()); }); }},
        {"data points", ".txt",
         [&](const std::string& path) { return qv::tools::SaveDataPoints(path, points, true); }},
        {"function solver", ".prn",
         [&](const std::string& path) {
             return savedThroughDialog(path, [&] { solver->BNClickedSaveDataFile(); });
         }},
        {"graph file", ".g2d",
         [&](const std::string& path) {
             return savedThroughDialog(path, [&] { window().CmSaveGraph(); });
         }},
    };
    const std::string permission =
        "Quarvel may not write there: the folder or the file is protected (permission denied).";
    const bool permissionsBind = [&] {
        scratch.write("locked/probe", "");
        chmod(scratch.path("locked").c_str(), 0555);
        const bool binds = access(scratch.path("locked").c_str(), W_OK) != 0;
        chmod(scratch.path("locked").c_str(), 0755);
        return binds;
    }();

    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        const std::string ext = writer.extension;
        const struct {
            const char* what;
            std::string name; // in the scratch folder, or a path from the root
            std::string reason;
            bool oldFile; // an old file "old" stands there
        } failures[] = {
            {"a path under /proc", "/proc/qvtest" + ext, permission, false},
            {"a folder's name", "taken" + ext, "The name is that of a folder.", false},
            {"a file marked read only", "locked" + ext, "The file is marked read only.", true},
            {"a missing folder", "missing/file" + ext, "The folder does not exist.", false},
            {"a folder that may not be written", "locked/file" + ext, permission, true},
        };
        for (const auto& failure : failures) {
            SCOPED_TRACE(failure.what);
            const bool underProc = failure.name.starts_with("/");
            const std::string path = underProc ? failure.name : scratch.path(failure.name);
            const bool inLockedFolder = failure.name.starts_with("locked/");
            if (inLockedFolder && !permissionsBind)
                continue; // root writes any folder: the row says nothing here
            if (failure.oldFile)
                scratch.write(failure.name, "old");
            if (failure.name == "taken" + ext)
                scratch.write(failure.name + "/inside", "kept");
            if (failure.reason == "The file is marked read only.")
                chmod(path.c_str(), 0444);
            if (inLockedFolder)
                chmod(scratch.path("locked").c_str(), 0555);

            const std::string notice = writer.save(path);

            if (inLockedFolder)
                chmod(scratch.path("locked").c_str(), 0755);
            // Every writer refuses a file marked read only in the document's words.
            std::string expected = qv::win::notWrittenText(path, failure.reason);
            if (failure.reason == "The file is marked read only.")
                expected = "The file " + path + " is read only and can not be saved.";
            else if (std::string(writer.name) == "document")
                expected += editorKept;
            EXPECT_EQ(notice, expected);
            if (failure.oldFile) {
                EXPECT_EQ(scratch.read(failure.name), "old");
            }
            if (failure.name == "taken" + ext) {
                EXPECT_EQ(scratch.read(failure.name + "/inside"), "kept");
                EXPECT_EQ(scratch.entryCount(failure.name), 1u);
            }
            if (!underProc && std::filesystem::exists(path))
                chmod(path.c_str(), 0644);
        }
    }
    solver->SetDataSaved(true);
}

// A graph file's data and attribute section are replaced together: a write that fails
// half way leaves the old file whole, data and attributes, and says so.
TEST_F(SaveFailures, AGraphFilesDataAndAttributesAreReplacedTogether) {
    std::filesystem::create_directories(scratch.path("graphs"));
    const std::string path = scratch.path("graphs/line.g2d");
    script.then(choose(path));
    window().CmSaveGraph();
    const std::string old = scratch.read("graphs/line.g2d");
    ASSERT_NE(old.find("end\r\n[Line]\r\n"), std::string::npos) << old;

    qv::win::failFileWritesAt(qv::win::FileWriteStep::write);
    const std::string notice = savedThroughDialog(path, [&] { window().CmSaveGraph(); });
    qv::win::failFileWritesAt(qv::win::FileWriteStep::none);
    EXPECT_EQ(notice, qv::win::notWrittenText(path, EIO));
    EXPECT_EQ(scratch.read("graphs/line.g2d"), old);
    EXPECT_EQ(scratch.entryCount("graphs"), 1u) << "no temporary left behind";
}

// Save As Default of a graph opened from a file writes its default keys in one replace of
// the file, and says so only when they were written: a file marked read only is kept and
// the notice names it.
TEST_F(SaveFailures, DefaultsOfAGraphFileAreWrittenOnceAndAFailureIsSaid) {
    const std::string path = scratch.path("line.g2d");
    script.then(choose(path));
    window().CmSaveGraph();
    document().GraphFunctions(path.c_str(), false);
    ASSERT_EQ(window().GetGraphData(), nullptr) << "a graph opened from its file";

    int replaces = 0;
    qv::win::onTemporaryCreated([&](const std::string&) { ++replaces; });
    const std::string saved = "The current rotation, inclination and margins have been saved as "
                              "the default orientation.";
    EXPECT_EQ(shown([&] { window().CmSaveAsDefaultOrientation(); }), saved);
    EXPECT_EQ(replaces, 1);
    replaces = 0;
    window().CmSaveAsDefaultMargin();
    EXPECT_EQ(replaces, 1);
    qv::win::onTemporaryCreated(nullptr);

    const std::string before = scratch.read("line.g2d");
    chmod(path.c_str(), 0444);
    const std::string refused = qv::win::notWrittenText(path, qv::win::kReadOnlyFile);
    EXPECT_EQ(shown([&] { window().CmSaveAsDefaultOrientation(); }), refused);
    EXPECT_EQ(shown([&] { window().CmSaveAsDefaultMargin(); }), refused);
    EXPECT_EQ(scratch.read("line.g2d"), before);
    chmod(path.c_str(), 0644);
}

// Save As Default of a graph opened from a file rewrites that file from its own reading:
// only a file read clean in a form it declares or the program writes (UTF-8, UTF-16 with
// its mark) is written. One read by a guess (UTF-16 without a mark), in two forms (a line
// appended in UTF-16), as a mixture (UTF-8 with a Western byte) or with bytes left out is
// refused with the failed-write box and its reason, and nothing is written.
TEST_F(SaveFailures, DefaultsAreWrittenIntoAGraphFileOnlyFromATrustedReading) {
    const std::string path = scratch.path("line.g2d");
    script.then(choose(path));
    window().CmSaveGraph();
    const std::string utf8 = scratch.read("line.g2d");
    ASSERT_NE(utf8.find("[Line]"), std::string::npos) << utf8;
    const auto utf16 = encodedfiles::Utf16LeCrLf;
    const struct Case {
        const char* what;
        std::string bytes;
        int refusal;
    } cases[] = {
        {"UTF-16 without a mark", utf16(utf8, false), qv::win::kGuessedReading},
        {"a line appended in UTF-16", utf8 + utf16("Mark=1\r\n", false), qv::win::kTwoFormsReading},
        {"UTF-8 with a Western byte", utf8 + "Mark=\xc3\xa4\xb0\r\n", qv::win::kMixedReading},
        {"a null character", utf8 + std::string("Mark=a\0b\r\n", 10), qv::win::kIncompleteReading},
        {"UTF-16 with its mark", utf16(utf8, true), 0},
        {"UTF-8", utf8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scratch.write("line.g2d", c.bytes);
        document().GraphFunctions(path.c_str(), false);
        ASSERT_EQ(window().GetGraphData(), nullptr) << "a graph opened from its file";
        if (c.refusal != 0) {
            const std::string refused = qv::win::notWrittenText(path, c.refusal);
            EXPECT_EQ(shown([&] { window().CmSaveAsDefaultMargin(); }), refused);
            EXPECT_EQ(shown([&] { window().CmSaveAsDefaultOrientation(); }), refused);
            EXPECT_EQ(scratch.read("line.g2d"), c.bytes) << "nothing is written";
            continue;
        }
        window().CmSaveAsDefaultMargin(); // says nothing when it wrote
        EXPECT_EQ(shown([&] { window().CmSaveAsDefaultOrientation(); }),
                  "The current rotation, inclination and margins have been saved as the default "
                  "orientation.");
        EXPECT_NE(scratch.read("line.g2d").find("DefaultMarginTop2D="), std::string::npos);
    }
}
