#!/bin/sh
# Runs the session service's loopback benchmarks against a real zorp-server and prints their
# figures (the README quotes them). Not part of ctest: the figures depend on the machine.
# Usage: tests/platform/net/bench/run_benchmarks.sh [build-dir] [session counts] [seconds per count]
#        [session counts for the multi-thread run] [profiles]
# The load runs go once per profile: "game" (the game's own traffic) and "harsh" (full state
# every tick, never acked, every peer in the same instant).
set -eu
build=${1:-build}
counts=${2:-500,1000,1500,2000}
seconds=${3:-10}
threaded=${4:-4000,8000,12000}
profiles=${5:-game harsh}
bench="$build/tests/platform/net/bench"
for tool in round_trip_bench service_load_bench attack_bench; do
  [ -x "$bench/$tool" ] || { echo "missing $bench/$tool: build it first" >&2; exit 1; }
done
# Never more service threads than half the machine: the generator needs cores too.
server_threads=$(( $(nproc) / 2 < 8 ? $(nproc) / 2 : 8 ))
echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$bench/round_trip_bench" 2000
"$bench/attack_bench" --seconds 5
for profile in $profiles; do
  "$bench/service_load_bench" --profile "$profile" --sessions "$counts" --seconds "$seconds" --threads 4
  "$bench/service_load_bench" --profile "$profile" --sessions "$threaded" --seconds "$seconds" --threads 8 \
    --server-threads "$server_threads"
done
