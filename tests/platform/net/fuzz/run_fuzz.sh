#!/bin/sh
# Builds and runs the network fuzzers (the decoder, then the session service) for a bounded time,
# half of it each.
#   tests/platform/net/fuzz/run_fuzz.sh [SECONDS] [BUILD_DIR]
#   FUZZ_SEED=N picks the mutation seed (1 by default, so a CI run can be repeated; explore with
#   other seeds and longer runs by hand).
# Exits non-zero when a fuzzer finds a crash; the reproducer is left in the build folder.
set -eu
SECONDS_TO_RUN=${1:-60}
SEED=${FUZZ_SEED:-1}
HALF=$(( (SECONDS_TO_RUN + 1) / 2 ))
ROOT=$(cd "$(dirname "$0")/../../../.." && pwd)
BUILD=${2:-$ROOT/build-fuzz}
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZORP_FUZZ=ON -DZORP_BUILD_TESTS=ON -DZORP_BUILD_BENCHMARKS=OFF >/dev/null
ninja -C "$BUILD" net_decoder_fuzz net_service_fuzz net_fuzz_seeds
CORPUS="$BUILD/net_fuzz_corpus"
SERVICE_CORPUS="$BUILD/net_service_fuzz_corpus"
mkdir -p "$CORPUS" "$SERVICE_CORPUS"
"$BUILD/tests/platform/net/fuzz/net_fuzz_seeds" "$CORPUS" "$SERVICE_CORPUS"
cd "$BUILD"
"$BUILD/tests/platform/net/fuzz/net_decoder_fuzz" -max_total_time="$HALF" -max_len=17000 \
  -seed="$SEED" -print_final_stats=1 "$CORPUS"
exec "$BUILD/tests/platform/net/fuzz/net_service_fuzz" -max_total_time="$HALF" -max_len=40000 \
  -seed="$SEED" -print_final_stats=1 "$SERVICE_CORPUS"
