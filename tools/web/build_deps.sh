#!/usr/bin/env bash
# Builds the C libraries the web build links (SDL2, FreeType, SDL2_ttf, SDL2_image, Box2D) for
# WebAssembly from Debian's own source packages, into BUILD/deps/prefix. Nothing comes from
# anywhere but the Debian archive, and nothing lands in the tree. A library already built is
# skipped, so a second run costs nothing.
# Usage: tools/web/build_deps.sh [build-dir] [jobs]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath -m "${1:-build-web}")
jobs=${2:-4}
deps="$build/deps"
prefix="$deps/prefix"
mkdir -p "$deps/src" "$prefix"
export NODE_PATH=/usr/share/nodejs

# Unpacks a Debian source package once; prints its folder.
unpack() {
  local package=$1
  local dir
  dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$deps/src" && apt-get source -q "$package" >/dev/null)
    dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -n 1)
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake project for WebAssembly.
build_cmake() {
  local name=$1 src=$2
  shift 2
  if [ -f "$deps/$name.done" ]; then return; fi
  echo "web deps: building $name"
  emcmake cmake -S "$src" -B "$deps/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.log" 2>&1
  cmake --build "$deps/build-$name" -j "$jobs" >>"$deps/$name.log" 2>&1
  cmake --install "$deps/build-$name" >>"$deps/$name.log" 2>&1
  touch "$deps/$name.done"
}

build_cmake sdl2 "$(unpack libsdl2 libsdl2-)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build_cmake freetype "$(unpack freetype freetype-)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_cmake sdl2_ttf "$(unpack libsdl2-ttf libsdl2-ttf-)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF
build_cmake sdl2_image "$(unpack libsdl2-image libsdl2-image-)" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build_cmake box2d "$(unpack box2d box2d-)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF
# nlohmann-json is header-only: the Debian package's headers serve the browser build as they are.
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann "$prefix/include/"
echo "web deps: ready in $prefix"
