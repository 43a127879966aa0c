#!/usr/bin/env bash
# Installs the Debian packages the build needs and builds the de_DE.UTF-8 locale (a locale with a
# decimal comma, so the tests that check numbers ignore the C locale really run). Idempotent:
# packages and the locale already present are skipped, so a second run costs a few queries.
# Works as root and through sudo.
set -euo pipefail

packages=(
  build-essential pkg-config cmake ninja-build clang
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core fonts-comfortaa
  libbox2d-dev libenet-dev libcpp-httplib-dev libsqlite3-dev libboost-dev
  xvfb xdotool python3 locales
  emscripten chromium
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages present"
else
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Node.js and npm drive the browser tests; a machine that already has them (from any source)
# keeps its own.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "setup: installing nodejs and npm"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends nodejs npm
fi

# The browser build compiles Box2D and SDL2 from Debian's own source packages: apt needs the
# deb-src entries of the archive it already uses.
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "setup: adding the Debian source entries"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/zorp-deb-src.sources >/dev/null
  else
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/zorp-deb-src.list >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -q
fi

if ! locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then
  echo "setup: building the de_DE.UTF-8 locale"
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
    echo "setup: could not build de_DE.UTF-8; the locale test will be skipped"
fi
