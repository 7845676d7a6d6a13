#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Velmira needs.
# Idempotent: it asks apt only for what is missing, and refreshes the package
# lists only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang clang-format libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev
  libcpp-httplib-dev libboost-dev libsqlite3-dev sqlite3 libpqxx-dev postgresql
  libsodium-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-quicksand fonts-dejavu-core
  python3 wrk nginx curl xauth xvfb openssl
)

# The browser build and its tests: emscripten, the JavaScript parser its optimiser needs, Chromium and
# the DevTools client of the tests, and the source packages of SDL and its satellites (built for
# WebAssembly by scripts/build-web-deps.sh), which need a deb-src entry.
WEB_PACKAGES=(emscripten node-acorn chromium python3-websocket)
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=("${WEB_PACKAGES[@]}")
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

need_update=0
if [ "${1:-}" = "--web" ] && ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "install-deps: adding a deb-src entry for Debian's source packages (/etc/apt/sources.list.d/velmira-src.sources)" >&2
  suites=$(. /etc/os-release && echo "$VERSION_CODENAME ${VERSION_CODENAME}-updates")
  # The same mirror as the binary packages come from.
  mirror=$(grep -hs -m1 '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' | grep -v security | head -1 || true)
  [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 !~ /security/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
  if [ -z "$mirror" ]; then
    echo "install-deps: no Debian mirror found in the apt sources to take source packages from" >&2
    exit 1
  fi
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$mirror" "$suites" | $SUDO tee /etc/apt/sources.list.d/velmira-src.sources >/dev/null
  need_update=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ $need_update -eq 0 ]; then
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}" >&2
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
