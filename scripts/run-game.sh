#!/usr/bin/env bash
# Opens the game (the content server work adds the embedded server here).
set -euo pipefail
build=${1:-build}
exec "$build/app/velmira" "${@:2}"
