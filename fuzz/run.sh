#!/usr/bin/env bash
# Builds the parser fuzz target with clang and libFuzzer and runs it for a bounded time
# (default 90 seconds). Exits non-zero only for a finding: a crash, a leak, an uncaught
# exception, a time-out of one input or a memory blow-up; the input that caused it is kept
# in build/fuzz/findings and becomes a regression case in tests/engine. Without clang or
# its fuzzer runtime the run is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-90}
build=build/fuzz

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' \
  >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null ||
   ! clang++ -fsanitize=fuzzer,address "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: clang++ with libFuzzer is not available, the fuzz run is skipped"
  exit 0
fi

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j4 --target parser_fuzz
mkdir -p "$build/corpus" "$build/findings"
echo "fuzz: running the parser for $seconds seconds"
"$build/parser_fuzz" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=512 \
  -dict=fuzz/parser.dict -artifact_prefix="$build/findings/" -print_final_stats=1 \
  "$build/corpus" fuzz/corpus 2>"$build/last-run.log" || {
  tail -n 60 "$build/last-run.log"
  echo "fuzz: finding kept in $build/findings" >&2
  exit 1
}
tail -n 12 "$build/last-run.log"
