#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Playmill need, when any is missing.
# Uses sudo when not run as root. Nothing else is downloaded. Extra package names may be given.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libvorbis-dev libexpat1-dev
  nlohmann-json3-dev libstb-dev fonts-comfortaa
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)
# Callers may need more than the game does (tools/fuzz.sh: clang and libFuzzer).
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
