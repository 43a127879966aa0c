#!/bin/sh
# Runs the leaderboard service's loopback benchmarks against a real zorp-leaderboard and prints
# their figures (the README quotes them). Not part of ctest: the figures depend on the machine.
# Usage: tests/platform/services/leaderboard/bench/run_benchmarks.sh [build-dir] [seconds] [service threads]
set -eu
build=${1:-build}
seconds=${2:-10}
threads=${3:-4}
bench="$build/tests/platform/services/leaderboard/bench/leaderboard_load_bench"
[ -x "$bench" ] || { echo "missing $bench: build it first" >&2; exit 1; }
echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), service threads $threads"
for board in 1000 200000; do
  for keep in 1 0; do
    "$bench" load --board "$board" --clients 200 --seconds "$seconds" --keep-alive "$keep" --threads "$threads"
  done
done
"$bench" health --board 200000 --seconds "$seconds" --threads "$threads"
"$bench" idle --connections 5000 --seconds "$seconds" --threads "$threads"
echo "== done, load average $(cut -d' ' -f1-3 /proc/loadavg)"
