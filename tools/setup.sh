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

if ! locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then
  echo "setup: building the de_DE.UTF-8 locale"
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
    echo "setup: could not build de_DE.UTF-8; the locale test will be skipped"
fi
