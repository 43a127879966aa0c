#!/usr/bin/env bash
# Sets everything up, builds, and runs the game in a window.
#
#   tools/play.sh [-j N] [game options...]
#
# -j N builds with N jobs (default: every core). Everything after it goes to the game
# (e.g. --headless --frames 600).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
usage() {
  echo "play.sh: -j needs a whole number of jobs >= 1 (usage: tools/play.sh [-j N] [game options...])" >&2
  exit 2
}
while [[ $# -gt 0 ]]; do
  case "$1" in
    -j)
      [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || usage
      jobs="$2"
      shift 2
      ;;
    -j*)
      [[ "${1#-j}" =~ ^[1-9][0-9]*$ ]] || usage
      jobs="${1#-j}"
      shift
      ;;
    *) break ;;
  esac
done

bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs" --target zorp
exec ./build/apps/zorp/zorp "$@"
