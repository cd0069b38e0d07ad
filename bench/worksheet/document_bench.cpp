// Large worksheet documents opened and saved through the program, offscreen: 100,000 short
// lines (about 3 MB), 800,000 lines (about 50 MB), and a document with many graphs of
// large data sets. Load goes from the file to the document shown in its math editor (the
// frame's idle work included); save from the editor to the file on disk, synced. Each
// reports MB/s of the file and the process's peak memory while it ran (peak_MB), also as
// the rise over the memory before it (rise_MB) and that rise per megabyte of file
// (rise_per_file). Targets: the 100,000-line document loads within 0.3 s and saves within
// 0.2 s; the 50 MB one loads within 2 s and saves within 1.5 s; the 50 MB document open
// takes less than four times its size. Its file alone is read within 0.6 s, and the reading
// asks whether to stop within 50 ms of its start and then at least every 0.1 s. A document of
// 40,000 declared variables opens within a second: declaring each looks its name up among those
// declared before it. Opening a document with a user library of 40,000 functions (each with its
// description) takes less than 15 times as long as with one of 4,000: the library is read in one
// pass. The Function Library dialog of a document, with a user library of 2,000 functions in 10 or
// in 1,000 categories, opens and lists ALL, and moves through 100 of its names, in the same time
// for either: the library is read once per opening, not once per category. Replace All of "f (x)"
// by "F" in a worksheet of 100,000 lines "f (x)" takes at most 12 times as long as in one of
// 10,000, from the command to the worksheet shown: the matches are found in one pass and replaced
// where they stand.
#include "bench/support/benchprogram.h"
#include "bench/support/checkrun.h"
#include "engine/graphdata.h"
#include "engine/parser.h"
#include "platform/owl/listbox.h"
#include "resources/commandids.h"
#include "shell/documentclient.h"
#include "shell/mainframe.h"
#include "worksheet/document/documentfile.h"
#include "worksheet/documentwindow.h"
#include "worksheet/functionlibrary.h"
#include "worksheet/matheditor.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>

namespace {

// The program started once for all benchmarks, without documents; the generated documents
// lie in its temporary folder.
class Program : public BenchProgram {
public:
    Program() : BenchProgram(std::string(QV_STAGE_DIR) + "/") {
        idle();
        closeAll();
    }

