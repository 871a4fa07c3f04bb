#!/usr/bin/env bash
# Start-up of the calculator against a minimal Qt Widgets window showing the same face:
# time to the first map and to the first painted frame, and peak resident memory,
# median of 7 runs each (taken in turns), with the ratios calculator / minimal.
# Usage: bench/startup.sh BUILD_DIR [RUNS]   (build with -DCMAKE_BUILD_TYPE=Release)
# Runs under a private Xvfb without a window manager, so that no reparenting delays either
# window; with a null-sink sound server when pulseaudio is installed, as on a desktop.
set -euo pipefail

build=$(cd "${1:?usage: bench/startup.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-7}
watcher=$build/bench/startup_watcher
minimal=$build/bench/minimal_face_window
for f in "$watcher" "$minimal" "$build/bin/vostel" "$build/bin/clic.wav"; do
    [ -x "$f" ] || [ -f "$f" ] || {
        echo "missing $f: build the targets vostel startup_watcher minimal_face_window" >&2
        exit 1
    }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vostel-bench.XXXXXX")
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/xdg HOME=$work/home QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" "$work/app"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
# The calculator's folder holds its settings and tape log: a copy keeps the build clean.
cp "$build/bin/vostel" "$build/bin/clic.wav" "$work/app/"

# -noreset: between two runs no client is left, and a resetting server refuses the next.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do grep -q '[0-9]' "$work/display" && break; sleep 0.05; done
display=$(tr -dc 0-9 <"$work/display")
[ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display

export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
sound="no sound server"
if command -v pulseaudio >/dev/null; then
    printf '%s\n' 'load-module module-null-sink sink_name=nullsink' \
        'load-module module-native-protocol-unix auth-anonymous=1' >"$work/pa.pa"
    pulseaudio -n -F "$work/pa.pa" --exit-idle-time=-1 --daemonize=no >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do pactl info >/dev/null 2>&1 && sound="null-sink sound server" && break; sleep 0.05; done
fi

measure() { # measure NAME PROGRAM: one run, appended to $work/NAME
    "$watcher" "$2" >>"$work/$1"
    sleep 0.2 # the servers finish with the ended client first
}
# One untimed run each fills the file cache.
measure warm "$work/app/vostel"
measure warm "$minimal"
for _ in $(seq "$runs"); do
    measure vostel "$work/app/vostel"
    measure minimal "$minimal"
done

median() { # median FILE FIELD
    sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | sort -g | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Start-up, median of $runs runs ($sound, Xvfb 1024x768, no window manager)"
printf '%-16s %10s %10s %14s\n' "" "map ms" "paint ms" "peak RSS MiB"
declare -A value
for name in vostel minimal; do
    value[$name,map]=$(median "$work/$name" map_ms)
    value[$name,paint]=$(median "$work/$name" paint_ms)
    value[$name,rss]=$(median "$work/$name" maxrss_kib)
    printf '%-16s %10.1f %10.1f %14.1f\n' "$name" "${value[$name,map]}" \
        "${value[$name,paint]}" "$(awk -v k="${value[$name,rss]}" 'BEGIN { print k / 1024 }')"
done
awk -v a="${value[vostel,map]}" -v b="${value[minimal,map]}" \
    -v c="${value[vostel,paint]}" -v d="${value[minimal,paint]}" \
    -v e="${value[vostel,rss]}" -v f="${value[minimal,rss]}" \
    'BEGIN { printf "%-16s %10.2f %10.2f %14.2f\n", "ratio", a / b, c / d, e / f }'
