#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, checks that every source compiles on its own, builds the release (tests
# included) and runs the program's smoke test there, and checks the Qt code with clazy;
# from the start, it fuzzes the expression parser and the document reader for a bounded
# time when clang is there (QV_FUZZ_SECONDS, default 90; 0 leaves it out). Warnings are
# errors in both builds. Arguments go to the first ctest run.
#
# Both builds are unity builds (QV_UNITY_BUILD=OFF builds them file by file):
# parsing the Qt and GoogleTest headers is most of the work of compiling one source, and a
# batch parses them once. A source that uses a name it does not include compiles in its
# batch when a neighbour includes it, so each source is also parsed on its own
# (scripts/check-sources-alone), which costs a fraction of a build file by file and
# remembers what passed, so that a later run parses only what changed. The builds
# go through ccache when it is installed; paths below the source root count relative to
# it, so a clone in another folder finds what this one cached.
set -euo pipefail
cd "$(dirname "$0")"
export CCACHE_BASEDIR="$PWD"

# timed NAME COMMAND...: runs COMMAND and says how many seconds it took, so that the log
# shows where a run spends its time.
timed() {
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  echo "test.sh: $name took $((SECONDS - start)) s"
  return "$status"
}

timed "the package install" scripts/install-dependencies
scripts/check-layers

# Jobs run in the background until they are waited for; a run that stops early stops them.
# Each job runs in a process group of its own, and stopping it signals the whole group, so
# that what the job started goes too: the fuzzers of the fuzz run, the test programs of a
# ctest run. Being no part of the script's group, a job takes no Ctrl-C from the terminal:
# the script stops it on its way out, whatever ends the script (a failing step, a signal).
# Stopping is best effort and never fails the run: a group may have ended already (set -e
# reaches traps).
running=()
# start_job COMMAND...: starts COMMAND in the background in a process group of its own (job
# control makes one for each job, and the job's pid is its group's id); the pid is then the
# last of `running`.
start_job() {
  set -m
  "$@" </dev/null &
  set +m
  running+=("$!")
}
stop_jobs() {
  local group
  for group in "${running[@]}"; do
    kill -TERM -- "-$group" 2>/dev/null || true
  done
}
trap stop_jobs EXIT
# wait_job PID: waits for a job, which then needs no stopping, and returns its status.
wait_job() {
  local pid=$1 status=0 kept=() other
  wait "$pid" || status=$?
  for other in "${running[@]}"; do
    [[ $other == "$pid" ]] || kept+=("$other")
  done
  running=("${kept[@]}")
  return "$status"
}

# The fuzz run builds its own targets with clang and then keeps one core busy for its
# bounded time: it runs from the start, beside the sanitizer build, which takes the rest of
# the processor at a lower priority. Its report comes last.
fuzz_log=
if [[ "${QV_FUZZ_SECONDS:-90}" != 0 ]]; then
  fuzz_log=$(mktemp)
  start_job timed "fuzzing" fuzz/run.sh "${QV_FUZZ_SECONDS:-90}" >"$fuzz_log" 2>&1
  fuzz_pid=${running[-1]}
fi

unity=(-DCMAKE_UNITY_BUILD="${QV_UNITY_BUILD:-ON}" -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)
# The compilers of both builds (and of the check of each source alone) run with their heaps
# on huge pages, which the project's builds ask for and a plain configure leaves out
# (cmake/CompilerHugePages.cmake); QV_COMPILER_HUGEPAGES=OFF runs them without.
hugepages=(-DQV_COMPILER_HUGEPAGES="${QV_COMPILER_HUGEPAGES:-ON}")

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_WERROR=ON \
  "${unity[@]}" "${hugepages[@]}" >/dev/null
# A compiler per core: more compilers than cores only crowd each other out of the
# processor's caches (ninja's default of two more took about 6 % longer on two cores).
timed "the sanitizer build" nice -n 10 cmake --build "$build" -j "$(nproc)"

# The tests of that build run while the optimised build compiles and then each source is
# parsed on its own, one after the other and at a lower priority: the tests leave cores
# idle while they wait on windows and timers, and the compilers take that time without
# slowing them. Their reports follow.
tests_log=$(mktemp)
start_job timed "the sanitizer build's tests" \
  ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$(nproc)" "$@" \
  >"$tests_log" 2>&1
tests_pid=${running[-1]}

# The optimised build: its own warnings, and memory faults that crash only there. Every
# test program is compiled, as a packager's build does.
release=build/release-test
release_status=0
{ cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_WERROR=ON \
  -DQV_BUILD_BENCH=OFF "${unity[@]}" "${hugepages[@]}" >/dev/null &&
  timed "the release build" nice -n 10 cmake --build "$release" -j "$(nproc)"; } ||
  release_status=$?
alone_log=$(mktemp)
alone_status=0
timed "the check of each source alone" nice -n 10 scripts/check-sources-alone "$build" \
  >"$alone_log" 2>&1 || alone_status=$?
tests_status=0
wait_job "$tests_pid" || tests_status=$?
cat "$tests_log" "$alone_log"
rm -f "$tests_log" "$alone_log"
if ((tests_status != 0)); then
  echo "test.sh: tests of the sanitizer build failed" >&2
  exit "$tests_status"
fi
if ((alone_status != 0)); then
  echo "test.sh: a source compiles only inside its unity batch" >&2
  exit "$alone_status"
fi
if ((release_status != 0)); then
  echo "test.sh: the optimised build failed" >&2
  exit "$release_status"
fi
timed "the release smoke tests" \
  ctest --test-dir "$release" --output-on-failure --timeout 900 -j "$(nproc)" -R '^ProgramSmoke$'

clazy_status=0
timed "clazy" scripts/run-clazy "$release" || clazy_status=$?
fuzz_status=0
if [[ -n "$fuzz_log" ]]; then
  wait_job "$fuzz_pid" || fuzz_status=$?
  cat "$fuzz_log"
  rm -f "$fuzz_log"
fi
((clazy_status == 0 && fuzz_status == 0))
echo "test.sh: all passed in $SECONDS s"
