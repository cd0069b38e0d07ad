// Laying a worksheet's text out into printed pages, as Print and Print Preview do before
// the print dialog shows: a line of 15,000 combining accents (a letter with 3,000 of them,
// five times) and 15,000 characters of ordinary text on one line, wrapped at the width of
// an A4 page at 600 dpi. Target: either lays out within a second.
#include "bench/support/checkrun.h"
#include "platform/owl/application.h"
#include "shell/lineprintout.h"

#include <QFont>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

constexpr int pageWidth = 4960;
constexpr int pageHeight = 7016;
constexpr int dpi = 600;

void paginate(benchmark::State& state, const QString& piece) {
    TApplication::EnsureQtApplication();
    QFont font("DejaVu Sans Mono");
    font.setPointSize(10);
    const int repeats = qvbench::sized(static_cast<int>(15000 / piece.size()), 1);
    QvdPrintOut printout("title", font, piece.repeated(repeats).toStdString(), "header");
    for (auto _ : state) {
        printout.SetPrintParams(pageWidth, pageHeight, dpi);
        benchmark::DoNotOptimize(printout.GetPageCount());
    }
}

void combiningAccents(benchmark::State& state) {
    paginate(state, "x" + QString(2999, QChar(0x301)));
}
BENCHMARK(combiningAccents)
    ->Name("QvdPrintOut/paginate_15000_accents")
    ->Unit(benchmark::kMillisecond);

void ordinaryText(benchmark::State& state) {
    paginate(state, "The quick brown fox jumps over the lazy dog. ");
}
BENCHMARK(ordinaryText)->Name("QvdPrintOut/paginate_15000_letters")->Unit(benchmark::kMillisecond);

} // namespace
