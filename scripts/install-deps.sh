#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the game need.
# Idempotent: only what is missing is installed.
set -euo pipefail

PKGS=(
  cmake ninja-build g++ pkg-config
  googletest libgtest-dev libbenchmark-dev libpixman-1-dev
  clang libclang-rt-14-dev clang-format
  zlib1g-dev libpng-dev
  libsdl2-dev libx11-dev
  xvfb openbox x11-utils x11-apps xdotool
  libfreetype-dev libfontconfig-dev fonts-ipafont-gothic fonts-ipafont-mincho
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  libvorbis-dev
)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
