// The Matrices page opened on a document of 20,000 matrices, half of them vectors, offscreen:
// from the new page to its lists filled and shown. Target: under two seconds.
#include "bench/support/benchprogram.h"
#include "bench/support/checkrun.h"
#include "platform/owl/listbox.h"
#include "platform/owl/propertysheet.h"
#include "tools/mathtools/matricespage.h"
#include "worksheet/matheditor.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The program started once, with one new document.
struct Program : BenchProgram {
    Program() : BenchProgram(std::string(QV_STAGE_DIR) + "/") {}
};

Program& program() {
    return BenchProgram::keptToExit<Program>();
}

void MatricesPageOf20000Matrices(benchmark::State& state) {
    TZentorComLineWindow& document = program().CurrentDocument();
    std::vector<QvdMatrix>& matrices = document.GetMathEditorWindow()->GetToolParameters().Matrices;
    matrices.clear();
    const int count = qvbench::sized(20000, 20);
    for (int i = 1; i <= count; ++i) {
        const bool vector = i % 2 == 0;
        QvdMatrix matrix((std::string(vector ? "Vector" : "Matrix") + std::to_string(i)).c_str(), 3,
                         vector ? 1 : 3);
        matrix.SetStrValue(0, 0, "1");
        matrices.push_back(matrix);
    }
    for (auto _ : state) {
        auto* sheet = new TPropertySheet(nullptr, "MATH TOOLS");
        auto* page = new TMatricesPage(sheet, &document);
        sheet->Create();
        QApplication::processEvents();
        if (page->GetMatrixList()->GetCount() != count)
            state.SkipWithError("the list does not hold every matrix");
        delete sheet;
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(MatricesPageOf20000Matrices)->Unit(benchmark::kMillisecond)->Iterations(1);
