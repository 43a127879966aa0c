#!/usr/bin/env bash
# Builds the browser version of the game and serves it on this machine together with the session
# service (ENet for desktop copies, WebSocket for pages) and the leaderboard service, then prints
# the address to open. Ctrl-C stops all three.
#
#   tools/web/serve.sh [--lan] [--port 8080] [-j 4]
#
# By default everything listens on 127.0.0.1 only. --lan listens on every interface, so a phone
# on the same network can open the printed address too.
set -euo pipefail
cd "$(dirname "$0")/../.."
host=127.0.0.1
page_port=8080
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --lan) host=0.0.0.0 ;;
    --port) page_port=$2; shift ;;
    -j) jobs=$2; shift ;;
    *) echo "usage: tools/web/serve.sh [--lan] [--port N] [-j N]" >&2; exit 2 ;;
  esac
  shift
done
service_port=27700
websocket_port=27701
leaderboard_port=27710

bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target zorp-server zorp-leaderboard
bash tools/web/build.sh build-web "$jobs"

shown=127.0.0.1
if [ "$host" = 0.0.0.0 ]; then shown=$(hostname -I 2>/dev/null | awk '{print $1}'); shown=${shown:-127.0.0.1}; fi
origins="http://127.0.0.1:$page_port,http://localhost:$page_port"
if [ "$shown" != 127.0.0.1 ]; then origins="$origins,http://$shown:$page_port"; fi

pids=()
stop() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop EXIT
trap 'exit 130' INT TERM
build/apps/zorp-server/zorp-server --address "$host" --port "$service_port" --websocket-port "$websocket_port" &
pids+=($!)
build/apps/zorp-leaderboard/zorp-leaderboard --address "$host" --port "$leaderboard_port" \
  --db build-web/zorp-leaderboard.db --allowed-origins "$origins" &
pids+=($!)
node tools/web/page_server.js build-web/game/apps/zorp "$host" "$page_port" &
pids+=($!)
sleep 1
echo
echo "Open http://$shown:$page_port/zorp.html?ws=$websocket_port in a browser (Ctrl-C stops)."
wait