    TZentorClient& client() const { return *App().GetClient(); }
    TZentorMathEditorWindow& editor() const {
        auto& document = dynamic_cast<TZentorComLineWindow&>(*client().GetCurrentComLineWindow());
        return *document.GetMathEditorWindow();
    }
    void command(int id) const { App().GetFrame()->GetCommandTarget()->RouteCommand(id); }
    // What the program does before it waits for the user: paints, runs the enablers and
    // shows the caret's line.
    void idle() const {
        QApplication::processEvents();
        App().GetFrame()->IdleAction(0);
    }
    // Closes every document, and lets the windows that the close left to the event loop go.
    void closeAll() const {
        while (client().GetComLineCount() > 0) {
            command(qv::cmd::FileClose);
            QApplication::processEvents();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

Program& program() {
    return BenchProgram::keptToExit<Program>();
}

// A memory figure of the process from /proc in bytes: "VmHWM:" its peak resident memory
// since the last reset, "VmRSS:" its resident memory now.
long long memoryFigure(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == name) {
            long long kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    return 0;
}

// Starts a new peak measurement at the memory in use now, after the allocator gave back
// what earlier work freed (so that a measurement does not reuse it unseen).
void resetPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Worksheet lines of about `width` bytes each: definitions, sums and comments.
std::string worksheetText(int lines, std::size_t width) {
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * (width + 2));
    for (int i = 0; i < lines; ++i) {
        std::string line;
        switch (i % 4) {
        case 0:
            line = "a" + std::to_string(i % 97) + " = " + std::to_string(i) + ".25";
            break;
        case 1:
            line = "SIN[" + std::to_string(i % 360) + "] + a" + std::to_string(i % 97);
            break;
        case 2:
            line = "// note " + std::to_string(i);
            break;
        default:
            line = "f(x) = x^2 + " + std::to_string(i % 1000) + "*x";
            break;
        }
        while (line.size() < width)
            line += line.size() % 8 == 0 ? ' ' : static_cast<char>('a' + line.size() % 26);
        text += line;
        text += "\r\n";
    }
    return text;
}

// Graph sections with `graphs` graphs of `sets` data sets of `points` points each.
std::string graphSections(int graphs, int sets, int points) {
    std::string text = "[GRAPHS]\r\n";
    for (int g = 1; g <= graphs; ++g)
        text += "Graph" + std::to_string(g) + "=Measured " + std::to_string(g) + "\r\n";
    for (int g = 1; g <= graphs; ++g) {
        text += "[Graph" + std::to_string(g) + "]\r\nHeader=Series " + std::to_string(g) +
                "\r\nXAxisTitle=t\r\nYAxisTitle=value\r\nType=1\r\nNumDataSets=" +
                std::to_string(sets) + "\r\n";
        for (int s = 1; s <= sets; ++s) {
            const std::string name = "Set" + std::to_string(g) + "x" + std::to_string(s);
            text += "DataSet" + std::to_string(s) + "=" + name + "\r\nDataLabel" +
                    std::to_string(s) + "=" + name + "\r\n" + name +
                    "NumPts=" + std::to_string(points) + "\r\n";
            for (int p = 0; p < points; ++p)
                text += name + "Pt" + std::to_string(p) + "=" + std::to_string(p) + ".5," +
                        std::to_string((p * 37 + s) % 1000) + ".125,\r\n";
        }
    }
    return text;
}

// A document file as the program saves it: the generated file opened and saved once.
const std::string& document(const std::string& name, const std::string& content) {
    static std::map<std::string, std::string> made;
    auto found = made.find(name);
    if (found != made.end())
        return found->second;
    const std::string path = program().Path(name);
    std::ofstream(path, std::ios::binary) << content;
    program().closeAll();
    if (!program().client().OpenFile(path.c_str()))
        std::abort();
    program().idle();
    program().editor().Write(path.c_str());
    program().closeAll();
    return made.emplace(name, path).first->second;
}

// A short worksheet followed by `count` declared variables, a tenth of them ranges.
std::string declaredVariables(int count) {
    std::string text = "x = 1\r\n[DECLARED VARIABLES]\r\n";
    for (int k = 0; k < count; ++k) {
        const std::string number = std::to_string(k);
        text +=
            "v" + number + "=" + number + (k % 10 == 0 ? " (0," + number + "1,11,1)" : "") + "\r\n";
    }
    return text;
}

const std::string& shortLines() {
    return document("short-lines.qvd", worksheetText(qvbench::sized(100000, 100), 28));
}
const std::string& fiftyMegabytes() {
    return document("fifty-megabytes.qvd", worksheetText(qvbench::sized(800000, 100), 60));
}
const std::string& graphsAndData() {
    return document(
        "graphs-and-data.qvd",
        worksheetText(qvbench::sized(20000, 100), 40) +
            graphSections(qvbench::sized(8, 1), qvbench::sized(4, 1), qvbench::sized(25000, 10)));
}

const std::string& manyVariables() {
    return document("many-variables.qvd", declaredVariables(qvbench::sized(40000, 100)));
}

using Clock = std::chrono::steady_clock;

void reportRates(benchmark::State& state, const std::string& path, long long before) {
    const auto bytes = static_cast<double>(std::filesystem::file_size(path));
    const double megabytes = bytes / (1 << 20);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["file_MB"] = megabytes;
    const double peak = static_cast<double>(memoryFigure("VmHWM:")) / (1 << 20);
    state.counters["peak_MB"] = peak;
    state.counters["rise_MB"] = peak - static_cast<double>(before) / (1 << 20);
    state.counters["rise_per_file"] = (peak - static_cast<double>(before) / (1 << 20)) / megabytes;
}

void load(benchmark::State& state, const std::string& path) {
    program().closeAll();
    program().idle();
    resetPeakMemory();
    const long long before = memoryFigure("VmRSS:");
    long long open = before;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!program().client().OpenFile(path.c_str()))
            state.SkipWithError("the document did not open");
        program().idle();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        benchmark::DoNotOptimize(program().editor().GetNumLines());
        open = memoryFigure("VmRSS:");
        program().closeAll();
    }
    reportRates(state, path, before);
    state.counters["open_MB"] = static_cast<double>(open - before) / (1 << 20);
}

void save(benchmark::State& state, const std::string& path) {
    program().closeAll();
    if (!program().client().OpenFile(path.c_str()))
        state.SkipWithError("the document did not open");
    program().idle();
    resetPeakMemory();
    const long long before = memoryFigure("VmRSS:");
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        program().command(qv::cmd::FileSave);
        program().idle();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    reportRates(state, path, before);
    program().closeAll();
}

void Load100kShortLines(benchmark::State& state) {
    load(state, shortLines());
}
void Save100kShortLines(benchmark::State& state) {
    save(state, shortLines());
}
void Load50MB(benchmark::State& state) {
    load(state, fiftyMegabytes());
}
void Save50MB(benchmark::State& state) {
    save(state, fiftyMegabytes());
}
void LoadGraphsAndData(benchmark::State& state) {
    load(state, graphsAndData());
}
void SaveGraphsAndData(benchmark::State& state) {
    save(state, graphsAndData());
}
void Load40kDeclaredVariables(benchmark::State& state) {
    load(state, manyVariables());
}

// A document's progress that notes when it is asked whether to stop: the first time after
// the reading began, and the longest time between two asks.
class AskTimes : public DocumentProgress {
public:
    explicit AskTimes(Clock::time_point start) : last(start) {}
    bool Cancelled() override {
        Note();
        return false;
    }
    // Notes an ask, or the end of the reading.
    void Note() {
        const Clock::time_point now = Clock::now();
        const double since = std::chrono::duration<double>(now - last).count();
        if (asks++ == 0)
            first = since;
        else
            longestGap = std::max(longestGap, since);
        last = now;
    }

