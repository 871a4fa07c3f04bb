#!/usr/bin/env bash
# Installs, through apt-get, the Debian packages that are not installed yet: as root, or
# through sudo. Where neither can install them, says what to run as root and fails.
# Usage: tools/setup.sh build|test
set -euo pipefail

# What the calculator needs to build and to run: Qt, the key click (libcanberra, its
# PulseAudio backend, the bell it falls back on), XCB for the taskbar hint, and Liberation
# Sans, which the system takes for the face's Arial.
build_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libxcb1-dev
    libcanberra-dev libcanberra-pulse sound-theme-freedesktop
    fonts-liberation
)
# The tests: GoogleTest, the benchmarks (Google Benchmark; the start-up watcher's Xlib and
# XDamage), the format check, the end-to-end runs (Xvfb, openbox, trayer, xdotool,
# xwininfo and xprop, ImageMagick's import, convert and compare, a PulseAudio server with
# pactl and parec), and the fuzzing (clang with its libFuzzer runtime).
test_packages=(
    libgtest-dev libbenchmark-dev libx11-dev libxdamage-dev clang-format
    xvfb openbox trayer xdotool x11-utils imagemagick
    pulseaudio pulseaudio-utils
    clang libclang-rt-14-dev
)

case "${1:-build}" in
build) packages=("${build_packages[@]}") ;;
test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 build|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
cannot() {
    echo "setup: $1; as root, run: apt-get update && ${install[*]}" >&2
    exit 1
}

as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || cannot "missing packages and no sudo to install them"
    sudo -v || cannot "missing packages, and sudo does not let this user install them"
    # sudo resets the environment: the front end is handed to apt-get through env.
    as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q || cannot "apt-get update failed"
"${as_root[@]}" "${install[@]}" || cannot "the packages could not be installed"
