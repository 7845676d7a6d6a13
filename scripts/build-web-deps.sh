#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_ttf, SDL2_image and SDL2_mixer for WebAssembly with Debian's emscripten,
# from Debian's own source packages, into PREFIX (default build-web/deps). emscripten's bundled ports
# download from the internet at build time; these come from the package registry the machine already
# uses. A library already in PREFIX is not built again.
#
#   scripts/build-web-deps.sh [PREFIX]
set -euo pipefail
cd "$(dirname "$0")/.."
PREFIX=$(realpath -m "${1:-build-web/deps}")
WORK="$PREFIX/src"
JOBS=${JOBS:-$(nproc)}
mkdir -p "$PREFIX" "$WORK"

fetch() { # package name: unpacks the upstream tarball of a Debian source package into $WORK
  local package=$1
  if ! ls "$WORK"/"${package}"_*.orig.tar.* >/dev/null 2>&1; then
    (cd "$WORK" && apt-get source --download-only "$package" >/dev/null 2>&1) || {
      echo "build-web-deps: cannot fetch the source package $package; is there a deb-src entry?" \
           "(scripts/install-deps.sh --web adds one)" >&2
      exit 1
    }
  fi
  local tarball
  tarball=$(ls "$WORK"/"${package}"_*.orig.tar.* | grep -v -E 'ft2(demos|docs)' | head -1)
  local top
  top=$(tar tf "$tarball" | head -1 | cut -d/ -f1)
  [ -d "$WORK/$top" ] || tar xf "$tarball" -C "$WORK"
  echo "$WORK/$top"
}

build() { # stamp source-dir cmake-args...: configure, build and install one library unless done
  local stamp=$1 src=$2
  shift 2
  [ -f "$PREFIX/.$stamp" ] && return 0
  echo "build-web-deps: building $stamp" >&2
  emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$src/build-web.log" 2>&1 ||
    { tail -30 "$src/build-web.log" >&2; exit 1; }
  cmake --build "$src/build-web" -j "$JOBS" >>"$src/build-web.log" 2>&1 || { tail -30 "$src/build-web.log" >&2; exit 1; }
  cmake --install "$src/build-web" >>"$src/build-web.log" 2>&1
  touch "$PREFIX/.$stamp"
}

sdl=$(fetch libsdl2)
build sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

freetype=$(fetch freetype)
build freetype "$freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

ttf=$(fetch libsdl2-ttf)
build sdl2_ttf "$ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
  -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"

image=$(fetch libsdl2-image)
build sdl2_image "$image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

mixer=$(fetch libsdl2-mixer)
build sdl2_mixer "$mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

# nlohmann-json is headers only: the host's copy serves, put where the cross build looks.
if [ ! -f "$PREFIX/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" ]; then
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
fi

echo "build-web-deps: SDL2, FreeType, SDL2_ttf, SDL2_image and SDL2_mixer are in $PREFIX" >&2
