#!/usr/bin/env bash
# Builds the browser version of the game into BUILD/game/apps/zorp (zorp.html, .js, .wasm, .data):
# first the C libraries from Debian's sources (tools/web/build_deps.sh), then the game with
# Debian's emscripten.
# Usage: tools/web/build.sh [build-dir] [jobs]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath -m "${1:-build-web}")
jobs=${2:-4}
export NODE_PATH=/usr/share/nodejs
bash tools/web/build_deps.sh "$build" "$jobs"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
emcmake cmake -S . -B "$build/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORP_WEB_PREFIX="$build/deps/prefix" \
  "${launcher[@]}" >"$build/configure.log" 2>&1 || { tail -n 40 "$build/configure.log"; exit 1; }
cmake --build "$build/game" -j "$jobs" --target zorp
echo "web build: $build/game/apps/zorp/zorp.html"
