#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, then fuzzes the expression parser for a bounded time when clang is there
# (QV_FUZZ_SECONDS, default 90; 0 leaves it out).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON >/dev/null
cmake --build "$build"
(cd "$build" && ctest --output-on-failure --timeout 600 -j "$(nproc)" "$@")
if [[ "${QV_FUZZ_SECONDS:-90}" != 0 ]]; then
  fuzz/run.sh "${QV_FUZZ_SECONDS:-90}"
fi