    int asks = 0;
    double first = 0;
    double longestGap = 0;

private:
    Clock::time_point last;
};

// The 50 MB document's file read into a new document's parts (DocumentFile::Read, without
// the editor), with how soon the reading first asks whether to stop (first_ask_ms) and the
// longest time between two asks or from the last to the end (longest_gap_ms).
void Read50MBFile(benchmark::State& state) {
    const std::string& path = fiftyMegabytes();
    const std::string folder = std::string(QV_STAGE_DIR) + "/";
    double firstAsk = 0;
    double longestGap = 0;
    for (auto _ : state) {
        std::string text;
        Parser parser(folder, folder);
        DocumentFont font;
        ToolParameters parameters;
        LinkList<GraphData> graphs;
        KeptDeclarations kept;
        const Clock::time_point start = Clock::now();
        AskTimes asked(start);
        if (!DocumentFile({text, parser, font, parameters, graphs, kept}, &asked).Read(path))
            state.SkipWithError("the document was not read");
        asked.Note();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        benchmark::DoNotOptimize(text.size());
        firstAsk = std::max(firstAsk, asked.first);
        longestGap = std::max(longestGap, asked.longestGap);
    }
    state.counters["first_ask_ms"] = firstAsk * 1000;
    state.counters["longest_gap_ms"] = longestGap * 1000;
}

// A user library of `count` functions in four categories, each function with its
// description.
std::string userLibrary(int count) {
    std::string text;
    for (int k = 0; k < count; ++k) {
        if (k % ((count + 3) / 4) == 0)
            text += "[GROUP" + std::to_string(k) + "]\r\n";
        const std::string name = "LIB" + std::to_string(k);
        text += name + "[X,Y]=X*" + std::to_string(k) + "+Y\r\n" + name +
                "=Returns X[k] = X times " + std::to_string(k) + ", plus Y.\r\n";
    }
    return text;
}

// The user's library replaced by another text for the time of a benchmark, put back
// afterwards.
class ReplacedUserLibrary {
public:
    explicit ReplacedUserLibrary(const std::string& text)
        : path_(program().App().GetUserLibDir() + "QuarvelUser.lib") {
        if (std::ifstream in(path_, std::ios::binary); in)
            kept_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
    }
    ~ReplacedUserLibrary() { std::ofstream(path_, std::ios::binary | std::ios::trunc) << kept_; }
    ReplacedUserLibrary(const ReplacedUserLibrary&) = delete;
    ReplacedUserLibrary& operator=(const ReplacedUserLibrary&) = delete;

private:
    std::string path_;
    std::string kept_;
};

// Opens a small document whose function calls the user's library and evaluates its first
// line, which reads the library, with a user library of `range(0)` functions; the user's
// own library is put back afterwards.
void LoadWithUserLibrary(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const ReplacedUserLibrary library(userLibrary(count));
    const std::string path = program().Path("library-calls.qvd");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << "g(1)\r\n[DECLARED FUNCTIONS]\r\ng[x]=LIB" << count - 1 << "[x,1]+LIB0[x,2]\r\n";
    program().closeAll();
    program().idle();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!program().client().OpenFile(path.c_str()))
            state.SkipWithError("the document did not open");
        program().idle();
        Parser& parser = program().editor().GetParser();
        if (parser.eval_exp("g(1)", true, true, false) != " = " + std::to_string(count + 2))
            state.SkipWithError(("g(1): " + parser.GetLastError()).c_str());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        program().closeAll();
    }
    state.SetComplexityN(count);
}

