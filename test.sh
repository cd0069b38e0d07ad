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
# Every process of a run carries the run's mark in its environment, the script too, which
# starts again with it when it lacks its own (see stop_marked).
if [[ ${QV_TEST_SH_RUN:-} != "$$".* ]]; then
  QV_TEST_SH_RUN="$$.$RANDOM.$RANDOM" exec "$BASH" "$0" "$@"
fi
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

# Jobs run in the background until they are waited for; a run that stops early stops them
# and what they started: the fuzzers of the fuzz run, the test programs of a ctest run. The
# jobs stay in the script's process group, so that whatever kills that group reaches them as
# it reaches the script: a terminal's Ctrl-C, or a runner's time limit or `timeout -s KILL`,
# whose SIGKILL leaves the script no way out of its own. Every other end (a failing step, a
# signal to the script alone, the end of the run) goes through leave, which stops what is
# left and then prints the logs of the jobs and steps that are not printed yet and removes
# them, so that a run that fails early still shows what its fuzz run found.
# Stopping is best effort and never fails the run: a process may have ended already (set -e
# reaches traps).
logs=()
# new_log: makes an empty temporary file for a log, the last of `logs`.
new_log() {
  logs+=("$(mktemp)")
}
# show_logs LOG...: prints the logs that are not printed yet and removes them.
show_logs() {
  local log
  for log in "$@"; do
    if [[ -e $log ]]; then
      cat "$log"
      rm -f "$log"
    fi
  done
}
# stop_marked: ends every process but the script that carries this run's mark, and waits
# until none is left (a few seconds at most). The mark, not the process group, says what
# the run started: the group may hold what the script's caller started too (`./test.sh |
# tee log` puts tee in it, and a runner's shell or timeout leads the group it runs the
# script in), and the mark also finds a process whose parent has gone. A process that
# starts another just before it ends passes the mark on, and the next look finds the new
# one. The look itself goes unmarked: the command substitution becomes grep, which starts
# without the mark.
stop_marked() {
  local round found file pid left signalled=" "
  for ((round = 0; round < 100; round++)); do
    found=$(exec env -u QV_TEST_SH_RUN grep -lsxz "QV_TEST_SH_RUN=$QV_TEST_SH_RUN" \
      /proc/[0-9]*/environ) || true
    left=0
    for file in $found; do
      pid=${file#/proc/}
      pid=${pid%/environ}
      ((pid == $$)) && continue
      left=1
      if [[ $signalled != *" $pid "* ]]; then
        kill -TERM "$pid" 2>/dev/null || true
        signalled+="$pid "
      fi
    done
    ((left)) || return 0
    sleep 0.05
  done
}
# leave: the way out. What the run started has ended once stop_marked returns, so the
# logs are complete.
leave() {
  stop_marked
  show_logs "${logs[@]}" || true
}
trap leave EXIT

# The fuzz run builds its own targets with clang and then keeps one core busy for its
# bounded time: it runs from the start, beside the sanitizer build, which takes the rest of
# the processor at a lower priority. Its report comes last.
fuzz_log=
if [[ "${QV_FUZZ_SECONDS:-90}" != 0 ]]; then
  new_log
  fuzz_log=${logs[-1]}
  timed "fuzzing" fuzz/run.sh "${QV_FUZZ_SECONDS:-90}" >"$fuzz_log" 2>&1 </dev/null &
  fuzz_pid=$!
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
new_log
tests_log=${logs[-1]}
timed "the sanitizer build's tests" \
  ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$(nproc)" "$@" \
  >"$tests_log" 2>&1 </dev/null &
tests_pid=$!

# The optimised build: its own warnings, and memory faults that crash only there. Every
# test program is compiled, as a packager's build does.
release=build/release-test
release_status=0
{ cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_WERROR=ON \
  -DQV_BUILD_BENCH=OFF "${unity[@]}" "${hugepages[@]}" >/dev/null &&
  timed "the release build" nice -n 10 cmake --build "$release" -j "$(nproc)"; } ||
  release_status=$?
new_log
alone_log=${logs[-1]}
alone_status=0
timed "the check of each source alone" nice -n 10 scripts/check-sources-alone "$build" \
  >"$alone_log" 2>&1 || alone_status=$?
tests_status=0
wait "$tests_pid" || tests_status=$?
show_logs "$tests_log" "$alone_log"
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
  wait "$fuzz_pid" || fuzz_status=$?
  show_logs "$fuzz_log"
fi
((clazy_status == 0 && fuzz_status == 0))
echo "test.sh: all passed in $SECONDS s"
