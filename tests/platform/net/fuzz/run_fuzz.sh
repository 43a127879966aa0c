#!/bin/sh
# Builds and runs the network decoder fuzzer for a bounded time.
#   tests/platform/net/fuzz/run_fuzz.sh [SECONDS] [BUILD_DIR]
# Exits non-zero when the fuzzer finds a crash; the reproducer is left in the build folder.
set -eu
SECONDS_TO_RUN=${1:-60}
ROOT=$(cd "$(dirname "$0")/../../../.." && pwd)
BUILD=${2:-$ROOT/build-fuzz}
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZORP_FUZZ=ON -DZORP_BUILD_TESTS=ON -DZORP_BUILD_BENCHMARKS=OFF >/dev/null
ninja -C "$BUILD" net_decoder_fuzz net_fuzz_seeds
CORPUS="$BUILD/net_fuzz_corpus"
mkdir -p "$CORPUS"
"$BUILD/tests/platform/net/fuzz/net_fuzz_seeds" "$CORPUS"
cd "$BUILD"
exec "$BUILD/tests/platform/net/fuzz/net_decoder_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=17000 \
  -print_final_stats=1 "$CORPUS"