// A user library of 2,000 functions spread over `categories` categories, each function
// with its description.
std::string categorizedLibrary(int categories) {
    constexpr int functions = 2000;
    std::string text;
    for (int k = 0; k < functions; ++k) {
        if (k % (functions / categories) == 0)
            text += "[GROUP" + std::to_string(k) + "]\r\n";
        const std::string name = "LIB" + std::to_string(k);
        text += name + "[X]=X*" + std::to_string(k) + "\r\n" + name + "=Returns X times " +
                std::to_string(k) + ".\r\n";
    }
    return text;
}

// The Function Library of a new document, with a user library of `range(0)` categories:
// `listAll` times its opening with ALL listed, else moving through 100 names of ALL.
void functionLibrary(benchmark::State& state, bool listAll) {
    const ReplacedUserLibrary library(categorizedLibrary(static_cast<int>(state.range(0))));
    const std::string path = program().Path("library-dialog.qvd");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "x = 1\r\n";
    program().closeAll();
    if (!program().client().OpenFile(path.c_str()))
        state.SkipWithError("the document did not open");
    program().idle();
    auto& document =
        dynamic_cast<TZentorComLineWindow&>(*program().client().GetCurrentComLineWindow());
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        document.CmOpenFunctionLibrary();
        TFunctionLibraryDialog* dialog = document.GetFunctionLibrary();
        if (!dialog || dialog->GetNameList()->FindExactString("LIB1999") < 0)
            state.SkipWithError("ALL does not list the library");
        if (!listAll) {
            start = Clock::now();
            for (int i = 0; i < 100; ++i) {
                dialog->GetNameList()->SetSelIndex(dialog->GetNameList()->FindExactString(
                    ("LIB" + std::to_string(i * 19)).c_str()));
                dialog->NotifyNameSelection();
            }
            if (dialog->GetDescriptionText() != "Returns X times 1881.")
                state.SkipWithError("the description is not shown");
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        dialog->Destroy(IDCANCEL);
        program().idle();
    }
    program().closeAll();
}
void FunctionLibraryListsAll(benchmark::State& state) {
    functionLibrary(state, true);
}
void FunctionLibraryMovesThroughNames(benchmark::State& state) {
    functionLibrary(state, false);
}

// Replace All in a new document of `range(0)` lines "f (x)", each made "F"; the text is
// put back between the runs, untimed.
void ReplaceAllInLines(benchmark::State& state) {
    std::string text;
    for (int line = 0; line < state.range(0); ++line)
        text += "f (x)\r\n";
    program().closeAll();
    program().command(qv::cmd::FileNew);
    program().idle();
    TZentorMathEditorWindow& editor = program().editor();
    editor.SearchData = {FR_DOWN, "f (x)", "F"};
    for (auto _ : state) {
        editor.SetWindowText(text.c_str());
        program().idle();
        const Clock::time_point start = Clock::now();
        editor.DoReplace(true);
        program().idle();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (editor.GetTextLen() != 3 * state.range(0))
            state.SkipWithError("not every match was replaced");
    }
    // The replaced text is dropped unsaved (a changed text would ask to be saved first).
    editor.ClearModify();
    program().closeAll();
}

} // namespace

BENCHMARK(Load100kShortLines)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Save100kShortLines)->Unit(benchmark::kMillisecond)->UseManualTime();

// The large documents are measured over a few runs; a check run makes one.
const int largeRuns = qvbench::sized(3, 1);

BENCHMARK(Load50MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(largeRuns);
BENCHMARK(Save50MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(largeRuns);
BENCHMARK(LoadGraphsAndData)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(largeRuns);
BENCHMARK(Read50MBFile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(largeRuns);
BENCHMARK(Load40kDeclaredVariables)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(largeRuns);
BENCHMARK(SaveGraphsAndData)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(largeRuns);
BENCHMARK(FunctionLibraryListsAll)
    ->Arg(10)
    ->Arg(qvbench::sized(1000, 20))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(FunctionLibraryMovesThroughNames)
    ->Arg(10)
    ->Arg(qvbench::sized(1000, 20))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(LoadWithUserLibrary)
    ->Arg(qvbench::sized(4000, 40))
    ->Arg(qvbench::sized(40000, 400))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Complexity(benchmark::oN);
// Replace All: the 100,000 lines take at most 12 times as long as the 10,000 (compare the
// medians). A process's first run of the larger grows its memory from the system, page by
// page, which the smaller's many runs make up for: the median of a few repetitions compares
// the two alike.
BENCHMARK(ReplaceAllInLines)
    ->Arg(qvbench::sized(10000, 100))
    ->Arg(qvbench::sized(100000, 1000))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(qvbench::sized(5, 1))
    ->ReportAggregatesOnly(true);
