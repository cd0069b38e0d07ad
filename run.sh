#!/usr/bin/env bash
# Installs what is missing, builds the release into build/release and starts the
# workbench. Arguments go to the program (a document to open, or /unregister).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-dependencies
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF \
  -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j4
exec "$build/stage/Quarvel" "$@"
