#!/usr/bin/env bash
# Sets everything up, builds, and runs the game in a window. Extra arguments go to the game
# (e.g. --headless --frames 600).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target zorp
exec ./build/apps/zorp/zorp "$@"
