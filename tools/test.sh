#!/usr/bin/env bash
# Sets everything up, builds, and runs every test twice: a normal build, then an
# AddressSanitizer + UndefinedBehaviorSanitizer build; then the browser build and its tests in
# Chromium. Fails on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash tools/setup.sh

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== build (RelWithDebInfo)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs" | tee build/ctest.log

echo "== build (address + undefined-behaviour sanitizers)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORP_SANITIZE=ON -DZORP_BUILD_BENCHMARKS=OFF
cmake --build build-asan -j "$jobs"
echo "== tests under sanitizers"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" | tee build-asan/ctest.log

echo "== clang build of everything, then the network decoder and service fuzzers for 60 s"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZORP_FUZZ=ON -DZORP_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz -j "$jobs"
# A crash prints its stack and the reproducer's name; a clean run prints its closing statistics.
bash tests/platform/net/fuzz/run_fuzz.sh 60 "$PWD/build-fuzz" >build-fuzz/fuzz.log 2>&1 ||
  { tail -n 80 build-fuzz/fuzz.log; exit 1; }
tail -n 12 build-fuzz/fuzz.log

echo "== browser build (WebAssembly), then the page in Chromium against a real zorp-server"
bash tools/web/build.sh build-web "$jobs"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
(cd tests/web && node --test --test-concurrency=1) | tee build-web/web-test.log

# One closing line over both ctest runs and the browser tests (the fuzzer has already passed to
# get here).
total=$(grep -ho 'out of [0-9]*' build/ctest.log build-asan/ctest.log | awk '{s += $3} END {print s}')
web=$(awk '/^# pass / {print $3}' build-web/web-test.log)
echo "tests: $((total + web)) passed, 0 failed"
