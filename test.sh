#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, builds the release (tests included) and runs the program's smoke test
# there, checks the Qt code with clazy, then fuzzes the expression parser for a bounded
# time when clang is there (QV_FUZZ_SECONDS, default 90; 0 leaves it out). Warnings are
# errors in both builds. Arguments go to the first ctest run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/check-layers
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_WERROR=ON >/dev/null
cmake --build "$build"
(cd "$build" && ctest --output-on-failure --timeout 600 -j "$(nproc)" "$@")

# The optimised build: its own warnings, and memory faults that crash only there.
release=build/release-test
cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_WERROR=ON \
  -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build "$release"
(cd "$release" && ctest --output-on-failure --timeout 900 -j "$(nproc)" -R '^ProgramSmoke\.')

scripts/run-clazy "$release"

if [[ "${QV_FUZZ_SECONDS:-90}" != 0 ]]; then
  fuzz/run.sh "${QV_FUZZ_SECONDS:-90}"
fi
