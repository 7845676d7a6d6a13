#!/usr/bin/env bash
# Starts the content server in the background on its default SQLite file (in
# the user's data directory), opens the game pointed at it, and stops the
# server when the game ends. Extra arguments go to the game.
set -euo pipefail
build=${1:-build}
game="$build/app/velmira"
server="$build/server/velmira-server"

if [ ! -x "$game" ]; then
  echo "run-game: $game does not exist: the game is not built yet" >&2
  exit 1
fi
if [ ! -x "$server" ]; then
  echo "run-game: $server does not exist: build the server first" >&2
  exit 1
fi

data="${XDG_DATA_HOME:-$HOME/.local/share}/velmira"
mkdir -p "$data"
ready=$(mktemp)
# A free port, so that a server already running elsewhere does not clash.
"$server" --listen 127.0.0.1:0 >"$ready" 2>>"$data/server.log" &
server_pid=$!
cleanup() {
  kill -TERM "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  rm -f "$ready"
}
trap cleanup EXIT

url=""
for _ in $(seq 100); do
  line=$(head -n 1 "$ready" || true)
  if [[ "$line" == "listening on "* ]]; then
    url=${line#listening on }
    break
  fi
  if ! kill -0 "$server_pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "run-game: the server did not start; see $data/server.log" >&2
  exit 1
fi
echo "run-game: content server at $url (log: $data/server.log)" >&2

status=0
"$game" --server "$url" "${@:2}" || status=$?
exit "$status"
