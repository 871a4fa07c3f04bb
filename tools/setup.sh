#!/usr/bin/env bash
# Installs, through apt-get, the Debian packages that are not installed yet.
# Usage: tools/setup.sh build|test
set -euo pipefail

build_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libxcb1-dev
    libcanberra-dev libcanberra-pulse sound-theme-freedesktop
    fonts-liberation
)
test_packages=(
    libgtest-dev libbenchmark-dev clang-format libx11-dev libxdamage-dev
    xvfb xauth openbox trayer xdotool x11-utils imagemagick
    pulseaudio pulseaudio-utils sox
    clang libclang-rt-14-dev
)

packages=("${build_packages[@]}")
if [ "${1:-build}" = test ]; then
    packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
