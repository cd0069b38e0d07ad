#!/usr/bin/env bash
# Builds the fuzz targets (the expression parser, the document reader, the settings and
# graph file reader, the data point file reader, the function library reader) with clang
# and libFuzzer and runs them for a bounded time shared between them (default 90 seconds;
# the readers that write files for every input run for their number of inputs instead).
# Exits non-zero only for a finding: a crash, a leak, an uncaught exception, a time-out of
# one input or a memory blow-up; the input that caused it is kept in build/fuzz/findings
# and becomes a regression case in tests/engine or tests/worksheet/document. Without clang
# or its fuzzer runtime the run is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-90}
build=build/fuzz

probe=$(mktemp -d)
# The targets' scratch files: in memory (/dev/shm) where it can be written, since the
# targets write files for every input and the program's writers sync each file they replace,
# which costs next to nothing there; else in the build tree.
scratch=""
if [[ -d /dev/shm && -w /dev/shm ]]; then
  scratch=$(mktemp -d /dev/shm/quarvel-fuzz.XXXXXX)
  export QV_FUZZ_SCRATCH="$scratch"
fi
trap 'rm -rf "$probe" ${scratch:+"$scratch"}' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' \
  >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null ||
   ! clang++ -fsanitize=fuzzer,address "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: clang++ with libFuzzer is not available, the fuzz run is skipped"
  exit 0
fi

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
  >/dev/null
cmake --build "$build" -j "$(nproc)" --target parser_fuzz document_fuzz inifile_fuzz \
  datapointfile_fuzz library_fuzz
mkdir -p "$build/findings"
# The targets remove their scratch folders as they exit; libFuzzer ends a run at once on a
# finding or an interrupt, which leaves a folder behind until this run.
rm -rf "$build/scratch"

# run TARGET SECONDS MAX_LEN SEEDS [libFuzzer options]: one bounded run with its own
# growing corpus beside the kept seeds.
run() {
  local target=$1 time=$2 length=$3 seeds=$4
  shift 4
  mkdir -p "$build/corpus-$target"
  echo "fuzz: running $target for $time seconds"
  "$build/$target" -max_total_time="$time" -timeout=30 -rss_limit_mb=4096 -max_len="$length" \
    -artifact_prefix="$build/findings/" -print_final_stats=1 "$@" \
    "$build/corpus-$target" "$seeds" 2>"$build/$target.log" || {
    tail -n 60 "$build/$target.log"
    echo "fuzz: finding kept in $build/findings" >&2
    exit 1
  }
  tail -n 12 "$build/$target.log"
}

document_seconds=$((seconds / 3))
run parser_fuzz $((seconds - document_seconds)) 512 fuzz/corpus -dict=fuzz/parser.dict
if ((document_seconds > 0)); then
  run document_fuzz "$document_seconds" 16384 fuzz/documents
  # The settings, data point file and function library targets write what the reader read
  # with the program's own writers (each file replaced safely and synced) and read it again,
  # for every input, in the scratch folder above: each run is bounded by its number of
  # inputs, with a time limit far above what that takes. The settings and graph file reader
  # starts from the documents' seeds: documents are INI texts too.
  run inifile_fuzz 300 4096 fuzz/documents -runs=2000
  run datapointfile_fuzz 300 4096 fuzz/datapoints -runs=2000
  run library_fuzz 300 4096 fuzz/libraries -runs=2000
fi
