#!/usr/bin/env bash
# Serves the web game and the content server on one origin: the server's API and the built page
# (build-web/site) on one port, with accounts and looks in the server's default SQLite file, as `make run`.
# A browser on this machine opens http://127.0.0.1:PORT/; one on the same network opens the machine's
# address (VELMIRA_WEB_LISTEN=0.0.0.0:8080 listens there; the default is this machine only).
#
#   scripts/run-web.sh [BUILD] [SITE]
set -euo pipefail
build=${1:-build}
site=${2:-build-web/site}
server="$build/server/velmira-server"
listen=${VELMIRA_WEB_LISTEN:-127.0.0.1:8080}

[ -x "$server" ] || { echo "run-web: $server does not exist: run make build first" >&2; exit 1; }
[ -f "$site/index.html" ] || { echo "run-web: no web game in $site: run make web first" >&2; exit 1; }

data="${XDG_DATA_HOME:-$HOME/.local/share}/velmira"
mkdir -p "$data"
echo "run-web: open the address below in a browser; Ctrl-C stops the server (log: $data/server.log)" >&2
exec "$server" --listen "$listen" --web "$site" 2>>"$data/server.log"
